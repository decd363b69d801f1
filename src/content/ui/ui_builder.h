#pragma once
// Small helpers that build the scenes' UI on the reference screen of 1280x720: where a
// widget sits (Place) and the game's colours, on top of the UI kit's factory.

#include <string>

#include "platform/core/math.h"
#include "platform/render/color.h"

namespace rb {

class Behaviour;
class GameObject;
class Scene;
namespace ui {
class Button;
class Text;
}  // namespace ui

// Where a widget sits in its parent: anchors as fractions of the parent, then an
// offset and a size in reference pixels.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 offset{0, 0};
    Vec2 size{0, 0};

    static Place Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
    static Place At(float ax, float ay, float w, float h, float dx = 0, float dy = 0) {
        return {{ax, ay}, {ax, ay}, {dx, dy}, {w, h}};
    }
};

namespace palette {
inline constexpr Color Night{0.06f, 0.07f, 0.09f, 1.0f};
inline constexpr Color Panel{0.10f, 0.12f, 0.15f, 0.92f};
inline constexpr Color Sand{0.85f, 0.64f, 0.32f, 1.0f};
inline constexpr Color Olive{0.36f, 0.45f, 0.22f, 1.0f};
inline constexpr Color Ice{0.75f, 0.85f, 0.95f, 1.0f};
inline constexpr Color Rust{0.80f, 0.30f, 0.20f, 1.0f};
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Muted{0.70f, 0.72f, 0.75f, 1.0f};
// Gauge fills on the dark panels of the HUD (a full fuel tank).
inline constexpr Color Leaf{0.55f, 0.78f, 0.30f, 1.0f};
}  // namespace palette

GameObject* MakeCanvas(Scene& scene, std::string name = "Canvas");
GameObject* MakePanel(GameObject& parent, std::string name, const Color& color, const Place& place);
// An invisible group that only lays out its children.
GameObject* MakeGroup(GameObject& parent, std::string name, const Place& place);
ui::Text* MakeLabel(GameObject& parent, std::string name, std::string text, int fontSize,
                    const Place& place, const Color& color = palette::White);
// A button with a caption; bind its clicks with Bind().
ui::Button* MakeButton(GameObject& parent, std::string name, std::string caption,
                       const Place& place, const Color& color = palette::Sand);
// Adds a scene-configured click on `operation` of the target's class.
void Bind(ui::Button& button, Behaviour& target, const std::string& operation, int argument = 0);

}  // namespace rb
