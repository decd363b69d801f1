#pragma once
// KELO_Spoiler: marks a spoiler object in the car scenes. It has no fields and does
// nothing; its first-frame and per-frame hooks are left to the defaults so the engine
// drops it from the per-frame lists.

#include "platform/core/behaviour.h"

namespace rb {

class KELO_Spoiler : public Behaviour {
    RB_CLASS(KELO_Spoiler)
};

}  // namespace rb
