#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {
// A file's chunks as a tree over its bytes, checked once: every length fits
// inside its parent, containers hold whole chunks, nesting stays shallow.
struct Chunk {
    uint16_t id = 0;
    size_t offset = 0;   // of the header, from the start of the file
    size_t payload = 0;  // offset of the payload
    size_t length = 0;   // payload bytes
    bool container = false;
    std::vector<Chunk> children;
};

// Parses the chunks of bytes[begin, end); on failure answers false with a
// message naming the byte offset.
bool ParseChunks(const std::vector<uint8_t>& bytes, size_t begin, size_t end, std::vector<Chunk>& out,
                 std::string& error, int depth = 0);
}  // namespace host
