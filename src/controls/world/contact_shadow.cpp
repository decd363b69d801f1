/*
 * Builds flat fan-shaped blobs as vertex-coloured meshes and keeps one of them under a car. Add
 * appends to shared vertex, colour and index lists, which Build copies into a mesh. ContactShadow
 * builds a single unit-sized blob on its first frame; after that each late update casts a ray
 * down, then moves, scales and fades that object without touching the mesh.
 */
#include "controls/world/contact_shadow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

RB_CLASS_DEF(ContactShadow)

namespace {

constexpr int kRim = 12;  // points round a blob
// Darkness from the middle out: full to just past half way, then soft to nothing.
constexpr float kInnerRadius = 0.55f;
constexpr float kInnerShade = 0.8f;
constexpr float kSpringPlay = 0.3f;

}  // namespace

void GroundBlobs::Add(Vec2 centre, Vec2 radii, float heading, float strength,
                      const std::function<float(Vec2)>& ground, float lift) {
    // Indices are relative to the list's length on entry, so earlier blobs stay valid. A blob
    // takes 25 vertices: the centre at base, the inner ring at base + 1 to 12, the outer at base +
    // 13 to 24.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const float c = std::cos(heading * kDeg2Rad), s = std::sin(heading * kDeg2Rad);
    auto put = [&](Vec2 local, float shade) {
        // Heading about +Y: local +Z turns toward +X.
        const Vec2 p = centre + Vec2(local.x * c + local.y * s, -local.x * s + local.y * c);
        vertices_.push_back(Vec3(p.x, ground(p) + lift, p.y));
        colors_.push_back(Color(0, 0, 0, std::clamp(strength * shade, 0.0f, 1.0f)));
    };
    put({0, 0}, 1);
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < kRim; ++k) {
            const float a = static_cast<float>(k) * 2 * kPi / kRim;
            const float r = ring == 0 ? kInnerRadius : 1.0f;
            put({std::cos(a) * radii.x * r, std::sin(a) * radii.y * r},
                ring == 0 ? kInnerShade : 0);
        }
    for (int k = 0; k < kRim; ++k) {
        // The modulo closes the ring: at k = 11, inner(12) is inner(0) again.
        const auto inner = [&](int i) { return base + 1 + static_cast<std::uint32_t>(i % kRim); };
        const auto outer = [&](int i) {
            return base + 1 + kRim + static_cast<std::uint32_t>(i % kRim);
        };
        tris_.insert(tris_.end(), {base, inner(k), inner(k + 1)});
        tris_.insert(tris_.end(), {inner(k), outer(k), outer(k + 1)});
        tris_.insert(tris_.end(), {inner(k), outer(k + 1), inner(k + 1)});
    }
}

MeshPtr GroundBlobs::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->SetVertices(vertices_);
    mesh->SetNormals(std::vector<Vec3>(vertices_.size(), axis::Up));
    mesh->SetColors(colors_);
    mesh->SetTriangles(tris_);
    return mesh;
}

MaterialPtr GroundBlobs::MakeMaterial(std::string name) {
    MaterialPtr m = Material::Create(ShaderKind::Transparent, std::move(name));
    m->color = Color(0, 0, 0, 1);
    m->doubleSided = true;
    return m;
}

void ContactShadow::OnFirstFrame() {
    GroundBlobs blob;
    // A size of 1 by 1 lets the object's scale be the width and length in metres, and full
    // strength leaves the darkness to the material's alpha.
    blob.Add(
        {0, 0}, {0.5f, 0.5f}, 0, 1, [](Vec2) { return 0.0f; }, 0);
    GameObject* o = gameObject().scene().CreateObject("ContactShadow");
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = blob.Build("ContactShadow");
    material_ = GroundBlobs::MakeMaterial("ContactShadow");
    material_->color.a = 0;
    r->materials = {material_};
    r->castShadows = false;
    r->receiveShadows = false;
    shadow_ = o;
    LatePerFrame();
}

void ContactShadow::OnDeactivate() {
    if (GameObject* o = shadow_.get()) o->SetActive(false);
}

void ContactShadow::OnDestroy() {
    // The object lives at the scene's root, so it would not go with the car.
    if (GameObject* o = shadow_.get()) Destroy(o);
}

void ContactShadow::LatePerFrame() {
    GameObject* o = shadow_.get();
    if (!o || !material_) return;
    const Transform& t = transform();
    RaycastQuery q;
    // The start half a metre up is in every hit.distance and in restGap_ alike, so it cancels out
    // of the air below.
    q.origin = t.position() + axis::Up * 0.5f;
    q.direction = -axis::Up;
    q.maxDistance = 0.5f + 4.0f + FadeHeight;
    q.ignoreBody = gameObject().GetComponent<Rigidbody>();
    RaycastHit hit;
    if (!Physics::world() || !Physics::Raycast(q, hit)) {
        o->SetActive(false);
        return;
    }
    o->SetActive(true);
    restGap_ = std::min(restGap_, hit.distance);
    // The springs move the body this much on the ground: no air yet.
    const float air = std::max(0.0f, hit.distance - restGap_ - kSpringPlay);
    // With restGap_ 1.0 and a hit at 2.55, air is 1.25, half of FadeHeight 2.5, so the alpha is
    // 0.6 * 0.5 = 0.3.
    material_->color.a = Strength * (1 - std::clamp(air / std::max(FadeHeight, 0.01f), 0.0f, 1.0f));
    Vec3 ahead = t.forward() - hit.normal * glm::dot(t.forward(), hit.normal);
    // A car standing on its nose or tail has no forward along the ground; its up axis then lies
    // along it.
    if (glm::length(ahead) < 1e-3f) ahead = t.up();
    o->transform().SetPositionAndRotation(hit.point + hit.normal * 0.05f,
                                          LookRotation(glm::normalize(ahead), hit.normal));
    o->transform().SetLocalScale(Vec3(Width, 1, Length));
}

}  // namespace rb
