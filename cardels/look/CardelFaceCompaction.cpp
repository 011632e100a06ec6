#include "CardelFaceCompaction.h"
#include "FaceRenumbering.h"
#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The first cardel from i on (i itself included) whose keep bit is `value`,
// or `n` when there is none.
int64_t nextWithBit(const std::vector<uint64_t>& keep, int64_t i, int64_t n, bool value) {
    while (i < n) {
        uint64_t word = keep[size_t(i >> 6)];
        if (!value) word = ~word;
        word &= ~uint64_t(0) << (i & 63);
        if (word) return std::min(n, (i & ~int64_t(63)) + std::countr_zero(word));
        i = (i & ~int64_t(63)) + 64;
    }
    return n;
}

struct Compactor {
    Mesh& mesh;
    int64_t vpc, fpc;
    bool hasTV;
    DWORD keepFlags;

    // True when every face of cardels [i0, i1) uses only its own cardel's vertices.
    bool inOwnBlocks(int64_t i0, int64_t i1) const {
        return facesWithinBlocks(mesh.faces.data() + i0 * fpc, i1 - i0, fpc, DWORD(i0 * vpc), DWORD(vpc));
    }

    // Moves every face of cardels [i0, i1) to face position `to`, renumbered
    // by dv vertices.
    void moveWhole(int64_t i0, int64_t i1, int64_t to, DWORD dv) const {
        const int64_t from = i0 * fpc, count = (i1 - i0) * fpc;
        if (to == from && keepFlags == ~DWORD(0)) return;  // in place already: nothing culled or dropped before
        renumberFaces(mesh.faces.data() + from, mesh.faces.data() + to, count, dv, keepFlags);
        if (to == from) return;
        if (hasTV)
            std::memmove(static_cast<void*>(mesh.tvFace.data() + to), mesh.tvFace.data() + from,
                         size_t(count) * sizeof(TVFace));
        mesh.faceSel.MoveBitsDown(int(to), int(from), int(count));
    }

    // Cardel i's faces one by one, dropping those that reach outside its block.
    int64_t moveDropping(int64_t i, int64_t to, DWORD dv) const {
        const int64_t from = i * fpc;
        Face* faces = mesh.faces.data();
        int64_t out = to;
        for (int64_t f = from; f < from + fpc; ++f) {
            if (!facesWithinBlocks(faces + f, 1, 1, DWORD(i * vpc), DWORD(vpc))) continue;
            renumberFaces(faces + f, faces + out, 1, dv, keepFlags);
            if (hasTV) mesh.tvFace[size_t(out)] = mesh.tvFace[size_t(f)];
            mesh.faceSel.Set(int(out), bool(mesh.faceSel[int(f)]));
            ++out;
        }
        return out - to;
    }
};

}  // namespace

int64_t compactCardelFaces(Mesh& mesh, const std::vector<uint64_t>& keep, int64_t cardels, int64_t vpc, int64_t fpc,
                           bool clearHidden) {
    const Compactor c{mesh, vpc, fpc, mesh.tvFace.size() == mesh.faces.size(),
                      clearHidden ? ~DWORD(FACE_HIDDEN) : ~DWORD(0)};
    // Runs of kept cardels share one renumbering and go over in pieces
    // small enough to be checked and then moved while still in the cache.
    const int64_t piece = std::max<int64_t>(1, 1024 / fpc);
    int64_t kept = 0, out = 0;
    for (int64_t i = nextWithBit(keep, 0, cardels, true); i < cardels; i = nextWithBit(keep, i, cardels, true)) {
        const int64_t end = nextWithBit(keep, i, cardels, false);
        const DWORD dv = DWORD((i - kept) * vpc);
        for (int64_t a = i; a < end; a += piece) {
            const int64_t b = std::min(end, a + piece);
            if (c.inOwnBlocks(a, b)) {
                c.moveWhole(a, b, out, dv);
                out += (b - a) * fpc;
            } else {
                for (int64_t j = a; j < b; ++j) out += c.moveDropping(j, out, dv);
            }
        }
        kept += end - i;
        i = end;
    }
    return out;
}
