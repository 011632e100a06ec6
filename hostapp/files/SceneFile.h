#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
// An object whose data cannot be read, or a reference that names a target
// its slot does not take, is left out and named in the message. Parameter
// values outside their ranges are taken as their ranges allow, each with a
// warning (ReportWarning).
bool LoadScene(const std::string& path, std::string& error);
// The same for a file's bytes already in memory; `path` names them in messages.
bool LoadSceneData(std::vector<uint8_t> bytes, const std::string& path, std::string& error);
}  // namespace host
