// The header the host keeps of every material and texture map, in a scene
// file: its name and its G-buffer ID, each in a chunk of its own.
#include "shared/host/ILoad.h"
#include "shared/host/ISave.h"
#include "shared/host/Mtl.h"
#include <cstring>

namespace {
constexpr USHORT kNameChunk = 0x4001;
constexpr USHORT kGBufChunk = 0x4002;
}  // namespace

int MtlBase::Save(ISave* isave) {
    isave->BeginChunk(kNameChunk);
    IOResult r = isave->WriteCString(name_.c_str());
    isave->EndChunk();
    if (r != IO_OK) return r;
    const int32_t id = gbufID_;
    ULONG written = 0;
    isave->BeginChunk(kGBufChunk);
    r = isave->Write(&id, sizeof id, &written);
    isave->EndChunk();
    return r == IO_OK && written == sizeof id ? IO_OK : IO_ERROR;
}

int MtlBase::Load(ILoad* iload) {
    IOResult r;
    while ((r = iload->OpenChunk()) == IO_OK) {
        switch (iload->CurChunkID()) {
        case kNameChunk: {
            char* s = nullptr;
            if (iload->ReadCStringChunk(&s) != IO_OK) return IO_ERROR;
            name_ = s ? s : "";
            break;
        }
        case kGBufChunk: {
            int32_t id = 0;
            ULONG read = 0;
            if (iload->Read(&id, sizeof id, &read) != IO_OK || read != sizeof id) return IO_ERROR;
            gbufID_ = id;
            break;
        }
        default: break;  // a later host's header fields
        }
        iload->CloseChunk();
    }
    return r == IO_END ? IO_OK : IO_ERROR;
}
