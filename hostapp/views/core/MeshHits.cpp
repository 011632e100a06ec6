/*
 * Tests projected faces and vertices against a screen region in one pass over each array. Hits
 * come out in index order, not by depth, so a caller that wants the nearest must compare depths,
 * and kHitFirstOnly yields the lowest index that passes.
 */
#include "MeshHits.h"

namespace host::view {
namespace {
// With neither flag everything passes; with both, selected-only wins. A missing selection, or an
// index past its end, counts as unselected.
bool passesSelection(const BitArray* sel, size_t i, unsigned flags) {
    if (!(flags & (kHitSelectedOnly | kHitUnselectedOnly))) return true;
    const bool on = sel && int(i) < sel->GetSize() && (*sel)[int(i)];
    return (flags & kHitSelectedOnly) ? on : !on;
}
}  // namespace

bool hitFaces(const ScreenPoint* pts, size_t numPoints, const Face* faces, size_t numFaces, const BitArray* sel,
              const ScreenRegion& r, unsigned flags, std::vector<ScreenHit>* hits) {
    bool any = false;
    for (size_t f = 0; f < numFaces; ++f) {
        const Face& face = faces[f];
        if (face.Hidden()) continue;
        const DWORD ia = face.v[0], ib = face.v[1], ic = face.v[2];
        if (ia >= numPoints || ib >= numPoints || ic >= numPoints) continue;
        const ScreenPoint &a = pts[ia], &b = pts[ib], &c = pts[ic];
        // A corner behind the eye has no usable x and y, so the whole face is skipped.
        if (!a.inFront || !b.inFront || !c.inFront) continue;
        // Cheap rejection before anything else: most faces lie outside a click's square.
        if ((a.x < r.x0 && b.x < r.x0 && c.x < r.x0) || (a.x > r.x1 && b.x > r.x1 && c.x > r.x1) ||
            (a.y < r.y0 && b.y < r.y0 && c.y < r.y0) || (a.y > r.y1 && b.y > r.y1 && c.y > r.y1))
            continue;
        if (!passesSelection(sel, f, flags)) continue;
        if (flags & kHitBackCull) {
            // The screen's y runs down: a face seen from its front has a negative signed area here.
            const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            // Corners (0,0), (0,10), (10,0) give -100 and stay. An edge-on face gives 0 and stays
            // too.
            if (area > 0) continue;
        }
        bool hit;
        // A window region needs no edge test: with all three corners inside, the edges are inside
        // as well.
        if ((flags & kHitEdges) && r.crossing)
            hit = regionHitsSegment(r, a, b) || regionHitsSegment(r, b, c) || regionHitsSegment(r, c, a);
        else hit = regionHitsTriangle(r, a, b, c);
        if (!hit) continue;
        any = true;
        if (hits) hits->push_back({int(f), depthAt(r, a, b, c)});
        if (flags & kHitFirstOnly) break;
    }
    return any;
}

bool hitVertices(const ScreenPoint* pts, size_t numPoints, const BitArray* sel, const ScreenRegion& r, unsigned flags,
                 std::vector<ScreenHit>* hits) {
    bool any = false;
    for (size_t i = 0; i < numPoints; ++i) {
        const ScreenPoint& p = pts[i];
        if (!p.inFront || !regionHitsPoint(r, p.x, p.y) || !passesSelection(sel, i, flags)) continue;
        any = true;
        if (hits) hits->push_back({int(i), p.depth});
        if (flags & kHitFirstOnly) break;
    }
    return any;
}

BitArray verticesOfSelectedFaces(const Face* faces, size_t numFaces, const BitArray& faceSel, size_t numPoints) {
    BitArray verts{int(numPoints)};
    // Stops at the shorter of the two, so a selection of another size than the face list is never
    // read past its end.
    for (size_t f = 0; f < numFaces && int(f) < faceSel.GetSize(); ++f) {
        if (!faceSel[int(f)]) continue;
        for (DWORD v : faces[f].v)
            if (v < numPoints) verts.Set(int(v));
    }
    return verts;
}
}  // namespace host::view
