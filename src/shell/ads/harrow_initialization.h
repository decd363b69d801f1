#pragma once
// Starts the app-services SDK: on its first frame it asks the SDK to check (and where
// it can, fix) what it needs. The check runs off the main thread, so the first frame
// does not wait; its continuation touches no scene object.

#include "platform/core/behaviour.h"

namespace rb {

class HarrowInitialization : public Behaviour {
    RB_CLASS(HarrowInitialization)
  protected:
    void OnFirstFrame() override;
};

}  // namespace rb
