#pragma once
#include <cstdint>

// The scene file: an 8-byte signature, then chunks. The version; the class
// table (one class chunk per class used: super class, class ID, name); the
// targets (per reference target its class's index, its references by
// number, its own chunks); and the scene (root target, time, animation
// range).
namespace host::scenefile {
inline constexpr char kMagic[8] = {'C', 'D', 'L', 'S', 'C', 'E', 'N', 'E'};
inline constexpr uint32_t kVersion = 1;
inline constexpr uint16_t kVersionChunk = 0x0001, kClassesChunk = 0x0010, kClassChunk = 0x0011, kTargetsChunk = 0x0020,
                          kTargetChunk = 0x0021, kTargetClass = 0x0022, kTargetRefs = 0x0023, kTargetData = 0x0024,
                          kSceneChunk = 0x0030;
}  // namespace host::scenefile
