#pragma once
#include "hostapp/image/Image.h"
#include <string>

namespace host {
// Writes the picture as a PNG under a new name beside `path` and renames it
// into place once it is complete (hostapp/files/AtomicFile.h): a render
// killed half way leaves the old file or none, never a truncated picture
// under the name. False with a message naming the file.
bool WritePictureFile(const std::string& path, const Image& image, std::string& error);
}  // namespace host
