#pragma once
// A ray: an origin and a unit direction. Cameras make them from screen points (the
// winch's anchor pick, the mesh editor) and physics casts them.

#include "platform/core/math.h"

namespace rb {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(glm::normalize(d)) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace rb
