#pragma once
#include <cstddef>
#include <string>

namespace host {
// Writes a whole file so that it is either the old file or the new one, never
// a mix: the bytes go to a new file beside it, which is renamed into place
// once it is written and flushed. A failure leaves the old file as it was.
//
// The file that is replaced keeps its permission bits (a private file stays
// private) and, where the process may, its owner and group. A read-only file
// and anything other than a file (a folder) are refused. A symbolic link at
// `path` is replaced by the new file; whatever it points at is not touched.
//
// Answers false with a message that names the file.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string& error);
}  // namespace host
