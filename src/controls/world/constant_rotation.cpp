/*
 * Post-multiplies a time-scaled turn, keeping it on the local axis: 0.02 s at 10 gives 0.2
 * degrees.
 */
#include "controls/world/constant_rotation.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace rb {

void ConstantRotation::PerFrame() {
    Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * AngleAxis(rotationSpeed * Time::deltaTime(), axis::Up));
}

}  // namespace rb
