/*
 * Keeps the cardel records and turns them on demand into one triangle mesh for display, rendering
 * and conversion. Parameter changes arrive in `NotifyRefChanged`, which only marks the mesh
 * invalid; `UpdateMesh` later compares the wanted time with `meshValid_` and calls `BuildMesh` if
 * needed. `BuildMesh` gathers the block values through `ReadBuildParams`, which also narrows the
 * time span the result holds for. Code that edits the store calls `Refresh` afterwards, which
 * rebuilds and tells the dependents. Records are saved one per chunk, while the parameter blocks
 * are held as references.
 */
#include "TCardels.h"
#include "AutoSizeSlots.h"
#include "CardelsDelEvent.h"
#include "TCardelsDlgProcs.h"
#include "TCardelsEditModes.h"
#include "TCardelsClassDesc.h"
#include "TCardelsResources.h"
#include "cardels/CardelsModule.h"
#include "cardels/object/core/ModuleRandom.h"
#include "shared/host/CustomControls.h"
#include "shared/host/ILoad.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/TriObject.h"

namespace {
// The record chunk of the object's own data: one per cardel, in index order.
constexpr USHORT kCardelChunk = 0x0100;
}  // namespace

TCardels::TCardels(bool loading) : defaults_(moduleDefaults()), delEvent_(std::make_unique<CardelsDelEvent>(this)) {
    mesh_.edgeListEnabled = true;
    SetAFlag(A_OBJ_CREATING);
    // `Clone` passes true as well, because it fills the references itself.
    if (!loading) tcardelsDesc.MakeAutoParamBlocks(this);
}

TCardels::~TCardels() {
    // Deleted while still edited: the host must not keep its modes or key user.
    Interface* ip = GetCOREInterface();
    // The edit modes exist only while the parameters are open, so a null pointer means there is
    // nothing to take off the host's stack.
    if (modes_) {
        modes_->LeaveStack(ip);
        if (modes_->attach.Active()) ip->ClearPickMode();
    }
    // The host holds a bare pointer to `delEvent_`, which dies with this object, so it must be
    // unregistered first.
    if (level_ != 0) ip->UnRegisterDeleteUser(delEvent_.get());
    if (editObj_ == this) editObj_ = nullptr, editIp_ = nullptr;
    DeleteAllRefs();
}

void TCardels::GetClassName(MSTR& s) { s = GetString(IDS_CARDELS_CLASSNAME); }
const TCHAR* TCardels::GetObjectName() { return GetString(IDS_CARDELS_OBJNAME); }
void TCardels::InitNodeName(MSTR& s) { s = GetString(IDS_CARDELS_OBJNAME); }

BaseInterface* TCardels::GetInterface(Interface_ID id) {
    return id == SUBCARDELS_INTERFACE_ID ? static_cast<FPMixinInterface*>(this) : nullptr;
}

void* TCardels::GetInterface(ULONG id) {
    // The cast comes before the conversion to `void*`: with several base classes, the
    // `ICardelsObject` part may lie at another address than `this`.
    return id == I_CARDELS_OBJECT ? static_cast<ICardelsObject*>(this) : GeomObject::GetInterface(id);
}

// ---------------------------------------------------------------- blocks and references

IParamBlock2* TCardels::GetParamBlock(int i) {
    switch (i) {
    case kGenParams: return refs_.As<IParamBlock2>(kRefGenParams);
    case kTransformParams: return refs_.As<IParamBlock2>(kRefTransformParams);
    case kToolsParams: return refs_.As<IParamBlock2>(kRefToolsParams);
    default: return nullptr;
    }
}

RefTargetHandle TCardels::GetReference(int i) { return refs_.Get(i); }

void TCardels::SetReference(int i, RefTargetHandle target) {
    if (i != kRefEmpty) refs_.Set(i, target);
}

Animatable* TCardels::SubAnim(int i) { return refs_.Get(SubNumToRefNum(i)); }

MSTR TCardels::SubAnimName(int i) {
    switch (i) {
    case 0: return GetString(IDS_ROLLOUT_CREATION);
    case 1: return GetString(IDS_ROLLOUT_RANDOMNESS);
    default: return MSTR();
    }
}

// Sub-animatable 0 is reference 1 and 1 is reference 2; other numbers give -1. The order must
// agree with `SubAnimName`.
int TCardels::SubNumToRefNum(int i) { return i == 0 || i == 1 ? i + 1 : -1; }

RefResult TCardels::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage message) {
    switch (message) {
    case REFMSG_TARGET_DELETED:
        if (hTarget == refs_.Get(kRefAutoMat)) {
            DeleteReference(kRefAutoMat);
            // The autosize slots are read from this material, so the mesh depends on it.
            InvalidateMesh();
        } else if (hTarget == refs_.Get(kRefPath)) {
            // The build never reads the path, so losing it leaves the mesh valid.
            DeleteReference(kRefPath);
        }
        break;
    case REFMSG_CHANGE:
        InvalidateMesh();
        if (TestAFlag(A_OBJ_BEING_EDITED)) {
            // The sender may be a material or a path instead of a block; `pb` is then null and the
            // whole panel is refreshed rather than one control.
            auto* pb = dynamic_cast<IParamBlock2*>(hTarget);
            ParamID id = pb ? pb->LastNotifyParamID() : -1;
            if (pb && id >= 0) tcardelsDesc.InvalidateUI(pb->GetDesc(), id);
            else tcardelsDesc.InvalidateUI();
            // The tint preview shows a new colour at once, before the next build.
            if (hRandom_ && pb == TransformBlock() && (id == pb_tintcolor1 || id == pb_tintcolor2 || id < 0))
                InvalidateRect(GetDlgItem(hRandom_, IDC_TINT_GRADIENT), nullptr, FALSE);
        }
        break;
    default: break;
    }
    return REF_SUCCEED;
}

// ---------------------------------------------------------------- persistence and copies

int TCardels::Save(ISave* isave) {
    for (const TCardel& c : store_) {
        ULONG written = 0;
        isave->BeginChunk(kCardelChunk);
        // The record goes out as raw bytes, so the layout of `TCardel` is the file format: `Load`
        // rejects a chunk shorter than the current size.
        IOResult r = isave->Write(&c, sizeof c, &written);
        isave->EndChunk();
        if (r != IO_OK || written != sizeof c) return IO_ERROR;
    }
    return IO_OK;
}

int TCardels::Load(ILoad* iload) {
    ClearAFlag(A_OBJ_CREATING);
    IOResult r;
    // Chunks with another id are closed unread, and records are appended in file order, which
    // keeps their indices. Only IO_END counts as a proper end.
    while ((r = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kCardelChunk) {
            TCardel c;
            ULONG read = 0;
            // A short record ends the load; the cardels before it stay.
            if (iload->Read(&c, sizeof c, &read) != IO_OK || read != sizeof c) return IO_ERROR;
            store_.append(c);
        }
        iload->CloseChunk();
    }
    return r == IO_END ? IO_OK : IO_ERROR;
}

ReferenceTarget* TCardels::Clone(RemapDir& remap) {
    // The mesh is not copied; the clone starts with a validity of NEVER and builds its own at its
    // first evaluation.
    auto* c = new TCardels(true);
    refs_.CloneInto(*c, remap);
    c->store_ = store_;
    c->defaults_ = defaults_;
    BaseClone(this, c, remap);
    return c;
}

// ---------------------------------------------------------------- building

BuildParams TCardels::ReadBuildParams(TimeValue t, Interval& valid) {
    IParamBlock2* gen = GenBlock();
    IParamBlock2* tr = TransformBlock();
    // Each read narrows `valid` to the span in which that value holds, so the mesh ends up valid
    // only where all of them do. A missing block yields zeros.
    auto Int = [&](IParamBlock2* pb, ParamID id) {
        int v = 0;
        if (pb) pb->GetValue(id, t, v, valid);
        return v;
    };
    auto Float = [&](IParamBlock2* pb, ParamID id) {
        float v = 0;
        if (pb) pb->GetValue(id, t, v, valid);
        return v;
    };
    auto Colour = [&](ParamID id) {
        Color v;
        if (tr) tr->GetValue(id, t, v, valid);
        return v;
    };

    BuildParams p;
    p.cardels = Int(gen, pb_cardels);
    p.pvoffset = Float(gen, pb_pvoffset);
    p.tesselate = Int(gen, pb_tesselate);

    RandomParams& r = p.random;
    r.rotate_apply = Int(tr, pb_rotate_apply) != 0;
    r.rotmax = Int(tr, pb_rotmax);
    r.rotmin = Int(tr, pb_rotmin);
    r.scale_apply = Int(tr, pb_scale_apply) != 0;
    r.scalexmax = Int(tr, pb_scalexmax);
    r.scalexmin = Int(tr, pb_scalexmin);
    r.scalezmax = Int(tr, pb_scalezmax);
    r.scalezmin = Int(tr, pb_scalezmin);
    r.scalelock = Int(tr, pb_scalelock) != 0;
    r.material_apply = Int(tr, pb_material_apply) != 0;
    r.matn1 = Int(tr, pb_matn1);
    r.matn2 = Int(tr, pb_matn2);
    r.seed = Int(tr, pb_seed);
    r.mattype = Int(tr, pb_mattype);
    // The parameter ids count from 1 and the arrays from 0: k = 1 fills element 0, k = 6 element
    // 5.
    for (int k = 1; k <= 6; ++k) {
        r.matpid[size_t(k - 1)] = Int(tr, MatPidID(k));
        r.matprob[size_t(k - 1)] = Float(tr, MatProbID(k));
    }
    r.tintcolor1 = Colour(pb_tintcolor1);
    r.tintcolor2 = Colour(pb_tintcolor2);
    r.tintmin = Int(tr, pb_tintmin);
    r.tintmax = Int(tr, pb_tintmax);
    r.mirror = Int(tr, pb_mirror) != 0;

    AutoSizeParams& a = p.autosize;
    a.autosize = Int(gen, pb_autosize) != 0;
    a.autoscale = Float(gen, pb_autoscale);
    Mtl* automat = nullptr;
    if (gen) gen->GetValue(pb_automat, t, automat, valid);
    // With autosize off the material's slots are not read, so an animated material does not
    // shorten the mesh's validity.
    if (a.autosize) a.slots = AutoSizeSlots(automat, t, valid);
    return p;
}

int TCardels::BuildMesh(TimeValue t) {
    // The mesh is valid only once it is built: a build that throws (out of
    // memory, a mesh too large to hold) leaves it empty and built again at
    // the next evaluation.
    meshValid_ = NEVER;
    // The edge list was made from the old mesh.
    edgesValid_ = false;
    Interval valid = FOREVER;
    const BuildParams params = ReadBuildParams(t, valid);
    // The `::` picks the free function; without it the name would find this member.
    const int n = ::BuildMesh(store_, params, defaults_, moduleRandom(), mesh_, layout_);
    meshValid_ = valid;
    // The convert buttons follow the selection and the count after every
    // build, and the tint preview the colours.
    if (level_ == 1) UpdateGeneralRollout(this, level_, false);
    if (hRandom_) InvalidateRect(GetDlgItem(hRandom_, IDC_TINT_GRADIENT), nullptr, FALSE);
    return n;
}

void TCardels::UpdateMesh(TimeValue t) {
    Interface* ip = GetCOREInterface();
    if (!rendering_ && ip->GetAppID() == kAPP_VIZR) t = ip->GetTime();
    // NEVER contains no time, so `InvalidateMesh` is enough to force a build here.
    if (!meshValid_.InInterval(t)) BuildMesh(t);
}

void TCardels::Refresh() {
    Interface* ip = GetCOREInterface();
    const TimeValue t = ip->GetTime();
    if (store_.empty()) {
        // Nothing to build from now; the next evaluation brings back the
        // default cardel instead of showing the cardels that are gone.
        InvalidateMesh();
        NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
        return;
    }
    // Calls `BuildMesh` directly, because a store edit leaves `meshValid_` untouched and
    // `UpdateMesh` could keep the old mesh. Dependents are told afterwards, when the new mesh is
    // ready.
    BuildMesh(t);
    NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
    ip->RedrawViews(t);
}

CardelsGeneralValues TCardels::GeneralValues(TimeValue t, Interval* valid) {
    Interval ignored = FOREVER;
    // Callers that do not care about validity pass null, and the narrowing goes to a local.
    Interval& v = valid ? *valid : ignored;
    CardelsGeneralValues g;
    if (IParamBlock2* gen = GenBlock()) {
        gen->GetValue(pb_cardels, t, g.cardels, v);
        gen->GetValue(pb_pvoffset, t, g.pvoffset, v);
        gen->GetValue(pb_tesselate, t, g.tesselate, v);
    }
    return g;
}

// ---------------------------------------------------------------- evaluation

Interval TCardels::ObjectValidity(TimeValue t) { return meshValid_.Empty() ? Interval(t, t) : meshValid_; }

int TCardels::CanConvertToType(Class_ID obtype) {
    if (obtype == defObjectClassID || obtype == mapObjectClassID || obtype == triObjectClassID) return TRUE;
    return GeomObject::CanConvertToType(obtype);
}

// Whatever class is asked for, the result is a new `TriObject` with its own copy of the mesh.
Object* TCardels::ConvertToType(TimeValue t, Class_ID) {
    UpdateMesh(t);
    TriObject* tri = CreateNewTriObject();
    try {
        tri->mesh = mesh_;
    } catch (...) {
        // Copying the mesh can run out of memory; the new object has no other owner yet and would
        // leak.
        tri->DeleteThis();
        throw;
    }
    const Interval valid = ObjectValidity(t);
    tri->SetChannelValidity(TOPO_CHAN_NUM, valid);
    tri->SetChannelValidity(GEOM_CHAN_NUM, valid);
    return tri;
}

Mesh* TCardels::GetRenderMesh(TimeValue t, INode*, View&, BOOL& needDelete) {
    // Builds even if the mesh is valid. The renderer gets the member itself, hence no deletion,
    // and a later build changes what it points to.
    BuildMesh(t);
    needDelete = FALSE;
    return &mesh_;
}

int TCardels::RenderBegin(TimeValue, ULONG) {
    // Set before the notification, so that anything evaluated in answer to it already builds at
    // the time it asks for, not at the host's current time.
    rendering_ = true;
    InvalidateMesh();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return 0;
}

int TCardels::RenderEnd(TimeValue) {
    rendering_ = false;
    // Drops the mesh of the last rendered frame, so the viewports build their own again.
    InvalidateMesh();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return 0;
}

void TCardels::FreeCaches() {
    // Must go with `FreeAll`, or `UpdateMesh` would take the emptied mesh for a valid one.
    InvalidateMesh();
    mesh_.FreeAll();
    edges_ = {};
    edgesValid_ = false;
}

void TCardels::GetLocalBoundBox(TimeValue t, INode*, ViewExp*, Box3& box) {
    UpdateMesh(t);
    box = mesh_.getBoundingBox();
}

void TCardels::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) {
    GetLocalBoundBox(t, inode, vpt, box);
    // Transforms the box, not the vertices, so a rotated node can get a box larger than its mesh.
    // Without a node the box stays in object space.
    if (inode) box = box * inode->GetObjectTM(t);
}

void TCardels::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL) {
    UpdateMesh(t);
    box = mesh_.getBoundingBox(tm);
}

BOOL TCardels::PolygonCount(TimeValue t, int& numFaces, int& numVerts) {
    UpdateMesh(t);
    numFaces = mesh_.getNumFaces();
    numVerts = mesh_.getNumVerts();
    return TRUE;
}

