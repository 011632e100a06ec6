/*
 * Builds nested chunks in one growing buffer: Begin reserves a header, and End fills in the length
 * once the payload is known. Open chunks form a stack, closed innermost first.
 */
#include "ChunkWriter.h"
#include "shared/host/Assert.h"
#include <cstring>

namespace host {
void ChunkWriter::Begin(uint16_t id) {
    if (!open_.empty()) {
        DbgAssert(!open_.back().hasData);  // a chunk holds data or chunks, not both
        open_.back().hasChunks = true;
    }
    size_t at = bytes_.size();
    bytes_.resize(at + kChunkHeader, 0);
    std::memcpy(&bytes_[at], &id, 2);
    open_.push_back({at});
}

void ChunkWriter::End() {
    if (open_.empty()) {
        DbgAssert(!"EndChunk without BeginChunk");
        return;
    }
    Open o = open_.back();
    open_.pop_back();
    // Headers of nested chunks count towards the parent: a container around one chunk of 4 bytes
    // gets length 10, stored as 0x8000000A.
    uint32_t len = uint32_t(bytes_.size() - o.header - kChunkHeader);
    DbgAssert(len < kContainerBit);
    if (o.hasChunks) len |= kContainerBit;
    std::memcpy(&bytes_[o.header + 2], &len, 4);
}

void ChunkWriter::Write(const void* data, size_t n) {
    if (!open_.empty()) {
        DbgAssert(!open_.back().hasChunks);
        open_.back().hasData = true;
    }
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
}
}  // namespace host
