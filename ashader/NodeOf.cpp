/*
 * Asks the renderer through mi_query which host node and which mesh face the current sample
 * belongs to. nodeOf follows a chain from instance to user-data tag to parameter bytes to handle
 * to node, and answers null at the first step that fails.
 */
#include "NodeOf.h"
#include "shared/host/Interface.h"
#include <cstdint>
#include <cstring>

namespace {
constexpr int kNodeHandleOffset = 20;
}

INode* nodeOf(miState* state) {
    Interface* ip = GetCOREInterface();
    if (!ip) return nullptr;
    miTag data = miNULLTAG;
    if (!mi_query(miQ_INST_USER_DATA, state, state->instance, &data) || data == miNULLTAG) return nullptr;
    const void* bytes = nullptr;
    if (!mi_query(miQ_DATA_PARAM_BYTES, state, data, &bytes) || !bytes) return nullptr;
    uint16_t handle = 0;
    // memcpy reads the two bytes without any demand on their alignment, in the machine's own byte
    // order.
    std::memcpy(&handle, static_cast<const unsigned char*>(bytes) + kNodeHandleOffset, sizeof handle);
    return ip->GetINodeByHandle(handle);
}

int faceOf(miState* state) {
    miInteger face = -1;
    return mi_query(miQ_PRIMITIVE_INDEX, state, miNULLTAG, &face) ? face : -1;
}
