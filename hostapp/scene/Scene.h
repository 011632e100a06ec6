#pragma once
#include "Node.h"
#include <functional>
#include <string>

namespace host {
// The scene: the root node and the nodes under it.
NodeImpl* Root();
// Puts a loaded tree in place of the current one (which is deleted).
void ReplaceRoot(NodeImpl* root);
// A new node under the root holding obj, named from obj's node base name.
INode* CreateObjectNode(Object* obj);
// Creating a node and deleting one inside an open hold are undo records
// (NodeRestore.h); a node deleted so stays alive, out of the scene, until
// the history lets go of it.
// Deletes a node as the user does: its children move to its parent, its
// dependents hear that it is gone.
void DeleteNode(INode* node);
void MakeNameUnique(std::string& name);
INode* FindNode(const std::string& name);
// Every node below the root, depth first, children before their parent.
void ForEachNode(const std::function<void(INode*)>& fn);
// Remembers an object made for a script or by CreateInstance, so that a
// reset can delete it when nothing took it up.
void TrackCreated(ReferenceTarget* t);
// Deletes every node and what only they used, forgets undo history,
// deletes created objects nothing took up, and starts an empty scene. The
// parts that keep state about the scene (the views, the selection, the
// panel, ...) hear NOTIFY_SYSTEM_PRE_RESET first and
// NOTIFY_SYSTEM_POST_RESET last.
void ResetScene();
// Deletes everything the host made (at shutdown).
void ShutdownScene();

// Makes the scene what the core interface's calls for nodes reach
// (CoreScene), at start-up.
void InstallSceneServices();
}  // namespace host
