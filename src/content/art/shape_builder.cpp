/*
 * Collects shapes into parallel vertex arrays and one index list, then hands them to a new mesh.
 * Box and Tube stretch a shared unit mesh through Add, while Tapered and Prism work out eight
 * corners for Hull, which makes its own flat faces. Add and Hull do the appending, and both must
 * push one position, normal, UV and colour per vertex, since the indices count on the arrays
 * staying in step.
 */
#include "content/art/shape_builder.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace rb {

namespace {

// Made on first use and kept by the static pointer, so the returned reference stays valid between
// calls.
const Mesh& UnitCube() {
    static const MeshPtr m = primitives::Cube({1, 1, 1});
    return *m;
}

const Mesh& UnitTube() {
    static const MeshPtr m = primitives::Cylinder(1, 1, 1, 12);
    return *m;
}

// The rotation that turns +Y onto `direction` (unit length).
Quat FromUp(const Vec3& direction) {
    const Vec3 up(0, 1, 0);
    const float d = glm::dot(up, direction);
    // Close to straight down, both 1 + d and the cross product shrink toward zero, leaving nothing
    // to normalize.
    if (d < -0.9999f) return Quat(0, 1, 0, 0);  // half a turn about X
    const Vec3 axis = glm::cross(up, direction);
    // With 1 + cos as w and the cross product as the vector part, normalizing gives the half-angle
    // rotation: +X gives (1, 0, 0, -1), a quarter turn about -Z.
    return glm::normalize(Quat(1 + d, axis.x, axis.y, axis.z));
}

}  // namespace

void ShapeBuilder::Add(const Mesh& shape, const Vec3& at, const Quat& rotation, const Vec3& scale,
                       const Color& c) {
    // The shape's own indices start at 0, so they shift by the vertices already here: with 24
    // stored, its index 2 becomes 26.
    const auto base = static_cast<std::uint32_t>(positions_.size());
    const std::vector<Vec3>& v = shape.vertices();
    const std::vector<Vec3>& n = shape.normals();
    const std::vector<Vec2>& uv = shape.uv();
    for (std::size_t i = 0; i < v.size(); ++i) {
        positions_.push_back(at + rotation * (v[i] * scale));
        // Normals take the inverse scale, so squashed shapes still light right.
        const Vec3 local = i < n.size() ? n[i] / scale : Vec3(0, 1, 0);
        const float length = glm::length(local);
        normals_.push_back(length > 0 ? rotation * (local / length) : Vec3(0, 1, 0));
        uv_.push_back(i < uv.size() ? uv[i] : Vec2(0, 0));
        colors_.push_back(c);
    }
    for (int s = 0; s < shape.subMeshCount(); ++s)
        for (std::uint32_t index : shape.triangles(s)) indices_.push_back(base + index);
}

void ShapeBuilder::Box(const Vec3& centre, const Vec3& size, const Color& c) {
    Add(UnitCube(), centre, Quat(1, 0, 0, 0), size, c);
}

void ShapeBuilder::Hull(const std::array<Vec3, 8>& k, const Color& c) {
    // The mean of the corners lies inside a convex block, so it tells each face which way is out.
    Vec3 middle(0);
    for (const Vec3& p : k) middle += p * 0.125f;
    // Each face as four corners going round it; the winding is settled per triangle.
    static constexpr int kFaces[6][4] = {
        {0, 1, 2, 3},  // bottom
        {4, 7, 6, 5},  // top
        {3, 2, 6, 7},  // front
        {1, 0, 4, 5},  // rear
        {0, 3, 7, 4},  // left
        {2, 1, 5, 6},  // right
    };
    static constexpr Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& f : kFaces) {
        // Newell's normal copes with quads that fold slightly or lose a corner.
        Vec3 normal(0);
        Vec3 centre(0);
        for (int i = 0; i < 4; ++i) {
            const Vec3& a = k[f[i]];
            const Vec3& b = k[f[(i + 1) % 4]];
            normal += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                           (a.x - b.x) * (a.y + b.y));
            centre += a * 0.25f;
        }
        const float length = glm::length(normal);
        if (length < 1e-8f) continue;  // the face collapsed to an edge or a point
        normal /= length;
        if (glm::dot(normal, centre - middle) < 0) normal = -normal;
        // Four vertices per face, not shared with its neighbours, keep the normals from blending
        // across edges.
        const auto base = static_cast<std::uint32_t>(positions_.size());
        for (int i = 0; i < 4; ++i) {
            positions_.push_back(k[f[i]]);
            normals_.push_back(normal);
            uv_.push_back(kUv[i]);
            colors_.push_back(c);
        }
        // A face with two neighbouring corners merged loses one of these triangles and keeps the
        // other.
        for (const auto& t : {std::array<std::uint32_t, 3>{0, 1, 2}, {0, 2, 3}}) {
            const Vec3 a = k[f[t[0]]], b = k[f[t[1]]], d = k[f[t[2]]];
            const Vec3 cross = glm::cross(b - a, d - a);
            if (glm::length(cross) < 1e-8f) continue;  // two corners coincide
            // Front faces turn clockwise seen from outside: the cross product points out.
            if (glm::dot(cross, normal) >= 0)
                indices_.insert(indices_.end(), {base + t[0], base + t[1], base + t[2]});
            else
                indices_.insert(indices_.end(), {base + t[0], base + t[2], base + t[1]});
        }
    }
}

// topSize.y is a depth along Z. A size.y of 2 at centre.y 1 puts the bottom at 0 and the top at 2;
// topShiftZ moves only the four top corners.
void ShapeBuilder::Tapered(const Vec3& centre, const Vec3& size, Vec2 topSize, float topShiftZ,
                           const Color& c) {
    const Vec3 h = size * 0.5f;
    const Vec2 t = topSize * 0.5f;
    const float top = centre.y + h.y, bottom = centre.y - h.y;
    const float tz = centre.z + topShiftZ;
    Hull(
        {Vec3(centre.x - h.x, bottom, centre.z - h.z), Vec3(centre.x + h.x, bottom, centre.z - h.z),
         Vec3(centre.x + h.x, bottom, centre.z + h.z), Vec3(centre.x - h.x, bottom, centre.z + h.z),
         Vec3(centre.x - t.x, top, tz - t.y), Vec3(centre.x + t.x, top, tz - t.y),
         Vec3(centre.x + t.x, top, tz + t.y), Vec3(centre.x - t.x, top, tz + t.y)},
        c);
}

// Each outline point is (Z, Y), so its x lands in Z. The top takes o[3] before o[2] because Hull
// wants the rear corners first, while the outline goes round.
void ShapeBuilder::Prism(Vec2 xBottom, Vec2 xTop, const std::array<Vec2, 4>& o, const Color& c) {
    Hull({Vec3(xBottom.x, o[0].y, o[0].x), Vec3(xBottom.y, o[0].y, o[0].x),
          Vec3(xBottom.y, o[1].y, o[1].x), Vec3(xBottom.x, o[1].y, o[1].x),
          Vec3(xTop.x, o[3].y, o[3].x), Vec3(xTop.y, o[3].y, o[3].x), Vec3(xTop.y, o[2].y, o[2].x),
          Vec3(xTop.x, o[2].y, o[2].x)},
         c);
}

void ShapeBuilder::Tube(const Vec3& a, const Vec3& b, float radius, const Color& c) {
    const Vec3 along = b - a;
    const float length = glm::length(along);
    // Leaves before the division below; a bar with no length has no direction.
    if (length <= 0 || radius <= 0) return;
    Add(UnitTube(), a, FromUp(along / length), {radius, length, radius}, c);
}

// Being const, it leaves the arrays as they are, so more shapes can follow; each call allocates
// another mesh.
MeshPtr ShapeBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUV(uv_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(indices_);
    return mesh;
}

}  // namespace rb
