#pragma once
// A label for device diagnostics; nothing writes to it yet.

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

namespace rb {

class DeviceLogUI : public Behaviour {
    RB_CLASS(DeviceLogUI)
  public:
    Ref<ui::Text> textUI;
};

}  // namespace rb
