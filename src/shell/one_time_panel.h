#pragma once
// A tip or notice that the player closes once per drive: once its close button has
// been pressed, the panel does not come back until the next drive begins in the
// garage, also when the gameplay scene is loaded again (restart). A panel closed
// earlier in the drive is closed at its first frame by pressing its button, so what
// the button does (the winch tip readies the winch) still happens.

#include <set>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/button.h"

namespace rb {

class OneTimePanel : public Behaviour {
    RB_CLASS(OneTimePanel)
  public:
    Ref<ui::Button> closeButton;

    // Whether the panel named `name` was closed in this drive.
    static bool ClosedThisDrive(const std::string& name);
    // A new drive: every panel may show once more.
    static void ForgetClosed();

  protected:
    void OnActivate() override;
    void OnFirstFrame() override;

  private:
    static std::set<std::string>& Closed();
    bool listening_ = false;
};

}  // namespace rb
