/*
 * Turns an OBJ file into a triangle mesh in stages: CheckIndices scans the raw text, tinyobj
 * parses it, and ReadObjMesh checks the parsed corners, counts the triangles and only then fills
 * the mesh. The counting loop sizes the arrays that the filling loop writes, so both must agree on
 * how many triangles a polygon gives. Failures in ReadObjMesh go through Fail, which empties the
 * mesh and hands over the reason.
 */
#include "ObjMesh.h"
#include <tiny_obj_loader.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {
namespace {
// Keeps an error message to one line; without a newline `find` gives npos and the whole text is
// taken.
std::string FirstLine(const std::string& s) {
    std::string line = s.substr(0, s.find('\n'));
    return line.empty() ? "the file cannot be parsed" : line;
}

bool Fail(Mesh& mesh, std::string& error, std::string why) {
    mesh.FreeAll();
    error = std::move(why);
    return false;
}

// The indices of the file's faces, lines and points as written, checked
// before the reader parses them: it keeps them in ints, so an index beyond
// int would wrap there and be reported as something it is not.
bool CheckIndices(const std::string& path, std::string& why) {
    // If the file cannot be opened, the loop reads nothing and the check passes, leaving the
    // reader to report the failure.
    std::ifstream in(path, std::ios::binary);
    static const char* const kKinds[3] = {"vertex", "texture vertex", "normal"};
    // Vertices, texture vertices and normals counted up to the current line, because negative
    // indices count back from that point.
    int64_t seen[3] = {0, 0, 0};
    // The largest index of each kind and how it was written.
    long long largest[3] = {0, 0, 0};
    std::string largestText[3];
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        if (key == "v" || key == "vt" || key == "vn") {
            ++seen[key == "v" ? 0 : key == "vt" ? 1 : 2];
            continue;
        }
        if (key != "f" && key != "l" && key != "p") continue;
        for (std::string corner; words >> corner;) {
            size_t start = 0;
            // Splits a corner at its slashes: "7//3" gives "7", an empty part that is skipped, and
            // "3". For a plain "7", `start` becomes 2, past the length of 1, and the loop ends.
            for (int k = 0; k < 3 && start <= corner.size(); ++k) {
                const size_t slash = std::min(corner.find('/', start), corner.size());
                const std::string text = corner.substr(start, slash - start);
                start = slash + 1;
                if (text.empty()) continue;
                // strtoll sets errno on overflow but does not clear it on success, so an old value
                // would make a good index look huge.
                errno = 0;
                char* end = nullptr;
                const long long v = std::strtoll(text.c_str(), &end, 10);
                if (*end) break;  // not a number: the reader says what is wrong
                const bool huge = errno == ERANGE || v > INT32_MAX || v < -int64_t(INT32_MAX);
                // Normals are not read: only one the reader's int cannot hold matters.
                if (k == 2) {
                    if (huge) return why = "a face refers to normal " + text + ", beyond what a file can index", false;
                    continue;
                }
                if (v == 0) return why = std::string("a face refers to ") + kKinds[k] + " 0; the first is 1", false;
                // After eight vertices -8 is the first one and -9 is refused. `huge` is tested
                // first because negating the smallest long long would overflow.
                if (v < 0 && (huge || -v > seen[k]))
                    return why = std::string("a face refers to a ") + kKinds[k] + " before the first (" + text +
                                 ", counted back from " + std::to_string(seen[k]) + ")",
                           false;
                // Positive indices are compared only after the whole file is read, as a face may
                // come before the vertices it names. The written text is kept because strtoll caps
                // a number that overflows.
                if (v > largest[k]) {
                    largest[k] = v;
                    largestText[k] = text;
                }
            }
        }
    }
    for (int k = 0; k < 2; ++k)
        if (largest[k] > seen[k])
            return why = std::string("a face refers to ") + kKinds[k] + " " + largestText[k] + ", but the file has " +
                         std::to_string(seen[k]),
                   false;
    return true;
}

// Group 0 means no smoothing. Group 1 sets bit 0, group 32 bit 31, and group 33 wraps around to
// bit 0.
DWORD SmoothingBits(unsigned group) { return group ? DWORD(1) << ((group - 1) % 32) : 0; }
}  // namespace

bool ReadObjMesh(const std::string& path, Mesh& mesh, std::string& error) {
    // With an error code these queries return false instead of throwing, so a failed query ends in
    // one of the messages below.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Fail(mesh, error, "no such file");
    if (!std::filesystem::is_regular_file(path, ec)) return Fail(mesh, error, "not a file");

    // The reader is left to parse only; corners are checked and triangulated
    // here, so that a broken index never reaches the reader's own arithmetic.
    std::string why;
    if (!CheckIndices(path, why)) return Fail(mesh, error, why);
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromFile(path, config)) return Fail(mesh, error, FirstLine(reader.Error()));

    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    const size_t nv = attrib.vertices.size() / 3, nt = attrib.texcoords.size() / 2;
    size_t faces = 0;
    bool untextured = false;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const tinyobj::mesh_t& m = shape.mesh;
        size_t corners = 0;
        for (unsigned char n : m.num_face_vertices) {
            // A polygon of 300 corners would count as 44 in a byte, so the sum would no longer
            // match the number of indices.
            corners += n;
            // A quad gives two triangles; polygons with fewer than three corners give none.
            if (n >= 3) faces += n - 2;
        }
        // The reader counts a polygon's corners in a byte.
        if (corners != m.indices.size()) return Fail(mesh, error, "a polygon has more than 255 corners");
        for (const tinyobj::index_t& i : m.indices) {
            // Relative (negative) indices are already counted back from the vertices read so far.
            if (i.vertex_index < 0) return Fail(mesh, error, "a face refers to a vertex before the first");
            if (size_t(i.vertex_index) >= nv)
                return Fail(mesh, error, "a face refers to vertex " + std::to_string(i.vertex_index + 1) +
                                             ", but the file has " + std::to_string(nv));
            if (i.texcoord_index >= 0 && size_t(i.texcoord_index) >= nt)
                return Fail(mesh, error, "a face refers to texture vertex " + std::to_string(i.texcoord_index + 1) +
                                             ", but the file has " + std::to_string(nt));
            // A negative texture index means the corner has none, which is allowed but calls for
            // the extra texture vertex below.
            untextured |= i.texcoord_index < 0;
        }
    }
    if (faces == 0) return Fail(mesh, error, "the file holds no faces");

    // The mesh is filled only after the checks have passed; no error is returned from here on.
    mesh.FreeAll();
    mesh.setNumVerts(int(nv));
    for (size_t i = 0; i < nv; ++i)
        mesh.verts[i] = {attrib.vertices[3 * i], attrib.vertices[3 * i + 1], attrib.vertices[3 * i + 2]};
    const bool textured = nt > 0;
    if (textured) {
        mesh.setNumTVerts(int(nt + (untextured ? 1 : 0)));  // the last one serves corners without
        for (size_t i = 0; i < nt; ++i) mesh.tVerts[i] = {attrib.texcoords[2 * i], attrib.texcoords[2 * i + 1], 0};
        if (untextured) mesh.tVerts[nt] = {0, 0, 0};
    }
    mesh.setNumFaces(int(faces));
    if (textured) mesh.setNumTVFaces(int(faces));
    // Index of the extra texture vertex, one past the file's own; it exists whenever a corner
    // needs it.
    const DWORD noTexture = DWORD(nt);
    size_t f = 0;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const tinyobj::mesh_t& m = shape.mesh;
        size_t first = 0;
        // `first` moves on before `p` does, so it advances by the size of the polygon just
        // finished.
        for (size_t p = 0; p < m.num_face_vertices.size(); first += m.num_face_vertices[p], ++p) {
            const size_t n = m.num_face_vertices[p];
            // Faces without a material carry -1 in the reader and become 0; the upper limit fits
            // the 16-bit material ID.
            const int mat = p < m.material_ids.size() ? std::clamp(m.material_ids[p], 0, 0xFFFF) : 0;
            const DWORD smooth = p < m.smoothing_group_ids.size() ? SmoothingBits(m.smoothing_group_ids[p]) : 0;
            auto corner = [&](size_t k) { return m.indices[first + k]; };
            auto tv = [&](size_t k) { return corner(k).texcoord_index < 0 ? noTexture : DWORD(corner(k).texcoord_index); };
            // A quad becomes (0, 1, 2) and (0, 2, 3). Writing `k + 1 < n` avoids an unsigned wrap
            // for small n, and `f` advances exactly as often as the counting loop foresaw.
            for (size_t k = 1; k + 1 < n; ++k, ++f) {
                Face& face = mesh.faces[f];
                face.setVerts(DWORD(corner(0).vertex_index), DWORD(corner(k).vertex_index),
                              DWORD(corner(k + 1).vertex_index));
                // The first edge lies on the outline only in the first triangle and the last edge
                // only in the last; the middle edge always does. A quad gets (true, true, false)
                // and (false, true, true).
                face.setEdgeVisFlags(k == 1, true, k + 2 == n);
                face.setMatID(uint16_t(mat));
                face.setSmGroup(smooth);
                if (textured) mesh.tvFace[f].setTVerts(tv(0), tv(k), tv(k + 1));
            }
        }
    }
    // The selection needs one bit per face, so it follows the new face count.
    mesh.faceSel.SetSize(mesh.getNumFaces());
    error.clear();
    return true;
}
}  // namespace host
