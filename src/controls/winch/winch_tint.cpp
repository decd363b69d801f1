/*
 * Overwrites the image's whole colour, alpha included, with one of the two fixed tints.
 */
#include "controls/winch/winch_tint.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace rb {

void TintWinchToggle(GameObject& widget, bool on) {
    if (auto* image = widget.GetComponent<ui::Image>())
        image->color = on ? kWinchOnTint : kWinchOffTint;
}

}  // namespace rb
