/*
 * Holds the process-wide picture limit in atomics and judges declared picture sizes against it,
 * wording the refusal when one does not fit.
 */
#include "PictureLimit.h"
#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// Render threads read pictures while a script may change the limit.
std::atomic<uint32_t> gWidth{PictureLimit{}.width};
std::atomic<uint32_t> gHeight{PictureLimit{}.height};
std::atomic<uint64_t> gBytes{PictureLimit{}.bytes};

constexpr uint64_t kBytesPerPixel = 4;

std::string Size(uint64_t width, uint64_t height) { return std::to_string(width) + "x" + std::to_string(height); }

std::string Bytes(uint64_t bytes) {
    constexpr uint64_t kMiB = uint64_t(1) << 20;
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

void SetPictureLimit(const PictureLimit& limit) {
    // Capped because ReadPng converts an accepted width and height to int, which a larger value
    // would turn negative.
    gWidth = std::min<uint32_t>(limit.width, INT32_MAX);
    gHeight = std::min<uint32_t>(limit.height, INT32_MAX);
    gBytes = limit.bytes;
}

PictureLimit CurrentPictureLimit() { return {gWidth, gHeight, gBytes}; }

bool PictureFits(const std::string& path, uint64_t width, uint64_t height, std::string& error) {
    // One copy serves both the test and the message, so a refusal quotes the numbers it was judged
    // by.
    const PictureLimit limit = CurrentPictureLimit();
    // Dividing the byte limit avoids a product that could overflow. For 3x2 pixels, 24 bytes give
    // 24 / 4 / 3 = 2 rows, which fits; 23 bytes give 1, which does not.
    const bool fits = width <= limit.width && height <= limit.height &&
                      (width == 0 || height == 0 || height <= limit.bytes / kBytesPerPixel / width);
    if (fits) return true;
    error = path + ": a picture of " + Size(width, height) + " pixels is larger than the host reads (at most " +
            Size(limit.width, limit.height) + " pixels and " + Bytes(limit.bytes) + " decoded)";
    return false;
}
