#pragma once
#include "shared/host/TimeValue.h"

class INode;
class SurfaceAnalysis;

// The library's analyses of picked surfaces: one shared cache for every Surf
// modifier, from load to unload, and for each surface the time its analysis
// was last rebuilt at. Surfaces are known by their nodes. Main thread only.
namespace ModuleSurfaces {

// Destroys every analysis; called when the library unloads.
void Detach();

// The analysis of the node's surface at t, with the wait cursor shown. A
// node without a mesh or faces gives an empty analysis, and so does one whose
// object cannot become a mesh (an internal error) or that would not fit in
// memory (reported the same way).
SurfaceAnalysis Analyse(INode* surface, TimeValue t);

// One more reference to the node's analysis, built at t when it has none.
void Acquire(INode* surface, TimeValue t);
// One reference fewer; the last one destroys the analysis.
void Release(INode* surface);
// The node's analysis, or null.
const SurfaceAnalysis* Get(INode* surface);
// Replaces the node's analysis by one built at t and remembers t.
void Rebuild(INode* surface, TimeValue t);
// When the node's analysis was last rebuilt: TIME_PosInfinity until its
// first rebuild, and again once it is destroyed.
TimeValue LastRebuild(INode* surface);
// How many modifiers hold the node's analysis.
int References(INode* surface);

}  // namespace ModuleSurfaces
