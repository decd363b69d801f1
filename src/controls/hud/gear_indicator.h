#pragma once
// The HUD's gear read-out between the shift buttons: "D" and the gear while the
// automatic box drives, "M" and the gear once the player has shifted by hand, "N" and
// "R". Tapping it hands the gearbox back to the automatic box; while the automatic box
// drives there is nothing to hand back, so the read-out's button takes no taps then.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class Transmission;
namespace ui {
class Button;
class Text;
}  // namespace ui

class GearIndicator final : public Behaviour {
    RB_CLASS_DECL(GearIndicator)
  public:
    Ref<ui::Text> label;
    Ref<ui::Button> button;  // the read-out's own button, if it has one

    // UI: the read-out's tap; the active vehicle's gearbox shifts by itself again.
    void Automatic();

    static std::string GearText(const Transmission& gearbox);

  protected:
    void PerFrame() override;
};

}  // namespace rb
