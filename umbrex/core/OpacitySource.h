#pragma once

// Where the rasteriser gets a card's opacity from. The map is the card's
// opacityMap, handed back as it came: the rasteriser uses it only as an
// identity (the opacity cache's key). u and v are the texture coordinates
// of the pixel, u across the card (0 at its left edge, or at its right edge
// when the card is mirrored) and v up it (0 at the bottom row); both are
// accumulated in single precision and may stray a little outside 0..1.
// screenX and screenY are truncate(u) and truncate(v), the screen coordinate
// the host's shading context reports while the map is evaluated.
//
// The answer is the map's mono value there; 0.5 or more is opaque. The host
// side sets its shading context (UVW = (u, v, 0), the screen coordinate)
// and evaluates the texture map; tests and benchmarks answer from plain
// functions.
class OpacitySource {
public:
    virtual float mono(const void* map, float u, float v, int screenX, int screenY) = 0;

protected:
    ~OpacitySource() = default;
};
