#pragma once
// An axis-aligned box: a mesh's extent, a renderer's world extent for culling.

#include <algorithm>
#include <limits>

#include "platform/core/math.h"

namespace rb {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size

    static Bounds MinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    void Encapsulate(const Vec3& p) { *this = MinMax(glm::min(min(), p), glm::max(max(), p)); }
    bool Contains(const Vec3& p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The world box around this local box moved by `m` (all eight corners).
    Bounds Transformed(const Mat4& m) const {
        const Vec3 c = Vec3(m * Vec4(center, 1));
        const glm::mat3 a(m);
        const glm::mat3 abs(glm::abs(a[0]), glm::abs(a[1]), glm::abs(a[2]));
        return {c, abs * extents};
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace rb
