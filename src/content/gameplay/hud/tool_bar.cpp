/*
 * Builds the tool strip on demand and folds it. The first MakeToolButton call on a canvas creates
 * the grid and its toggle button; later calls find that grid by name and put their button in the
 * cell its slot number gives. A ToolBarFold on the toggle refers to the grid, flips it on a press,
 * and closes it once by itself in its first late update unless a press came earlier.
 */
#include "content/gameplay/hud/tool_bar.h"

#include "content/gameplay/hud/hud_layout.h"
#include "content/gameplay/hud/hud_style.h"
#include "content/ui/ui_builder.h"
#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace rb {

RB_CLASS_DEF(ToolBarFold)
RB_BINDABLE(ToolBarFold, Toggle);

namespace {

constexpr float kTopButton = hud::kTopButton;
// The left edge of the third top-row button, the same sum as in TopRow(2): 24 + 2 * 84 = 192.
constexpr float kToolsLeft = hud::kEdge + 2 * (kTopButton + hud::kGap);
constexpr float kTool = 64;
constexpr float kCaption = 18;
constexpr int kColumns = 3;
// A cell is 80 wide and 90 high: the picture with a gap on both sides, and the caption with one
// gap below.
constexpr float kCellW = kTool + 2 * hud::kGap, kCellH = kTool + kCaption + hud::kGap;
constexpr float kGridTop = hud::kTopRow + kTopButton + 26;  // under the camera's caption

hud::Icon IconOf(ToolSlot slot) {
    switch (slot) {
        case ToolSlot::Winch:
            return hud::Icon::Winch;
        case ToolSlot::Drone:
            return hud::Icon::Drone;
        case ToolSlot::DroneFollow:
            return hud::Icon::DroneFollow;
        case ToolSlot::DroneView:
            return hud::Icon::DroneView;
        case ToolSlot::CameraRig:
            return hud::Icon::CameraRig;
        case ToolSlot::Walk:
            return hud::Icon::Walk;
        case ToolSlot::Mud:
            return hud::Icon::Mud;
        case ToolSlot::Recover:
            return hud::Icon::Recover;
        case ToolSlot::Trailer:
            return hud::Icon::Trailer;
    }
    // Reached only by a value outside the enum.
    return hud::Icon::Tools;
}

GameObject* ToolGrid(GameObject& canvas) {
    // The name is what ties later calls to the first one; if it differed from the name given
    // below, each tool would get its own strip.
    if (GameObject* grid = canvas.FindChild("ToolBar")) return grid;
    // Rounds up, so nine slots give 11 / 3 = 3 rows and a tenth would open a fourth.
    const int rows = (kToolSlots + kColumns - 1) / kColumns;
    // Centred under the tool button, its first column under the camera button.
    // On a dark strip of its own, so the captions read against a bright sky.
    GameObject* grid =
        hud::ReadoutPanel(canvas, "ToolBar",
                          hud::FromCorner(hud::Corner::TopLeft,
                                          kToolsLeft + kTopButton * 0.5f - kColumns * kCellW * 0.5f,
                                          kGridTop, kColumns * kCellW, rows * kCellH + hud::kGap));
    // The toggle is a child of the canvas, not of the grid, so it stays on screen to reopen the
    // grid after folding.
    ui::Button* toggle = hud::IconButton(canvas, "ToolsBtn", hud::Icon::Tools, hud::TopRow(2));
    auto* fold = toggle->gameObject().AddComponent<ToolBarFold>();
    fold->tools = grid;
    Bind(*toggle, *fold, "Toggle");
    return grid;
}

}  // namespace

bool ToolBarFold::open() const {
    const GameObject* grid = tools.get();
    return grid && grid->activeSelf();
}

void ToolBarFold::Toggle() {
    GameObject* grid = tools.get();
    if (!grid) {
        Log::Error("ToolBarFold: the tool button has no tool strip to fold");
        return;
    }
    // A press in the first frame counts as the player's choice, so the automatic fold must not
    // undo it.
    folded_ = true;
    grid->SetActive(!grid->activeSelf());
}

// The flag means the automatic fold is over, not that the grid is closed; open() tells that.
void ToolBarFold::LatePerFrame() {
    if (folded_) return;
    folded_ = true;
    if (GameObject* grid = tools.get()) grid->SetActive(false);
}

ui::Button* MakeToolButton(GameObject& canvas, ToolSlot slot, std::string name,
                           std::string caption) {
    GameObject* grid = ToolGrid(canvas);
    const int i = static_cast<int>(slot);
    // Slot 5 (Walk) lands in column 2, row 1: x = 2 * 80 + 8 = 168, y = 90 + 8 = 98, measured from
    // the strip's top left corner.
    const float x = static_cast<float>(i % kColumns) * kCellW + hud::kGap;
    const float y = static_cast<float>(i / kColumns) * kCellH + hud::kGap;
    ui::Button* button = hud::IconButton(*grid, std::move(name), IconOf(slot),
                                         hud::FromCorner(hud::Corner::TopLeft, x, y, kTool, kTool));
    // The caption under the picture says what the less familiar tools are.
    hud::ReadoutText(button->gameObject(), "Caption", std::move(caption), 13,
                     Place::At(0.5f, 0, kCellW, kCaption, 0, -kCaption * 0.5f - 1));
    return button;
}

}  // namespace rb
