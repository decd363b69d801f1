#pragma once
// The gate counter of a mission's heads-up group: "passed/total", from "GO!" until
// the group is hidden.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

namespace ui {
class Text;
}

class CP_Count final : public Behaviour {
    RB_CLASS(CP_Count)
  public:
    enum class LevelType { CP = 0, TM = 1 };

    int Total = 0;
    int Count = 0;
    Ref<ui::Text> TEX;
    static inline Ref<CP_Count> Instance;
    LevelType level = LevelType::CP;

    // Refreshes the text after a gate.
    void ADD();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void Inst();
    void Check();

    int CP = 0;
};

}  // namespace rb
