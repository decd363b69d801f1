#pragma once
// "GO!" on screen for a moment when a countdown ends. The countdown label is hidden in
// the same step that writes "GO!" into it, so its own label never shows the word; this
// one watches it and shows `label` for `seconds` of game time from that moment.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class GameObject;
namespace ui {
class Text;
}

class GoFlash final : public Behaviour {
    RB_CLASS_DECL(GoFlash)
  public:
    Ref<ui::Text> countdown;  // the starters' countdown label
    Ref<GameObject> label;    // what flashes
    float seconds = 1.0f;

  protected:
    void PerFrame() override;

  private:
    bool wasGo_ = false;
    float left_ = 0;
};

}  // namespace rb
