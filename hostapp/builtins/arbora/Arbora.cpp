/*
 * Connects the tree-scatter object to the host: its references, editing, cloning, conversion and
 * queries. The box, mesh and tree queries first call Update, which rebuilds if the cached build no
 * longer fits, and then answer from mesh_ and trees_. A change in a referenced block only drops
 * valid_, so the work waits for the next such query. The item queries take no time and go through
 * Built, which builds only if nothing was built before.
 */
#include "Arbora.h"
#include "ArboraResources.h"
#include "hostapp/builtins/Builtins.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/CardelMeshLayout.h"
#include "shared/host/Hold.h"
#include "shared/host/Interface.h"
#include "shared/host/INode.h"
#include "shared/host/Mtl.h"
#include "shared/host/TriObject.h"
#include <iterator>

namespace host::arbora {
Arbora::Arbora(bool loading) {
    // Clone passes true as well, since it fills the references itself and needs no default blocks.
    if (loading) return;
    ArboraDesc().MakeAutoParamBlocks(this);
    // A new object's names are no change anyone could undo.
    if (IParamBlock2* main = Block(kArboraMainBlock)) {
        theHold.Suspend();
        // The count comes first, as the loop writes into entries that must already exist.
        main->SetCount(kNames, int(std::size(kDefaultNames)));
        for (int i = 0; i < int(std::size(kDefaultNames)); ++i) main->SetValue(kNames, 0, kDefaultNames[i], i);
        theHold.Resume();
    }
}

// The references are dropped here because refs_ is already destroyed when the base class
// destructors run.
Arbora::~Arbora() { DeleteAllRefs(); }

void* Arbora::GetInterface(ULONG id) {
    // The cast moves the pointer to the IArboraObject base; a plain `this` turned into void* could
    // carry a different address.
    return id == I_ARBORA_OBJECT ? static_cast<IArboraObject*>(this) : GeomObject::GetInterface(id);
}

MSTR Arbora::SubAnimName(int i) {
    static const char* names[kNumRefs] = {"Arbora", "Camera", "Transform", "Material", "Shadow"};
    return i >= 0 && i < kNumRefs ? names[i] : "";
}

// Drops the build on a change or a deleted target and ignores other messages. built_ stays true,
// so the item queries go on answering from the last build until an Update replaces it.
RefResult Arbora::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage msg) {
    if (msg != REFMSG_CHANGE && msg != REFMSG_TARGET_DELETED) return REF_SUCCEED;
    valid_ = NEVER;
    if (auto* pb = dynamic_cast<IParamBlock2*>(hTarget); pb && pb->GetDesc())
        ArboraDesc().InvalidateUI(pb->GetDesc(), pb->LastNotifyParamID());
    return REF_SUCCEED;
}

void Arbora::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    ArboraDesc().BeginEditParams(ip, this, flags, prev);
}

void Arbora::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    ArboraDesc().EndEditParams(ip, this, flags, next);
}

ReferenceTarget* Arbora::Clone(RemapDir& remap) {
    auto* copy = new Arbora(true);
    refs_.CloneInto(*copy, remap);
    BaseClone(this, copy, remap);
    return copy;
}

Interval Arbora::ObjectValidity(TimeValue t) {
    Update(t);
    return valid_;
}

int Arbora::CanConvertToType(Class_ID id) {
    return id == triObjectClassID || id == defObjectClassID || id == mapObjectClassID;
}

// All the accepted types get the same kind of TriObject, with the build's validity on each
// channel; any other type gets null.
Object* Arbora::ConvertToType(TimeValue t, Class_ID id) {
    if (!CanConvertToType(id)) return nullptr;
    Update(t);
    TriObject* tri = CreateNewTriObject();
    tri->mesh = mesh_;
    tri->SetChannelValidities(ALL_CHANNELS, valid_);
    return tri;
}

// The given node takes the place of the one HoldingNode would find, so asking for a node with
// another transform lays the trees out again.
void Arbora::GetLocalBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box) {
    Update(t, inode);
    box = mesh_.getBoundingBox();
}

void Arbora::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box) {
    Update(t, inode);
    box = mesh_.getBoundingBox() * (inode ? inode->GetObjectTM(t) : Matrix3());
}

void Arbora::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL) {
    Update(t);
    box = mesh_.getBoundingBox(tm);
}

BOOL Arbora::PolygonCount(TimeValue t, int& numFaces, int& numVerts) {
    Update(t);
    numFaces = mesh_.getNumFaces();
    numVerts = mesh_.getNumVerts();
    return TRUE;
}

Mesh* Arbora::GetRenderMesh(TimeValue t, INode* inode, View&, BOOL& needDelete) {
    Update(t, inode);
    needDelete = FALSE;
    return &mesh_;
}

// The reference is to the object's own list, which the next rebuild clears and refills.
const std::vector<ArboraTree>& Arbora::Trees(TimeValue t) {
    Update(t);
    return trees_;
}

int Arbora::NumNames() {
    IParamBlock2* main = Block(kArboraMainBlock);
    return main ? main->Count(kNames) : 0;
}

const TCHAR* Arbora::GetName(int i) {
    // NumNames is 0 without a main block, so past this test the block exists.
    if (i < 0 || i >= NumNames()) return nullptr;
    return Block(kArboraMainBlock)->GetStr(kNames, GetCOREInterface()->GetTime(), i);
}

Mtl* Arbora::AutosizeMaterial() {
    IParamBlock2* main = Block(kArboraMainBlock);
    return main ? main->GetMtl(kAutoMat, GetCOREInterface()->GetTime()) : nullptr;
}

Arbora& Arbora::Built() {
    if (!built_) Update(GetCOREInterface()->GetTime());
    return *this;
}

int Arbora::FacesPerItem() { return int(CardelMeshLayout{Built().planes_, 1}.facesPerCardel()); }

int Arbora::ItemTintFactor(int item) {
    // Built() runs in the condition, so tints_ is filled before it is read directly. An item
    // outside the list gets 0.
    return item >= 0 && size_t(item) < Built().tints_.size() ? tints_[size_t(item)].first : 0;
}

Color Arbora::ItemTintColor(int item) {
    return item >= 0 && size_t(item) < Built().tints_.size() ? tints_[size_t(item)].second : Color();
}

void RegisterArbora() {
    AddHostResources(ArboraResources());
    RegisterClass(&ArboraDesc(), "");
}
}  // namespace host::arbora
