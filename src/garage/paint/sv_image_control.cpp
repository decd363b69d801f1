/*
 * Turns a pointer position on the square into a saturation and a value for the picker. OnCreate
 * looks up the picker and the marker's rect once; clicks and drags then both go through
 * UpdateColour, which moves and tints the marker, writes the two numbers into the picker and has
 * it redraw its output.
 */
#include "garage/paint/sv_image_control.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/layout.h"

namespace rb {

namespace {

// A grey against the square's brightness at value v: white low down, black at the top.
Color MarkerColour(float v) {
    return ui::HsvToRgb({0, 0, 1 - v});
}

}  // namespace

void SVImageControl::OnCreate() {
    SVimage = gameObject().GetComponent<ui::RawImage>();
    const std::vector<ColourPickerControl*> pickers =
        gameObject().scene().FindComponents<ColourPickerControl>();
    CC = pickers.empty() ? nullptr : pickers.front();
    rectTransform = gameObject().GetComponent<ui::UiRect>();
    pickerTransform = pickerImage ? pickerImage->gameObject().GetComponent<ui::UiRect>() : nullptr;
    const ui::Rect r = ui::LocalRect(gameObject());
    // The top left corner, which UpdateColour reads as saturation 0 and value 1.
    if (pickerTransform) pickerTransform->anchoredPosition = {-r.width / 2, r.height / 2};
    // Drawn as a pick there would draw it: black at the top, so it shows on the white.
    if (pickerImage) pickerImage->color = MarkerColour(1);
}

void SVImageControl::OnDrag(ui::PointerEventData& eventData) {
    UpdateColour(eventData.position);
}

void SVImageControl::OnPointerClick(ui::PointerEventData& eventData) {
    UpdateColour(eventData.position);
}

void SVImageControl::UpdateColour(Vec2 screenPosition) {
    Vec2 p{0, 0};
    if (!ui::ScreenPointToLocalPoint(gameObject(), screenPosition, p)) return;
    const ui::Rect r = ui::LocalRect(gameObject());
    // Both sizes are divisors below.
    if (r.width <= 0 || r.height <= 0) {
        Log::Error("SVImageControl: the square has no size");
        return;
    }
    const float halfW = r.width / 2;
    const float halfH = r.height / 2;
    // A drag past the edge keeps picking along that edge.
    const float x = Clamp(p.x, -halfW, halfW);
    const float y = Clamp(p.y, -halfH, halfH);
    if (pickerTransform) pickerTransform->anchoredPosition = {x, y};
    // Local y is centred: in a square 200 high, y = 50 gives (50 + 100) / 200 = 0.75, and a marker
    // grey of 0.25.
    const float v = (y + halfH) / r.height;
    if (pickerImage) pickerImage->color = MarkerColour(v);
    const float s = (x + halfW) / r.width;
    if (CC) {
        // Both must be set before UpdateOutputImage, which builds the colour from them.
        CC->currentsat = s;
        CC->currentval = v;
        CC->UpdateOutputImage();
    }
}

}  // namespace rb
