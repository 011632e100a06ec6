#pragma once
#include <cstdint>
#include <string>

// The largest picture the host decodes. A picture file declares its size in
// a few bytes; without a limit a tiny file could ask for terabytes.
struct PictureLimit {
    uint32_t width = 16384;
    uint32_t height = 16384;
    uint64_t bytes = uint64_t(1) << 30;  // decoded as 8-bit RGBA
};

// The limit every picture read from now on is held to. Widths and heights
// above what an Image can hold (INT32_MAX) are taken as that.
void SetPictureLimit(const PictureLimit& limit);
PictureLimit CurrentPictureLimit();

// True when a picture of width x height pixels fits the current limit; else
// false with a message naming the file, its size and the limit. Each side is
// checked before the two are multiplied.
bool PictureFits(const std::string& path, uint64_t width, uint64_t height, std::string& error);
