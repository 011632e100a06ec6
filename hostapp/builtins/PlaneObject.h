#pragma once

namespace host {
// "Plane": a flat grid of quads centred on its pivot, facing +Z, with
// texture coordinates running 0..1 across it.
void RegisterPlaneObject();
}
