#pragma once
#include "Matrix3.h"
#include "TimeValue.h"
#include "WinTypes.h"

class INode;
class Mesh;
class Mtl;

// One renderable node of a render: its render mesh (world space through
// objToWorld), material and the number the render gives the node.
class HOST_API RenderInstance {
public:
    virtual ~RenderInstance() = default;
    INode* node = nullptr;
    Mesh* mesh = nullptr;
    Matrix3 objToWorld;
    Mtl* mtl = nullptr;
    ULONG nodeID = 0;
    BOOL castShadows = TRUE;
    INode* GetINode() { return node; }
};

// What a render knows while it runs: its time and its instances.
class HOST_API RenderGlobalContext {
public:
    virtual ~RenderGlobalContext() = default;
    TimeValue time = 0;
    virtual int NumRenderInstances() = 0;
    virtual RenderInstance* GetRenderInstance(int i) = 0;
};
