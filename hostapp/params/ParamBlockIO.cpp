// How a parameter block keeps itself in a scene file: a header chunk naming
// its descriptor (block ID and the owner class), then a chunk per saved
// parameter with its values and keys.
#include "ParamBlockImpl.h"
#include "ParamRange.h"
#include "hostapp/runtime/TimeRange.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/host/ILoad.h"

namespace host {
namespace {
// Load tells the chunks apart by these IDs, so changing either would make it skip that chunk in
// scene files already saved.
constexpr USHORT kHeaderChunk = 0x0001;
constexpr USHORT kParamChunk = 0x0002;
constexpr size_t kMaxReferenceTable = 65536;

// Writes both numeric halves, the triple and the string whatever the parameter's type, so
// ReadValue needs no type to find the end. A value takes 24 bytes plus its string: "abc" makes 27.
// The pointer `r` is not written.
bool WriteValue(ISave* s, const PB2Value& v) {
    ULONG n;
    int32_t i = v.i;
    float f[4] = {v.f, v.p.x, v.p.y, v.p.z};
    uint32_t len = uint32_t(v.s.size());
    return s->Write(&i, 4, &n) == IO_OK && s->Write(f, 16, &n) == IO_OK && s->Write(&len, 4, &n) == IO_OK &&
           (len == 0 || s->Write(v.s.data(), len, &n) == IO_OK);
}

bool ReadValue(ILoad* l, PB2Value& v) {
    ULONG n;
    int32_t i;
    float f[4];
    uint32_t len;
    if (l->Read(&i, 4, &n) != IO_OK || l->Read(f, 16, &n) != IO_OK || l->Read(&len, 4, &n) != IO_OK) return false;
    // The length comes from the file, so it is held against the chunk's length before assign
    // allocates that many bytes.
    if (len > l->CurChunkLength()) return false;
    v.i = i;
    v.f = f[0];
    v.p = {f[1], f[2], f[3]};
    v.s.assign(len, '\0');
    return len == 0 || l->Read(v.s.data(), len, &n) == IO_OK;
}
}  // namespace

int ParamBlock2Impl::Save(ISave* s) {
    // The header names the block by its owner class, so a block without a descriptor or class
    // descriptor cannot be saved.
    if (!desc_ || !desc_->cd) return IO_ERROR;
    ULONG n;
    // The header has to come first: Load skips parameter chunks until it has a descriptor to match
    // them with.
    s->BeginChunk(kHeaderChunk);
    int32_t id = desc_->ID;
    uint32_t cls[3] = {desc_->cd->SuperClassID(), desc_->cd->ClassID().PartA(), desc_->cd->ClassID().PartB()};
    s->Write(&id, 4, &n);
    s->Write(cls, 12, &n);
    s->EndChunk();
    for (size_t i = 0; i < slots_.size(); ++i) {
        const ParamDef& d = desc_->paramdefs[i];
        // Values under P_OWNERS_REF sit among the owner's references, not in this block.
        if (d.flags & (P_TRANSIENT | P_OWNERS_REF)) continue;
        s->BeginChunk(kParamChunk);
        int16_t pid = d.ID;
        int32_t type = d.type, count = int32_t(slots_[i].entries.size());
        s->Write(&pid, 2, &n);
        s->Write(&type, 4, &n);
        s->Write(&count, 4, &n);
        // A reference parameter ends after its count. The count alone lets LoadParam give the
        // table its size again.
        if (!is_ref_type(d.type)) {
            for (const ParamEntry& e : slots_[i].entries) {
                WriteValue(s, e.value);
                int32_t nk = int32_t(e.track.Keys().size());
                s->Write(&nk, 4, &n);
                for (auto& k : e.track.Keys()) {
                    int32_t kt = k.t;
                    s->Write(&kt, 4, &n);
                    WriteValue(s, k.v);
                }
            }
        }
        s->EndChunk();
    }
    return IO_OK;
}

int ParamBlock2Impl::Load(ILoad* l) {
    ULONG n;
    IOResult res;
    // Ends on the first result that is not IO_OK; IO_END is the normal end and anything else fails
    // the load. Chunks with other IDs are passed over.
    while ((res = l->OpenChunk()) == IO_OK) {
        if (l->CurChunkID() == kHeaderChunk) {
            int32_t id;
            uint32_t cls[3];
            if (l->Read(&id, 4, &n) != IO_OK || l->Read(cls, 12, &n) != IO_OK) return IO_ERROR;
            // The class and block ID lead back to the live descriptor, which supplies the
            // parameter definitions; the file holds only IDs, types and values.
            auto* cd = dynamic_cast<ClassDesc2*>(FindClass(cls[0], Class_ID(cls[1], cls[2])));
            ParamBlockDesc2* pbd = cd ? cd->GetParamBlockDescByID(BlockID(id)) : nullptr;
            if (!pbd) {
                Fail("a parameter block of a class or block the host does not know");
                return IO_ERROR;
            }
            // Bind fills each slot with defaults, so a parameter that has no chunk in the file
            // keeps its default.
            Bind(pbd);
        } else if (l->CurChunkID() == kParamChunk && desc_) {
            if (!LoadParam(l)) return IO_ERROR;
        }
        l->CloseChunk();
    }
    return res == IO_END ? IO_OK : IO_ERROR;
}

bool ParamBlock2Impl::LoadParam(ILoad* l) {
    ULONG n;
    int16_t pid;
    int32_t type, count;
    if (l->Read(&pid, 2, &n) != IO_OK || l->Read(&type, 4, &n) != IO_OK || l->Read(&count, 4, &n) != IO_OK)
        return false;
    int i = IDtoIndex(pid);
    // Parameters this version does not know, or of another type, keep their defaults.
    if (i < 0 || desc_->paramdefs[size_t(i)].type != type) return true;
    const ParamDef& d = desc_->paramdefs[size_t(i)];
    // A value entry takes bytes of its own in the chunk, so the chunk bounds
    // their count. The entries of a reference table take none (their targets
    // come with the block's references), and no more of them are kept than
    // a material ID can tell apart.
    const size_t most = is_ref_type(d.type) ? kMaxReferenceTable : size_t(l->CurChunkLength()) + 1;
    // Only a table may have a count other than 1; a plain parameter with a count of 3 fails the
    // load.
    if (count < 0 || size_t(count) > most || (!is_tab(d.type) && count != 1)) return false;
    Slot& s = slots_[size_t(i)];
    // The file's count replaces the descriptor's table size: a table of 4 by default that was
    // saved with 7 entries gets 7.
    s.entries.assign(size_t(count), ParamEntry{d.def, {}});
    for (ParamEntry& e : s.entries) e.value.r = nullptr;
    if (is_ref_type(d.type)) return true;
    for (ParamEntry& e : s.entries) {
        int32_t nk;
        if (!ReadValue(l, e.value) || l->Read(&nk, 4, &n) != IO_OK) return false;
        TakeLoaded(d, e.value, "holds");
        // Each key takes at least 28 bytes, 4 for its tick and 24 for its value, so a count above
        // the chunk's length cannot be true.
        if (nk < 0 || ULONG(nk) > l->CurChunkLength()) return false;
        for (int k = 0; k < nk; ++k) {
            int32_t kt;
            PB2Value v;
            // The value is read before the tick is judged, so that a key left out still moves the
            // reading position on to the next one.
            if (l->Read(&kt, 4, &n) != IO_OK || !ReadValue(l, v)) return false;
            if (!TickInRange(kt)) {
                Note(Where(d) + " has a key at tick " + std::to_string(kt) +
                     ", beyond the times the host holds: the key is left out");
                continue;
            }
            TakeLoaded(d, v, "has a key of");
            e.track.SetKey(kt, v);
        }
    }
    return true;
}

std::string ParamBlock2Impl::Where(const ParamDef& d) const {
    const char* owner = desc_ && desc_->cd ? desc_->cd->ClassName() : "";
    return std::string("parameter \"") + d.int_name + "\" of the " + (owner ? owner : "") + " block \"" +
           (desc_ && desc_->int_name ? desc_->int_name : "") + "\"";
}

// `what` is the verb of the note, "holds" for a constant and "has a key of" for a key. ApplyRange
// changes `v` in place, so `given` keeps the file's value for the text.
void ParamBlock2Impl::TakeLoaded(const ParamDef& d, PB2Value& v, const char* what) {
    const int bt = base_type(d.type);
    const PB2Value given = v;
    switch (ApplyRange(d, v)) {
    case RangeResult::Kept: break;
    case RangeResult::Clamped:
        Note(Where(d) + " " + what + " " + ValueText(d, given) + ", outside its range " + RangeText(d) +
             ": taken as " + ValueText(d, v));
        break;
    case RangeResult::NotANumber:
        // Only the float half is set here; the integer half is derived from it below the switch.
        v.f = d.def.f;
        Note(Where(d) + " " + what + " " + ValueText(d, given) + ", which is no number in its range " + RangeText(d) +
             ": taken as the default " + ValueText(d, v));
        break;
    }
    // The other half of the value follows the half the parameter uses.
    if (is_float_type(bt)) v.i = SaturatingInt(v.f);
    else if (bt == TYPE_BOOL) v.i = v.i ? 1 : 0, v.f = float(v.i);
    else if (is_int_type(bt)) v.f = float(v.i);
}
}  // namespace host
