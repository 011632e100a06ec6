/*
 * Encodes the whole picture in memory before touching the disk, so a failed encoding leaves the
 * file at the path as it was.
 */
#include "PictureFile.h"
#include "hostapp/files/AtomicFile.h"
#include <vector>

namespace host {
bool WritePictureFile(const std::string& path, const Image& image, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(image, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    return WriteFileAtomically(path, bytes.data(), bytes.size(), error);
}
}  // namespace host
