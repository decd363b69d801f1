/*
 * Turns wheel slide into one fading mesh, in stages that run late in the frame. Sliding wheels lay
 * quads into a shared ring, expired quads are dropped from its old end, and the mesh is rebuilt
 * when the set of quads changed or a fade redraw is due. Each wheel's trail remembers where its
 * strip ended so that the next quad joins it, while the ring holds the quads of all wheels in the
 * order they were laid. The first frame creates the ring and mesh that the later stages need.
 */
#include "controls/wheel_marks/tyre_marks.h"

#include <algorithm>
#include <cmath>

#include "controls/feedback/wheel_grip.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

RB_CLASS_DEF(TyreMarks)

namespace {

// Off the ground by this much, so the strip wins the depth test over the terrain it
// lies on.
constexpr float kLift = 0.05f;
// A wheel that moved further than this between frames was put somewhere: its trail
// starts again instead of striping across the map.
constexpr float kJump = 3.0f;
// How often fading marks are redrawn: slower than this shows no step.
constexpr float kFadeRedraw = 0.5f;

}  // namespace

VehicleController* TyreMarks::vehicle() const {
    return gameObject().GetComponent<VehicleController>();
}

std::vector<TyreMarks::Piece> TyreMarks::Pieces() const {
    std::vector<Piece> out;
    const int n = static_cast<int>(ring_.size());
    // Adding n keeps the index from going negative when the live range wraps: with n = 480, next_
    // = 2 and count_ = 5 the walk starts at slot 477 and ends at slot 1.
    for (int k = 0; k < count_; ++k)
        out.push_back(ring_[static_cast<std::size_t>((next_ - count_ + k + n) % n)]);
    return out;
}

void TyreMarks::OnFirstFrame() {
    // The ring needs at least one slot, because its size is the divisor wherever next_ wraps.
    MaxMarks = std::max(MaxMarks, 1);
    ring_.assign(static_cast<std::size_t>(MaxMarks), Piece{});
    GameObject* o = gameObject().scene().CreateObject("TyreMarks");
    auto* r = o->AddComponent<MeshRenderer>();
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "TyreMarks";
    r->mesh = mesh_;
    MaterialPtr m = Material::Create(ShaderKind::Transparent, "TyreMarks");
    // The material stays opaque in its own alpha; the fade comes from the vertex colours written
    // in Rebuild.
    m->color = Color(MarkColor.r, MarkColor.g, MarkColor.b, 1);
    m->doubleSided = true;
    r->materials = {m};
    r->castShadows = false;
    marks_ = o;
}

void TyreMarks::OnDestroy() {
    if (GameObject* o = marks_.get()) Destroy(o);
}

void TyreMarks::Lay(Trail& trail, const Vec3& contact, const Vec3& normal, float strength,
                    float now) {
    const Vec3 lifted = contact + normal * kLift;
    if (trail.open && glm::length(lifted - trail.at) > kJump) trail.open = false;
    // trail.at is left alone here, so short moves add up over frames until they span a full piece.
    if (trail.open && glm::length(lifted - trail.at) < PieceLength) return;
    // A closed trail gives a zero vector, which makes the cross product zero and leads into the
    // starting branch below.
    Vec3 along = trail.open ? lifted - trail.at : Vec3(0);
    Vec3 side = glm::cross(normal, along);
    if (glm::length(side) < 1e-4f) {
        // The first point of a trail: only remember where it starts.
        trail = {true, lifted, lifted, lifted};
        return;
    }
    side = glm::normalize(side) * (MarkWidth * 0.5f);
    // A trail that has only a starting point has left equal to right, so its first quad works out
    // its own start corners. Later quads reuse the previous end corners and leave no gap in a
    // curve.
    const bool fresh = glm::length(trail.left - trail.right) < 1e-4f;
    Piece& p = ring_[static_cast<std::size_t>(next_)];
    p.corners[0] = fresh ? trail.at + side : trail.left;
    p.corners[1] = fresh ? trail.at - side : trail.right;
    p.corners[2] = lifted + side;
    p.corners[3] = lifted - side;
    p.laid = now;
    p.strength = strength;
    next_ = (next_ + 1) % static_cast<int>(ring_.size());
    count_ = std::min(count_ + 1, static_cast<int>(ring_.size()));
    trail = {true, lifted, p.corners[2], p.corners[3]};
    changed_ = true;
}

void TyreMarks::DropFaded(float now) {
    const int n = static_cast<int>(ring_.size());
    // Pieces are stored in the order of their laying time, so the first one still young enough
    // ends the search.
    while (count_ > 0) {
        const Piece& oldest = ring_[static_cast<std::size_t>((next_ - count_ + n) % n)];
        if (now - oldest.laid < FadeSeconds) break;
        --count_;
        changed_ = true;
    }
}

void TyreMarks::Rebuild(float now) {
    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> tris;
    vertices.reserve(static_cast<std::size_t>(count_) * 4);
    for (const Piece& p : Pieces()) {
        // Opacity falls linearly with age: a piece of strength 0.5 that is 15 s old, with a 30 s
        // fade, gets 0.65 * 0.5 * 0.5 = 0.1625.
        const float life = 1 - (now - p.laid) / std::max(FadeSeconds, 1e-3f);
        const float alpha = std::clamp(MaxOpacity * p.strength * life, 0.0f, 1.0f);
        // The tiny upward term gives a quad with no area a normal to fall back on, instead of
        // normalizing a zero vector.
        const Vec3 n =
            glm::normalize(glm::cross(p.corners[2] - p.corners[0], p.corners[1] - p.corners[0]) +
                           Vec3(0, 1e-6f, 0));
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const Vec3& c : p.corners) {
            vertices.push_back(c);
            normals.push_back(n.y < 0 ? -n : n);
            colors.push_back(Color(1, 1, 1, alpha));
        }
        // Clockwise seen from above, as the engine's front faces wind.
        tris.insert(tris.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
    // The old indices are cleared first, since the new vertex list can be shorter than the one
    // they point into.
    mesh_->SetTriangles({});
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(tris));
    rebuiltAt_ = now;
    changed_ = false;
}

void TyreMarks::LatePerFrame() {
    VehicleController* vc = vehicle();
    if (!vc || !mesh_) return;
    const float now = Time::time();
    trails_.resize(static_cast<std::size_t>(vc->wheelCount()));
    const Vec3 up = vc->transform().up();
    for (int i = 0; i < vc->wheelCount(); ++i) {
        Trail& trail = trails_[static_cast<std::size_t>(i)];
        const WheelGrip grip = ReadWheelGrip(*vc, i);
        if (!grip.contact || grip.slide < SlideToMark) {
            // Closing the trail makes the next slide start a new strip rather than bridge the
            // stretch where the tyre gripped.
            trail.open = false;
            continue;
        }
        Lay(trail, grip.contactPoint, up, grip.slide, now);
    }
    DropFaded(now);
    // Dropping the last piece also sets changed_, so one more rebuild empties the mesh before the
    // redraws stop.
    if (changed_ || (count_ > 0 && now - rebuiltAt_ >= kFadeRedraw)) Rebuild(now);
}

}  // namespace rb
