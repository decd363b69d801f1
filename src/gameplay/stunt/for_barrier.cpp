/*
 * Turns the parent object when the jeep enters, and does nothing if there is no parent.
 */
#include "gameplay/stunt/for_barrier.h"

#include "gameplay/missions/level_index.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace rb {

void ForBarrier::OnTriggerEnter(Collider& other) {
    if (!IsJeep(other)) return;
    GameObject* barrier = gameObject().parent();
    if (!barrier) return;
    Transform& t = barrier->transform();
    // Multiplying on the right turns about the barrier's own axis, and turns add up: two entries
    // make 140 degrees.
    t.SetLocalRotation(t.localRotation() * AngleAxis(kTurnDegrees, Vec3(0, 0, 1)));
}

}  // namespace rb
