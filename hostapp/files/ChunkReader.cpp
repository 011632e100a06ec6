/*
 * Turns a flat range of bytes into a tree of chunks. Each turn of the loop reads one header,
 * checks its length against the enclosing range, recurses into a container and steps to the next
 * sibling. The tree holds offsets only, so payloads are still read from the caller's bytes.
 */
#include "ChunkReader.h"
#include "ChunkWriter.h"
#include <cstdio>
#include <cstring>

namespace host {
namespace {
constexpr int kMaxDepth = 64;

std::string At(size_t offset, const char* what) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s at byte %zu", what, offset);
    return buf;
}
}  // namespace

bool ParseChunks(const std::vector<uint8_t>& bytes, size_t begin, size_t end, std::vector<Chunk>& out,
                 std::string& error, int depth) {
    if (depth > kMaxDepth) {
        error = At(begin, "chunks nested too deeply");
        return false;
    }
    size_t pos = begin;
    while (pos < end) {
        if (end - pos < kChunkHeader) {
            error = At(pos, "truncated chunk header");
            return false;
        }
        Chunk c;
        c.offset = pos;
        std::memcpy(&c.id, &bytes[pos], 2);
        uint32_t len;
        std::memcpy(&len, &bytes[pos + 2], 4);
        c.container = (len & kContainerBit) != 0;
        c.length = len & ~kContainerBit;
        c.payload = pos + kChunkHeader;
        // Subtracting avoids a sum that could wrap, and the header check above keeps the
        // difference from going below zero. With pos 0 and end 10 the payload starts at 6, so a
        // length up to 4 passes.
        if (c.length > end - c.payload) {
            char what[128];
            std::snprintf(what, sizeof what, "truncated chunk 0x%04X (%zu bytes announced, %zu left)", c.id, c.length,
                          end - c.payload);
            error = At(pos, what);
            return false;
        }
        if (c.container && !ParseChunks(bytes, c.payload, c.payload + c.length, c.children, error, depth + 1))
            return false;
        pos = c.payload + c.length;
        out.push_back(std::move(c));
    }
    return true;
}
}  // namespace host
