#pragma once
#include "shared/mray/ShaderInterface.h"

class INode;

// The host's scene node behind the renderer's current instance: the host
// attaches user data to every render instance whose parameter bytes hold
// the node's handle as an unsigned 16-bit value at byte offset 20. Null
// without the host's interface, when a query fails or without data.
INode* nodeOf(miState* state);

// The face of the host's mesh at the current intersection (the primitive's
// index within its object); -1 when the renderer cannot tell.
int faceOf(miState* state);
