#pragma once
// The gameplay HUD's tool strip: the buttons that are not driving (winch, drone,
// cameras, walking, mud, recovery, trailer) in a small grid under the tool button at
// the top left, clear of the steering and of the middle of the screen. The tool
// button opens and folds it; it is folded when the drive starts.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class GameObject;
namespace ui {
class Button;
}  // namespace ui

// The fixed place of each tool in the grid, three to a row, read left to right.
enum class ToolSlot {
    Winch,
    Drone,
    DroneFollow,
    DroneView,
    CameraRig,
    Walk,
    Mud,
    Recover,
    Trailer
};
inline constexpr int kToolSlots = 9;

// On the tool button: folds the grid away and opens it again.
class ToolBarFold final : public Behaviour {
    RB_CLASS_DECL(ToolBarFold)
  public:
    Ref<GameObject> tools;  // the grid

    // UI: the tool button.
    void Toggle();
    bool open() const;

  protected:
    // The grid stays out until the first frame is over, so every tool's behaviours
    // wake as they would anywhere else; then it folds.
    void LatePerFrame() override;

  private:
    bool folded_ = false;
};

// A tool button named `name` at `slot` of the canvas's tool strip, with its picture
// and a small `caption` under it; the strip and its tool button are made with the
// first tool. Bind its clicks with Bind().
ui::Button* MakeToolButton(GameObject& canvas, ToolSlot slot, std::string name,
                           std::string caption);

}  // namespace rb
