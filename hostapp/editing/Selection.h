#pragma once
#include "shared/host/INode.h"
#include "shared/host/IPoint2.h"
#include <functional>
#include <vector>

class BaseObject;
class ViewExp;

namespace host {
// The nodes the user has selected, in the order they were selected.
std::vector<INode*> SelectedNodes();
void SelectNode(INode* node, bool on);
void ClearNodeSelection();
// A node deleted leaves the selection, and a reset empties it, quietly; at
// start-up.
void InstallSelectionHandlers();

// The nodes that show an object: those whose object is it or stands on it
// (a modifier stack over it as its base object). The first is the one whose
// transform editing goes by.
std::vector<INode*> NodesHolding(BaseObject* obj);

// Picking in a view, as the transform modes do it. A box region picks what
// it touches, or in a window selection only what lies wholly inside it.
bool WindowSelection();
void SetWindowSelection(bool window);
// The nearest visible node under a click that `accept` takes (every node
// without it), or null.
INode* HitNode(ViewExp* vpt, IPoint2 p, const std::function<bool(INode*)>& accept = {});
// The visible nodes a box picks.
std::vector<INode*> HitNodes(ViewExp* vpt, IPoint2 a, IPoint2 b);
// The sub-objects of obj that a click (one point) or a box (two points)
// picks, at the current level, logged in the view's sub-object hit list;
// flags as HitTest takes them (HIT_SELONLY, ...). Answers whether anything
// was hit.
bool HitSubObjects(BaseObject* obj, ViewExp* vpt, int type, IPoint2* p, int flags);
}  // namespace host
