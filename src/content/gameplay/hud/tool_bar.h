#pragma once
// The gameplay HUD's tool bar: the buttons that are not driving (drone, cameras,
// walking, mud, recovery, trailer) in a small grid down the left column, under the
// fuel and damage read-outs and clear of the steering. A TOOLS button above the grid
// folds it away and opens it again; it starts open.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui

// The fixed place of each tool in the grid, two to a row, read left to right.
enum class ToolSlot { Drone, DroneFollow, DroneView, CameraRig, Walk, Mud, Recover, Trailer };
inline constexpr int kToolSlots = 8;

// On the TOOLS button: folds the grid away and opens it again.
class ToolBarFold final : public Behaviour {
    RB_CLASS_DECL(ToolBarFold)
  public:
    Ref<GameObject> tools;  // the grid
    Ref<ui::Text> label;    // the button's caption

    // UI: the TOOLS button.
    void Toggle();
    bool open() const;

    static constexpr const char* kOpenCaption = "TOOLS -";
    static constexpr const char* kFoldedCaption = "TOOLS +";
};

// A tool button named `name` at `slot` of the canvas's tool bar; the bar and its
// TOOLS button are made with the first tool. Bind its clicks with Bind().
ui::Button* MakeToolButton(GameObject& canvas, ToolSlot slot, std::string name,
                           std::string caption);

}  // namespace rb
