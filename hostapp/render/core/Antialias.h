#pragma once
#include "shared/host/Color.h"
#include <span>

// Sample positions within a pixel and the test that decides which pixels
// of a picture traced once through their middles are traced again.

// An offset within a pixel, 0..1 along each axis from its top-left corner.
struct PixelSample {
    float x = 0.5f, y = 0.5f;
};

// n x n samples of pixel (px, py), one in each of n x n equal cells:
// jittered within its cell by a hash of the pixel and the cell, so that a
// picture traced twice is the same, or at the cells' middles. `out` holds
// n * n samples.
void stratifiedSamples(int px, int py, int n, bool jitter, std::span<PixelSample> out);

// Whether pixel (x, y) of a w x h picture (row by row) differs from one of
// its four neighbours by more than `contrast` in a channel, with every
// channel clamped to 0..1 as the picture will be written.
bool differsFromNeighbours(std::span<const Color> picture, int w, int h, int x, int y, float contrast);
