/*
 * Registers the first jeep created as the shared instance, then on the first frame fetches its
 * Rigidbody and hides the arrow if one is set.
 */
#include "gameplay/spawn/jeep_set_up.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace rb {

void JeepSetUp::OnCreate() {
    if (!Instance) Instance = this;
}

void JeepSetUp::OnFirstFrame() {
    rb = gameObject().GetComponent<Rigidbody>();
    if (GameObject* arrow = Arrow.get()) arrow->SetActive(false);
}

}  // namespace rb
