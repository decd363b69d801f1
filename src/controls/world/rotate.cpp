/*
 * Pre-multiplies the current rotation, which is what keeps the turn in world axes.
 */
#include "controls/world/rotate.h"

#include "platform/core/game_object.h"

namespace rb {

void rotate::PerFrame() {
    Transform& t = transform();
    t.SetRotation(Euler(XSpeed, YSpeed, ZSpeed) * t.rotation());
}

}  // namespace rb
