/*
 * Builds the HUD's buttons, pictures and read-outs by making plain widgets with the shared UI
 * builders and then restyling them with a picture from the icon atlas. A read-out strip is an
 * IconImage showing the panel picture, so it ignores the pointer just as other pictures do. The
 * saved driving settings are also turned into a layout here.
 */
#include "content/gameplay/hud/hud_style.h"

#include "content/gameplay/hud/hud_layout.h"
#include "controls/hud/press_look.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rb::hud {

namespace {
// The world shows through every control a little.
constexpr Color kControlTint{1, 1, 1, 0.92f};
}  // namespace

DrivingLayout DrivingLayout::FromSettings() {
    static constexpr float kScales[] = {0.85f, 1.0f, 1.15f};
    DrivingLayout l;
    const int size = Prefs::GetInt("HudScale", 1);
    // The stored size is clamped before it indexes the table: a saved 7 gives 1.15 and a saved -1
    // gives 0.85.
    l.scale = kScales[size < 0 ? 0 : size > 2 ? 2 : size];
    l.leftHanded = Prefs::GetInt("LeftHanded") == 1;
    return l;
}

ui::Button* IconButton(GameObject& parent, std::string name, Icon icon, const Place& place) {
    ui::Button* button = MakeButton(parent, std::move(name), "", place, kControlTint);
    if (auto* image = button->gameObject().GetComponent<ui::Image>()) {
        image->texture = Atlas();
        // Icons share one atlas texture, so this rectangle alone decides which picture shows.
        image->uvRect = Uv(icon);
    }
    button->colors.highlightedColor = Color::White();
    button->colors.selectedColor = Color::White();
    button->colors.pressedColor = Color(0.8f, 0.92f, 1.0f, 1);
    button->colors.disabledColor = Color(1, 1, 1, 0.35f);
    if (GameObject* label = button->gameObject().FindChild("Text"))
        if (auto* text = label->GetComponent<ui::Text>()) {
            text->color = palette::White;
            // The label is a child of the button, so it is kept out of pointer hits and the press
            // reaches the picture.
            text->raycastTarget = false;
        }
    button->gameObject().AddComponent<PressLook>();
    return button;
}

ui::Image* IconImage(GameObject& parent, std::string name, Icon icon, const Place& place,
                     const Color& color) {
    GameObject* o = MakePanel(parent, std::move(name), color, place);
    // Relies on MakePanel giving its object an Image.
    auto* image = o->GetComponent<ui::Image>();
    image->texture = Atlas();
    image->uvRect = Uv(icon);
    image->raycastTarget = false;
    return image;
}

GameObject* ReadoutPanel(GameObject& parent, std::string name, const Place& place) {
    return &IconImage(parent, std::move(name), Icon::Panel, place)->gameObject();
}

ui::Text* ReadoutText(GameObject& parent, std::string name, std::string text, int size,
                      const Place& place, const Color& color) {
    ui::Text* label = MakeLabel(parent, std::move(name), std::move(text), size, place, color);
    label->bold = true;
    label->raycastTarget = false;
    return label;
}

}  // namespace rb::hud
