#pragma once
#include "shared/host/ISave.h"
#include <cstdint>
#include <string>
#include <vector>

namespace host {
// Chunks in memory: a 16-bit ID and a 32-bit length before the payload. The
// length's top bit marks a chunk whose payload is further chunks; the rest
// is the payload's size in bytes.
constexpr uint32_t kContainerBit = 0x80000000u;
constexpr size_t kChunkHeader = 6;

class ChunkWriter {
public:
    void Begin(uint16_t id);
    void End();
    void Write(const void* data, size_t n);
    void WriteU32(uint32_t v) { Write(&v, 4); }
    void WriteI32(int32_t v) { Write(&v, 4); }
    void WriteString(const std::string& s) { Write(s.c_str(), s.size() + 1); }
    int Depth() const { return int(open_.size()); }
    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    struct Open {
        size_t header;
        bool hasChunks = false;
        bool hasData = false;
    };
    std::vector<uint8_t> bytes_;
    std::vector<Open> open_;
};
}  // namespace host
