#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An 8-bit RGBA picture with straight (not premultiplied) alpha, rows top to
// bottom, as PNG files hold them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* pixel(int x, int y) { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* pixel(int x, int y) const { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

// Reads a PNG of any colour type and bit depth into RGBA8. A picture larger
// than the picture limit (PictureLimit.h) is refused before it is decoded.
// On failure returns false and says why in `error` (naming the file).
bool ReadPng(const std::string& path, Image& out, std::string& error);

// Writes RGBA8 as a PNG; false with a message naming the file on failure.
bool WritePng(const std::string& path, const Image& image, std::string& error);

// The bytes of a PNG file of the picture, for writers that put files in
// place themselves; false with a message on failure.
bool EncodePng(const Image& image, std::vector<uint8_t>& bytes, std::string& error);
