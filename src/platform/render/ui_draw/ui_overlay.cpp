#include "platform/render/ui_draw/ui_overlay.h"

#include "platform/ui/screen.h"

namespace rb::ui {

UiOverlay::UiOverlay(Engine& engine, FontAtlas& atlas, std::unique_ptr<UiBackend> backend)
    : engine_(engine), atlas_(atlas), backend_(std::move(backend)) {
    engine_.AddSystem(this);
}

UiOverlay::~UiOverlay() {
    engine_.RemoveSystem(this);
}

void UiOverlay::RenderNow() {
    const Vec2 screen = Screen::size();
    const int generation = atlas_.generation();
    UiDrawList list = BuildUiDrawList(UiScenes(engine_), screen, atlas_);
    // The atlas grew while the list was built: text laid out before that points at
    // the old atlas. Every face is baked now, so once more lays all of it out anew.
    if (atlas_.generation() != generation)
        list = BuildUiDrawList(UiScenes(engine_), screen, atlas_);
    backend_->Draw(list, atlas_, screen);
}

}  // namespace rb::ui
