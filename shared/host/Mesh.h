#pragma once
#include "BitArray.h"
#include "Box3.h"
#include "ClassId.h"
#include <cstdint>
#include <vector>

// Edge-visibility and hidden bits of a face; the material index lives in the
// upper 16 bits of the same word.
constexpr DWORD EDGE_A = 1;  // first to second vertex
constexpr DWORD EDGE_B = 2;  // second to third vertex
constexpr DWORD EDGE_C = 4;  // third to first vertex
constexpr DWORD EDGE_ALL = EDGE_A | EDGE_B | EDGE_C;
constexpr DWORD FACE_HIDDEN = 0x20;
constexpr int FACE_MATID_SHIFT = 16;

struct Face {
    DWORD v[3] = {0, 0, 0};
    DWORD smGroup = 0;
    DWORD flags = 0;

    void setVerts(DWORD a, DWORD b, DWORD c) { v[0] = a; v[1] = b; v[2] = c; }
    void setEdgeVisFlags(bool a, bool b, bool c) {
        flags = (flags & ~EDGE_ALL) | (a ? EDGE_A : 0) | (b ? EDGE_B : 0) | (c ? EDGE_C : 0);
    }
    bool getEdgeVis(int edge) const { return flags & (EDGE_A << edge); }
    void SetHide(bool h) { flags = h ? (flags | FACE_HIDDEN) : (flags & ~FACE_HIDDEN); }
    bool Hidden() const { return flags & FACE_HIDDEN; }
    void setMatID(uint16_t id) { flags = (flags & 0xFFFF) | (DWORD(id) << FACE_MATID_SHIFT); }
    uint16_t getMatID() const { return uint16_t(flags >> FACE_MATID_SHIFT); }
    void setSmGroup(DWORD g) { smGroup = g; }
    bool operator==(const Face& o) const {
        return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && smGroup == o.smGroup && flags == o.flags;
    }
};

struct TVFace {
    DWORD t[3] = {0, 0, 0};
    void setTVerts(DWORD a, DWORD b, DWORD c) { t[0] = a; t[1] = b; t[2] = c; }
    bool operator==(const TVFace& o) const { return t[0] == o.t[0] && t[1] == o.t[1] && t[2] == o.t[2]; }
};

// A triangle mesh: vertices, faces, one texture channel and the face selection.
// Plain data: the arrays keep their storage when they are given new counts,
// so a mesh rebuilt at every evaluation writes into memory it already owns.
class Mesh {
public:
    std::vector<Point3> verts;
    std::vector<Face> faces;
    std::vector<UVVert> tVerts;
    std::vector<TVFace> tvFace;
    BitArray faceSel;
    bool edgeListEnabled = false;

    int getNumVerts() const { return int(verts.size()); }
    int getNumFaces() const { return int(faces.size()); }
    int getNumTVerts() const { return int(tVerts.size()); }
    void setNumVerts(int n) { verts.resize(n < 0 ? 0 : n); }
    // Texture faces follow the face count once a texture channel exists.
    void setNumFaces(int n) {
        faces.resize(n < 0 ? 0 : n);
        if (!tvFace.empty() || n == 0) tvFace.resize(faces.size());
        faceSel.SetSize(int(faces.size()), true);
    }
    void setNumTVerts(int n) { tVerts.resize(n < 0 ? 0 : n); }
    void setNumTVFaces(int n) { tvFace.resize(n < 0 ? 0 : n); }
    Point3& getVert(int i) { return verts[i]; }
    const Point3& getVert(int i) const { return verts[i]; }
    void setVert(int i, const Point3& p) { verts[i] = p; }
    void setTVert(int i, const UVVert& p) { tVerts[i] = p; }

    // Frees the arrays' storage.
    void FreeAll() {
        verts = {};
        faces = {};
        tVerts = {};
        tvFace = {};
        faceSel = {};
    }

    Box3 getBoundingBox(const Matrix3* tm = nullptr) const {
        Box3 b;
        for (const Point3& p : verts) b += tm ? p * *tm : p;
        return b;
    }

    // Removes the flagged vertices and every face that uses one of them, in
    // one pass; texture faces and the face selection follow their faces.
    void DeleteVertSet(const BitArray& del) {
        std::vector<DWORD> remap(verts.size());
        DWORD kept = 0;
        for (size_t i = 0; i < verts.size(); ++i) {
            bool gone = int(i) < del.GetSize() && del[int(i)];
            remap[i] = gone ? DWORD(-1) : kept;
            if (!gone) verts[kept++] = verts[i];
        }
        verts.resize(kept);
        const bool hasTV = tvFace.size() == faces.size();
        BitArray sel(int(faces.size()));
        size_t out = 0;
        for (size_t f = 0; f < faces.size(); ++f) {
            Face fc = faces[f];
            bool usable = true;
            for (DWORD& v : fc.v) {
                if (v >= remap.size() || remap[v] == DWORD(-1)) { usable = false; break; }
                v = remap[v];
            }
            if (!usable) continue;
            if (faceSel.GetSize() > int(f) && faceSel[int(f)]) sel.Set(int(out));
            if (hasTV) tvFace[out] = tvFace[f];
            faces[out++] = fc;
        }
        faces.resize(out);
        if (hasTV) tvFace.resize(out);
        sel.SetSize(int(out), true);
        faceSel = sel;
    }
};
