#pragma once
// What draws the render lists: the OpenGL backend (render/gl) or the null backend.
// The Renderer calls BeginFrame once, DrawView per camera in depth order and EndFrame,
// which puts the scene on the screen (resolving multisampling and the resolution
// scale). The backend counts what it issues in `stats`.

#include "platform/core/math.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_list.h"

namespace rb {

struct RenderStats {
    int drawCalls = 0;        // every draw the backend issued, shadow pass included
    int shadowDrawCalls = 0;  // of those, in the shadow pass
    int batches = 0;          // instanced mesh batches drawn (opaque and transparent)
    int instances = 0;        // mesh instances drawn
    int cameras = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    Vec2 sceneSize{0, 0};     // pixels the 3D scene was drawn at
    int samples = 0;          // multisampling of the scene target, as the driver gave it
    bool edgeFilter = false;  // anti-aliased by the edge filter instead
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // `screen` is the window's drawable size; the scene target is screen times the
    // quality's resolution scale.
    virtual void BeginFrame(Vec2 screen, const QualityPreset& quality) = 0;
    virtual void DrawView(const RenderList& list) = 0;
    virtual void EndFrame() = 0;

    RenderStats stats;
};

// Draws nothing and needs no graphics at all; counts what the OpenGL backend would
// draw, so headless tests can check culling and batching.
class NullBackend : public RenderBackend {
  public:
    const char* name() const override { return "null"; }
    void BeginFrame(Vec2 screen, const QualityPreset& quality) override;
    void DrawView(const RenderList& list) override;
    void EndFrame() override {}
};

// The scene target's size: the screen scaled, at least one pixel.
Vec2 SceneTargetSize(Vec2 screen, const QualityPreset& quality);

}  // namespace rb
