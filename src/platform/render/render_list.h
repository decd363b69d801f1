#pragma once
// What one camera draws in one frame, worked out without any graphics API: the
// visible renderers culled (layers, view frustum, the quality's draw distance) and
// grouped into instanced batches of one mesh, sub-mesh and material; lines and
// particles turned into camera-facing geometry, one batch per material; the sky, fog,
// ambient, sun and reflection of the scene; the sun's shadow casters. Both backends
// draw from it, so the null backend counts the same draw calls as the OpenGL one.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/batch_index.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"

namespace rb {

class Engine;

struct DrawBatch {
    MeshPtr mesh;
    int subMesh = 0;
    MaterialPtr material;  // null for shadow casters
    bool receiveShadows = true;
    std::vector<Mat4> instances;  // object-to-world matrices
    float distance = 0;           // of the nearest instance, for sorting
};

// Billboards and ribbons, already in world space.
struct DynamicVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};
struct DynamicBatch {
    MaterialPtr material;  // null: the plain particle material
    bool round = false;    // particles: a soft disc; lines: a plain strip
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct ViewSetup {
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec4 pixelRect{0, 0, 1, 1};  // in the scene target's pixels
    float nearPlane = 0.3f;
    float farPlane = 1000;  // the camera's, cut to the quality's draw distance
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
};

struct Environment {
    MaterialPtr skybox;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor;
    float fogDensity = 0.01f, fogStart = 0, fogEnd = 300;
    Color ambient{0.21f, 0.23f, 0.26f, 1};
    Color ambientGround{0.21f, 0.23f, 0.26f, 1};  // the ambient on faces turned down
    bool toneMapping = false;
    float exposure = 1;
    Color hazeColor;
    float hazeDensity = 0;
    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0};  // the way the light travels
    Color sunColor = Color::White();
    float sunIntensity = 1;
    float shadowStrength = 0.8f;
    std::shared_ptr<Cubemap> reflection;
    float reflectionIntensity = 1;
};

struct ShadowSetup {
    bool enabled = false;
    int resolution = 0;
    Mat4 lightViewProjection{1};
    // One shadow texel across, in metres, and how much the stored depth (0..1) changes
    // per metre along the light: what the receivers' bias is measured in.
    float texelSize = 0;
    float depthPerMetre = 0;
    std::vector<DrawBatch> casters;  // by mesh and sub-mesh; no materials
};

struct RenderList {
    ViewSetup view;
    Environment environment;
    std::vector<DrawBatch> opaque;       // by render queue, then front to back
    std::vector<DrawBatch> transparent;  // back to front
    std::vector<DynamicBatch> dynamic;   // lines and particles, after the transparent
    ShadowSetup shadow;
    int visibleRenderers = 0;
    int culledRenderers = 0;

    bool drawsSky() const {
        return view.clearFlags == CameraClearFlags::Skybox && environment.skybox != nullptr;
    }
    // The draw calls a backend issues for this list.
    int DrawCallCount() const;
};

// Builds one camera's render lists frame after frame into buffers it keeps: the
// batches, their instance arrays and the lookups that group renderers are reused, so
// a scene that stays the same allocates nothing per frame.
class RenderListBuilder {
  public:
    // `target` is the scene target's size in pixels (the screen times the quality's
    // resolution scale). The list holds until the next Build.
    const RenderList& Build(const Camera& camera, const Engine& engine, Vec2 target,
                            const QualityPreset& quality);

  private:
    // Empties the list, keeping every batch's buffers for reuse.
    void Recycle();
    DrawBatch& NewBatch(std::vector<DrawBatch>& into);
    DynamicBatch& NewDynamic();
    template <typename Before>
    void Sort(std::vector<DrawBatch>& batches, Before before);

    RenderList list_;
    std::vector<DrawBatch> spare_;
    std::vector<DynamicBatch> spareDynamic_;
    std::vector<DrawBatch> sorted_;
    std::vector<std::uint32_t> order_;
    BatchIndex opaqueIndex_, transparentIndex_, casterIndex_;
    std::vector<Vec3> ribbonPoints_;
    std::vector<float> ribbonAlong_;
};

// One list built afresh (tests and one-off pictures; the Renderer keeps a builder).
RenderList BuildRenderList(const Camera& camera, const Engine& engine, Vec2 target,
                           const QualityPreset& quality);

}  // namespace rb
