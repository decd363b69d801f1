#pragma once
// Ramps and jumps for the stunt arena and the stunt levels, drawn and collided as
// the same triangles (PropBatch::AddTriangles).

#include <vector>

#include "content/gameplay/prop_batch.h"
#include "platform/core/math.h"
#include "platform/render/color.h"

namespace rb {

// A quad whose front faces `outward` (corners in order around it, either way).
void AddFacing(PropBatch& batch, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
               const Vec3& outward, const Color& tint);

// A ramp rising along its heading from the ground at `front` to `height` after
// `length` metres, with a sheer back.
void AddRamp(PropBatch& batch, Vec3 front, float heading, float width, float length, float height,
             const Color& tint);

// A solid whose side view is `profile`: (metres along the heading, height) points in
// order along it, starting and ending on the ground, extruded `width` wide about the
// line from `front`. Each piece of the top takes the colour of `tops` in turn; the
// sides are `side`.
void AddProfile(PropBatch& batch, Vec3 front, float heading, float width,
                const std::vector<Vec2>& profile, const std::vector<Color>& tops,
                const Color& side);

// The side view of a kicker: a circular arc from level ground to `lipAngle` degrees
// over `length` metres, `steps` pieces, ending at the lip (ground not included).
std::vector<Vec2> KickerArc(float length, float lipAngle, int steps = 8);

}  // namespace rb
