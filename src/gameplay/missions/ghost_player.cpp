#include "gameplay/missions/ghost_player.h"

#include "gameplay/missions/ghost_recorder.h"
#include "gameplay/missions/run_records.h"
#include "gameplay/spawn/car_spown.h"
#include "gameplay/spawn/jeep_set_up.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

namespace {
Ref<GhostPlayer> g_running;

// The see-through tint of everything but the paint, and of the paint when the file
// does not know it.
constexpr Color kGhostTint{0.55f, 0.85f, 1.0f, 0.35f};
constexpr float kGhostPaintAlpha = 0.45f;

MaterialPtr GhostMaterial(const char* name, const Color& colour) {
    auto m = Material::Create(ShaderKind::Transparent, name);
    m->color = colour;
    return m;
}

// Copies the renderers under `from` (itself included) to a new object under `to`,
// placed relative to `root` as they are relative to the car's root.
void CopyRenderers(Scene& scene, const GameObject& from, GameObject& to, const Transform& root,
                   const MaterialPtr& material) {
    const Quat toLocal = glm::inverse(root.rotation());
    for (MeshRenderer* r : from.GetComponentsInChildren<MeshRenderer>(true)) {
        if (!r->mesh) continue;
        const Transform& t = r->gameObject().transform();
        GameObject* part = scene.CreateObject(r->gameObject().name, &to);
        part->transform().SetLocalPosition(root.InverseTransformPoint(t.position()));
        part->transform().SetLocalRotation(toLocal * t.rotation());
        part->transform().SetLocalScale(t.localScale());
        auto* copy = part->AddComponent<MeshRenderer>();
        copy->mesh = r->mesh;
        copy->materials = {material};
    }
}
}  // namespace

GhostPlayer* GhostPlayer::Running() {
    return g_running.get();
}

void GhostPlayer::OnActivate() {
    ghost_.reset();
    elapsed_ = 0;
    const int level = PlayedCourseLevel(kind);
    if (level < 0) return;
    // Loaded whether or not it is shown: its gate times give the splits.
    ghost_ = LoadGhostFile(GhostPath(kind, Prefs::GetInt("MODE"), level));
    if (!ghost_ || ghost_->samples.empty() || Prefs::GetInt("Ghosts", 1) == 0) return;
    g_running = this;
    BuildCar();
    Pose();
}

void GhostPlayer::OnDeactivate() {
    if (g_running.get() == this) g_running = nullptr;
    if (GameObject* car = car_.get()) Destroy(car);
    car_ = nullptr;
    wheels_.clear();
    ghost_.reset();
}

void GhostPlayer::PerFrame() {
    if (!ghost_ || !car_) return;
    elapsed_ += Time::deltaTime();
    Pose();
}

void GhostPlayer::Pose() {
    GameObject* car = car_.get();
    if (!car || !ghost_) return;
    const GhostSample s = ghost_->PoseAt(elapsed_);
    car->transform().SetPositionAndRotation(s.position, s.rotation);
    for (const GhostWheel& w : wheels_)
        if (GameObject* o = w.pivot.get())
            o->transform().SetLocalRotation(Euler(0, w.front ? s.steer : 0, 0) *
                                            Euler(s.wheelSpin, 0, 0));
}

// The car the run was set with, from the gameplay scene's own car templates, built
// under a hidden holder so none of its behaviours, bodies or colliders ever wake.
GameObject* GhostPlayer::CarModel(Ref<GameObject>& scratch) const {
    const Car_Spown* spawner = Car_Spown::Instance.get();
    const int car = ghost_->car;
    if (spawner && car >= 0 && car < static_cast<int>(spawner->Cars.size())) {
        scratch = gameObject().scene().CreateObject("GhostModel");
        scratch->SetActive(false);
        return Instantiate(spawner->Cars[static_cast<std::size_t>(car)], scratch.get());
    }
    Log::Error(Cat("ghost: car ", car, " is not one of the ", spawner ? spawner->Cars.size() : 0,
                   " cars here; shown as the jeep being driven"));
    JeepSetUp* jeep = JeepSetUp::Instance.get();
    return jeep ? &jeep->gameObject() : nullptr;
}

// The car's painted panels in its recorded colour, its glass, trim and wheels in the
// ghost's tint; each wheel on a pivot of its own that steers and rolls as recorded.
// Renderers only, so nothing of it collides or drives.
void GhostPlayer::BuildCar() {
    Ref<GameObject> scratch;
    GameObject* model = CarModel(scratch);
    if (!model) return;
    Scene& scene = gameObject().scene();
    GameObject* car = scene.CreateObject("Ghost");
    Color paint = kGhostTint;
    if (ghost_->look != 0) {
        paint = UnpackLook(ghost_->look);
        paint.a = kGhostPaintAlpha;
    }
    const MaterialPtr bodyMaterial = GhostMaterial("GhostPaint", paint);
    const MaterialPtr material = GhostMaterial("Ghost", kGhostTint);
    const Transform& root = model->transform();
    for (const char* name : {"Body", "Cabin", "Trim"})
        if (const GameObject* part = model->FindChild(name))
            CopyRenderers(scene, *part, *car, root,
                          std::string_view(name) == "Body" ? bodyMaterial : material);
    if (const auto* vc = model->GetComponent<VehicleController>()) {
        for (const auto& wheel : vc->wheels) {
            const GameObject* w = wheel.model.get();
            if (!w) continue;
            GameObject* pivot = scene.CreateObject(w->name, car);
            pivot->transform().SetLocalPosition(
                root.InverseTransformPoint(w->transform().position()));
            CopyRenderers(scene, *w, *pivot, w->transform(), material);
            wheels_.push_back({pivot, wheel.front});
        }
    }
    if (GameObject* s = scratch.get()) Destroy(s);
    car_ = car;
}

}  // namespace rb
