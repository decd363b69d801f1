#pragma once
// Rewardtwoex, on the checkpoint win panel: each time the panel opens it offers the
// doubled reward again (xCP shown) and shows the single reward, "3500".

#include "platform/core/behaviour.h"

namespace rb {

class Rewardtwoex final : public Behaviour {
    RB_CLASS(Rewardtwoex)

  protected:
    void OnActivate() override;
};

}  // namespace rb
