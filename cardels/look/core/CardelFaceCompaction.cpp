#include "CardelFaceCompaction.h"
#include "FaceRenumbering.h"
#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The first cardel from i on (i itself included) whose keep bit is `value`,
// or `n` when there is none before it.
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

}  // namespace

CardelFaceCompactor::CardelFaceCompactor(Mesh& mesh, const std::vector<uint64_t>& keep, int64_t vpc, int64_t fpc,
                                         bool clearHidden)
    : mesh_(mesh),
      keep_(keep),
      vpc_(vpc),
      fpc_(fpc),
      hasTV_(mesh.tvFace.size() == mesh.faces.size()),
      keepFlags_(clearHidden ? ~DWORD(FACE_HIDDEN) : ~DWORD(0)) {}

void CardelFaceCompactor::advance(int64_t upTo) {
    // A run of kept cardels shares one renumbering and goes over in pieces
    // small enough to be checked and then moved while still in the cache. A
    // run cut at `upTo` goes on with the same renumbering at the next call.
    const int64_t piece = std::max<int64_t>(1, 1024 / fpc_);
    for (int64_t i = nextWithBit(keep_, next_, upTo, true); i < upTo; i = nextWithBit(keep_, i, upTo, true)) {
        const int64_t end = nextWithBit(keep_, i, upTo, false);
        const DWORD dv = DWORD((i - kept_) * vpc_);
        for (int64_t a = i; a < end; a += piece) {
            const int64_t b = std::min(end, a + piece);
            if (inOwnBlocks(a, b)) {
                moveWhole(a, b, dv);
            } else {
                for (int64_t j = a; j < b; ++j) moveDropping(j, dv);
            }
        }
        kept_ += end - i;
        i = end;
    }
    next_ = std::max(next_, upTo);
}

// True when every face of cardels [i0, i1) uses only its own cardel's vertices.
bool CardelFaceCompactor::inOwnBlocks(int64_t i0, int64_t i1) const {
    return facesWithinBlocks(mesh_.faces.data() + i0 * fpc_, i1 - i0, fpc_, DWORD(i0 * vpc_), DWORD(vpc_));
}

// Moves every face of cardels [i0, i1) to the end of the kept ones,
// renumbered by dv vertices.
void CardelFaceCompactor::moveWhole(int64_t i0, int64_t i1, DWORD dv) {
    const int64_t from = i0 * fpc_, count = (i1 - i0) * fpc_, to = out_;
    out_ += count;
    if (to == from && keepFlags_ == ~DWORD(0)) return;  // in place already: nothing culled or dropped before
    renumberFaces(mesh_.faces.data() + from, mesh_.faces.data() + to, count, dv, keepFlags_);
    if (to == from) return;
    if (hasTV_)
        std::memmove(static_cast<void*>(mesh_.tvFace.data() + to), mesh_.tvFace.data() + from,
                     size_t(count) * sizeof(TVFace));
    mesh_.faceSel.MoveBitsDown(int(to), int(from), int(count));
}

// Cardel i's faces one by one, dropping those that reach outside its block.
void CardelFaceCompactor::moveDropping(int64_t i, DWORD dv) {
    const int64_t from = i * fpc_;
    Face* faces = mesh_.faces.data();
    for (int64_t f = from; f < from + fpc_; ++f) {
        if (!facesWithinBlocks(faces + f, 1, 1, DWORD(i * vpc_), DWORD(vpc_))) continue;
        renumberFaces(faces + f, faces + out_, 1, dv, keepFlags_);
        if (hasTV_) mesh_.tvFace[size_t(out_)] = mesh_.tvFace[size_t(f)];
        mesh_.faceSel.Set(int(out_), bool(mesh_.faceSel[int(f)]));
        ++out_;
    }
}

int64_t compactCardelFaces(Mesh& mesh, const std::vector<uint64_t>& keep, int64_t cardels, int64_t vpc, int64_t fpc,
                           bool clearHidden) {
    CardelFaceCompactor c(mesh, keep, vpc, fpc, clearHidden);
    c.advance(cardels);
    return c.facesKept();
}
