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

// How the faces of one item (a cardel or a tree) divide: the faces of its
// upright rectangles first, then those of the vertical shadow card, then the
// horizontal quad's. Worked out once per object, so that classifying a face
// is one division and two comparisons.
struct FaceRule {
    int32_t perItem = 0;      // faces per item; 0 (never built): every face a plane
    int64_t planeFaces = 0;   // the faces of the upright rectangles
    int64_t verticalEnd = 0;  // planeFaces and the vertical card's faces
    bool vOn = false;         // the object's vertical shadow switch
    bool hOn = false;         // the object's horizontal shadow switch
};

// A Cardels object: per cardel, P planes of G faces, then the vertical card
// (G faces), then the quad (2 faces).
inline FaceRule CardelsFaceRule(const TCardelsLayout& L) {
    FaceRule r;
    r.perItem = L.facesPerCardel;
    r.planeFaces = int64_t(L.planeCount) * L.facesPerPlane;
    r.verticalEnd = r.planeFaces + L.facesPerPlane;
    r.vOn = L.vshadow != 0;
    r.hOn = L.hshadow != 0;
    return r;
}

// An Arbora object. Without the vertical card the faces after the
// rectangles all belong to the horizontal quad; switched off, it has no
// shadow faces.
inline FaceRule ArboraFaceRule(const ArboraMeshFacts& A) {
    FaceRule r;
    if (A.off) return r;
    r.perItem = A.facesPerItem;
    r.planeFaces = int64_t(A.rectanglesPerItem) * A.facesPerRectangle;
    r.verticalEnd = r.planeFaces + (A.vshadow ? A.facesPerRectangle : 0);
    r.vOn = A.vshadow;
    r.hOn = A.hshadow;
    return r;
}

// The kind of the face numbered `withinItem` within its item. With both
// switches off every face is a plane.
inline CardelFaceKind KindWithinItem(const FaceRule& r, int64_t withinItem) {
    if (!r.vOn && !r.hOn) return CardelFaceKind::Plane;
    return withinItem < r.planeFaces    ? CardelFaceKind::Plane
           : withinItem < r.verticalEnd ? CardelFaceKind::VerticalShadow
                                        : CardelFaceKind::HorizontalShadow;
}

// Classifies face `face` (negative: unknown, a plane) of an object by its rule.
inline CardelFaceClass ClassifyFace(const FaceRule& r, int64_t face) {
    CardelFaceClass c;
    c.vOn = r.vOn;
    c.hOn = r.hOn;
    if (r.perItem > 0 && face >= 0) c.kind = KindWithinItem(r, face % r.perItem);
    return c;
}
