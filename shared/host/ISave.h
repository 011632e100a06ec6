#pragma once
#include "WinTypes.h"

// Results of the scene-file calls.
using IOResult = int;
constexpr IOResult IO_OK = 0;
constexpr IOResult IO_END = 1;
constexpr IOResult IO_ERROR = 2;

// Writes an object's own chunks into a scene file. Chunks nest: every
// BeginChunk is closed by one EndChunk, and a chunk holds either data
// written with Write or other chunks, not both.
class HOST_API ISave {
public:
    virtual ~ISave() = default;
    virtual void BeginChunk(USHORT id) = 0;
    virtual void EndChunk() = 0;
    virtual IOResult Write(const void* buf, ULONG nbytes, ULONG* nwrit) = 0;
    // Writes the string and its terminating zero.
    virtual IOResult WriteCString(const char* s) = 0;
    // The number under which a referenced target is stored in this file, or
    // -1 when it is not saved; lets objects write pointers to targets.
    virtual int GetRefID(void* target) = 0;
};
