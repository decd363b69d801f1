/*
 * Wraps the UI kit's factory so that a widget is created, placed and styled in one call. Panels,
 * groups, labels and buttons are created first, then Apply writes the Place into their rect, and
 * the caller gets a pointer for further wiring. Bind attaches clicks to a finished button.
 */
#include "content/ui/ui_builder.h"

#include "platform/ui/ui_factory.h"

namespace rb {

namespace {
void Apply(GameObject& object, const Place& place) {
    // Reuses the object's rect when there is one, and overwrites its anchors, offset and size.
    auto* rect = object.GetComponent<ui::UiRect>();
    if (!rect) rect = object.AddComponent<ui::UiRect>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->anchoredPosition = place.offset;
    rect->sizeDelta = place.size;
}
}  // namespace

GameObject* MakeCanvas(Scene& scene, std::string name) {
    return ui::CreateCanvas(scene, std::move(name));
}

GameObject* MakePanel(GameObject& parent, std::string name, const Color& color,
                      const Place& place) {
    ui::Image* image = ui::CreatePanel(parent, std::move(name), color);
    Apply(image->gameObject(), place);
    return &image->gameObject();
}

GameObject* MakeGroup(GameObject& parent, std::string name, const Place& place) {
    GameObject* group = ui::CreateUiObject(parent, std::move(name));
    Apply(*group, place);
    return group;
}

ui::Text* MakeLabel(GameObject& parent, std::string name, std::string text, int fontSize,
                    const Place& place, const Color& color) {
    ui::Text* label = ui::CreateText(parent, std::move(name), std::move(text));
    label->fontSize = fontSize;
    label->color = color;
    Apply(label->gameObject(), place);
    return label;
}

ui::Button* MakeButton(GameObject& parent, std::string name, std::string caption,
                       const Place& place, const Color& color) {
    ui::Button* button = ui::CreateButton(parent, std::move(name), std::move(caption));
    Apply(button->gameObject(), place);
    if (auto* image = button->gameObject().GetComponent<ui::Image>()) image->color = color;
    if (GameObject* label = button->gameObject().FindChild("Text"))
        if (auto* text = label->GetComponent<ui::Text>()) {
            // Caption size follows the button's height, cut to a whole number: 90 gives 36 and 52
            // gives 20. Place::Fill() has height 0 and would give 0, so a captioned button needs
            // an explicit size.
            text->fontSize = static_cast<int>(place.size.y * 0.4f);
            text->color = palette::Night;
            text->bold = true;
        }
    return button;
}

void Bind(ui::Button& button, Behaviour& target, const std::string& operation, int argument) {
    // Calls add up instead of replacing each other: the environment tiles bind one button to two
    // targets.
    button.onClick.AddPersistent(&target, operation, argument);
}

}  // namespace rb
