#pragma once
// The 3-2-1-"GO!" countdown every mission start runs on scaled time: the label
// shows "03", "02", "01" a second apart, then "GO!" as it hides; `atGo` runs with
// "GO!" and `atRelease` half a second later. From its start, interstitials wait for
// the mission's win or fail panel (InterstitialHold).

#include <functional>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace rb {

Routine RunCountdown(Ref<ui::Text> label, std::function<void()> atGo,
                     std::function<void()> atRelease);

}  // namespace rb
