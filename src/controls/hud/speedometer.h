#pragma once
// The HUD's speed read-out: the active vehicle's speed as a whole number in the unit
// the player chose ("SpeedUnit": 0 km/h, 1 mph), the unit beside it, and the rev bar
// filled from idle to the rev limiter.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

namespace ui {
class Image;
class Text;
}  // namespace ui

class Speedometer final : public Behaviour {
    RB_CLASS_DECL(Speedometer)
  public:
    Ref<ui::Text> speedText;  // the number alone
    Ref<ui::Text> unitText;
    Ref<ui::Image> revFill;  // a filled image

    static constexpr float kKmhPerMs = 3.6f;
    static constexpr float kMphPerMs = 2.2369363f;
    // What the read-out shows for `metresPerSecond` (either direction) in `unit`.
    static int Shown(float metresPerSecond, int unit);

  protected:
    void OnFirstFrame() override;
    void PerFrame() override;

  private:
    int unit_ = 0;
};

}  // namespace rb
