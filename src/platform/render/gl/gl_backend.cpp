/*
 * Draws prepared render lists with OpenGL, in passes that share GL state and a few buffers. A
 * frame runs BeginFrame, then DrawView for each camera, then EndFrame: views go into an offscreen
 * scene target, which is resolved, filtered or scaled onto the screen framebuffer at the end.
 * Within a view the instance matrices are uploaded first, then come shadows, opaque batches, sky,
 * transparent batches and dynamic geometry. Meshes are uploaded on first use and again when their
 * version changes. Passes rely on the depth mask, blend state and active texture unit left by the
 * one before, so their order matters.
 */
#include "platform/render/gl/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl/shaders.h"

namespace rb::gl {

namespace {

// One interleaved vertex as it lies in a mesh's buffer. MeshFor hands these offsets to GL as
// attributes 0 to 3 and fills each field, so a change here has to be matched there.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
};

// The vertex of dynamic geometry, without a normal. It keeps the attribute numbers of MeshVertex
// (0, 2 and 3) and leaves 1 unused; the constructor describes the layout to GL.
struct DynVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

// Like the two helpers below, this writes to the program in use, so glUseProgram has to come
// first.
void SetColor(GLint loc, const Color& c) {
    glUniform4f(loc, c.r, c.g, c.b, c.a);
}
void SetVec3(GLint loc, const Vec3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
// GL_FALSE means no transpose: glm already stores matrices column by column, as GL reads them.
void SetMat4(GLint loc, const Mat4& m) {
    glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
}

// Drops alpha and scales the rest by k, which lets a light's intensity be folded into its colour.
Vec3 Rgb(const Color& c, float k = 1) {
    return {c.r * k, c.g * k, c.b * k};
}

// Tiling value noise for the terrain shader, two octaves: red repeats every 8 texels'
// worth of cells across the tile, green every 32 (finer). Sampled with mipmaps, distant
// ground averages to mid grey instead of shimmering, for one fetch a pixel.
constexpr int kDetailSize = 64;

// Gives a lattice point a repeatable pseudo-random value from 0 to 1. Coordinates wrap at the
// period before hashing, which is what makes the noise tile.
float LatticeHash(int x, int y, int period, std::uint32_t seed) {
    // The double remainder also wraps negatives: with period 8, x = 8 gives 0 and x = -1 gives 7,
    // where a single % would leave -1.
    std::uint32_t h = static_cast<std::uint32_t>((x % period + period) % period) * 73856093u ^
                      static_cast<std::uint32_t>((y % period + period) % period) * 19349663u ^
                      seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Only the low 16 bits are kept, so the division maps 0 to 0 and 65535 to exactly 1.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Blends the hashes of the four lattice corners around the point. Being a weighted average of
// values from 0 to 1, the result stays in that range.
float TilingNoise(float x, float y, int period, std::uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Smoothstep weights have zero slope at both ends, so no creases show along cell borders: fx =
    // 0.25 gives about 0.156, and 0.5 gives 0.5.
    const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    const float a = LatticeHash(ix, iy, period, seed), b = LatticeHash(ix + 1, iy, period, seed);
    const float c = LatticeHash(ix, iy + 1, period, seed);
    const float d = LatticeHash(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * ux) * (1 - uy) + (c + (d - c) * ux) * uy;
}

// Builds the RGBA texels row by row, four bytes each. The frequency passed to TilingNoise equals
// its period in both channels, and that is what lets the texture repeat without a seam.
std::vector<std::uint8_t> DetailTexels() {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kDetailSize) * kDetailSize * 4);
    for (int y = 0; y < kDetailSize; ++y)
        for (int x = 0; x < kDetailSize; ++x) {
            const float u = static_cast<float>(x) / kDetailSize,
                        v = static_cast<float>(y) / kDetailSize;
            std::uint8_t* t = &texels[(static_cast<std::size_t>(y) * kDetailSize + x) * 4];
            // Eight cells over 64 texels. At x = 63 the position is 7.875, whose right-hand corner
            // 8 wraps to corner 0, the one the first texel starts from.
            t[0] = static_cast<std::uint8_t>(TilingNoise(u * 8, v * 8, 8, 1) * 255);
            // Thirty-two cells leave two texels for each, so x = 63 falls at 31.5, halfway to the
            // wrapped corner. A different seed keeps this octave unrelated to the red one.
            t[1] = static_cast<std::uint8_t>(TilingNoise(u * 32, v * 32, 32, 2) * 255);
            t[2] = 128;
            t[3] = 255;
        }
    return texels;
}

// Turns the fog settings into the number used both as the uFogMode uniform and as the fog field of
// MeshFeatures. Zero stands for no fog, so the numbers must stay in step with the shaders.
int FogModeOf(const Environment& env) {
    if (!env.fog) return 0;
    switch (env.fogMode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    // Reached only by a value outside the listed modes, which then counts as no fog.
    return 0;
}

}  // namespace

// Needs a current GL context, as it builds the programs and the GL objects that don't depend on a
// size. Scene targets and the shadow map wait until a frame asks for them.
GlBackend::GlBackend(Device& device) : device_(device) {
    meshPrograms_ = std::make_unique<MeshPrograms>(device_);
    shadow_ = device_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    sky_ = device_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    dynamic_ = device_.Build("dynamic", shaders::kDynamicVertex, shaders::kDynamicFragment);
    // The same sources are built twice with a different define; DrawEdgeFilter picks between the
    // two by comparing the target's size with the screen's.
    edge_ = device_.Build("edge", shaders::kSkyVertex, shaders::kEdgeFragment,
                          "#define RB_SAME_SIZE 0\n");
    edgeSameSize_ = device_.Build("edge", shaders::kSkyVertex, shaders::kEdgeFragment,
                                  "#define RB_SAME_SIZE 1\n");
    // On a software rasterizer the edge filter takes the place of multisampling by default;
    // BeginFrame reads this flag every frame.
    edgeFilterForMultisampling = device_.softwareRaster();
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    // The vertex array records the attribute pointers and the index buffer binding, so DrawDynamic
    // only has to bind it. The array buffer binding is not recorded and has to be made again
    // before each upload.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynVertex),
                          reinterpret_cast<const void*>(offsetof(DynVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DynVertex),
                          reinterpret_cast<const void*>(offsetof(DynVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(DynVertex),
                          reinterpret_cast<const void*>(offsetof(DynVertex, color)));
    glBindVertexArray(0);
    // A 1x1 depth texture that lets everything through, bound when a view has no shadows
    // (a shadow sampler must always see a depth texture).
    glGenTextures(1, &dummyShadow_);
    glBindTexture(GL_TEXTURE_2D, dummyShadow_);
    // All bits set is depth 1, the farthest. With GL's default comparison, less or equal, any
    // reference depth from 0 to 1 passes.
    const GLuint far = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // The default minifying filter expects mipmaps; without this line the single-level texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &detail_);
    glBindTexture(GL_TEXTURE_2D, detail_);
    const std::vector<std::uint8_t> texels = DetailTexels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDetailSize, kDetailSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    // Has to follow the upload of level 0, from which the smaller levels are computed.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    device_.Check("creating the scene backend");
}

// The context has to be current here too. Objects that were never made, such as the shadow map
// when no view had shadows, still have the name 0, which GL skips.
GlBackend::~GlBackend() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteBuffers(1, &dynamicVbo_);
    glDeleteBuffers(1, &dynamicIbo_);
    ReleaseTargets();
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteTextures(1, &dummyShadow_);
    glDeleteTextures(1, &detail_);
}

// Issues an indexed draw from the bound vertex array and counts it. The offset is in bytes into
// the index buffer, not in indices.
void GlBackend::Draw(GLenum mode, GLsizei count, GLenum type, const void* offset,
                     GLsizei instances) {
    // A plain draw runs as instance 0, so the per-instance attributes still read the batch's first
    // matrix.
    if (instances > 1)
        glDrawElementsInstanced(mode, count, type, offset, instances);
    else
        glDrawElements(mode, count, type, offset);
    ++stats.drawCalls;
}

// --- resources -------------------------------------------------------------------

GlBackend::MeshUpload& GlBackend::MeshFor(const MeshPtr& mesh) {
    // Looking up an unknown id inserts an empty entry, and its vao of 0 marks it as not yet set
    // up.
    MeshUpload& up = meshes_[mesh->id()];
    if (!up.vao) {
        glGenVertexArrays(1, &up.vao);
        glGenBuffers(1, &up.vbo);
        glGenBuffers(1, &up.ibo);
        // Held weakly: the upload does not keep the mesh alive, and BeginFrame frees the entry
        // once the owner has expired.
        up.owner = mesh;
        glBindVertexArray(up.vao);
        glBindBuffer(GL_ARRAY_BUFFER, up.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, up.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A matrix takes four attributes, 4 to 7, one per column. A divisor of 1 advances them
        // once per instance instead of once per vertex. Their pointers are set before each draw by
        // BindInstances.
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribDivisor(4 + i, 1);
        }
    }
    // Runs for a new entry whose stored version differs from the mesh's, and again after the mesh
    // has changed.
    if (up.version != mesh->version()) {
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& uv = mesh->uv();
        const auto& c = mesh->colors();
        // Positions decide the vertex count. Shorter normal, uv or colour arrays are filled up
        // with an upward normal, a zero uv and white, so a mesh may leave them out.
        std::vector<MeshVertex> data(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            data[i].position = v[i];
            data[i].normal = i < n.size() ? n[i] : axis::Up;
            data[i].uv = i < uv.size() ? uv[i] : Vec2(0);
            data[i].color = i < c.size() ? Vec4(c[i].r, c[i].g, c[i].b, c[i].a) : Vec4(1);
        }
        // All submeshes go into one index buffer, each remembered as its first index and its
        // count. Submeshes of 36 and 12 indices become (0, 36) and (36, 12); the second is then
        // drawn from byte 36 * 4 = 144.
        std::vector<std::uint32_t> indices;
        up.subMeshes.clear();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const auto& t = mesh->triangles(s);
            up.subMeshes.emplace_back(static_cast<std::uint32_t>(indices.size()),
                                      static_cast<std::uint32_t>(t.size()));
            indices.insert(indices.end(), t.begin(), t.end());
        }
        // Binding the vertex array brings back its own index buffer, so the second glBufferData
        // below fills this mesh's and no other's.
        glBindVertexArray(up.vao);
        glBindBuffer(GL_ARRAY_BUFFER, up.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(MeshVertex)),
                     data.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        up.version = mesh->version();
        // glBufferData has copied the arrays by now, so a mesh that asks for it can give up its
        // copy in main memory.
        if (mesh->dropAfterUpload) mesh->DropArrays();
    }
    return up;
}

// Leaves targetSize_ and targetSamples_ as they were. EnsureTargets sets them right afterwards;
// another caller would have to do the same, or the next EnsureTargets could return early with no
// targets.
void GlBackend::ReleaseTargets() {
    // Names of 0 are ignored by every delete.
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteRenderbuffers(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteTextures(1, &sceneTexture_);
    glDeleteFramebuffers(1, &resolveFbo_);
    // Zeroed names make a second release harmless and keep stale ones from being used.
    sceneFbo_ = sceneColor_ = sceneDepth_ = sceneTexture_ = resolveFbo_ = 0;
    // Only a multisampled target asks the driver for this count, so without the reset a
    // single-sample one would report the old number.
    realSamples_ = 0;
}

// Makes the framebuffer the views are drawn into, or keeps it when size and sample count are
// unchanged. Called every frame, it costs one comparison in the usual case.
void GlBackend::EnsureTargets(Vec2 size, int samples) {
    if (size == targetSize_ && samples == targetSamples_) return;
    ReleaseTargets();
    targetSize_ = size;
    targetSamples_ = samples;
    const auto w = static_cast<GLsizei>(size.x), h = static_cast<GLsizei>(size.y);
    // The single-sample colour the window is filled from: the scene's own, or the
    // resolve of its samples.
    glGenTextures(1, &sceneTexture_);
    glBindTexture(GL_TEXTURE_2D, sceneTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    // With 0 samples this allocates ordinary single-sample storage, so both kinds of target share
    // the call. Depth must have the same sample count as colour for the framebuffer to be
    // complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &sceneColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        // The driver may give more samples than were asked for; the real number goes to the
        // statistics.
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &realSamples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  sceneColor_);
    } else {
        // Without multisampling the scene is drawn straight into the texture, so no resolve is
        // needed and DrawEdgeFilter can sample it directly.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture_,
                               0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error(
            Cat("the scene target ", w, "x", h, " with ", samples, " samples is incomplete"));
    // A second framebuffer around the texture receives the resolved samples in EndFrame.
    if (samples > 0) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture_,
                               0);
    }
    device_.Check("making the scene target");
}

// Keeps one shadow map and gives it new storage when the resolution changes. Its name and
// framebuffer live on, so views with different resolutions in one frame reallocate it each time.
void GlBackend::EnsureShadowMap(int resolution) {
    if (resolution == shadowResolution_) return;
    shadowResolution_ = resolution;
    if (!shadowFbo_) {
        glGenFramebuffers(1, &shadowFbo_);
        glGenTextures(1, &shadowMap_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Sixteen bits hold the sun's box in steps of millimetres, finer than the receivers'
    // bias, at half the memory and fill of 24 (which drivers keep in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Compare in the sampler, filtered: four taps give soft edges for the price of one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment. Desktop GL can call such a framebuffer incomplete unless its
    // draw and read buffers are none; the setting belongs to this framebuffer alone.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error(Cat("the shadow map of ", resolution, " texels is incomplete"));
    device_.Check("making the shadow map");
}

// --- frame -------------------------------------------------------------------------

void GlBackend::BeginFrame(Vec2 screen, const QualityPreset& quality) {
    // Later steps of the frame read these copies, so the screen size and quality hold until the
    // next BeginFrame.
    screen_ = screen;
    quality_ = quality;
    drewView_ = false;
    // The filter replaces multisampling rather than adding to it. If its program failed to build,
    // the frame falls back to real samples.
    edgeFilter_ = quality.antiAliasing > 0 && edgeFilterForMultisampling && edge_->ok();
    // A setting of 8 on a device that allows 4 gives 4; a negative one gives 0.
    const int samples = edgeFilter_ ? 0 : std::clamp(quality.antiAliasing, 0, device_.maxSamples());
    const Vec2 size = SceneTargetSize(screen, quality);
    EnsureTargets(size, samples);
    stats.sceneSize = size;
    // Has to be read after EnsureTargets, which refreshes it.
    stats.samples = realSamples_;
    stats.edgeFilter = edgeFilter_;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    // glClear obeys the scissor box and the write masks, so leftovers from earlier drawing would
    // keep parts of the target from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Opaque black is what remains wherever no camera's rectangle reaches.
    glClearColor(0, 0, 0, 1);
    // OpenGL ES has only the float version of this call. The depth of 1 stays set for the clears
    // in DrawShadows and DrawView.
    device_.gles() ? glClearDepthf(1) : glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    device_.Collect();
    // Meshes nobody holds any more.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The GL names have to be deleted before the entry goes, since erasing it forgets them.
        // erase returns the next entry, so the loop advances only in the other branch.
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Packs the matrices of every batch of the view into one buffer and notes where each batch starts,
// counted in matrices. The order is casters, opaque, transparent. Casters of 3 and 1 instances
// followed by an opaque batch of 5 give the offsets 0, 3 and 4.
void GlBackend::UploadInstances(const RenderList& list) {
    instanceData_.clear();
    batchOffsets_.clear();
    auto add = [&](const std::vector<DrawBatch>& batches) {
        for (const DrawBatch& b : batches) {
            batchOffsets_.push_back(instanceData_.size());
            instanceData_.insert(instanceData_.end(), b.instances.begin(), b.instances.end());
        }
    };
    // With shadows off the casters take no entries; DrawView counts its caster blocks by the same
    // condition, and the two must agree.
    add(list.shadow.enabled ? list.shadow.casters : std::vector<DrawBatch>{});
    add(list.opaque);
    add(list.transparent);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // New storage for each view leaves draws already issued for an earlier view with the data they
    // were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Mat4)),
                 instanceData_.data(), GL_STREAM_DRAW);
}

// Points the matrix attributes at a batch's first instance, doing the work of a base instance,
// which GL 3.3 and ES 3.0 lack. Offset 4 starts at byte 4 * 64 = 256, with columns at 256, 272,
// 288 and 304. The pointers are stored in the bound vertex array, so the mesh's has to be bound
// first.
void GlBackend::BindInstances(std::size_t offsetMatrices) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(
            4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
            reinterpret_cast<const void*>(offsetMatrices * sizeof(Mat4) +
                                          static_cast<std::size_t>(i) * sizeof(Vec4)));
}

// Fills the shadow map with the casters' depth as the light sees them. It leaves its own
// framebuffer and viewport set, which DrawView replaces.
void GlBackend::DrawShadows(const RenderList& list) {
    EnsureShadowMap(list.shadow.resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowResolution_, shadowResolution_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Comes after the depth mask is switched on, as a masked clear would leave the previous view's
    // shadows in the map.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Front faces, as the view draws them: GL's own default winding would store the
    // back faces in a window's first frame (a screenshot's only one) and the front
    // ones after.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // The receivers carry their bias; a slope offset here would lift shadows off
    // their casters' feet.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUseProgram(shadow_->id());
    SetMat4(shadow_->Uniform("uLightViewProjection"), list.shadow.lightViewProjection);
    // Casters come first in batchOffsets_, so i indexes it directly.
    for (std::size_t i = 0; i < list.shadow.casters.size(); ++i) {
        const DrawBatch& b = list.shadow.casters[i];
        MeshUpload& m = MeshFor(b.mesh);
        glBindVertexArray(m.vao);
        BindInstances(batchOffsets_[i]);
        const auto [first, count] = m.subMeshes[static_cast<std::size_t>(b.subMesh)];
        Draw(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
             reinterpret_cast<const void*>(first * sizeof(std::uint32_t)),
             static_cast<GLsizei>(b.instances.size()));
        // Draw has already counted this call in the total; this is the shadow pass's own share.
        ++stats.shadowDrawCalls;
    }
    device_.Check("the shadow pass");
}

// Shared by the mesh and dynamic programs. The program has to be in use, and tone mapping is set
// along with the fog.
void GlBackend::SetFog(Program& p, const RenderList& list) {
    const Environment& env = list.environment;
    glUniform1i(p.Uniform("uFogMode"), FogModeOf(env));
    glUniform3f(p.Uniform("uFogParams"), env.fogStart, env.fogEnd, env.fogDensity);
    SetVec3(p.Uniform("uFogColor"), Rgb(env.fogColor));
    SetVec3(p.Uniform("uCameraPosition"), list.view.position);
    SetToneMap(p, env);
}

// Kept apart from SetFog because the sky needs tone mapping and haze without the fog uniforms.
void GlBackend::SetToneMap(Program& p, const Environment& env) {
    glUniform1i(p.Uniform("uToneMap"), env.toneMapping ? 1 : 0);
    glUniform1f(p.Uniform("uToneExposure"), env.exposure);
    // The fourth component carries the haze density; the colour's alpha is not used.
    glUniform4f(p.Uniform("uHaze"), env.hazeColor.r, env.hazeColor.g, env.hazeColor.b,
                env.hazeDensity);
}

// Works out which shader variant a batch needs from its material and the view's environment.
// Features that would have no effect are left off, so that batches can share simpler variants.
MeshFeatures GlBackend::FeaturesOf(const RenderList& list, const DrawBatch& batch) const {
    const Environment& env = list.environment;
    const Material& mat = *batch.material;
    MeshFeatures f;
    f.water = mat.shader == ShaderKind::Water;
    f.terrain = mat.shader == ShaderKind::Terrain;
    const float gloss = mat.GetFloat("_Glossiness", 0), coat = mat.GetFloat("_ClearCoat", 0);
    // A black surface without varnish takes no light (a contact shadow's blob): it is
    // drawn as unlit, for the price of its blend.
    const bool black = mat.color.r == 0 && mat.color.g == 0 && mat.color.b == 0 && coat <= 0 &&
                       !(env.reflection && gloss > 0);
    // Water is excluded because it has its own flag; shadows and environment below therefore test
    // for lit or water.
    f.lit = !f.water && mat.shader != ShaderKind::Unlit && !black;
    f.shadows = (f.lit || f.water) && list.shadow.enabled && batch.receiveShadows;
    f.environment = (f.lit || f.water) && env.reflection != nullptr;
    // Gloss needs something to reflect: a glossiness of 0.5 without a reflection cubemap leaves
    // this false. Clear coat has no such condition.
    f.gloss = f.lit && f.environment && gloss > 0;
    f.clearCoat = f.lit && coat > 0;
    f.fog = FogModeOf(env);
    f.toneMap = env.toneMapping;
    f.haze = env.hazeDensity > 0;
    return f;
}

// What every batch of the view shares, set once on each variant the view uses.
void GlBackend::SetViewUniforms(Program& p, const RenderList& list) {
    const Environment& env = list.environment;
    SetMat4(p.Uniform("uViewProjection"), list.view.viewProjection);
    SetMat4(p.Uniform("uLightViewProjection"), list.shadow.lightViewProjection);
    SetVec3(p.Uniform("uSunDirection"), env.sunDirection);
    // Without a sun the colour is black, so direct light adds nothing and the shader needs no
    // separate switch.
    SetVec3(p.Uniform("uSunColor"), env.hasSun ? Rgb(env.sunColor, env.sunIntensity) : Vec3(0));
    SetVec3(p.Uniform("uAmbient"), Rgb(env.ambient));
    SetVec3(p.Uniform("uAmbientGround"), Rgb(env.ambientGround));
    glUniform1f(p.Uniform("uShadowStrength"), env.shadowStrength);
    // The size of one texel in texture coordinates: 1/2048 for a map of 2048. The lower bound of 1
    // avoids dividing by zero when a view has no shadow resolution.
    glUniform1f(p.Uniform("uShadowTexel"),
                1.0f / static_cast<float>(std::max(list.shadow.resolution, 1)));
    // The filter reads texels up to one and a half away: two texels of normal offset
    // cover the depth a surface turned from the sun changes over them.
    glUniform1f(p.Uniform("uShadowNormalOffset"), 2.0f * list.shadow.texelSize);
    // A quarter of a texel's width, converted from distance to shadow map depth. With texels of
    // 0.04 the normal offset above is 0.08, and the bias here is 0.01 times depthPerMetre.
    glUniform1f(p.Uniform("uShadowDepthBias"),
                0.25f * list.shadow.texelSize * list.shadow.depthPerMetre);
    glUniform1f(p.Uniform("uEnvironmentIntensity"), env.reflectionIntensity);
    SetFog(p, list);
    // These unit numbers match the bindings in DrawBatches. Samplers of different types must not
    // share a unit, or the draw call fails.
    glUniform1i(p.Uniform("uMainTex"), 0);
    glUniform1i(p.Uniform("uShadowMap"), 1);
    glUniform1i(p.Uniform("uEnvironment"), 2);
    glUniform1i(p.Uniform("uDetail"), 3);
}

// Draws one list of batches in the order given. firstBlock is the position of its first batch in
// batchOffsets_; blending and depth writes are up to the caller.
void GlBackend::DrawBatches(const RenderList& list, const std::vector<DrawBatch>& batches,
                            std::size_t firstBlock) {
    if (batches.empty()) return;
    const Environment& env = list.environment;
    // Units 1 to 3 hold the same textures for the whole list, so they are bound once here. Unit 0
    // is made active last because each batch binds its main texture there.
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, detail_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, list.shadow.enabled ? shadowMap_ : dummyShadow_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_CUBE_MAP,
                  env.reflection ? device_.TextureFor(env.reflection, quality_.textureQuality)
                                 : device_.greyCubemap());
    glActiveTexture(GL_TEXTURE0);
    Program* current = nullptr;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = batches[i];
        bool fresh = false;
        Program* p = meshPrograms_->For(FeaturesOf(list, b), fresh);
        // A variant without a program skips only this batch. Offsets are looked up by i, so the
        // batches after it still find their own matrices.
        if (!p) continue;
        if (p != current) {
            glUseProgram(p->id());
            current = p;
        }
        // Has to come after glUseProgram, since the uniforms go to the program in use.
        if (fresh) SetViewUniforms(*p, list);
        const Material& mat = *b.material;
        glBindTexture(GL_TEXTURE_2D, device_.TextureFor(mat.mainTexture, quality_.textureQuality));
        SetColor(p->Uniform("uColor"), mat.color);
        SetColor(p->Uniform("uBaseColor"), mat.GetColor("_BaseColor"));
        glUniform4f(p->Uniform("uUvScaleOffset"), mat.mainTextureScale.x, mat.mainTextureScale.y,
                    mat.mainTextureOffset.x, mat.mainTextureOffset.y);
        glUniform1f(p->Uniform("uGlossiness"), mat.GetFloat("_Glossiness", 0));
        glUniform1f(p->Uniform("uClearCoat"), mat.GetFloat("_ClearCoat", 0));
        glUniform1f(p->Uniform("uWaveTime"), mat.GetFloat("_WaveTime", 0));
        // Set for every batch, so a double-sided material does not leave culling off for the next
        // one.
        mat.doubleSided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
        // MeshFor may upload and bind other buffers, so it runs before the vertex array and the
        // instance pointers are set.
        MeshUpload& m = MeshFor(b.mesh);
        glBindVertexArray(m.vao);
        // With 3 caster batches and 5 opaque ones, the transparent batch at i = 2 uses entry 3 + 5
        // + 2 = 10.
        BindInstances(batchOffsets_[firstBlock + i]);
        const auto [first, count] = m.subMeshes[static_cast<std::size_t>(b.subMesh)];
        Draw(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
             reinterpret_cast<const void*>(first * sizeof(std::uint32_t)),
             static_cast<GLsizei>(b.instances.size()));
        ++stats.batches;
        stats.instances += static_cast<int>(b.instances.size());
    }
}

// Fills the background with one triangle that covers the view. The caller checks drawsSky() first,
// as the skybox material is dereferenced unchecked.
void GlBackend::DrawSky(const RenderList& list) {
    const Material& m = *list.environment.skybox;
    Program& p = *sky_;
    glUseProgram(p.id());
    // The sky turns with the camera but never moves with it.
    const Mat4 rotationOnly = Mat4(glm::mat3(list.view.view));
    // Inverting the projection with a view that has no translation turns screen positions into
    // view directions that don't depend on where the camera stands.
    SetMat4(p.Uniform("uInverseViewProjection"), glm::inverse(list.view.projection * rotationOnly));
    // A cubemap material with no texture, or with one of another kind, takes the same path as a
    // sky made of colours.
    const bool cube = m.shader == ShaderKind::SkyCubemap && m.GetTexture("_Tex") &&
                      m.GetTexture("_Tex")->kind() == TextureKind::Cubemap;
    glUniform1i(p.Uniform("uCubemap"), cube ? 1 : 0);
    glUniform1i(p.Uniform("uSky"), 2);
    glActiveTexture(GL_TEXTURE2);
    // The cube sampler gets a real cubemap even when uCubemap is 0, so its unit never lacks a
    // matching texture.
    glBindTexture(GL_TEXTURE_CUBE_MAP,
                  cube ? device_.TextureFor(m.GetTexture("_Tex"), quality_.textureQuality)
                       : device_.greyCubemap());
    glActiveTexture(GL_TEXTURE0);
    SetColor(p.Uniform("uTint"), m.HasColor("_SkyTint") ? m.GetColor("_SkyTint") : Color::Gray());
    glUniform1f(p.Uniform("uExposure"), m.GetFloat("_Exposure", 1));
    SetToneMap(p, list.environment);
    auto colorOr = [&](const char* name, Color fallback) {
        return Rgb(m.HasColor(name) ? m.GetColor(name) : fallback);
    };
    SetVec3(p.Uniform("uTop"), colorOr("_TopColor", Color(0.22f, 0.42f, 0.75f, 1)));
    SetVec3(p.Uniform("uHorizon"), colorOr("_HorizonColor", Color(0.75f, 0.82f, 0.88f, 1)));
    SetVec3(p.Uniform("uBottom"), colorOr("_BottomColor", Color(0.35f, 0.33f, 0.30f, 1)));
    SetVec3(p.Uniform("uSunDirection"), list.environment.sunDirection);
    // The sun's colour goes in without its intensity here, unlike in SetViewUniforms.
    SetVec3(p.Uniform("uSunColor"),
            list.environment.hasSun ? Rgb(list.environment.sunColor) : Vec3(0));
    // The sky writes no depth, so what is drawn later is tested against the scene alone.
    // Less-or-equal lets fragments at the cleared depth of 1 pass, which a strict comparison would
    // reject.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // A core profile refuses to draw without a vertex array, even when the vertex shader reads no
    // attributes.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    // Turned back on because the next clear or opaque draw depends on it. Culling stays off;
    // DrawBatches sets it per batch.
    glDepthMask(GL_TRUE);
}

// Draws geometry that is sent anew for every view, one upload and one draw per batch, in list
// order. It expects texture unit 0 to be active, as DrawBatches and DrawSky leave it.
void GlBackend::DrawDynamic(const RenderList& list) {
    if (list.dynamic.empty()) return;
    Program& p = *dynamic_;
    glUseProgram(p.id());
    SetMat4(p.Uniform("uViewProjection"), list.view.viewProjection);
    SetFog(p, list);
    glUniform1i(p.Uniform("uMainTex"), 0);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75. With the colour's factors it would stay at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid objects hide this geometry, but it does not hide what is
    // drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(dynamicVao_);
    // Kept outside the loop so that its memory is reused from batch to batch.
    std::vector<DynVertex> verts;
    for (const DynamicBatch& b : list.dynamic) {
        verts.clear();
        for (const DynamicVertex& v : b.vertices)
            verts.push_back({v.position, v.uv, Vec4(v.color.r, v.color.g, v.color.b, v.color.a)});
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(DynVertex)),
                     verts.data(), GL_STREAM_DRAW);
        // This goes to dynamicIbo_ through the bound vertex array, which is why that has to be
        // bound before the loop.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(b.indices.size() * sizeof(std::uint32_t)),
                     b.indices.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D,
                      device_.TextureFor(b.material ? b.material->mainTexture : nullptr,
                                         quality_.textureQuality));
        // A batch without a material is drawn in plain white, leaving the vertex colours as they
        // are.
        SetColor(p.Uniform("uColor"), b.material ? b.material->color : Color::White());
        glUniform1i(p.Uniform("uRound"), b.round ? 1 : 0);
        Draw(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT, nullptr, 1);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws one camera's view into its rectangle of the scene target. Can be called several times
// between BeginFrame and EndFrame; later views draw over earlier ones where they overlap.
void GlBackend::DrawView(const RenderList& list) {
    // Returning before drewView_ is set makes EndFrame copy the cleared target without the edge
    // filter.
    if (!shadow_->ok() || !sky_->ok() || !dynamic_->ok()) return;
    drewView_ = true;
    meshPrograms_->NewView();
    // Must run before any pass, as the shadow pass and DrawBatches all read the offsets it
    // records.
    UploadInstances(list);
    if (list.shadow.enabled) DrawShadows(list);

    // The shadow pass may have left its own framebuffer bound, so target and viewport are set
    // again even for the frame's first view.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    const Vec4 r = list.view.pixelRect;
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z),
               static_cast<GLsizei>(r.w));
    // glClear ignores the viewport; the scissor box is what keeps this view's clear from wiping
    // its neighbours.
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z),
              static_cast<GLsizei>(r.w));
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color& bg = list.view.backgroundColor;
    switch (list.view.clearFlags) {
        case CameraClearFlags::Skybox:
        // The skybox case clears the colour too, so the background is defined even if no sky gets
        // drawn.
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours of earlier views and drops only their depth, so this view appears on
        // top of them.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the engine's fronts wind clockwise
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // The number of entries UploadInstances placed before the opaque batches.
    const std::size_t casterBlocks = list.shadow.enabled ? list.shadow.casters.size() : 0;
    DrawBatches(list, list.opaque, casterBlocks);
    // After the opaque batches, so that they need no blending with it, and before the transparent
    // ones, which have to blend over it.
    if (list.drawsSky()) DrawSky(list);
    if (!list.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces don't write depth, or a near one drawn first would hide another
        // behind it. The mask is restored below for the next view's clear.
        glDepthMask(GL_FALSE);
        DrawBatches(list, list.transparent, casterBlocks + list.opaque.size());
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawDynamic(list);
    glDisable(GL_SCISSOR_TEST);
    // Unbinding keeps later index buffer bindings elsewhere from changing a vertex array of this
    // class.
    glBindVertexArray(0);
    device_.Check("drawing a camera's view");
}

// Draws the scene texture over the whole screen through the edge filter, scaling it on the way if
// the sizes differ. It does the job of the final blit in EndFrame.
void GlBackend::DrawEdgeFilter(GLuint source) {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The same-size program needs equal sizes and a successful build; otherwise the general one
    // serves, which BeginFrame has already found usable.
    Program& p = targetSize_ == screen_ && edgeSameSize_->ok() ? *edgeSameSize_ : *edge_;
    glUseProgram(p.id());
    glUniform1i(p.Uniform("uScene"), 0);
    // The step from one source texel to the next, taken from the target's size and not the
    // screen's: 1/1280 and 1/720 for 1280x720.
    glUniform2f(p.Uniform("uTexel"), 1.0f / targetSize_.x, 1.0f / targetSize_.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// Puts the finished target on the screen and leaves the screen framebuffer bound with a full
// viewport, ready for drawing on top.
void GlBackend::EndFrame() {
    const auto sw = static_cast<GLint>(screen_.x), sh = static_cast<GLint>(screen_.y);
    const auto tw = static_cast<GLint>(targetSize_.x), th = static_cast<GLint>(targetSize_.y);
    // Blits are clipped by the scissor box as well.
    glDisable(GL_SCISSOR_TEST);
    GLuint source = sceneFbo_;
    if (targetSamples_ > 0) {
        // Resolve the samples at the target's own size; scaling comes next.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Equal rectangles are required when resolving in ES 3.0, so resolving and scaling can't
        // be one blit.
        glBlitFramebuffer(0, 0, tw, th, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_;
    }
    // The filter is chosen only with 0 samples, so sceneTexture_ already holds the scene here. A
    // frame without a view is one flat colour and takes the cheaper copy.
    if (edgeFilter_ && drewView_) {
        DrawEdgeFilter(sceneTexture_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screenFramebuffer);
        // Equal sizes are copied texel for texel; a scaled target, such as 960x540 shown at
        // 1280x720, is smoothed.
        glBlitFramebuffer(0, 0, tw, th, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT,
                          tw == sw && th == sh ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, sw, sh);
    device_.Check("putting the scene on the screen");
}

}  // namespace rb::gl
