#pragma once
// Building one mesh out of many shapes: boxes, sloped blocks and round bars, each in a
// vertex colour of its own, merged so a whole set of panels draws in one call with one
// material (the shader multiplies the vertex colour by the material's colour, so white
// shapes show the material as it is).
//
//   ShapeBuilder b;
//   b.Box({0, 0, 0}, {1.8f, 0.5f, 4});
//   b.Tube({-0.7f, 0.3f, 0}, {-0.7f, 1.2f, 0}, 0.03f, dark);
//   MeshPtr body = b.Build("Body");

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/color.h"
#include "platform/render/mesh.h"

namespace rb {

class ShapeBuilder {
  public:
    // Any mesh, scaled, turned and moved (in that order), in colour `c`.
    void Add(const Mesh& shape, const Vec3& at, const Quat& rotation, const Vec3& scale,
             const Color& c = Color::White());
    void Box(const Vec3& centre, const Vec3& size, const Color& c = Color::White());
    // A convex block from its eight corners: the bottom four, then the top four, each
    // in the order rear-left, rear-right, front-right, front-left (-Z is rear, -X left).
    // Corners may coincide (a wedge); each face is flat-shaded.
    void Hull(const std::array<Vec3, 8>& corners, const Color& c = Color::White());
    // A box of `size` whose top face is `topSize` (X and Z) and whose top centre is
    // moved `topShiftZ` along Z: raked windscreens, sloped noses, tapering cabins.
    void Tapered(const Vec3& centre, const Vec3& size, Vec2 topSize, float topShiftZ,
                 const Color& c = Color::White());
    // A block swept across X from a four-cornered side outline in (Z, Y): rear-bottom,
    // front-bottom, front-top, rear-top. The bottom edge spans `xBottom` (min, max) and
    // the top edge `xTop`, so sides can lean in (a cabin narrowing toward its roof).
    void Prism(Vec2 xBottom, Vec2 xTop, const std::array<Vec2, 4>& outline,
               const Color& c = Color::White());
    // A round bar from `a` to `b`.
    void Tube(const Vec3& a, const Vec3& b, float radius, const Color& c = Color::White());

    bool empty() const { return indices_.empty(); }
    std::size_t vertexCount() const { return positions_.size(); }
    // One mesh of everything added so far, one sub-mesh; the builder keeps its shapes.
    MeshPtr Build(const std::string& name) const;

  private:
    std::vector<Vec3> positions_, normals_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace rb
