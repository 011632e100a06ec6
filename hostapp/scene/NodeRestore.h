#pragma once
#include "Node.h"
#include "shared/host/Hold.h"

namespace host {
// A node the user created or deleted while a hold is open, as an undo
// record. Taking a node out of the scene (undoing its creation, or its
// deletion itself) is what deleting does for everyone else: the deletion
// notification, its children handed to its parent, the makers that held it
// let go (each hears that it was deleted); putting it back returns it to
// its place under its parent, with its children and the references that
// held it. The node itself stays alive, out of the scene, for as long as
// the record may bring it back; the record deletes it when it goes.
class NodeRestore : public RestoreObj {
public:
    enum Change { Created, Deleted };
    // A deleted node leaves the scene here and now.
    NodeRestore(NodeImpl* node, Change change);
    ~NodeRestore() override;
    void Restore(int isUndo) override;
    void Redo() override;
    MSTR Description() override { return change_ == Created ? "Create Node" : "Delete Node"; }

private:
    struct HeldBy {
        ReferenceMaker* maker;
        uint64_t serial;
        int ref;
    };
    void TakeOut();
    void PutBack();

    NodeImpl* node_;
    uint64_t serial_;
    Change change_;
    bool out_ = false;
    NodeImpl* parent_ = nullptr;
    uint64_t parentSerial_ = 0;
    int index_ = 0;
    std::vector<std::pair<NodeImpl*, uint64_t>> children_;
    std::vector<HeldBy> heldBy_;
};
}  // namespace host
