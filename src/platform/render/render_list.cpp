#include "platform/render/render_list.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/render/live_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer_grid.h"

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

void AddRibbon(DynamicBatch& batch, std::vector<Vec3>& p, std::vector<float>& along, bool loop,
               const LineRenderer& line, const Vec3& eye) {
    if (loop && p.size() > 2) p.push_back(p.front());
    const std::size_t n = p.size();
    if (n < 2) return;
    // Length along the line, so width and colour blend by distance, not point count.
    along.assign(n, 0);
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
    const Mat4& toWorld = ps.gameObject().transform().localToWorld();
    const std::vector<Particle>& particles = ps.particles();
    // Grown once per system and written in place: a frame can hold thousands.
    const std::size_t v0 = batch.vertices.size(), i0 = batch.indices.size();
    batch.vertices.resize(v0 + 4 * particles.size());
    batch.indices.resize(i0 + 6 * particles.size());
    DynamicVertex* v = batch.vertices.data() + v0;
    std::uint32_t* idx = batch.indices.data() + i0;
    auto base = static_cast<std::uint32_t>(v0);
    for (const Particle& p : particles) {
        const Vec3 c = ps.simulateInWorldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1));
        const Vec3 r = camRight * (p.size * 0.5f), u = camUp * (p.size * 0.5f);
        *v++ = {c - r - u, {0, 0}, p.color};
        *v++ = {c - r + u, {0, 1}, p.color};
        *v++ = {c + r + u, {1, 1}, p.color};
        *v++ = {c + r - u, {1, 0}, p.color};
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) *idx++ = base + k;
        base += 4;
    }
}

// Components of one engine out of a list that spans them all.
template <typename T, typename Visit>
void EachOfEngine(const Engine& engine, Visit visit) {
    for (T* t : LiveList<T>::All())
        if (&t->gameObject().scene().engine() == &engine) visit(t);
}

}  // namespace

int RenderList::DrawCallCount() const {
    int n = static_cast<int>(opaque.size() + transparent.size() + dynamic.size());
    if (drawsSky()) ++n;
    if (shadow.enabled) n += static_cast<int>(shadow.casters.size());
    return n;
}

void RenderListBuilder::Recycle() {
    for (auto* group : {&list_.opaque, &list_.transparent, &list_.shadow.casters}) {
        for (DrawBatch& b : *group) {
            b.instances.clear();
            b.mesh.reset();
            b.material.reset();
            spare_.push_back(std::move(b));
        }
        group->clear();
    }
    for (DynamicBatch& b : list_.dynamic) {
        b.vertices.clear();
        b.indices.clear();
        b.material.reset();
        spareDynamic_.push_back(std::move(b));
    }
    list_.dynamic.clear();
    list_.view = {};
    list_.environment = {};
    std::vector<DrawBatch> casters = std::move(list_.shadow.casters);
    list_.shadow = {};
    list_.shadow.casters = std::move(casters);
    list_.visibleRenderers = list_.culledRenderers = 0;
    opaqueIndex_.Clear();
    transparentIndex_.Clear();
    casterIndex_.Clear();
}

DrawBatch& RenderListBuilder::NewBatch(std::vector<DrawBatch>& into) {
    if (spare_.empty()) {
        into.emplace_back();
    } else {
        into.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    return into.back();
}

DynamicBatch& RenderListBuilder::NewDynamic() {
    if (spareDynamic_.empty()) {
        list_.dynamic.emplace_back();
    } else {
        list_.dynamic.push_back(std::move(spareDynamic_.back()));
        spareDynamic_.pop_back();
    }
    return list_.dynamic.back();
}

// Keeps batches of equal rank in the order they were made (a stable sort), through an
// index array and a kept second buffer, so sorting allocates nothing.
template <typename Before>
void RenderListBuilder::Sort(std::vector<DrawBatch>& batches, Before before) {
    order_.resize(batches.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t x, std::uint32_t y) {
        const DrawBatch &a = batches[x], &b = batches[y];
        if (before(a, b)) return true;
        if (before(b, a)) return false;
        return x < y;
    });
    sorted_.clear();
    for (std::uint32_t i : order_) sorted_.push_back(std::move(batches[i]));
    batches.swap(sorted_);
}

const RenderList& RenderListBuilder::Build(const Camera& camera, const Engine& engine, Vec2 target,
                                           const QualityPreset& quality) {
    Recycle();
    RenderList& list = list_;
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

    // A sphere whose shadow can fall into the view: in the sun's box (within its radius
    // across the light's direction) and, swept along the light, in the shadowed view.
    // `tallest` is the radius of the tallest caster within it: how far its shadow runs.
    auto shadowReachesView = [&](const Vec3& center, float radius, float tallest) {
        const Vec3 d = center - shadowCenter;
        const Vec3& sun = list.environment.sunDirection;
        const Vec3 across = d - sun * glm::dot(d, sun);
        return glm::length(across) < shadowRadius + radius &&
               shadowFrustum.SweptSphereVisible(
                   center, radius, sun,
                   std::min((2 * tallest + kHover) / shadowRise, 2 * shadowRadius));
    };
    auto visit = [&](MeshRenderer* r) {
        if (!r->mesh || r->materials.empty()) return;
        const GameObject& go = r->gameObject();
        if (!OnLayer(camera.cullingMask, go.layer)) return;
        const Mat4& m = go.transform().localToWorld();
        const Bounds wb = r->mesh->bounds().Transformed(m);
        const float radius = glm::length(wb.extents);
        const bool visible = frustum.SphereVisible(wb.center, radius);
        visible ? ++list.visibleRenderers : ++list.culledRenderers;
        const float dist = glm::length(wb.center - v.position);

        if (sh.enabled && r->castShadows && shadowReachesView(wb.center, radius, radius)) {
            for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
                const MaterialPtr& mat = r->MaterialFor(s);
                if (!mat || mat->shader == ShaderKind::Transparent ||
                    mat->shader == ShaderKind::Water || mat->shader == ShaderKind::Particle ||
                    r->mesh->indexCount(s) == 0)
                    continue;
                const auto next = static_cast<std::uint32_t>(sh.casters.size());
                std::uint32_t at = casterIndex_.FindOrAdd({r->mesh->id(), 0, s, false}, next);
                if (at == BatchIndex::kNone) {
                    DrawBatch& b = NewBatch(sh.casters);
                    b.mesh = r->mesh;
                    b.subMesh = s;
                    b.receiveShadows = false;
                    b.distance = 0;
                    at = next;
                }
                sh.casters[at].instances.push_back(m);
            }
        }
        if (!visible) return;
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            const MaterialPtr& mat = r->MaterialFor(s);
            if (!mat || r->mesh->indexCount(s) == 0) continue;
            const bool transparent = mat->shader == ShaderKind::Transparent ||
                                     mat->shader == ShaderKind::Water ||
                                     mat->shader == ShaderKind::Particle;
            BatchIndex& index = transparent ? transparentIndex_ : opaqueIndex_;
            std::vector<DrawBatch>& batches = transparent ? list.transparent : list.opaque;
            const auto next = static_cast<std::uint32_t>(batches.size());
            std::uint32_t at =
                index.FindOrAdd({r->mesh->id(), mat->id(), s, r->receiveShadows}, next);
            if (at == BatchIndex::kNone) {
                DrawBatch& b = NewBatch(batches);
                b.mesh = r->mesh;
                b.subMesh = s;
                b.material = mat;
                b.receiveShadows = r->receiveShadows;
                b.distance = dist;
                at = next;
            }
            DrawBatch& b = batches[at];
            b.instances.push_back(m);
            b.distance = std::min(b.distance, dist);
        }
    };
    EachOfEngine<MeshRenderer>(engine, visit);
    // Standing renderers: a cell that can neither be seen nor shadow the view is passed
    // over whole (its sphere holds all of its renderers', so none of them could either).
    if (RendererGrid* grid = RendererGrid::Find(engine)) {
        grid->Refile();
        for (const RendererGrid::Cell& cell : grid->cells()) {
            if (cell.renderers.empty()) continue;
            if (frustum.SphereVisible(cell.center, cell.radius) ||
                (sh.enabled && shadowReachesView(cell.center, cell.radius, cell.largest))) {
                for (MeshRenderer* r : cell.renderers) visit(r);
            } else {
                list.culledRenderers += static_cast<int>(cell.renderers.size());
            }
        }
    }

    Sort(list.opaque, [](const DrawBatch& a, const DrawBatch& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        return a.distance < b.distance;
    });
    Sort(list.transparent,
         [](const DrawBatch& a, const DrawBatch& b) { return a.distance > b.distance; });

    // Lines and particles: one batch per material (null material batches together).
    // A frame has a handful, so a look along the list finds them.
    auto dynBatch = [&](const MaterialPtr& mat, bool round) -> DynamicBatch& {
        for (DynamicBatch& b : list.dynamic)
            if (b.material == mat && b.round == round) return b;
        DynamicBatch& b = NewDynamic();
        b.material = mat;
        b.round = round;
        return b;
    };
    EachOfEngine<LineRenderer>(engine, [&](LineRenderer* line) {
        if (!OnLayer(camera.cullingMask, line->gameObject().layer) || line->positionCount() < 2)
            return;
        ribbonPoints_ = line->WorldPositions();
        AddRibbon(dynBatch(line->material, false), ribbonPoints_, ribbonAlong_, line->loop, *line,
                  v.position);
    });
    EachOfEngine<ParticleSystem>(engine, [&](ParticleSystem* ps) {
        if (!OnLayer(camera.cullingMask, ps->gameObject().layer) || ps->particleCount() == 0)
            return;
        AddParticles(dynBatch(ps->material, ps->material == nullptr || !ps->material->mainTexture),
                     *ps, camRight, camUp);
    });
    // Batches left empty (a line of one point) go back to the spares.
    for (std::size_t i = list.dynamic.size(); i-- > 0;) {
        if (!list.dynamic[i].indices.empty()) continue;
        DynamicBatch& b = list.dynamic[i];
        b.vertices.clear();
        b.material.reset();
        spareDynamic_.push_back(std::move(b));
        list.dynamic.erase(list.dynamic.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return list;
}

RenderList BuildRenderList(const Camera& camera, const Engine& engine, Vec2 target,
                           const QualityPreset& quality) {
    RenderListBuilder builder;
    return builder.Build(camera, engine, target, quality);
}

}  // namespace rb
