#pragma once
// Props merged into one mesh per kind: many trees, rocks or ramps become one renderer
// (one draw per material) and one static mesh collider, so an environment costs a few
// draw calls however many props it holds.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace rb {

class GameObject;

class PropBatch {
  public:
    // One sub-mesh per material.
    explicit PropBatch(int materialCount = 1);

    // Appends a copy of `shape`, scaled, rotated and moved, in vertex colour `tint`, to
    // sub-mesh `subMesh`.
    void Add(const Mesh& shape, const Vec3& position, const Quat& rotation, const Vec3& scale,
             const Color& tint, int subMesh = 0);
    // Appends raw triangles (local space, clockwise from the front) to both the
    // render mesh and the collision mesh.
    void AddTriangles(const std::vector<Vec3>& corners, const Color& tint, int subMesh = 0);
    // A solid box for the collision mesh only (props collide as simple boxes).
    void AddCollisionBox(const Vec3& centre, const Quat& rotation, const Vec3& size);
    // Collides with the drawn triangles of the shapes added next (ramps, pipes).
    void SetCollideWithShapes(bool value) { collideWithShapes_ = value; }

    std::size_t triangleCount() const;
    bool empty() const { return positions_.empty(); }

    // A child of `parent` holding the merged mesh and (when any) the collision mesh.
    GameObject* Build(GameObject& parent, std::string name, std::vector<MaterialPtr> materials,
                      std::string tag = "Untagged") const;

  private:
    void AddCollisionTriangle(const Vec3& a, const Vec3& b, const Vec3& c);

    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    std::vector<Vec3> collisionVertices_;
    std::vector<int> collisionIndices_;
    bool collideWithShapes_ = false;
};

// A lit material of one colour (the vertex colours tint it further).
MaterialPtr MakePropMaterial(const std::string& name, const Color& color = Color::White());

}  // namespace rb
