#pragma once
#include "shared/host/Mesh.h"
#include <cstdint>
#include <vector>

// Closes up the faces of the cardels a look pass keeps, with their texture
// faces and selection bits. `keep` holds one bit per cardel (bit j of word w
// for cardel 64w + j). The faces of a kept cardel are renumbered for its
// vertex block moving down into the places of the kept cardels before it. A
// face that reaches outside its own cardel's block did not come from the
// object; what it uses may be gone or moved, so it is dropped. Hidden flags
// are cleared on the way when asked. The kept faces end up at the front of
// the arrays, which keep their size.
//
// The close-up goes in order and may trail whoever sets the keep bits:
// `advance(upTo)` handles the cardels below `upTo`, whose bits must be final
// by then; bits at and above it are not read.
class CardelFaceCompactor {
public:
    CardelFaceCompactor(Mesh& mesh, const std::vector<uint64_t>& keep, int64_t vpc, int64_t fpc, bool clearHidden);

    void advance(int64_t upTo);
    // Faces kept so far, all of them once every cardel is handled.
    int64_t facesKept() const { return out_; }

private:
    bool inOwnBlocks(int64_t i0, int64_t i1) const;
    void moveWhole(int64_t i0, int64_t i1, DWORD dv);
    void moveDropping(int64_t i, DWORD dv);

    Mesh& mesh_;
    const std::vector<uint64_t>& keep_;
    int64_t vpc_, fpc_;
    bool hasTV_;
    DWORD keepFlags_;
    int64_t next_ = 0;  // the first cardel not yet handled
    int64_t kept_ = 0;  // cardels kept before it
    int64_t out_ = 0;   // faces kept before it
};

// All cardels' faces closed up at once; returns the number of faces kept.
int64_t compactCardelFaces(Mesh& mesh, const std::vector<uint64_t>& keep, int64_t cardels, int64_t vpc, int64_t fpc,
                           bool clearHidden);
