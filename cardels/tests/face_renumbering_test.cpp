#include "cardels/look/core/FaceRenumbering.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

Face MakeFace(DWORD a, DWORD b, DWORD c, DWORD sm, DWORD flags) {
    Face f;
    f.setVerts(a, b, c);
    f.smGroup = sm;
    f.flags = flags;
    return f;
}

// Blocks of `per` faces, block b using vertices [lo + b*size, lo + (b+1)*size),
// smoothing groups and flags that look like indices out of range.
std::vector<Face> Blocks(int blocks, int per, DWORD lo, DWORD size) {
    std::vector<Face> faces;
    for (int b = 0; b < blocks; ++b)
        for (int k = 0; k < per; ++k) {
            const DWORD base = lo + DWORD(b) * size;
            faces.push_back(
                MakeFace(base + DWORD(k) % size, base + size - 1, base, 0xFFFFFFFFu, 0x80000000u | FACE_HIDDEN));
        }
    return faces;
}

TEST(FaceRenumbering, EveryIndexWordIsCheckedAgainstItsOwnBlock) {
    // Lengths that end on and off a whole vector of words, and blocks high
    // enough that a signed comparison would get them wrong.
    for (int per : {1, 3, 6, 8, 98})
        for (DWORD lo : {DWORD(0), DWORD(12), DWORD(0x7FFFFFF0u)}) {
            SCOPED_TRACE(testing::Message() << per << " faces per block from " << lo);
            const DWORD size = 12;
            const std::vector<Face> ok = Blocks(5, per, lo, size);
            EXPECT_TRUE(facesWithinBlocks(ok.data(), 5, per, lo, size));
            for (size_t f = 0; f < ok.size(); ++f)
                for (int corner = 0; corner < 3; ++corner)
                    for (DWORD off : {DWORD(size), DWORD(0) - 1, DWORD(0x80000000u)}) {
                        std::vector<Face> bad = ok;
                        const DWORD own = lo + DWORD(f / size_t(per)) * size;
                        bad[f].v[corner] = own + off;
                        ASSERT_FALSE(facesWithinBlocks(bad.data(), 5, per, lo, size))
                            << "face " << f << " corner " << corner << " off " << off;
                    }
        }
}

TEST(FaceRenumbering, RenumbersIndicesMasksFlagsAndKeepsTheRest) {
    for (int count : {1, 3, 4, 5, 37}) {
        SCOPED_TRACE(count);
        std::vector<Face> faces = Blocks(1, count, 1000, 5000);
        std::vector<Face> want;
        for (const Face& f : faces)
            want.push_back(
                MakeFace(f.v[0] - 700, f.v[1] - 700, f.v[2] - 700, f.smGroup, f.flags & ~DWORD(FACE_HIDDEN)));
        // Moved two faces down within the same array, as a close-up does.
        faces.insert(faces.begin(), 2, Face{});
        renumberFaces(faces.data() + 2, faces.data(), count, 700, ~DWORD(FACE_HIDDEN));
        faces.resize(size_t(count));
        EXPECT_EQ(faces, want);
    }
}

}  // namespace
