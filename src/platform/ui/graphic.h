#pragma once
// A widget that draws something inside its rectangle: the base of Image, RawImage and
// Text. Drawn while it is active and enabled, under an enabled Canvas; takes part in
// hit testing when raycastTarget is set as well (see raycast.h).

#include "platform/core/behaviour.h"
#include "platform/render/color.h"

namespace rb::ui {

class Graphic : public Behaviour {
  public:
    Color color = Color::White();
    // False for decorations that must not catch the pointer (a label over a panel
    // that is meant to be dragged through, a glow).
    bool raycastTarget = true;
};

}  // namespace rb::ui
