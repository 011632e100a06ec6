// Draws the example forest's tree pictures: for each kind of tree a colour
// picture with a cut-out alpha and its opacity mask (white where the tree is).
// Everything is computed from fixed numbers, so the pictures are the same on
// every machine.
#include "hostapp/image/Image.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A smooth pseudo-random value in [0, 1) for integer lattice points.
float Hash(int x, int y, int salt) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000);
}

float Noise(float x, float y, int salt) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - float(xi), fy = y - float(yi);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash(xi, yi, salt), b = Hash(xi + 1, yi, salt), c = Hash(xi, yi + 1, salt), d = Hash(xi + 1, yi + 1, salt);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

struct Rgb { float r, g, b; };

void Put(Image& img, Image& mask, int x, int y, Rgb c) {
    uint8_t* p = img.pixel(x, y);
    p[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
    p[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
    p[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
    p[3] = 255;
    uint8_t* m = mask.pixel(x, y);
    m[0] = m[1] = m[2] = m[3] = 255;
}

// u across the picture (0..1), v upwards (0 at the foot).
void DrawConifer(Image& img, Image& mask) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float u = (float(x) + 0.5f) / float(img.width), v = 1 - (float(y) + 0.5f) / float(img.height);
            float dx = std::fabs(u - 0.5f);
            if (v < 0.12f && dx < 0.035f) {
                Put(img, mask, x, y, {0.33f, 0.22f, 0.12f});
                continue;
            }
            // Tiers of branches: a cone whose width saw-tooths with height.
            float h = (v - 0.08f) / 0.92f;
            if (h < 0 || h > 1) continue;
            float tier = std::fmod(h * 5.0f, 1.0f);
            float half = (1 - h) * 0.46f * (0.75f + 0.25f * (1 - tier));
            half *= 0.85f + 0.3f * Noise(u * 40, v * 40, 1);
            if (dx > half) continue;
            float shade = 0.55f + 0.45f * Noise(u * 25, v * 25, 2) - 0.25f * dx / std::max(half, 1e-3f);
            Put(img, mask, x, y, {0.10f * shade, 0.36f * shade, 0.14f * shade});
        }
}

void DrawBroadleaf(Image& img, Image& mask) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float u = (float(x) + 0.5f) / float(img.width), v = 1 - (float(y) + 0.5f) / float(img.height);
            float dx = u - 0.5f;
            if (v < 0.45f && std::fabs(dx) < 0.04f + 0.03f * (0.45f - v)) {
                Put(img, mask, x, y, {0.38f, 0.27f, 0.16f});
                continue;
            }
            // A crown of overlapping blobs with a ragged outline.
            float cy = v - 0.64f;
            float r = std::sqrt(dx * dx / (0.44f * 0.44f) + cy * cy / (0.34f * 0.34f));
            float edge = 0.82f + 0.3f * Noise(u * 18, v * 18, 3);
            if (r > edge) continue;
            float shade = 0.5f + 0.5f * Noise(u * 30, v * 30, 4) + 0.2f * (v - 0.6f);
            Put(img, mask, x, y, {0.22f * shade, 0.45f * shade, 0.12f * shade});
        }
}

bool Save(const std::string& path, const Image& img) {
    std::string err;
    if (!WritePng(path, img, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const int w = 128, h = 192;
    Image conifer(w, h), coniferMask(w, h), broadleaf(w, h), broadleafMask(w, h);
    DrawConifer(conifer, coniferMask);
    DrawBroadleaf(broadleaf, broadleafMask);
    // Masks are opaque black where the tree is not.
    for (Image* m : {&coniferMask, &broadleafMask})
        for (size_t i = 3; i < m->rgba.size(); i += 4) m->rgba[i] = 255;
    bool ok = Save(dir + "/conifer.png", conifer) && Save(dir + "/conifer_mask.png", coniferMask) &&
              Save(dir + "/broadleaf.png", broadleaf) && Save(dir + "/broadleaf_mask.png", broadleafMask);
    return ok ? 0 : 1;
}
