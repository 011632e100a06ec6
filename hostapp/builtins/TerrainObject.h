#pragma once

namespace host {
// "Terrain": a grid height field centred on its pivot and facing +Z, with
// `width` × `length` in world units, `segments` quads along each side, and
// bumps up to `bump` high from a smooth function of the position across
// the terrain and the `seed` (TerrainBump).
void RegisterTerrainObject();
}
