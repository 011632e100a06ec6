/*
 * Carries an object through modifiers without changing the scene's own copy. ApplyModifier
 * converts or copies as needed, lets the modifier work on the result and records how long that
 * result holds; PipelineState tracks which object must be freed.
 */
#include "Pipeline.h"
#include "shared/host/TriObject.h"

namespace host {
void PipelineState::Release() {
    if (owned) owned->DeleteThis();
    owned = nullptr;
}

void PipelineState::Invalidate() {
    if (running) {
        stale = true;
        return;
    }
    Release();
    os = ObjectState();
}

Object* PipelineState::Detach() {
    Object* o = owned;
    owned = nullptr;
    return o;
}

Interval PipelineState::Validity(TimeValue t) const {
    Interval v = valid;
    if (os.obj) v &= os.obj->ObjectValidity(t);
    return v;
}

namespace {
Object* CopyForChange(Object* o) {
    if (auto* tri = dynamic_cast<TriObject*>(o)) {
        // Only the mesh and the channel validities are carried over; other kinds of object go
        // through CloneRefHierarchy.
        TriObject* c = CreateNewTriObject();
        c->mesh = tri->mesh;
        for (int ch = 0; ch < NUM_OBJ_CHANS; ++ch) c->SetChannelValidity(ch, tri->ChannelValidity(0, ch));
        return c;
    }
    return static_cast<Object*>(CloneRefHierarchy(o));
}
}  // namespace

void ApplyModifier(Modifier* mod, ModContext& mc, PipelineState& ps, TimeValue t, INode* node) {
    if (!mod || !mod->IsEnabled() || !ps.os.obj) return;
    Object* o = ps.os.obj;
    Class_ID in = mod->InputType();
    if (!o->IsSubClassOf(in) && in != defObjectClassID) {
        if (!o->CanConvertToType(in)) return;
        Object* c = o->ConvertToType(t, in);
        if (!c) return;
        if (c != o) {
            // Released only after the conversion, since the source may be the owned object itself.
            ps.Release();
            ps.owned = c;
            o = c;
        }
    }
    // A fresh conversion or an earlier modifier's copy is already owned, so a run of modifiers
    // shares one copy.
    if (o != ps.owned) {
        Object* c = CopyForChange(o);
        if (!c) return;
        ps.Release();
        ps.owned = c;
        o = c;
    }
    ps.os.obj = o;
    mod->ModifyObject(t, mc, &ps.os, node);
    Interval local = mod->LocalValidity(t);
    if (auto* tri = dynamic_cast<TriObject*>(ps.os.obj)) {
        ChannelMask changed = mod->ChannelsChanged();
        // Bit ch stands for channel ch: a mask of 5 narrows channels 0 and 2 and leaves the rest.
        for (int ch = 0; ch < NUM_OBJ_CHANS; ++ch)
            if (changed & (1u << ch)) tri->UpdateValidity(ch, local);
    } else {
        ps.valid &= local;
    }
    // A modifier may replace the object it was handed; the new one is ours.
    if (ps.os.obj != o) {
        if (ps.owned == o) ps.Release();
        ps.owned = ps.os.obj;
    }
}
}  // namespace host
