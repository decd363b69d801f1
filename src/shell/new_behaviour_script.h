#pragma once
// A spare pair of button handlers: load the scene at build index 1, and remember the
// first environment picked.

#include "platform/core/behaviour.h"

namespace rb {

class NewBehaviourScript : public Behaviour {
    RB_CLASS_DECL(NewBehaviourScript)
  public:
    void sCENElOAD();
    void Mode_Selection(int mode);
};

}  // namespace rb
