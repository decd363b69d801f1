#pragma once
// A list of a course's gates kept for the level designer; nothing in play reads it.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace rb {

class Total_CP final : public Behaviour {
    RB_CLASS(Total_CP)
  public:
    std::vector<Ref<GameObject>> TotalCheckPoint;
    static inline Ref<Total_CP> Instance;

  protected:
    void OnFirstFrame() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace rb
