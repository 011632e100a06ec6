#pragma once
#include <string>

namespace host {
// Writes the scene (nodes, every reference target once, parameter blocks
// with their keys, every object's own chunks) to a scene file. The file is
// written next to its place and renamed over it (WriteFileAtomically), so a
// failed save leaves the old file. Answers false with a message on failure.
bool SaveScene(const std::string& path, std::string& error);

// Replaces the scene by the file's. A file that is not a scene file, is
// truncated or corrupt leaves the current scene as it was and answers false
// with a message naming the file and the byte offset. When objects fail to
// read their own data the scene is still loaded as far as it goes, and the
// answer is false with a message naming them.
bool LoadScene(const std::string& path, std::string& error);
}  // namespace host
