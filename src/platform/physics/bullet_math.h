#pragma once
// Our vectors and rotations as Bullet's and back: what code built on Bullet beside the
// physics layer (the vehicle package's raycast car and trailer hitch) needs of it. The
// physics layer's own bookkeeping of its Bullet objects stays in physics_internal.h.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "platform/core/math.h"

namespace rb::bullet {

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 ToGlm(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat ToGlm(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace rb::bullet
