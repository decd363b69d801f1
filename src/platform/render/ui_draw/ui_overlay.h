#pragma once
// The UI drawn over the scene at the end of every frame: after the Renderer (register
// it after the Renderer), the UI of the active and the persistent scene is built into
// a draw list and handed to the backend, at the full screen resolution.

#include <memory>

#include "platform/core/engine.h"
#include "platform/render/ui_draw/font_atlas.h"
#include "platform/render/ui_draw/ui_draw_list.h"

namespace rb::ui {

class UiBackend {
  public:
    virtual ~UiBackend() = default;
    virtual void Draw(const UiDrawList& list, FontAtlas& atlas, Vec2 screen) = 0;
    int drawCalls = 0;  // of the last Draw
};

class UiOverlay : public EngineSystem {
  public:
    // Joins the engine's systems; the destructor leaves them.
    UiOverlay(Engine& engine, FontAtlas& atlas, std::unique_ptr<UiBackend> backend);
    ~UiOverlay() override;
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    bool enabled = true;
    UiBackend& backend() { return *backend_; }
    void RenderNow();
    void Render() override {
        if (enabled) RenderNow();
    }

  private:
    Engine& engine_;
    FontAtlas& atlas_;
    std::unique_ptr<UiBackend> backend_;
};

}  // namespace rb::ui
