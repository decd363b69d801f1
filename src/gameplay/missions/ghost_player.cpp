#include "gameplay/missions/ghost_player.h"

#include "gameplay/missions/ghost_recorder.h"
#include "gameplay/missions/run_records.h"
#include "gameplay/spawn/jeep_set_up.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/prefs.h"

namespace rb {

namespace {
Ref<GhostPlayer> g_running;
}  // namespace

GhostPlayer* GhostPlayer::Running() { return g_running.get(); }

void GhostPlayer::OnActivate() {
    ghost_.reset();
    elapsed_ = 0;
    if (Prefs::GetInt("Ghosts", 1) == 0) return;
    const int level = PlayedCourseLevel(kind);
    if (level < 0) return;
    ghost_ = LoadGhostFile(GhostPath(kind, Prefs::GetInt("MODE"), level));
    if (!ghost_ || ghost_->samples.empty()) {
        ghost_.reset();
        return;
    }
    g_running = this;
    BuildCar();
    Pose();
}

void GhostPlayer::OnDeactivate() {
    if (g_running.get() == this) g_running = nullptr;
    if (GameObject* car = car_.get()) Destroy(car);
    car_ = nullptr;
    ghost_.reset();
}

void GhostPlayer::PerFrame() {
    if (!ghost_) return;
    elapsed_ += Time::deltaTime();
    Pose();
}

void GhostPlayer::Pose() {
    GameObject* car = car_.get();
    if (!car || !ghost_) return;
    const GhostSample s = ghost_->PoseAt(elapsed_);
    car->transform().SetPositionAndRotation(s.position, s.rotation);
}

// The jeep's own panels and wheels, each under one see-through material; renderers
// only, so nothing of it collides or drives.
void GhostPlayer::BuildCar() {
    JeepSetUp* jeep = JeepSetUp::Instance.get();
    if (!jeep) return;
    Scene& scene = gameObject().scene();
    GameObject* car = scene.CreateObject("Ghost");
    auto material = Material::Create(ShaderKind::Transparent, "Ghost");
    material->color = Color(0.55f, 0.85f, 1.0f, 0.35f);
    const Transform& root = jeep->gameObject().transform();
    const Quat toLocal = glm::inverse(root.rotation());
    for (MeshRenderer* r : jeep->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!r->mesh) continue;
        const Transform& t = r->gameObject().transform();
        GameObject* part = scene.CreateObject(r->gameObject().name, car);
        part->transform().SetLocalPosition(root.InverseTransformPoint(t.position()));
        part->transform().SetLocalRotation(toLocal * t.rotation());
        part->transform().SetLocalScale(t.localScale());
        auto* copy = part->AddComponent<MeshRenderer>();
        copy->mesh = r->mesh;
        copy->materials = {material};
    }
    car_ = car;
}

}  // namespace rb
