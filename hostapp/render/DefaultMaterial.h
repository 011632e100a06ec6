#pragma once

class Mtl;

namespace host {
// What nodes without a material are rendered with.
Mtl* DefaultMaterial();
}  // namespace host
