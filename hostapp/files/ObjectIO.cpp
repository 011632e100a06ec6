/*
 * Carries an object's Save and Load over chunks. Saving passes through to a ChunkWriter, with a
 * base depth that shields chunks opened earlier. Loading parses the bytes into a tree first, then
 * walks it with a stack of levels, each holding the open chunk, its next child and the bytes read
 * so far.
 */
#include "ObjectIO.h"
#include "shared/host/Reference.h"
#include <algorithm>
#include <cstring>

namespace host {
void ObjectSave::EndChunk() {
    // An object cannot close the host's own chunks.
    if (w_.Depth() > base_) w_.End();
}

IOResult ObjectSave::Write(const void* buf, ULONG n, ULONG* nwrit) {
    w_.Write(buf, n);
    if (nwrit) *nwrit = n;
    return IO_OK;
}

IOResult ObjectSave::WriteCString(const char* s) {
    w_.WriteString(s ? s : "");
    return IO_OK;
}

int ObjectSave::GetRefID(void* t) {
    auto it = ids_.find(t);
    return it == ids_.end() ? -1 : it->second;
}

void ObjectSave::CloseTo() {
    while (w_.Depth() > base_) w_.End();
}

IOResult ObjectLoad::OpenChunk() {
    Level& l = levels_.back();
    if (!l.chunks || l.next >= l.chunks->size()) return IO_END;
    const Chunk* c = &(*l.chunks)[l.next++];
    // The push may move the levels, so l must not be used after it. The parent's next has already
    // advanced, so closing this chunk leads to its sibling however little was read.
    levels_.push_back({c->container ? &c->children : nullptr, 0, c, 0});
    return IO_OK;
}

IOResult ObjectLoad::CloseChunk() {
    // The bottom level stands for the root and stays, so levels_.back() is always valid.
    if (levels_.size() <= 1) return IO_ERROR;
    levels_.pop_back();
    return IO_OK;
}

USHORT ObjectLoad::PeekNextChunkID() {
    Level& l = levels_.back();
    return l.chunks && l.next < l.chunks->size() ? (*l.chunks)[l.next].id : 0;
}

IOResult ObjectLoad::Read(void* buf, ULONG n, ULONG* nread) {
    const Chunk* c = Cur();
    Level& l = levels_.back();
    size_t avail = c && !c->container ? c->length - l.read : 0;
    size_t got = std::min<size_t>(n, avail);
    if (got) std::memcpy(buf, &bytes_[c->payload + l.read], got);
    l.read += got;
    if (nread) *nread = ULONG(got);
    // A short read still delivers what is there: asking for 8 bytes with 4 left copies 4, reports
    // 4 and answers IO_ERROR.
    if (got < n) {
        shortRead_ = c ? c->payload + l.read : 0;
        return IO_ERROR;
    }
    return IO_OK;
}

IOResult ObjectLoad::ReadCStringChunk(char** buf) {
    const Chunk* c = Cur();
    Level& l = levels_.back();
    if (!c || c->container) return IO_ERROR;
    const char* start = reinterpret_cast<const char*>(&bytes_[c->payload + l.read]);
    size_t left = c->length - l.read;
    const void* nul = std::memchr(start, 0, left);
    if (!nul) return IO_ERROR;
    // The loader owns the text. Each string has its own allocation, so pointers handed out earlier
    // survive growth of strings_, but not the end of the loader.
    strings_.push_back(std::make_unique<std::string>(start));
    l.read += strings_.back()->size() + 1;
    *buf = strings_.back()->data();
    return IO_OK;
}

std::vector<uint8_t> SaveObjectData(ReferenceTarget* t, int* result) {
    ChunkWriter w;
    const std::unordered_map<void*, int> noIds;
    ObjectSave isave(w, noIds);
    isave.SetBase();
    int r = t ? t->Save(&isave) : IO_OK;
    isave.CloseTo();
    if (result) *result = r;
    return std::move(w.Bytes());
}

int LoadObjectData(ReferenceTarget* t, const std::vector<uint8_t>& chunks, std::string* error) {
    Chunk data;
    std::string why;
    if (!ParseChunks(chunks, 0, chunks.size(), data.children, why)) {
        if (error) *error = why;
        return IO_ERROR;
    }
    const std::vector<ReferenceTarget*> noTargets;
    ObjectLoad iload(chunks, data, noTargets);
    int r = t ? t->Load(&iload) : IO_OK;
    // Runs whatever Load answered, while iload and its strings still exist.
    for (auto& cb : iload.callbacks_) cb();
    return r;
}
}  // namespace host
