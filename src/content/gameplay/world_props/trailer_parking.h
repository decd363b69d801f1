#pragma once
// Each environment's trailer waits behind its first spawn point; the jeep may start at
// any of them. On the scene's first frame this puts the chosen environment's trailer
// behind the jeep as it actually stands, coupling toward it, so reversing a few metres
// brings it into the hitch's reach wherever the drive began.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/vehicle/trailer_hitch.h"

namespace rb {

class TrailerParking final : public Behaviour {
    RB_CLASS(TrailerParking)
  public:
    std::vector<Ref<Trailer>> trailers;  // one per environment, by "MODE"
    float behind = 9;                    // metres from the jeep's centre to the trailer's
    float lift = 0.9f;                   // the trailer's centre above the ground

  protected:
    void OnFirstFrame() override;
};

}  // namespace rb
