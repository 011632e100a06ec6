#pragma once
#include "shared/ClassifyCardelFace.h"
#include "shared/mray/ShaderInterface.h"

// What the shaders learn of the instance a sample lies on: the host's node
// (nodeOf) and what classifying its faces reads (cardelFaceSourceOf).
struct InstanceFacts {
    INode* node = nullptr;
    CardelFaceSource source;
};

// The facts of the state's instance. Within one render (the renderer's
// render number, miQ_RENDER_NUMBER) neither the renderer's database nor the
// scene changes, so each rendering thread keeps the facts of the last
// instance it shaded and looks them up again only for another instance or
// another render; without a render number they are looked up every call.
// The answer belongs to the calling thread and holds until its next call
// here: read what is needed before shading anything further.
const InstanceFacts& instanceFactsOf(miState* state);
