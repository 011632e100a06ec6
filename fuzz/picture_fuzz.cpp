// libFuzzer target: the readers of outside pictures and meshes. Bytes that
// start with the PNG signature go to the PNG reader, any others to the OBJ
// reader, each through a file as the host reads them. A picture or mesh it
// accepts must hold what it says (pixels for its size, faces whose corners
// exist); one it refuses comes with a message.
#include "hostapp/builtins/ObjMesh.h"
#include "hostapp/image/Image.h"
#include "hostapp/image/PictureLimit.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
std::string gDir;

std::string Scratch(const char* name, const uint8_t* data, size_t size) {
    const std::string path = gDir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

void Check(bool holds) {
    if (!holds) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/picture_fuzz.XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    gDir = dir;
    // Pictures a few bytes can declare are decoded in full; a tighter limit
    // than the host's keeps each run within the fuzzer's memory.
    SetPictureLimit({4096, 4096, uint64_t(64) << 20});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::string error;
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) {
        Image img;
        if (ReadPng(Scratch("in.png", data, size), img, error)) {
            Check(img.width > 0 && img.height > 0 && img.rgba.size() == size_t(img.width) * size_t(img.height) * 4);
        } else {
            Check(!error.empty());
        }
        return 0;
    }
    Mesh mesh;
    if (host::ReadObjMesh(Scratch("in.obj", data, size), mesh, error)) {
        for (const Face& f : mesh.faces)
            for (DWORD v : f.v) Check(v < mesh.verts.size());
        Check(mesh.tvFace.empty() || mesh.tvFace.size() == mesh.faces.size());
        for (const TVFace& f : mesh.tvFace)
            for (DWORD v : f.t) Check(v < mesh.tVerts.size());
    } else {
        Check(!error.empty() && mesh.faces.empty());
    }
    return 0;
}
