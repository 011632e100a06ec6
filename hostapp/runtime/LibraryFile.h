#pragma once
#include <string>

namespace host {
// Looks at a plug-in library's file before the dynamic loader maps it: the
// loader trusts the headers, and a truncated library kills the process with
// SIGBUS once it touches a segment past the end of the file. Answers "" for
// a regular file whose ELF header, program headers, segments and section
// header table lie inside it; otherwise the reason it cannot be loaded.
std::string LibraryFileProblem(const std::string& path);
}  // namespace host
