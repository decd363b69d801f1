#pragma once
// The gate a run is heading for, and the HUD's distance to it. A course shows one gate
// at a time (each passed gate shows the next), so the next gate is the one shown.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class GameObject;
namespace ui {
class Text;
}

// The shown gate of the course under `levelParent`, or null between runs.
GameObject* NextGate(const GameObject& levelParent);

// On a mission's heads-up group: "120 m" to the next gate while a run is on.
class GateDistance final : public Behaviour {
    RB_CLASS_DECL(GateDistance)
  public:
    Ref<GameObject> levelParent;
    Ref<ui::Text> text;

  protected:
    void PerFrame() override;
};

}  // namespace rb
