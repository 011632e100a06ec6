#pragma once
#include "TCardelsLayout.h"
#include <cstdint>

// Which part of a cardel (or of an Arbora tree) a mesh face belongs to: an
// upright plane, the vertical shadow card or the horizontal shadow quad.
enum class CardelFaceKind { Plane, VerticalShadow, HorizontalShadow };

struct CardelFaceClass {
    CardelFaceKind kind = CardelFaceKind::Plane;
    bool vOn = false;  // the object's vertical shadow switch
    bool hOn = false;  // the object's horizontal shadow switch
};

// The mesh facts of an Arbora object that face classification and tint read.
struct ArboraMeshFacts {
    int32_t facesPerItem = 0;
    int32_t numItems = 0;
    int32_t rectanglesPerItem = 0;
    int32_t facesPerRectangle = 0;
    bool vshadow = false;
    bool hshadow = false;
    bool off = false;  // shadow handling and tint switched off
};

// The place of face `face` (>= 0) within its item of `perItem` (> 0)
// faces. Face numbers fit in 32 bits wherever a mesh can hold them, and
// the narrower division is the much faster one.
inline int64_t FaceWithinItem(int64_t face, int32_t perItem) {
    return face <= INT32_MAX ? int64_t(int32_t(face) % perItem) : face % perItem;
}

// A Cardels face: per cardel, P planes of G faces, then the vertical card (G
// faces), then the quad (2 faces). A layout that was never built (no faces
// per cardel) classifies every face as a plane rather than dividing by zero.
inline CardelFaceClass ClassifyCardelsFace(const TCardelsLayout& L, int64_t face) {
    CardelFaceClass c;
    c.vOn = L.vshadow != 0;
    c.hOn = L.hshadow != 0;
    if ((c.vOn || c.hOn) && L.facesPerCardel > 0 && face >= 0) {
        const int64_t k = FaceWithinItem(face, L.facesPerCardel) - int64_t(L.planeCount) * L.facesPerPlane;
        c.kind = k < 0 ? CardelFaceKind::Plane
                 : k < L.facesPerPlane ? CardelFaceKind::VerticalShadow
                                       : CardelFaceKind::HorizontalShadow;
    }
    return c;
}

// An Arbora face. Without the vertical card the faces after the rectangles
// all belong to the horizontal quad.
inline CardelFaceClass ClassifyArboraFace(const ArboraMeshFacts& A, int64_t face) {
    CardelFaceClass c;
    if (A.off) return c;
    c.vOn = A.vshadow;
    c.hOn = A.hshadow;
    if ((c.vOn || c.hOn) && A.facesPerItem > 0 && face >= 0) {
        const int64_t k = FaceWithinItem(face, A.facesPerItem) - int64_t(A.rectanglesPerItem) * A.facesPerRectangle;
        const int64_t threshold = c.vOn ? A.facesPerRectangle : 0;
        c.kind = k < 0 ? CardelFaceKind::Plane
                 : k < threshold ? CardelFaceKind::VerticalShadow
                                 : CardelFaceKind::HorizontalShadow;
    }
    return c;
}
