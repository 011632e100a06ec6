#pragma once
#include "ISave.h"
#include <functional>

// Reads an object's own chunks back. OpenChunk answers IO_END when no chunk
// is left at the current level; Read answers IO_ERROR (with *nread set to
// what was there) when the chunk holds fewer bytes than asked for.
class HOST_API ILoad {
public:
    virtual ~ILoad() = default;
    virtual IOResult OpenChunk() = 0;
    virtual USHORT CurChunkID() = 0;
    // Payload bytes of the open chunk.
    virtual ULONG CurChunkLength() = 0;
    virtual IOResult CloseChunk() = 0;
    // The ID of the next chunk at the current level without opening it, or
    // 0 when none is left.
    virtual USHORT PeekNextChunkID() = 0;
    virtual IOResult Read(void* buf, ULONG nbytes, ULONG* nread) = 0;
    // Reads a zero-terminated string of the open chunk; the pointer stays
    // valid until the load ends.
    virtual IOResult ReadCStringChunk(char** buf) = 0;
    // The target stored under a number that ISave::GetRefID gave; null when
    // the number is unknown. Valid once every target of the file exists,
    // i.e. inside a post-load callback.
    virtual void* GetTargetByRefID(int id) = 0;
    // Called once the whole file is loaded and every reference is set.
    virtual void RegisterPostLoadCallback(std::function<void()> fn) = 0;
};
