/*
 * Holds the one scene tree and the operations that create, find, delete and reset its nodes. The
 * root is made on first demand, and searches walk a list of nodes gathered beforehand. While a
 * hold is open, creation and deletion go through NodeRestore; otherwise a deletion is final.
 * SceneForCore passes the core interface's calls on to these same functions.
 */
#include "Scene.h"
#include "NodeRestore.h"
#include "hostapp/runtime/CoreServices.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/runtime/ScenePaths.h"
#include "shared/host/Hold.h"
#include "shared/host/Notify.h"
#include "shared/host/Object.h"
#include <cctype>
#include <cstdio>
#include <set>

namespace host {
namespace {
NodeImpl* gRoot = nullptr;
// Kept with serials because a tracked object may be deleted long before the next reset looks at
// it.
std::vector<std::pair<ReferenceTarget*, uint64_t>> gCreated;

void CollectPostOrder(INode* n, std::vector<INode*>& out) {
    for (int i = 0; i < n->NumberOfChildren(); ++i) CollectPostOrder(n->GetChildNode(i), out);
    out.push_back(n);
}

void DeleteTree(NodeImpl* root) {
    std::vector<INode*> nodes;
    CollectPostOrder(root, nodes);
    std::vector<std::pair<INode*, uint64_t>> alive;
    // Serials are read while all nodes still live; deleting one may take others along, and a dead
    // node could not be asked.
    for (INode* n : nodes) alive.emplace_back(n, n->HostSerial());
    for (auto& [n, serial] : alive)
        if (IsAlive(n, serial)) n->DeleteMe();
}

void DeleteOrphans() {
    // Emptied before the loop, so an object tracked during a deletion lands in a fresh list and
    // does not disturb this one.
    auto created = std::move(gCreated);
    gCreated.clear();
    for (auto& [t, serial] : created) {
        if (!IsAlive(t, serial) || t->NumDependents() > 0) continue;
        if (t->SuperClassID() == UTILITY_CLASS_ID) continue;  // process-wide instances
        t->DeleteMe();
    }
}

// What the core interface asks of the scene.
class SceneForCore : public CoreScene {
public:
    INode* RootNode() override { return Root(); }
    INode* CreateObjectNode(Object* obj) override { return host::CreateObjectNode(obj); }
    void DeleteNode(INode* node) override { host::DeleteNode(node); }
    void MakeNameUnique(std::string& name) override { host::MakeNameUnique(name); }
    INode* FindNode(const std::string& name) override { return host::FindNode(name); }
    void TrackCreated(ReferenceTarget* t) override { host::TrackCreated(t); }
};
}  // namespace

void InstallSceneServices() {
    static auto* scene = new SceneForCore;  // lives as long as the process
    InstallCoreScene(scene);
}

NodeImpl* Root() {
    if (!gRoot) {
        gRoot = new NodeImpl(true);
        gRoot->SetName("Scene Root");
    }
    return gRoot;
}

void ReplaceRoot(NodeImpl* root) {
    NodeImpl* old = gRoot;
    // The new root is in place before the old tree goes, so a call to Root() during the deletion
    // finds the new one. Passing the current root deletes nothing.
    gRoot = root;
    if (old && old != root) DeleteTree(old);
}

void MakeNameUnique(std::string& name) {
    if (!FindNode(name)) return;
    // Trailing digits are dropped before counting: with "Box01" and "Box02" taken, "Box01" becomes
    // "Box", and the first free name is "Box03". After 99 the number simply grows to three digits.
    std::string base = name;
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
    for (int n = 1;; ++n) {
        char num[16];
        std::snprintf(num, sizeof num, "%02d", n);
        std::string candidate = base + num;
        if (!FindNode(candidate)) {
            name = candidate;
            return;
        }
    }
}

INode* CreateObjectNode(Object* obj) {
    auto* n = new NodeImpl(false);
    std::string name;
    if (obj) {
        obj->InitNodeName(name);
        n->SetObjectRef(obj);
    }
    if (name.empty()) name = "Object";
    // New nodes are numbered from their base name, as the user sees them.
    std::string numbered = name + "01";
    MakeNameUnique(numbered);
    n->SetName(numbered.c_str());
    Root()->AttachChild(n, 0);
    if (theHold.Holding()) theHold.Put(new NodeRestore(n, NodeRestore::Created));
    BroadcastNotification(NOTIFY_SCENE_ADDED_NODE, n);
    return n;
}

void DeleteNode(INode* node) {
    auto* n = dynamic_cast<NodeImpl*>(node);
    if (!n || n->IsRootNode()) return;
    // Inside a hold the node leaves the scene but stays for undo.
    if (theHold.Holding()) {
        // The record's constructor takes the node out, notifications and children included, so
        // nothing is left to do here.
        theHold.Put(new NodeRestore(n, NodeRestore::Deleted));
        return;
    }
    BroadcastNotification(NOTIFY_SCENE_PRE_DELETED_NODE, n);
    INode* parent = n->GetParentNode() ? n->GetParentNode() : Root();
    while (n->NumberOfChildren() > 0) parent->AttachChild(n->GetChildNode(0), 1);
    n->Detach();
    n->DeleteMe();
}

INode* FindNode(const std::string& name) {
    INode* found = nullptr;
    ForEachNode([&](INode* n) {
        // The walk cannot stop early, so the first match in its order is kept. The root is not
        // visited and so cannot be found by name.
        if (!found && name == n->GetName()) found = n;
    });
    return found;
}

void ForEachNode(const std::function<void(INode*)>& fn) {
    // Working from a copy lets fn move or add nodes; added ones are not visited. It must not
    // delete a node still to come, as the pointers are not checked.
    std::vector<INode*> nodes;
    CollectPostOrder(Root(), nodes);
    nodes.pop_back();  // the root itself
    for (INode* n : nodes) fn(n);
}

void TrackCreated(ReferenceTarget* t) {
    if (t) gCreated.emplace_back(t, t->HostSerial());
}

void ResetScene() {
    BroadcastNotification(NOTIFY_SYSTEM_PRE_RESET);
    SetSceneFile("");
    // Comes before the tree is deleted, so records that hold nodes out of the scene let go of them
    // first.
    theHold.Clear();
    NodeImpl* old = gRoot;
    gRoot = nullptr;
    if (old) DeleteTree(old);
    // Follows the tree, because objects the nodes used count as orphans only once those dependents
    // are gone.
    DeleteOrphans();
    theHold.Clear();
    Root();
    BroadcastNotification(NOTIFY_SYSTEM_POST_RESET);
}

void ShutdownScene() {
    ResetScene();
    // ResetScene ends by making a new empty root, which has to be deleted here as well.
    NodeImpl* root = gRoot;
    gRoot = nullptr;
    if (root) root->DeleteMe();
    theHold.Clear();
}
}  // namespace host
