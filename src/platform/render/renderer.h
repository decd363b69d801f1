#pragma once
// The render step of the frame: after the frame's game work, every live camera of the
// engine, in depth order, is turned into a render list and drawn by the backend.
// With no camera the scene target is only cleared (the UI still draws on top).
//
//   Renderer renderer(engine, std::make_unique<NullBackend>());
//   engine.RunFrame(dt);
//   renderer.stats().drawCalls;

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_backend.h"

namespace rb {

class Renderer : public EngineSystem {
  public:
    // Joins the engine's systems; the destructor leaves them.
    Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // While false, Render() does nothing (screenshots skip the frames they fast-forward).
    bool enabled = true;

    RenderBackend& backend() { return *backend_; }
    // The last rendered frame's figures.
    const RenderStats& stats() const { return backend_->stats; }
    // Builds and draws one frame now, at the Display's size.
    void RenderNow();

    void Render() override {
        if (enabled) RenderNow();
    }

  private:
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<RenderListBuilder> builders_;  // one per camera, kept between frames
};

}  // namespace rb
