#include "Node.h"
#include "Controllers.h"
#include "DerivedObjectImpl.h"
#include "Scene.h"
#include "hostapp/runtime/NodeHandles.h"
#include "shared/host/Assert.h"
#include "shared/host/ILoad.h"
#include "shared/host/Interface.h"
#include "shared/host/Modifier.h"
#include "shared/host/Mtl.h"
#include "shared/host/Object.h"
#include <algorithm>

namespace host {
namespace {
constexpr USHORT kName = 0x0001, kChildren = 0x0002, kOffset = 0x0003, kFlags = 0x0004, kWsmCount = 0x0005,
                 kRoot = 0x0006;
}

NodeImpl::NodeImpl(bool root) : root_(root), handle_(AcquireNodeHandle(this)) {
    if (!root) ReplaceReference(0, CreatePRSController());
}

NodeImpl::~NodeImpl() {
    Detach();
    for (NodeImpl* c : children_) c->parent_ = nullptr;
    ws_.Release();
    DeleteAllRefs();
    ReleaseNodeHandle(handle_);
}

void NodeImpl::SetName(const TCHAR* name) {
    name_ = name ? name : "";
    NotifyDependents(FOREVER, PART_ALL, REFMSG_NODE_NAMECHANGE);
}

INode* NodeImpl::GetChildNode(int i) {
    return i >= 0 && i < int(children_.size()) ? children_[size_t(i)] : nullptr;
}

void NodeImpl::Detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void NodeImpl::InsertChild(NodeImpl* child, int index) {
    if (!child || child == this || child->root_) return;
    child->Detach();
    child->parent_ = this;
    index = std::clamp(index, 0, int(children_.size()));
    children_.insert(children_.begin() + index, child);
    child->InvalidateWS();
}

int NodeImpl::ChildIndex(const NodeImpl* child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -1 : int(it - children_.begin());
}

void NodeImpl::AttachChild(INode* child, int keepPos) {
    auto* c = dynamic_cast<NodeImpl*>(child);
    if (!c || c == this || c->root_) return;
    for (NodeImpl* p = this; p; p = p->parent_)
        if (p == c) return;  // a node cannot become its own descendant
    TimeValue t = GetCOREInterface() ? GetCOREInterface()->GetTime() : 0;
    Matrix3 world = c->GetNodeTM(t);
    c->Detach();
    c->parent_ = this;
    children_.push_back(c);
    if (keepPos) c->SetNodeTM(t, world);
    c->InvalidateWS();
}

void NodeImpl::SetObjectRef(Object* obj) {
    ReplaceReference(1, obj);
    InvalidateWS();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

Modifier* NodeImpl::GetWSModifier(int i) { return i >= 0 && i < int(wsms_.size()) ? wsms_[size_t(i)] : nullptr; }

void NodeImpl::AddWSModifier(Modifier* mod) {
    if (!mod) return;
    wsms_.push_back(nullptr);
    wsmContexts_.push_back(std::make_unique<ModContext>());
    if (ReplaceReference(int(wsms_.size()) + 2, mod) != REF_SUCCEED) {
        wsms_.pop_back();
        wsmContexts_.pop_back();
        return;
    }
    InvalidateWS();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void NodeImpl::DeleteWSModifier(int i) {
    if (i < 0 || i >= int(wsms_.size())) return;
    DeleteReference(3 + i);
    wsms_.erase(wsms_.begin() + i);
    wsmContexts_.erase(wsmContexts_.begin() + i);
    InvalidateWS();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void NodeImpl::InvalidateWS() {
    wsOk_ = false;
    ws_.Invalidate();
}

const ObjectState& NodeImpl::EvalWorldState(TimeValue t, BOOL) {
    // Asked again from inside its own pipeline (a modifier reading this
    // node), the node answers the state as far as it has come rather than
    // start over and free what the running modifiers are changing.
    if (ws_.running) return ws_.os;
    if (wsOk_ && wsValid_.InInterval(t)) return ws_.os;
    Interval valid = FOREVER;
    wsOk_ = false;  // until the run ends: one that throws (out of memory) leaves nothing to keep
    const bool keep = ws_.Run([&] {
        EvaluateStack(object_, t, this, ws_);
        if (!wsms_.empty() && ws_.os.obj) {
            Interval tmValid = FOREVER;
            wsTM_ = GetObjTMBeforeWSM(t, &tmValid);
            ws_.os.SetTM(&wsTM_, tmValid);
            for (size_t i = 0; i < wsms_.size(); ++i) ApplyModifier(wsms_[i], *wsmContexts_[i], ws_, t, this);
            valid &= ws_.os.tmvalid;
        } else {
            ws_.os.tm = nullptr;
        }
    });
    valid &= ws_.Validity(t);
    if (!valid.InInterval(t)) valid = Interval(t, t);
    wsValid_ = valid;
    // A change told while the pipeline ran (a modifier setting its own
    // parameter) leaves this result to the caller but not to the cache.
    wsOk_ = keep;
    return ws_.os;
}

Matrix3 NodeImpl::GetNodeTM(TimeValue t, Interval* valid) {
    Interval dummy;
    Interval& v = valid ? *valid : dummy;
    if (root_) return Matrix3();
    Matrix3 m = parent_ ? parent_->GetNodeTM(t, &v) : Matrix3();
    if (tm_) tm_->GetValue(t, &m, v, CTRL_RELATIVE);
    return m;
}

void NodeImpl::SetNodeTM(TimeValue t, Matrix3& tm) {
    if (root_ || !tm_) return;
    Matrix3 local = tm * Inverse(parent_ ? parent_->GetNodeTM(t) : Matrix3());
    tm_->SetValue(t, &local);
}

Matrix3 NodeImpl::OffsetTM() const {
    Matrix3 r;
    offRot_.MakeMatrix(r);
    return ScaleMatrix(offScale_) * r * TransMatrix(offPos_);
}

Matrix3 NodeImpl::GetObjectTM(TimeValue t, Interval* valid) { return OffsetTM() * GetNodeTM(t, valid); }

Matrix3 NodeImpl::GetObjTMBeforeWSM(TimeValue t, Interval* valid) { return GetObjectTM(t, valid); }

Matrix3 NodeImpl::GetObjTMAfterWSM(TimeValue t, Interval* valid) {
    if (wsms_.empty()) return GetObjectTM(t, valid);
    const ObjectState& os = EvalWorldState(t);
    if (valid) *valid &= os.tmvalid;
    return os.tm ? *os.tm : Matrix3();
}

void NodeImpl::SetObjOffsetPos(Point3 p) {
    offPos_ = p;
    InvalidateWS();
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
}
void NodeImpl::SetObjOffsetRot(Quat q) {
    offRot_ = q;
    InvalidateWS();
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
}
void NodeImpl::SetObjOffsetScale(Point3 s) {
    offScale_ = s;
    InvalidateWS();
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
}

INode* NodeImpl::GetTarget() { return tm_ ? tm_->GetTarget() : nullptr; }

BOOL NodeImpl::SetTMController(Control* c) {
    if (root_ || !c || c->SuperClassID() != CTRL_MATRIX3_CLASS_ID) return FALSE;
    BOOL ok = ReplaceReference(0, c) == REF_SUCCEED;
    InvalidateWS();
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
    return ok;
}

void NodeImpl::SetMtl(Mtl* mtl) {
    ReplaceReference(2, mtl);
    NotifyDependents(FOREVER, PART_MTL, REFMSG_CHANGE);
}

RefTargetHandle NodeImpl::GetReference(int i) {
    switch (i) {
    case 0: return tm_;
    case 1: return object_;
    case 2: return mtl_;
    default: return i - 3 < int(wsms_.size()) ? wsms_[size_t(i - 3)] : nullptr;
    }
}

void NodeImpl::SetReference(int i, RefTargetHandle t) {
    switch (i) {
    case 0: tm_ = static_cast<Control*>(t); break;
    case 1: object_ = static_cast<Object*>(t); break;
    case 2: mtl_ = static_cast<Mtl*>(t); break;
    default:
        if (i - 3 < int(wsms_.size())) wsms_[size_t(i - 3)] = static_cast<Modifier*>(t);
    }
    if (i != 2) InvalidateWS();
}

bool NodeImpl::AcceptsReference(int i, ReferenceTarget* t, std::string& accepts) {
    switch (i) {
    case 0:
        if (root_) return accepts = "nothing (the root node does not move)", false;
        return IsA<Control>(t, CTRL_MATRIX3_CLASS_ID, "a transform controller", accepts);
    case 1: return IsA<Object>(t, 0, "an object", accepts);
    case 2: return IsA<Mtl>(t, MATERIAL_CLASS_ID, "a material", accepts);
    default: return IsA<Modifier>(t, WSM_CLASS_ID, "a world-space modifier", accepts);
    }
}

RefResult NodeImpl::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID& partID, RefMessage msg) {
    if (hTarget == mtl_) return REF_SUCCEED;
    if (msg == REFMSG_CHANGE || msg == REFMSG_TARGET_DELETED) {
        // Transform changes matter to the cache only through world-space modifiers.
        if (hTarget != tm_ || !wsms_.empty()) InvalidateWS();
        if (hTarget == tm_) partID = PART_TM;
        if (hTarget == tm_)
            for (NodeImpl* c : children_) c->ParentMoved();
    }
    return REF_SUCCEED;
}

void NodeImpl::ParentMoved() {
    // Children move with their parent.
    if (!wsms_.empty()) InvalidateWS();
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
    for (NodeImpl* c : children_) c->ParentMoved();
}

ReferenceTarget* NodeImpl::Clone(RemapDir& remap) {
    auto* c = new NodeImpl(false);
    c->ReplaceReference(0, remap.CloneRef(tm_));
    c->ReplaceReference(1, remap.CloneRef(object_));
    c->ReplaceReference(2, mtl_);
    for (Modifier* m : wsms_) c->AddWSModifier(static_cast<Modifier*>(remap.CloneRef(m)));
    c->name_ = name_;
    c->offPos_ = offPos_;
    c->offRot_ = offRot_;
    c->offScale_ = offScale_;
    c->castShadows_ = castShadows_;
    c->rcvShadows_ = rcvShadows_;
    c->renderable_ = renderable_;
    c->nodeLong_ = nodeLong_;
    BaseClone(this, c, remap);
    return c;
}

int NodeImpl::Save(ISave* s) {
    ULONG n;
    if (root_) {
        s->BeginChunk(kRoot);
        s->EndChunk();
    }
    s->BeginChunk(kName);
    s->WriteCString(name_.c_str());
    s->EndChunk();
    s->BeginChunk(kChildren);
    for (NodeImpl* c : children_) {
        int32_t id = s->GetRefID(c);
        s->Write(&id, 4, &n);
    }
    s->EndChunk();
    s->BeginChunk(kOffset);
    float off[10] = {offPos_.x, offPos_.y, offPos_.z, offRot_.x, offRot_.y, offRot_.z, offRot_.w,
                     offScale_.x, offScale_.y, offScale_.z};
    s->Write(off, sizeof off, &n);
    s->EndChunk();
    s->BeginChunk(kFlags);
    uint32_t flags[6] = {castShadows_, rcvShadows_, renderable_, hidden_, nodeLong_, renderID_};
    s->Write(flags, sizeof flags, &n);
    s->EndChunk();
    s->BeginChunk(kWsmCount);
    uint32_t count = uint32_t(wsms_.size());
    s->Write(&count, 4, &n);
    s->EndChunk();
    return IO_OK;
}

int NodeImpl::Load(ILoad* l) {
    IOResult r;
    ULONG n;
    std::vector<int32_t> kids;
    while ((r = l->OpenChunk()) == IO_OK) {
        switch (l->CurChunkID()) {
        case kRoot: root_ = true; break;
        case kName: {
            char* s = nullptr;
            if (l->ReadCStringChunk(&s) != IO_OK) return IO_ERROR;
            name_ = s;
            break;
        }
        case kChildren:
            kids.resize(l->CurChunkLength() / 4);
            if (!kids.empty() && l->Read(kids.data(), ULONG(kids.size() * 4), &n) != IO_OK) return IO_ERROR;
            break;
        case kOffset: {
            float off[10];
            if (l->Read(off, sizeof off, &n) != IO_OK) return IO_ERROR;
            offPos_ = {off[0], off[1], off[2]};
            offRot_ = {off[3], off[4], off[5], off[6]};
            offScale_ = {off[7], off[8], off[9]};
            break;
        }
        case kFlags: {
            uint32_t f[6];
            if (l->Read(f, sizeof f, &n) != IO_OK) return IO_ERROR;
            castShadows_ = f[0];
            rcvShadows_ = f[1];
            renderable_ = f[2];
            hidden_ = f[3];
            nodeLong_ = f[4];
            renderID_ = f[5];
            break;
        }
        case kWsmCount: {
            uint32_t count;
            if (l->Read(&count, 4, &n) != IO_OK || count > 100000) return IO_ERROR;
            wsms_.assign(count, nullptr);
            wsmContexts_.clear();
            for (uint32_t i = 0; i < count; ++i) wsmContexts_.push_back(std::make_unique<ModContext>());
            break;
        }
        default: break;
        }
        l->CloseChunk();
    }
    if (r != IO_END) return IO_ERROR;
    if (root_ && tm_) DeleteReference(0);
    // The tree is put together once every node of the file exists.
    l->RegisterPostLoadCallback([this, l, kids]() {
        for (int32_t id : kids) {
            auto* c = dynamic_cast<NodeImpl*>(static_cast<ReferenceTarget*>(l->GetTargetByRefID(id)));
            if (!c || c == this || c->parent_ || c->root_) continue;
            bool cycle = false;
            for (NodeImpl* p = this; p; p = p->parent_) cycle |= p == c;
            if (cycle) continue;
            c->parent_ = this;
            children_.push_back(c);
        }
    });
    return IO_OK;
}

namespace {
class NodeDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL loading) override {
        auto* n = new NodeImpl(false);
        // A loaded node gets its controller from the file.
        if (loading && n->GetTMController()) n->DeleteReference(0);
        return n;
    }
    const TCHAR* ClassName() override { return "Node"; }
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    Class_ID ClassID() override { return BASENODE_CLASSID; }
    const TCHAR* Category() override { return ""; }
};
}  // namespace

ClassDesc* NodeClassDesc() {
    static NodeDesc d;
    return &d;
}
}  // namespace host
