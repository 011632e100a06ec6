#pragma once
#include "shared/host/INode.h"

// The nodes that show an object, as the host reports them: those whose
// object is it, or a modifier stack standing on it. The first one's
// transform converts between world space and the object's space.
INodeTab NodesOfObject(ReferenceTarget* obj);
