/*
 * Keeps the fill fraction within 0..1 and resizes the widget's rectangle to its texture by handing
 * the pixel size to the layout code, which also collapses the anchors to a point.
 */
#include "platform/ui/image.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_rect.h"

namespace rb::ui {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

void Image::SetNativeSize() {
    UiRect* r = gameObject().GetComponent<UiRect>();
    if (!r) {
        Log::Error(Cat(gameObject().Path(), ": SetNativeSize needs a UiRect"));
        return;
    }
    if (!texture) return;  // nothing to measure, as with a missing sprite
    ui::SetNativeSize(*r, Vec2(texture->width(), texture->height()));
}

}  // namespace rb::ui
