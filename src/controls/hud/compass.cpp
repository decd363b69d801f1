/*
 * Gathers the mission starts once, then each late frame works in two stages. The first rebuilds
 * the list of marks from the active vehicle's position and the view's heading; the second moves,
 * shows or hides the strip's markers and quarter labels to match that list. With no active vehicle
 * the list is left empty and the strip is not touched.
 */
#include "controls/hud/compass.h"

#include <algorithm>
#include <cmath>

#include "gameplay/missions/check_point_start_f.h"
#include "gameplay/missions/next_gate.h"
#include "gameplay/missions/time_point_start_f.h"
#include "gameplay/stunt/stunt_missions.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(Compass)

namespace {

// Taking x before z in atan2 puts 0 along +Z and 90 along +X. Negative results gain a full turn:
// dx -1, dz 0 gives -90, so 270.
float HeadingOf(float dx, float dz) {
    float h = glm::degrees(std::atan2(dx, dz));
    return h < 0 ? h + 360 : h;
}

// Brings a difference of headings to the short way round, from -180 up to but not including 180.
// fmod keeps the sign of its input, hence the correction: 340 becomes -20, and -350 becomes 10.
float Wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360;
    return a - 180;
}

template <typename T>
std::vector<Ref<GameObject>> All(const Scene& scene) {
    std::vector<Ref<GameObject>> out;
    for (T* s : scene.FindComponents<T>(true)) out.emplace_back(&s->gameObject());
    return out;
}

}  // namespace

const char* Compass::KindName(Kind kind) {
    switch (kind) {
        case Kind::Checkpoint:
            return "Checkpoint";
        case Kind::TimeTrial:
            return "TimeTrial";
        case Kind::Stunt:
            return "Stunt";
        case Kind::Gate:
            return "Gate";
    }
    return "";
}

void Compass::OnFirstFrame() {
    // The starts are scene objects that never move; only whether they are on changes.
    const Scene& scene = gameObject().scene();
    // The slot numbers must match the values of Kind, because the late step casts the index back
    // to a Kind.
    starts_[0] = All<CheckPointStartF>(scene);
    starts_[1] = All<TimePointStartF>(scene);
    starts_[2] = All<StuntMissions>(scene);
}

// Maps degrees to canvas units, holding anything past the half view at the edge: with halfWidth
// 250, 45 degrees lands at 125 and 120 degrees at 250.
void Compass::Place(GameObject& o, float relative) const {
    if (auto* rect = o.GetComponent<ui::UiRect>())
        rect->anchoredPosition.x = std::clamp(relative / kHalfView, -1.0f, 1.0f) * halfWidth;
}

void Compass::LatePerFrame() {
    marks_.clear();
    const VehicleController* vc = VehicleManager::ActiveVehicle();
    if (!vc) return;
    const Vec3 from = vc->transform().position();
    // The way the player looks: the camera's, or the jeep's without one.
    view_ = vc->heading();
    if (const Camera* cam = Camera::main()) {
        const Vec3 f = cam->transform().forward();
        // A camera looking almost straight up or down has no usable heading over the ground, so
        // the vehicle's heading stays in place.
        if (f.x * f.x + f.z * f.z > 1e-6f) view_ = HeadingOf(f.x, f.z);
    }
    auto mark = [&](Kind kind, const Vec3& at) {
        const float dx = at.x - from.x, dz = at.z - from.z;
        const float bearing = HeadingOf(dx, dz);
        return Mark{kind, bearing, Wrap180(bearing - view_), std::sqrt(dx * dx + dz * dz)};
    };
    for (int k = 0; k < 3; ++k) {
        const GameObject* nearest = nullptr;
        float best = 0;
        for (const Ref<GameObject>& s : starts_[static_cast<std::size_t>(k)]) {
            const GameObject* o = s.get();
            // Tested every frame because the list is gathered only once: destroyed or inactive
            // starts are passed over, and one switched on later counts at once.
            if (!o || !o->activeInHierarchy()) continue;
            const Vec3 d = o->transform().position() - from;
            // Squared ground distance is enough to compare, and height plays no part.
            const float d2 = d.x * d.x + d.z * d.z;
            // The first usable start is taken whatever best holds; on a tie the earlier one stays.
            if (!nearest || d2 < best) nearest = o, best = d2;
        }
        if (nearest) marks_.push_back(mark(static_cast<Kind>(k), nearest->transform().position()));
    }
    if (const GameObject* parent = levelParent.get())
        if (const GameObject* gate = NextGate(*parent))
            marks_.push_back(mark(Kind::Gate, gate->transform().position()));

    // The strip.
    for (int k = 0; k < kKinds; ++k) {
        GameObject* marker = markers[static_cast<std::size_t>(k)].get();
        if (!marker) continue;
        // A kind has at most one mark in the list, so the first match is the only one.
        const auto it = std::find_if(marks_.begin(), marks_.end(),
                                     [k](const Mark& m) { return static_cast<int>(m.kind) == k; });
        const bool shown = it != marks_.end();
        if (marker->activeSelf() != shown) marker->SetActive(shown);
        if (!shown) continue;
        Place(*marker, it->relative);
        if (ui::Text* t = distances[static_cast<std::size_t>(k)].get()) {
            // Kilometres are rounded to tenths before being split into digits: 1260 m gives 13,
            // shown as "1.3 km".
            std::string text = it->distance >= 1000
                                   ? std::to_string(std::lround(it->distance / 100) / 10) + "." +
                                         std::to_string(std::lround(it->distance / 100) % 10) +
                                         " km"
                                   : std::to_string(std::lround(it->distance)) + " m";
            if (t->text != text) t->text = std::move(text);
        }
    }
    for (int q = 0; q < 4; ++q) {
        GameObject* label = quarters[static_cast<std::size_t>(q)].get();
        if (!label) continue;
        const float rel = Wrap180(90.0f * static_cast<float>(q) - view_);
        // Unlike the marks, a quarter outside the half view is hidden, not held at the edge. With
        // the view at 350, north is at 10 and shows just right of the middle.
        const bool shown = std::abs(rel) <= kHalfView;
        if (label->activeSelf() != shown) label->SetActive(shown);
        if (shown) Place(*label, rel);
    }
}

}  // namespace rb
