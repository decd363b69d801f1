#include "content/gameplay/hud/tool_bar.h"

#include "content/gameplay/hud/hud_layout.h"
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

// Under the damage row of the left column.
constexpr float kToggleTop = 204;
constexpr float kToolW = 110, kToolH = 44;
constexpr int kColumns = 2;
// The TOOLS button heads the grid, as wide as it.
constexpr float kToggleW = kColumns * kToolW + (kColumns - 1) * hud::kGap, kToggleH = 40;
constexpr float kGridTop = kToggleTop + kToggleH + hud::kGap;

GameObject* ToolGrid(GameObject& canvas) {
    if (GameObject* grid = canvas.FindChild("ToolBar")) return grid;
    const int rows = (kToolSlots + kColumns - 1) / kColumns;
    const float w = kColumns * kToolW + (kColumns - 1) * hud::kGap;
    const float h = rows * kToolH + (rows - 1) * hud::kGap;
    GameObject* grid = MakeGroup(canvas, "ToolBar", hud::LeftColumn(kGridTop, w, h));

    ui::Button* toggle =
        MakeButton(canvas, "ToolsBtn", ToolBarFold::kOpenCaption,
                   hud::LeftColumn(kToggleTop, kToggleW, kToggleH), palette::Muted);
    auto* fold = toggle->gameObject().AddComponent<ToolBarFold>();
    fold->tools = grid;
    if (GameObject* label = toggle->gameObject().FindChild("Text"))
        fold->label = label->GetComponent<ui::Text>();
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
        Log::Error("ToolBarFold: the TOOLS button has no tool bar to fold");
        return;
    }
    grid->SetActive(!grid->activeSelf());
    if (ui::Text* text = label.get()) text->text = open() ? kOpenCaption : kFoldedCaption;
}

ui::Button* MakeToolButton(GameObject& canvas, ToolSlot slot, std::string name,
                           std::string caption) {
    GameObject* grid = ToolGrid(canvas);
    const int i = static_cast<int>(slot);
    const float x = static_cast<float>(i % kColumns) * (kToolW + hud::kGap);
    const float y = static_cast<float>(i / kColumns) * (kToolH + hud::kGap);
    // In the grid's own frame: anchored at its top left corner.
    const Place place = Place::At(0, 1, kToolW, kToolH, x + kToolW * 0.5f, -(y + kToolH * 0.5f));
    return MakeButton(*grid, std::move(name), std::move(caption), place);
}

}  // namespace rb
