/*
 * Works out the scene target's size and fills the statistics without drawing. BeginFrame sets the
 * size and sample count, then each DrawView adds its list's counts to the running totals.
 */
#include <algorithm>
#include <cmath>

#include "platform/render/render_backend.h"

namespace rb {

Vec2 SceneTargetSize(Vec2 screen, const QualityPreset& quality) {
    float s = std::clamp(quality.resolutionScale, 0.1f, 1.0f);
    float round = 0;
    const float pixels = screen.x * s * screen.y * s;
    if (quality.maxScenePixels > 0 && pixels > static_cast<float>(quality.maxScenePixels)) {
        // Both sides shrink by the root of the pixel ratio: 1920x1080 at 0.75 is 1440x810, and a
        // budget of 230400 brings s to 1/3, giving 640x360.
        s *= std::sqrt(static_cast<float>(quality.maxScenePixels) / pixels);
        round = 1e-3f;  // a budget of exactly 640x360 gives 640x360, not 639x359
    }
    return {std::max(1.0f, std::floor(screen.x * s + round)),
            std::max(1.0f, std::floor(screen.y * s + round))};
}

void NullBackend::BeginFrame(Vec2 screen, const QualityPreset& quality) {
    stats.sceneSize = SceneTargetSize(screen, quality);
    stats.samples = quality.antiAliasing;
}

void NullBackend::DrawView(const RenderList& list) {
    // This total already includes the shadow casters counted next.
    stats.drawCalls += list.DrawCallCount();
    if (list.shadow.enabled) stats.shadowDrawCalls += static_cast<int>(list.shadow.casters.size());
    for (const auto* group : {&list.opaque, &list.transparent})
        for (const DrawBatch& b : *group) {
            ++stats.batches;
            stats.instances += static_cast<int>(b.instances.size());
        }
}

}  // namespace rb
