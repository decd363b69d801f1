/*
 * Turns ramps, extruded side views and kicker arcs into tinted triangles or the points for them.
 * AddRamp and AddProfile lay out corners in a local frame, x across, y up and z along the heading,
 * then turn them about the vertical and shift them to the front point. Their quads go through
 * AddFacing, which picks the winding from a direction. KickerArc adds no geometry, only (distance,
 * height) points in the form AddProfile takes.
 */
#include "content/gameplay/stunt_shapes.h"

#include <cmath>

namespace rb {

void AddFacing(PropBatch& batch, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
               const Vec3& outward, const Color& tint) {
    // Triangle a, b, c decides the winding of both halves, so the quad has to be close to flat.
    if (glm::dot(glm::cross(b - a, c - a), outward) >= 0)
        batch.AddTriangles({a, b, c, a, c, d}, tint);
    else
        batch.AddTriangles({a, d, c, a, c, b}, tint);
}

void AddRamp(PropBatch& batch, Vec3 front, float heading, float width, float length, float height,
             const Color& tint) {
    const Quat turn = AngleAxis(heading, axis::Up);
    auto at = [&](float x, float y, float z) { return front + turn * Vec3(x, y, z); };
    const float w = width * 0.5f;
    const Vec3 a = at(-w, 0, 0), b = at(w, 0, 0), c = at(w, height, length),
               d = at(-w, height, length), e = at(-w, 0, length), f = at(w, 0, length);
    // Square to the slope: length 10 and height 2 give (0, 10, -2) against a climb of (0, 2, 10),
    // and 20 - 20 = 0.
    AddFacing(batch, a, b, c, d, turn * Vec3(0, length, -height), tint);
    AddFacing(batch, e, f, c, d, turn * axis::Forward, tint * Color(0.8f, 0.8f, 0.8f, 1));
    const Vec3 left = turn * Vec3(-1, 0, 0), right = turn * axis::Right;
    const Color side = tint * Color(0.7f, 0.7f, 0.7f, 1);
    if (glm::dot(glm::cross(d - a, e - a), left) >= 0)
        batch.AddTriangles({a, d, e}, side);
    else
        batch.AddTriangles({a, e, d}, side);
    if (glm::dot(glm::cross(c - b, f - b), right) >= 0)
        batch.AddTriangles({b, c, f}, side);
    else
        batch.AddTriangles({b, f, c}, side);
}

void AddProfile(PropBatch& batch, Vec3 front, float heading, float width,
                const std::vector<Vec2>& profile, const std::vector<Color>& tops,
                const Color& side) {
    // An empty tops would also make the modulo below divide by zero.
    if (profile.size() < 2 || tops.empty()) return;
    const Quat turn = AngleAxis(heading, axis::Up);
    const float w = width * 0.5f;
    auto at = [&](float x, Vec2 p) { return front + turn * Vec3(x, p.y, p.x); };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 p = profile[i], q = profile[i + 1];
        const Vec2 along = q - p;
        // Coincident points give no direction to face; the dropped piece still uses up its turn in
        // tops.
        if (glm::length(along) < 1e-4f) continue;
        // The top faces away from the solid: up and back where it climbs, forward
        // where it drops.
        const Vec3 outward = turn * Vec3(0, along.x, -along.y);
        AddFacing(batch, at(-w, p), at(w, p), at(w, q), at(-w, q), outward, tops[i % tops.size()]);
        // The sides, a strip down to the ground under each piece.
        if (along.x > 1e-4f)
            for (float x : {-w, w}) {
                const Vec3 out = turn * Vec3(x, 0, 0);
                AddFacing(batch, at(x, {p.x, 0}), at(x, p), at(x, q), at(x, {q.x, 0}), out, side);
            }
    }
}

std::vector<Vec2> KickerArc(float length, float lipAngle, int steps) {
    const float lip = lipAngle * kDeg2Rad;
    // Chosen so the arc's run at the lip is exactly length: 10 m at 30 degrees gives radius 20 and
    // a lip about 2.68 m high. The angle must be above zero.
    const float radius = length / std::sin(lip);
    std::vector<Vec2> arc;
    for (int i = 0; i <= steps; ++i) {
        const float a = lip * static_cast<float>(i) / static_cast<float>(steps);
        arc.emplace_back(radius * std::sin(a), radius * (1 - std::cos(a)));
    }
    return arc;
}

}  // namespace rb
