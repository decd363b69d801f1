#pragma once
// rewardnew, on the time-trial win panel: each time the panel opens it offers the
// doubled reward again (xTime shown) and shows the single reward, "4000".

#include "platform/core/behaviour.h"

namespace rb {

class rewardnew final : public Behaviour {
    RB_CLASS(rewardnew)

  protected:
    void OnActivate() override;
};

}  // namespace rb
