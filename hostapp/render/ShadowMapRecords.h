#pragma once
#include "shared/host/Matrix3.h"
#include <cstdint>
#include <string>
#include <vector>

class INode;

namespace host {
class RenderWorld;

// What a light's shadow generator drew at its last update, kept after the
// render (whose generators are gone by then) for scripts to read back.
struct ShadowMapRecord {
    int size = 0;
    Matrix3 lightToWorld, worldToLight;
    std::vector<float> depth;     // size x size, row 0 at the top; empty when nothing was drawn
    std::vector<uint32_t> owner;  // size x size exclusivity words; empty when the generator keeps none
};

// Keeps what every shadowed light of the render drew, in place of that
// light's earlier record. A light deleted from the scene, a reset or a
// scene loaded drops the records (through the handlers installed by
// InstallShadowMapRecordHandlers, at start-up).
void KeepShadowMaps(const RenderWorld& world);
void InstallShadowMapRecordHandlers();
// The record of a light node, or null.
const ShadowMapRecord* LastShadowMap(INode* light);

// Writes what every shadowed light of the render drew into the folder
// `dir`: LIGHT.exr (the depth, one float channel "Z"), LIGHT.png (the depth
// as a grey picture, near light, far dark, black where nothing was drawn)
// and, for a generator that keeps exclusivity words, LIGHT_owner.png (one
// colour per item, black where no card was drawn). LIGHT is the light's
// name, reduced to letters, digits, '-', '_' and '.'. False with a message
// naming the file on failure.
bool WriteShadowMaps(const RenderWorld& world, const std::string& dir, std::string& error);
}  // namespace host
