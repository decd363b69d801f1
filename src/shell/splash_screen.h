#pragma once
// The splash scene: classifies the device, fixes the graphics quality, shows a tip
// and moves on to the menu.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"
#include "shell/loading_info.h"

namespace rb {

class SplashScreen : public Behaviour {
    RB_CLASS(SplashScreen)
  public:
    Loading_InfoNew Info;
    Ref<ui::Text> text;

    std::string RandomWord();
    Routine StartLoading();

  protected:
    void OnFirstFrame() override;
};

}  // namespace rb
