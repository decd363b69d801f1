#pragma once
// Starts the advertising network with the app's key and the three ad units, puts up
// the first banner, and once the network is up asks it to pause the game during
// full-screen adverts and to load the first interstitial.

#include "platform/core/behaviour.h"

namespace rb {

class PloverInitialization : public Behaviour {
    RB_CLASS(PloverInitialization)
  public:
    void SdkInitializationCompletedEvent();

  protected:
    void OnCreate() override;
    void OnActivate() override;
};

}  // namespace rb
