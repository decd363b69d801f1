#include "platform/render/render_list.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/render/live_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace rb {

namespace {

// The six planes of a view-projection matrix (OpenGL clip space), pointing inward.
struct Frustum {
    Vec4 planes[6];

    explicit Frustum(const Mat4& m) {
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) planes[i] = p[i] / glm::length(Vec3(p[i]));
    }
    bool SphereVisible(const Vec3& c, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
        return true;
    }
    // The sphere swept `reach` metres along `dir`: what a caster's shadow can touch.
    bool SweptSphereVisible(const Vec3& c, float radius, const Vec3& dir, float reach) const {
        for (const Vec4& p : planes) {
            const float from = glm::dot(Vec3(p), c) + p.w;
            const float to = from + reach * glm::dot(Vec3(p), dir);
            if (std::max(from, to) < -radius) return false;
        }
        return true;
    }
};

bool OnLayer(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

Environment ReadEnvironment(const Engine& engine) {
    Environment env;
    const Scene* scene = engine.activeScene();
    const RenderSettings* rs = scene ? RenderSettings::Find(*scene) : nullptr;
    Light* sun = rs ? rs->ResolvedSun() : Light::FirstDirectional(&engine);
    if (rs) {
        env.skybox = rs->skybox;
        env.fog = rs->fog;
        env.fogMode = rs->fogMode;
        env.fogColor = rs->fogColor;
        env.fogDensity = rs->fogDensity;
        env.fogStart = rs->fogStartDistance;
        env.fogEnd = rs->fogEndDistance;
        const float k = rs->ambientIntensity;
        env.ambient =
            Color(rs->ambientLight.r * k, rs->ambientLight.g * k, rs->ambientLight.b * k, 1);
        const Color& below = rs->hemisphereAmbient ? rs->ambientGroundLight : rs->ambientLight;
        env.ambientGround = Color(below.r * k, below.g * k, below.b * k, 1);
        env.toneMapping = rs->toneMapping;
        env.exposure = rs->exposure;
        env.hazeColor = rs->hazeColor;
        env.hazeDensity = rs->hazeDensity;
        env.reflection = rs->customReflection;
        env.reflectionIntensity = rs->reflectionIntensity;
    }
    if (sun) {
        env.hasSun = true;
        env.sunDirection = glm::normalize(sun->direction());
        env.sunColor = sun->color;
        env.sunIntensity = sun->intensity;
        env.shadowStrength = sun->shadows ? sun->shadowStrength : 0.0f;
    }
    return env;
}

// How far the sun's box reaches back toward the sun, in radii of its sphere.
constexpr float kShadowDepthBehind = 3;

// The sun's orthographic box around the part of the view that casts shadows: a sphere
// around the view's first `distance` metres, snapped to whole shadow texels so the
// shadows do not crawl as the camera moves.
Mat4 SunMatrix(const ViewSetup& view, const Vec3& sunDir, float distance, float tanHalfY,
               float aspect, int resolution, Vec3& center, float& radius) {
    const float far = std::min(distance, view.farPlane);
    const float halfY = far * tanHalfY, halfX = halfY * aspect;
    center = view.position + view.forward * (far * 0.5f);
    radius = std::sqrt(far * far * 0.25f + halfX * halfX + halfY * halfY);
    const Vec3 up = std::abs(sunDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lightView = glm::lookAtLH(Vec3(0), sunDir, up);
    // Snap the centre in light space.
    Vec3 lc = Vec3(lightView * Vec4(center, 1));
    const float texel = 2 * radius / static_cast<float>(std::max(resolution, 1));
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const Mat4 toCenter = glm::translate(Mat4(1), -lc);
    // Depth reaches back far enough for tall casters outside the view (trees, hills).
    const Mat4 proj =
        glm::orthoLH_NO(-radius, radius, -radius, radius, -radius * kShadowDepthBehind, radius);
    return proj * toCenter * lightView;
}

void AddRibbon(DynamicBatch& batch, const std::vector<Vec3>& pts, bool loop,
               const LineRenderer& line, const Vec3& eye) {
    std::vector<Vec3> p = pts;
    if (loop && p.size() > 2) p.push_back(p.front());
    const std::size_t n = p.size();
    if (n < 2) return;
    // Length along the line, so width and colour blend by distance, not point count.
    std::vector<float> along(n, 0);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(p[i] - p[i - 1]);
    const float total = along.back() > 0 ? along.back() : 1;
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 prev = p[i > 0 ? i - 1 : i], next = p[i + 1 < n ? i + 1 : i];
        Vec3 tangent = next - prev;
        if (glm::length(tangent) < 1e-6f) tangent = Vec3(1, 0, 0);
        Vec3 side = glm::cross(glm::normalize(tangent), eye - p[i]);
        if (glm::length(side) < 1e-6f) side = Vec3(0, 1, 0);
        const float t = along[i] / total;
        const float w = line.startWidth + (line.endWidth - line.startWidth) * t;
        side = glm::normalize(side) * (w * 0.5f);
        const Color c(line.startColor.r + (line.endColor.r - line.startColor.r) * t,
                      line.startColor.g + (line.endColor.g - line.startColor.g) * t,
                      line.startColor.b + (line.endColor.b - line.startColor.b) * t,
                      line.startColor.a + (line.endColor.a - line.startColor.a) * t);
        batch.vertices.push_back({p[i] - side, {t, 0}, c});
        batch.vertices.push_back({p[i] + side, {t, 1}, c});
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t a = base + 2 * i;
        // Both windings: a ribbon is seen from either side.
        batch.indices.insert(batch.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void AddParticles(DynamicBatch& batch, const ParticleSystem& ps, const Vec3& camRight,
                  const Vec3& camUp) {
    for (const Particle& p : ps.particles()) {
        const Vec3 c = ps.WorldPosition(p);
        const Vec3 r = camRight * (p.size * 0.5f), u = camUp * (p.size * 0.5f);
        const auto base = static_cast<std::uint32_t>(batch.vertices.size());
        batch.vertices.push_back({c - r - u, {0, 0}, p.color});
        batch.vertices.push_back({c - r + u, {0, 1}, p.color});
        batch.vertices.push_back({c + r + u, {1, 1}, p.color});
        batch.vertices.push_back({c + r - u, {1, 0}, p.color});
        batch.indices.insert(batch.indices.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace

int RenderList::DrawCallCount() const {
    int n = static_cast<int>(opaque.size() + transparent.size() + dynamic.size());
    if (drawsSky()) ++n;
    if (shadow.enabled) n += static_cast<int>(shadow.casters.size());
    return n;
}

RenderList BuildRenderList(const Camera& camera, const Engine& engine, Vec2 target,
                           const QualityPreset& quality) {
    RenderList list;
    ViewSetup& v = list.view;
    const Transform& ct = camera.gameObject().transform();
    v.position = ct.position();
    v.forward = ct.forward();
    v.pixelRect = camera.pixelRect(target);
    v.nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    v.farPlane = std::max(std::min(camera.farClipPlane, quality.drawDistance), v.nearPlane * 1.01f);
    v.clearFlags = camera.clearFlags;
    v.backgroundColor = camera.backgroundColor;
    v.view = camera.worldToCameraMatrix();
    const float aspect = camera.aspect(target);
    v.projection = camera.projectionMatrix(aspect, v.farPlane);
    v.viewProjection = v.projection * v.view;
    list.environment = ReadEnvironment(engine);

    const Frustum frustum(v.viewProjection);
    const Vec3 camRight = ct.right(), camUp = ct.up();

    ShadowSetup& sh = list.shadow;
    Vec3 shadowCenter(0);
    float shadowRadius = 0;
    // The part of the view that shows shadows: a caster counts only when its shadow
    // can fall into it, so nothing behind the camera or off to its sides is drawn
    // into the map.
    Frustum shadowFrustum(v.viewProjection);
    float shadowRise = 1;
    constexpr float kHover = 4;
    sh.enabled = quality.shadows && quality.shadowResolution > 0 && list.environment.hasSun &&
                 list.environment.shadowStrength > 0;
    if (sh.enabled) {
        sh.resolution = quality.shadowResolution;
        const float tanHalf =
            std::tan(std::clamp(camera.fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
        sh.lightViewProjection =
            SunMatrix(v, list.environment.sunDirection, quality.shadowDistance, tanHalf, aspect,
                      sh.resolution, shadowCenter, shadowRadius);
        sh.texelSize = 2 * shadowRadius / static_cast<float>(sh.resolution);
        sh.depthPerMetre = 1 / (shadowRadius * (1 + kShadowDepthBehind));
        const float reach = std::max(std::min(quality.shadowDistance, v.farPlane), v.nearPlane);
        shadowFrustum = Frustum(camera.projectionMatrix(aspect, reach) * v.view);
        // A caster's shadow ends where the ray over its top meets the ground: its height
        // (its size, and a few metres for things that hover) over the sine of the sun's
        // elevation; low suns cast long shadows.
        shadowRise = std::max(-list.environment.sunDirection.y, 0.2f);
    }

    using Key = std::tuple<std::uint64_t, int, std::uint64_t, bool>;
    std::map<Key, std::size_t> opaqueIndex, transparentIndex;
    std::map<std::pair<std::uint64_t, int>, std::size_t> casterIndex;

    for (MeshRenderer* r : LiveList<MeshRenderer>::OfEngine(&engine)) {
        if (!r->mesh || r->materials.empty()) continue;
        const GameObject& go = r->gameObject();
        if (!OnLayer(camera.cullingMask, go.layer)) continue;
        const Mat4 m = go.transform().localToWorld();
        const Bounds wb = r->mesh->bounds().Transformed(m);
        const float radius = glm::length(wb.extents);
        const bool visible = frustum.SphereVisible(wb.center, radius);
        visible ? ++list.visibleRenderers : ++list.culledRenderers;
        const float dist = glm::length(wb.center - v.position);

        if (sh.enabled && r->castShadows) {
            // In the sun's box: within its radius across the light's direction.
            const Vec3 d = wb.center - shadowCenter;
            const Vec3 across =
                d - list.environment.sunDirection * glm::dot(d, list.environment.sunDirection);
            if (glm::length(across) < shadowRadius + radius &&
                shadowFrustum.SweptSphereVisible(
                    wb.center, radius, list.environment.sunDirection,
                    std::min((2 * radius + kHover) / shadowRise, 2 * shadowRadius))) {
                for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
                    const MaterialPtr& mat = r->MaterialFor(s);
                    if (!mat || mat->shader == ShaderKind::Transparent ||
                        mat->shader == ShaderKind::Water || mat->shader == ShaderKind::Particle ||
                        r->mesh->indexCount(s) == 0)
                        continue;
                    auto [it, fresh] =
                        casterIndex.try_emplace({r->mesh->id(), s}, sh.casters.size());
                    if (fresh) sh.casters.push_back({r->mesh, s, nullptr, false, {}, 0});
                    sh.casters[it->second].instances.push_back(m);
                }
            }
        }
        if (!visible) continue;
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            const MaterialPtr& mat = r->MaterialFor(s);
            if (!mat || r->mesh->indexCount(s) == 0) continue;
            const bool transparent = mat->shader == ShaderKind::Transparent ||
                                     mat->shader == ShaderKind::Water ||
                                     mat->shader == ShaderKind::Particle;
            auto& index = transparent ? transparentIndex : opaqueIndex;
            auto& batches = transparent ? list.transparent : list.opaque;
            const Key key{r->mesh->id(), s, mat->id(), r->receiveShadows};
            auto [it, fresh] = index.try_emplace(key, batches.size());
            if (fresh) batches.push_back({r->mesh, s, mat, r->receiveShadows, {}, dist});
            DrawBatch& b = batches[it->second];
            b.instances.push_back(m);
            b.distance = std::min(b.distance, dist);
        }
    }
    std::stable_sort(list.opaque.begin(), list.opaque.end(),
                     [](const DrawBatch& a, const DrawBatch& b) {
                         if (a.material->renderQueue != b.material->renderQueue)
                             return a.material->renderQueue < b.material->renderQueue;
                         return a.distance < b.distance;
                     });
    std::stable_sort(
        list.transparent.begin(), list.transparent.end(),
        [](const DrawBatch& a, const DrawBatch& b) { return a.distance > b.distance; });

    // Lines and particles: one batch per material (null material batches together).
    std::map<std::pair<const Material*, bool>, std::size_t> dynIndex;
    auto dynBatch = [&](const MaterialPtr& mat, bool round) -> DynamicBatch& {
        auto [it, fresh] = dynIndex.try_emplace({mat.get(), round}, list.dynamic.size());
        if (fresh) list.dynamic.push_back({mat, round, {}, {}});
        return list.dynamic[it->second];
    };
    for (LineRenderer* line : LiveList<LineRenderer>::OfEngine(&engine)) {
        if (!OnLayer(camera.cullingMask, line->gameObject().layer) || line->positionCount() < 2)
            continue;
        AddRibbon(dynBatch(line->material, false), line->WorldPositions(), line->loop, *line,
                  v.position);
    }
    for (ParticleSystem* ps : LiveList<ParticleSystem>::OfEngine(&engine)) {
        if (!OnLayer(camera.cullingMask, ps->gameObject().layer) || ps->particleCount() == 0)
            continue;
        AddParticles(dynBatch(ps->material, ps->material == nullptr || !ps->material->mainTexture),
                     *ps, camRight, camUp);
    }
    std::erase_if(list.dynamic, [](const DynamicBatch& b) { return b.indices.empty(); });
    return list;
}

}  // namespace rb
