/*
 * Draws one frame on demand, passing a render list per camera to the backend between BeginFrame
 * and EndFrame. The renderer stays registered with the engine for its whole lifetime and
 * unregisters in its destructor, so the engine must outlive it.
 */
#include "platform/render/renderer.h"

#include "platform/render/display.h"

namespace rb {

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
    engine_.AddSystem(this);
}

Renderer::~Renderer() {
    engine_.RemoveSystem(this);
}

void Renderer::RenderNow() {
    const QualityPreset& quality = QualitySettings::Current();
    const Vec2 screen = Display::size();
    backend_->stats = {};
    backend_->BeginFrame(screen, quality);
    const Vec2 target = SceneTargetSize(screen, quality);
    const std::vector<Camera*> cameras = Camera::CamerasOf(&engine_);
    // Only grows, so builders keep their buffers when the camera count drops and rises again.
    if (builders_.size() < cameras.size()) builders_.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const RenderList& list = builders_[i].Build(*cameras[i], engine_, target, quality);
        backend_->stats.cameras++;
        backend_->stats.visibleRenderers += list.visibleRenderers;
        backend_->stats.culledRenderers += list.culledRenderers;
        backend_->DrawView(list);
    }
    backend_->EndFrame();
}

}  // namespace rb
