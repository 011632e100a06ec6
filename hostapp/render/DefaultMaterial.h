#pragma once

class Mtl;

namespace host {
// What nodes without a material are rendered with: a grey Standard material
// made through the class directory (the built-in classes register it), that
// lives as long as the host. Null while no Standard class is registered.
Mtl* DefaultMaterial();
}  // namespace host
