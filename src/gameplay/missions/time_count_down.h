#pragma once
// The mission clock of a heads-up group: counts the level's seconds down on scaled
// time and, when they run out, fails the run.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

namespace ui {
class Text;
}

class TimeCountDown final : public Behaviour {
    RB_CLASS(TimeCountDown)
  public:
    enum class LevelType { CheckPoint = 0, TimePoint = 1 };

    static inline Ref<TimeCountDown> Instance;
    Ref<ui::Text> _text;
    float totalTime = 60;
    LevelType level = LevelType::CheckPoint;

    float secondsLeft() const { return currentTime; }

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void PerFrame() override;

  private:
    void Inst();
    void Check();
    void Expire();

    int CP = 0;
    float currentTime = 0;
};

}  // namespace rb
