#pragma once
// An editable triangle mesh: vertex positions, normals, texture coordinates and
// optional vertex colours, and one index list per sub-mesh (each drawn with the
// renderer's material of the same index). Setting any array moves the version, so
// the backend uploads the mesh again; bounds follow the vertices.
//
//   auto mesh = std::make_shared<Mesh>();
//   mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
//   mesh->SetTriangles({0, 1, 2});
//   mesh->RecalculateNormals();
//
// Front faces wind clockwise seen from the side their normal points to (the +X right,
// +Y up, +Z forward convention of the engine); the back is culled.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/bounds.h"
#include "platform/render/color.h"

namespace rb {

class Mesh {
  public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    // Replaces the positions and recomputes the bounds. Normals, uvs and colours of
    // another length are dropped (a backend fills defaults), as they no longer match.
    void SetVertices(std::vector<Vec3> vertices);
    void SetNormals(std::vector<Vec3> normals);
    void SetUV(std::vector<Vec2> uv);
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
    // Three indices per triangle. Indices outside the vertex list or a count that is
    // not a multiple of three are refused with a logged error (false).
    bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    std::size_t triangleCount() const;

    // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals.
    // Vertices with no triangle get +Y.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Empties every array.
    void Clear();

    // Indices of sub-mesh `subMesh` (0 outside), also after DropArrays.
    std::size_t indexCount(int subMesh) const;

    // A mesh built once and then only drawn (terrain, batched props) lets the backend
    // that uploaded it drop the CPU arrays: it then reads as empty but keeps its
    // bounds, sub-mesh count and index counts, so it is still culled and drawn. Meshes
    // that anything reads or edits after they are drawn leave it off.
    bool dropAfterUpload = false;
    void DropArrays();

    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    // The setters move it already; for code that changes what a backend caches
    // without changing the arrays.
    void MarkChanged() { ++version_; }

  private:
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    std::vector<std::size_t> droppedCounts_;  // index counts, once the arrays are dropped
    Bounds bounds_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Meshes the game builds in code. Sizes in metres, centred on the origin unless said.
namespace primitives {
MeshPtr Cube(Vec3 size = {1, 1, 1});
// A flat grid in the XZ plane, facing +Y, `cells` quads along each side.
MeshPtr Plane(Vec2 size = {10, 10}, int cells = 1);
// A grid whose heights come from `height(x, z)`; normals are recomputed.
MeshPtr HeightField(Vec2 size, int cells, const std::function<float(float x, float z)>& height);
MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
// Along +Y from y = 0 to `height`; radius at the bottom and the top (0 makes a cone).
MeshPtr Cylinder(float radiusBottom = 0.5f, float radiusTop = 0.5f, float height = 1,
                 int segments = 16);
// A unit quad in the XY plane facing -Z (toward a camera looking down +Z).
MeshPtr Quad(Vec2 size = {1, 1});
}  // namespace primitives

}  // namespace rb
