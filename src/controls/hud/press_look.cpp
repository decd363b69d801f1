/*
 * Each frame asks held() whether the control is in use and sets the object's scale to match.
 * held() tries the cheap, direct signs first, the UI button and the input button's own flag, and
 * only then the combined vehicle inputs.
 */
#include "controls/hud/press_look.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/vehicle/mobile_input.h"

namespace rb {

RB_CLASS_DEF(PressLook)

bool PressLook::held() const {
    if (const auto* b = gameObject().GetComponent<ui::Button>(); b && b->isPressed()) return true;
    const auto* input = gameObject().GetComponent<MobileInputButton>();
    if (!input) return false;
    if (input->pressed) return true;
    // Keys and pads reach the same inputs without touching the button.
    const VehicleInputs in = MobileInputProvider::Read();
    // Analogue inputs must pass 0.05 to count: a steer of 0.03 presses neither side, while -0.2
    // presses Left.
    switch (input->role) {
        case MobileButtonRole::Throttle:
            return in.throttle > 0.05f;
        case MobileButtonRole::Brake:
            return in.brake > 0.05f;
        case MobileButtonRole::Handbrake:
            return in.handbrake > 0.05f;
        case MobileButtonRole::Left:
            return in.steer < -0.05f;
        case MobileButtonRole::Right:
            return in.steer > 0.05f;
        case MobileButtonRole::Boost:
            return in.boost;
        case MobileButtonRole::None:
            return false;
    }
    return false;
}

void PressLook::PerFrame() {
    const float s = held() ? pressedScale : 1.0f;
    Transform& t = transform();
    // Comparing x alone is enough because x and y are set together; the transform is written only
    // on a change.
    if (t.localScale().x != s) t.SetLocalScale({s, s, 1});
}

}  // namespace rb
