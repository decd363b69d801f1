#pragma once
// Helpers for scene code: each creates a UI object (with its UiRect) and the parts a
// widget of that kind usually has, named as below, and returns the widget so the
// caller can set designer values and bind events. Layout defaults are point anchors at
// the parent's centre; callers move them.
//
//   GameObject* canvas = ui::CreateCanvas(scene, "Canvas");
//   ui::Image* panel = ui::CreatePanel(*canvas, "Loading_Panel");
//   ui::Button* yes = ui::CreateButton(*panel, "Yes", "YES");
//   yes->onClick.AddPersistent(starter, "Play_Level");

#include <string>

#include "platform/core/scene.h"
#include "platform/render/color.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"

namespace rb::ui {

// An object with a UiRect under `parent`.
GameObject* CreateUiObject(GameObject& parent, std::string name, Vec2 size = {100, 100});

// A root object with a Canvas (1280x720 reference, Expand).
GameObject* CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// Stretched over the whole parent; a translucent white Image as in most UI kits.
Image* CreatePanel(GameObject& parent, std::string name, Color color = {1, 1, 1, 0.39f});
Image* CreateImage(GameObject& parent, std::string name, Vec2 size = {100, 100},
                   Color color = Color::White());
RawImage* CreateRawImage(GameObject& parent, std::string name, Vec2 size = {100, 100});
Text* CreateText(GameObject& parent, std::string name, std::string text, Vec2 size = {160, 30});
// Image (the target graphic) plus a stretched child label "Text".
Button* CreateButton(GameObject& parent, std::string name, std::string label,
                     Vec2 size = {160, 30});
// "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
Slider* CreateSlider(GameObject& parent, std::string name, Vec2 size = {160, 20});
// "Background/Checkmark" and a label "Label".
Toggle* CreateToggle(GameObject& parent, std::string name, std::string label,
                     Vec2 size = {160, 20});
// Image plus labels "Placeholder" and "Text".
InputField* CreateInputField(GameObject& parent, std::string name, std::string placeholder,
                             Vec2 size = {160, 30});

}  // namespace rb::ui
