/*
 * Holds indexed triangle geometry in sub-meshes and builds the basic shapes from it. Vertices go
 * in first, because they decide which indices are accepted and whether older normals, UVs and
 * colours still fit. Setters advance a version, and the arrays can later be released while the
 * index counts and bounds stay readable. The shape builders compute positions, UVs and clockwise
 * triangles, pass them through the same setters, then add normals either computed from the faces
 * or given directly.
 */
#include "platform/render/mesh.h"

#include <atomic>
#include <cmath>

#include "platform/core/log.h"

namespace rb {

namespace {
// Atomic, so meshes constructed on different threads still get different ids.
std::atomic<std::uint64_t> g_nextMeshId{1};
// Gives triangles() something lasting to refer to when the sub-mesh index is out of range, since
// it returns a reference.
const std::vector<std::uint32_t> kNoTriangles;
}  // namespace

Mesh::Mesh() : id_(g_nextMeshId.fetch_add(1)) {}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    droppedCounts_.clear();  // built again
    vertices_ = std::move(vertices);
    // Per-vertex arrays survive only if their length still matches, so moving the vertices of a
    // mesh keeps its UVs and colours, while a new vertex count discards them. Normals kept this
    // way are the old ones until they are set or recalculated.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    RecalculateBounds();
    ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetUV(std::vector<Vec2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    ++version_;
}

void Mesh::SetSubMeshCount(int count) {
    droppedCounts_.clear();
    // At least one sub-mesh remains, even for a count of zero or less. Growing adds empty index
    // lists and shrinking drops the last ones.
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
    ++version_;
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoTriangles;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

// Checks everything before storing anything, so a rejected call leaves the mesh and its version
// untouched. Since indices are checked against the current vertices, those must be set first: with
// 4 vertices, index 3 passes and index 4 is refused. An empty list is accepted and empties the
// sub-mesh.
bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error(
            Cat("mesh ", name, ": sub-mesh ", subMesh, " is outside 0 to ", subMeshCount() - 1));
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error(Cat("mesh ", name, ": ", indices.size(), " indices is not whole triangles"));
        return false;
    }
    for (std::uint32_t i : indices)
        if (i >= vertices_.size()) {
            Log::Error(Cat("mesh ", name, ": index ", i, " is outside its ", vertices_.size(),
                           " vertices"));
            return false;
        }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    droppedCounts_.clear();
    ++version_;
    return true;
}

// Goes through indexCount, so the total stays the same after DropArrays.
std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (int s = 0; s < subMeshCount(); ++s) n += indexCount(s) / 3;
    return n;
}

std::size_t Mesh::indexCount(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return 0;
    const auto i = static_cast<std::size_t>(subMesh);
    // Once the arrays are dropped the index lists are empty, and the remembered sizes answer
    // instead.
    return i < droppedCounts_.size() ? droppedCounts_[i] : subMeshes_[i].size();
}

void Mesh::DropArrays() {
    // Remembered counts mean the arrays are already gone; a second pass would append zeros
    // measured from the emptied lists.
    if (!droppedCounts_.empty()) return;
    for (auto& t : subMeshes_) {
        droppedCounts_.push_back(t.size());
        // Swapping with a temporary gives the memory back, whereas clear() would keep the
        // capacity.
        std::vector<std::uint32_t>().swap(t);
    }
    std::vector<Vec3>().swap(vertices_);
    std::vector<Vec3>().swap(normals_);
    std::vector<Vec2>().swap(uv_);
    std::vector<Color>().swap(colors_);
}

void Mesh::RecalculateNormals() {
    // Sums are kept per vertex across all sub-meshes, so triangles sharing a vertex blend
    // smoothly, even over a sub-mesh border. Vertices duplicated at the same position stay
    // separate and keep a hard edge. For a right triangle with legs 2 and 3 the added vector has
    // length 6, twice its area of 3.
    std::vector<Vec3> sum(vertices_.size(), Vec3(0));
    for (const auto& tris : subMeshes_)
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vec3& a = vertices_[tris[i]];
            const Vec3& b = vertices_[tris[i + 1]];
            const Vec3& c = vertices_[tris[i + 2]];
            // Clockwise fronts: (b - a) x (c - a) points out of the front; its length is
            // twice the area, which weights big triangles more.
            const Vec3 n = glm::cross(b - a, c - a);
            sum[tris[i]] += n;
            sum[tris[i + 1]] += n;
            sum[tris[i + 2]] += n;
        }
    for (Vec3& n : sum) {
        const float len = glm::length(n);
        // A vertex in no triangle, or only in ones without area, has a sum near zero; it gets the
        // up vector instead of a division by zero.
        n = len > 1e-12f ? n / len : axis::Up;
    }
    normals_ = std::move(sum);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first vertex, not from zero, keeps the origin out of the box of a mesh
    // that lies away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::MinMax(lo, hi);
}

void Mesh::Clear() {
    droppedCounts_.clear();
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // One empty sub-mesh is left, so triangles for sub-mesh 0 can be set again without another
    // count call.
    subMeshes_.assign(1, {});
    bounds_ = {};
    ++version_;
}

// --- primitives ----------------------------------------------------------------

namespace primitives {

namespace {
struct Builder {
    std::vector<Vec3> v;
    std::vector<Vec3> n;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> tris;

    std::uint32_t Add(const Vec3& p, const Vec3& normal, const Vec2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // p0..p3 clockwise seen from the front.
    void Quad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
        // The first three corners must not lie on one line, or there is no normal to normalize.
        // Each quad has four vertices of its own, which keeps edges between neighbouring quads
        // sharp.
        const Vec3 normal = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        const std::uint32_t a = Add(p0, normal, {0, 0}), b = Add(p1, normal, {0, 1}),
                            c = Add(p2, normal, {1, 1}), d = Add(p3, normal, {1, 0});
        tris.insert(tris.end(), {a, b, c, a, c, d});
    }
    // Moves the collected arrays into the mesh, so a builder is used for one mesh. Vertices go
    // first because SetTriangles checks indices against them.
    MeshPtr Build(std::string name, bool smooth = false) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = std::move(name);
        mesh->SetVertices(std::move(v));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(tris));
        if (smooth)
            mesh->RecalculateNormals();
        else
            mesh->SetNormals(std::move(n));
        return mesh;
    }
};
}  // namespace

MeshPtr Cube(Vec3 size) {
    const Vec3 h = size * 0.5f;
    Builder b;
    // For each face: normal n, axes a and b with b x a = n (see Builder::Quad).
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        // Scaling the unit vectors by the half size gives the face's centre and half edges. For +X
        // with size 2, the corners run (1,-1,-1), (1,1,-1), (1,1,1), (1,-1,1).
        const Vec3 c = f[0] * h, a = f[1] * h, bb = f[2] * h;
        b.Quad(c - a - bb, c - a + bb, c + a + bb, c + a - bb);
    }
    return b.Build("Cube");
}

MeshPtr HeightField(Vec2 size, int cells, const std::function<float(float, float)>& height) {
    cells = std::max(cells, 1);
    // A row of cells needs one more vertex than it has cells: 2 cells a side give 3 by 3 vertices
    // and 2 * 2 * 6 = 24 indices.
    const int n = cells + 1;
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    v.reserve(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // The grid is centred on the origin: with width 10 and 4 cells, column 1 lies at -5 +
            // 2.5 = -2.5.
            const float x = -size.x * 0.5f + size.x * i / cells;
            const float z = -size.y * 0.5f + size.y * j / cells;
            // The height function gets the mesh's own x and z, once per vertex; an empty one gives
            // a flat grid, which Plane relies on.
            v.emplace_back(x, height ? height(x, z) : 0.0f, z);
            uv.emplace_back(static_cast<float>(i) / cells, static_cast<float>(j) / cells);
        }
    std::vector<std::uint32_t> tris;
    tris.reserve(static_cast<std::size_t>(cells) * cells * 6);
    // Vertices are stored row by row along x, so with n = 3 the vertex at i = 1, j = 2 has index
    // 7.
    auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * n + i); };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // (i, j), (i, j+1), (i+1, j+1), (i+1, j) is clockwise seen from above.
            tris.insert(tris.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                     at(i + 1, j + 1), at(i + 1, j)});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "HeightField";
    mesh->SetVertices(std::move(v));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();
    return mesh;
}

MeshPtr Plane(Vec2 size, int cells) {
    MeshPtr mesh = HeightField(size, cells, nullptr);
    mesh->name = "Plane";
    return mesh;
}

MeshPtr Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * r / rings;  // 0 at the bottom pole
        // The last column repeats the first one's position, so u can reach 1 at the seam instead
        // of running back to 0 across the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * s / segments;
            const float rho = std::sin(theta) * radius;
            v.emplace_back(std::cos(phi) * rho, -std::cos(theta) * radius, std::sin(phi) * rho);
            uv.emplace_back(static_cast<float>(s) / segments, static_cast<float>(r) / rings);
        }
    }
    std::vector<std::uint32_t> tris;
    const int row = segments + 1;
    // In the bottom ring p0 and p3 meet at the pole, and in the top ring p1 and p2 do, so the
    // triangle using both is left out. With 4 segments and 2 rings, 8 triangles remain.
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto p0 = static_cast<std::uint32_t>(r * row + s);
            const auto p1 = static_cast<std::uint32_t>((r + 1) * row + s);
            const std::uint32_t p2 = p1 + 1, p3 = p0 + 1;
            // Each pole ring's quads are single triangles.
            if (r < rings - 1) tris.insert(tris.end(), {p0, p1, p2});
            if (r > 0) tris.insert(tris.end(), {p0, p2, p3});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    mesh->SetVertices(std::move(v));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(tris));
    // Outward normals straight from the centre (smooth and exact at the seams).
    std::vector<Vec3> n;
    for (const Vec3& p : mesh->vertices())
        n.push_back(glm::length(p) > 0 ? glm::normalize(p) : axis::Up);
    mesh->SetNormals(std::move(n));
    return mesh;
}

// Stands on y = 0 and rises to height, unlike the centred shapes. A radius of zero leaves out that
// end's cap, which makes a cone.
MeshPtr Cylinder(float radiusBottom, float radiusTop, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    // For s equal to segments the angle is a full turn, so the last column closes the ring without
    // wrapping the index.
    auto ring = [&](float radius, float y, int s) {
        const float phi = 2 * kPi * s / segments;
        return Vec3(std::cos(phi) * radius, y, std::sin(phi) * radius);
    };
    for (int s = 0; s < segments; ++s) {
        const Vec3 b0 = ring(radiusBottom, 0, s), b1 = ring(radiusBottom, 0, s + 1);
        const Vec3 t0 = ring(radiusTop, height, s), t1 = ring(radiusTop, height, s + 1);
        // Side: smooth outward normal per column.
        const float slope = (radiusBottom - radiusTop) / std::max(height, 1e-6f);
        // The slope tilts the normal to stay square to the wall: bottom radius 1, top radius 0 and
        // height 2 give 0.5, and (1, 0.5) is perpendicular to the wall's direction (-1, 2). The
        // minimum height in the divisor prevents a division by zero.
        auto sideNormal = [&](int k) {
            const float phi = 2 * kPi * k / segments;
            return glm::normalize(Vec3(std::cos(phi), slope, std::sin(phi)));
        };
        const Vec3 n0 = sideNormal(s), n1 = sideNormal(s + 1);
        const float u0 = static_cast<float>(s) / segments,
                    u1 = static_cast<float>(s + 1) / segments;
        const std::uint32_t a = b.Add(b0, n0, {u0, 0}), c = b.Add(t0, n0, {u0, 1}),
                            d = b.Add(t1, n1, {u1, 1}), e = b.Add(b1, n1, {u1, 0});
        b.tris.insert(b.tris.end(), {a, c, d, a, d, e});
        if (radiusTop > 0) {
            // Caps have their own vertices because their normals differ from the side's. The top
            // fan runs p1 then p0 and the bottom one p0 then p1, so each is clockwise seen from
            // outside.
            const std::uint32_t cc = b.Add({0, height, 0}, axis::Up, {0.5f, 0.5f});
            const std::uint32_t p0 = b.Add(t0, axis::Up, {0, 0}), p1 = b.Add(t1, axis::Up, {1, 0});
            b.tris.insert(b.tris.end(), {cc, p1, p0});
        }
        if (radiusBottom > 0) {
            const std::uint32_t cc = b.Add({0, 0, 0}, -axis::Up, {0.5f, 0.5f});
            const std::uint32_t p0 = b.Add(b0, -axis::Up, {0, 0}),
                                p1 = b.Add(b1, -axis::Up, {1, 0});
            b.tris.insert(b.tris.end(), {cc, p0, p1});
        }
    }
    return b.Build("Cylinder");
}

MeshPtr Quad(Vec2 size) {
    const Vec2 h = size * 0.5f;
    Builder b;
    // This corner order makes the front face -Z, with the quad centred on the origin.
    b.Quad({-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0});
    return b.Build("Quad");
}

}  // namespace primitives

}  // namespace rb
