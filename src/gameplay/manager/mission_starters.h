#pragma once
// What GameManager's win, fail and replay buttons ask of the mission starters. The
// starters are built on GameManager, so each one registers itself in its kind's slot
// where it becomes its kind's Instance; an empty slot means no such starter in the
// scene.

#include "platform/core/ref.h"

namespace rb {

// A start that can put its level on again.
class MissionReplay {
  public:
    virtual ~MissionReplay() = default;
    virtual void Replay_Level() = 0;
};

// A checkpoint run's or time trial's start: also the level its run played, and the
// replay after a win.
class RunStarter : public MissionReplay {
  public:
    virtual int playedLevel() const = 0;
    virtual void Replay_Level_Win() = 0;
};

struct MissionStarters {
    static inline Ref<RunStarter> checkpoint;
    static inline Ref<RunStarter> timeTrial;
    static inline Ref<MissionReplay> stunt;
};

}  // namespace rb
