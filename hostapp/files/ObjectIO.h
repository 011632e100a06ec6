#pragma once
#include "ChunkReader.h"
#include "ChunkWriter.h"
#include "shared/host/ILoad.h"
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ReferenceTarget;

namespace host {
// What an object writes its own chunks through. They go into the writer
// below the host's open chunks, which the object cannot close.
class ObjectSave : public ISave {
public:
    ObjectSave(ChunkWriter& w, const std::unordered_map<void*, int>& ids) : w_(w), ids_(ids) {}
    void BeginChunk(USHORT id) override { w_.Begin(id); }
    void EndChunk() override;
    IOResult Write(const void* buf, ULONG n, ULONG* nwrit) override;
    IOResult WriteCString(const char* s) override;
    int GetRefID(void* t) override;
    // Marks the writer's depth where the object's chunks start.
    void SetBase() { base_ = w_.Depth(); }
    // Closes what an object left open.
    void CloseTo();

private:
    ChunkWriter& w_;
    const std::unordered_map<void*, int>& ids_;
    int base_ = 0;
};

// What an object reads its own chunks through: the children of one parsed
// chunk of a file's bytes.
class ObjectLoad : public ILoad {
public:
    ObjectLoad(const std::vector<uint8_t>& bytes, const Chunk& data, const std::vector<ReferenceTarget*>& targets)
        : bytes_(bytes), targets_(targets) {
        levels_.push_back({&data.children, 0, nullptr, 0});
    }
    IOResult OpenChunk() override;
    USHORT CurChunkID() override { return Cur() ? Cur()->id : 0; }
    ULONG CurChunkLength() override { return Cur() ? ULONG(Cur()->length) : 0; }
    IOResult CloseChunk() override;
    USHORT PeekNextChunkID() override;
    IOResult Read(void* buf, ULONG n, ULONG* nread) override;
    IOResult ReadCStringChunk(char** buf) override;
    void* GetTargetByRefID(int id) override {
        return id >= 0 && size_t(id) < targets_.size() ? targets_[size_t(id)] : nullptr;
    }
    void RegisterPostLoadCallback(std::function<void()> fn) override { callbacks_.push_back(std::move(fn)); }

    std::vector<std::function<void()>> callbacks_;
    // Offset in the bytes where a read came up short (0: none did).
    size_t shortRead_ = 0;

private:
    struct Level {
        const std::vector<Chunk>* chunks;
        size_t next;
        const Chunk* open;
        size_t read;
    };
    const Chunk* Cur() const { return levels_.back().open; }
    const std::vector<uint8_t>& bytes_;
    const std::vector<ReferenceTarget*>& targets_;
    std::vector<Level> levels_;
    std::vector<std::unique_ptr<std::string>> strings_;
};

// An object's own chunks outside a scene file, byte for byte as a file
// holds them (each a header and its payload). `result` gets what the
// object's Save answered.
std::vector<uint8_t> SaveObjectData(ReferenceTarget* t, int* result = nullptr);

// Lets an object read chunks as it would from a scene file (references it
// asks for by number are unknown) and runs its post-load callbacks. Answers
// what its Load answered, or IO_ERROR with `error` set when the bytes are
// not whole chunks.
int LoadObjectData(ReferenceTarget* t, const std::vector<uint8_t>& chunks, std::string* error = nullptr);
}  // namespace host
