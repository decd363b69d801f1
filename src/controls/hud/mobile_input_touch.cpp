#include "controls/hud/mobile_input_touch.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/ui/layout.h"
#include "platform/vehicle/mobile_input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

namespace {
void Hold(const GameObject& o, bool down) {
    if (auto* b = o.GetComponent<MobileInputButton>()) b->pressed = down;
}

// The pointer's angle around the widget's centre, degrees clockwise from straight up.
float PointerAngle(const GameObject& wheel, Vec2 position) {
    const std::optional<ui::Rect> rect = ui::ScreenRect(wheel);
    if (!rect) return 0;
    const Vec2 centre = rect->center();
    const Vec2 d = position - centre;
    if (glm::length(d) < 1.0f) return 0;
    return std::atan2(d.x, d.y) * kRad2Deg;
}
}  // namespace

void MobileButtonTouch::OnPointerDown(ui::PointerEventData&) {
    Hold(gameObject(), true);
}
void MobileButtonTouch::OnPointerUp(ui::PointerEventData&) {
    Hold(gameObject(), false);
}

void MobileWheelTouch::OnPointerDown(ui::PointerEventData& e) {
    grabAngle_ = PointerAngle(gameObject(), e.position) - angle_;
}

void MobileWheelTouch::OnDrag(ui::PointerEventData& e) {
    Apply(DeltaAngle(0, PointerAngle(gameObject(), e.position) - grabAngle_));
}

void MobileWheelTouch::OnPointerUp(ui::PointerEventData&) {
    Apply(0);
}

void MobileWheelTouch::Apply(float degrees) {
    angle_ = std::clamp(degrees, -maxAngle, maxAngle);
    if (auto* w = gameObject().GetComponent<MobileSteeringWheel>())
        w->value = maxAngle > 0 ? angle_ / maxAngle : 0.0f;
    // UI rotations turn counter-clockwise for positive angles about +Z.
    transform().SetLocalRotation(Euler(0, 0, -angle_));
}

void MobileGearShift::OnPointerDown(ui::PointerEventData&) {
    if (VehicleController* vc = VehicleManager::ActiveVehicle()) {
        Transmission& gearbox = vc->powertrain.transmission;
        // The automatic box would undo the shift at once (down again at low revs, out
        // of reverse on the throttle), so a shift by hand turns it off.
        gearbox.automatic = false;
        gearbox.SetGear(gearbox.gear() + step);
    }
}

}  // namespace rb
