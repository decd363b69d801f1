#pragma once
// The OpenGL 3.3 core / ES 3.0 backend of the renderer. Per frame: the scene goes into
// its own target at the quality's resolution scale and multisampling; per camera, the
// sun's shadow map (qualities with shadows), opaque batches drawn instanced, the sky,
// transparent batches, then lines and particles; at the end the target is resolved
// and scaled onto the window, and the UI draws over it at full resolution. Where
// multisampling is dear, a quality that asks for it gets an edge filter on the way to
// the window instead.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/gl_device.h"
#include "platform/render/gl/mesh_programs.h"
#include "platform/render/render_backend.h"

namespace rb::gl {

class GlBackend : public RenderBackend {
  public:
    explicit GlBackend(Device& device);
    ~GlBackend() override;

    const char* name() const override { return "opengl"; }
    void BeginFrame(Vec2 screen, const QualityPreset& quality) override;
    void DrawView(const RenderList& list) override;
    void EndFrame() override;

    // The window's framebuffer (0 unless a platform says otherwise).
    GLuint screenFramebuffer = 0;
    // Anti-aliasing by the edge filter instead of multisampling; on by itself on a
    // software rasterizer, where each sample costs a full pixel's depth and colour.
    bool edgeFilterForMultisampling = false;

  private:
    struct MeshUpload {
        std::weak_ptr<Mesh> owner;
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> subMeshes;  // first, count
    };
    MeshUpload& MeshFor(const MeshPtr& mesh);
    void EnsureTargets(Vec2 size, int samples);
    void ReleaseTargets();
    void DrawEdgeFilter(GLuint source);
    void EnsureShadowMap(int resolution);
    void UploadInstances(const RenderList& list);
    void DrawShadows(const RenderList& list);
    MeshFeatures FeaturesOf(const RenderList& list, const DrawBatch& batch) const;
    void SetViewUniforms(Program& p, const RenderList& list);
    void DrawBatches(const RenderList& list, const std::vector<DrawBatch>& batches,
                     std::size_t firstInstanceBlock);
    void DrawSky(const RenderList& list);
    void DrawDynamic(const RenderList& list);
    void SetFog(Program& p, const RenderList& list);
    void SetToneMap(Program& p, const Environment& env);
    void BindInstances(std::size_t offsetMatrices);
    void Draw(GLenum mode, GLsizei count, GLenum type, const void* offset, GLsizei instances);

    Device& device_;
    std::unique_ptr<MeshPrograms> meshPrograms_;
    std::unique_ptr<Program> shadow_, sky_, dynamic_, edge_, edgeSameSize_;
    std::unordered_map<std::uint64_t, MeshUpload> meshes_;
    GLuint instanceBuffer_ = 0;
    std::vector<Mat4> instanceData_;
    std::vector<std::size_t> batchOffsets_;  // per batch of the current view, in matrices
    GLuint emptyVao_ = 0;
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0;

    // The scene target: a colour texture, or a multisampled colour buffer and the
    // texture it resolves into; only what the sample count needs is held.
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0, sceneTexture_ = 0;
    GLuint resolveFbo_ = 0;
    Vec2 targetSize_{0, 0};
    int targetSamples_ = -1;   // as asked
    int realSamples_ = 0;      // as the driver gave them
    bool edgeFilter_ = false;  // this frame
    GLuint shadowFbo_ = 0, shadowMap_ = 0, dummyShadow_ = 0;
    GLuint detail_ = 0;  // the terrain shader's tiling noise
    int shadowResolution_ = 0;

    Vec2 screen_{0, 0};
    QualityPreset quality_{};
    bool drewView_ = false;
};

}  // namespace rb::gl
