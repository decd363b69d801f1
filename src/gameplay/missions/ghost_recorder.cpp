/*
 * Collects a run's poses and gate times while its object is active, both on the one clock
 * elapsed_. Activation claims the slot for its kind, starts an empty recording and takes the pose
 * at time 0; PerFrame then adds samples as time passes. SaveGhostOfBestRun finds the recorder
 * through that slot, so it has to run before deactivation empties it.
 */
#include "gameplay/missions/ghost_recorder.h"

#include <algorithm>
#include <cmath>

#include "gameplay/spawn/jeep_set_up.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

namespace {
Ref<GhostRecorder> g_running[2];
Ref<GhostRecorder>& Slot(RunKind kind) {
    return g_running[kind == RunKind::Checkpoint ? 0 : 1];
}
constexpr float kWheelRadius = 0.42f;  // near enough for the look of a spinning wheel

std::uint32_t Channel(float c) {
    // Clamping first keeps the result within one byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// The paint of the jeep's "Body" panels as the garage left it.
std::uint32_t BodyLook(const GameObject& jeep) {
    const GameObject* body = jeep.FindChild("Body");
    const MeshRenderer* r = body ? body->GetComponent<MeshRenderer>() : nullptr;
    // 0 stands for an unknown paint; GhostPlayer then uses its plain tint.
    if (!r || r->materials.empty() || !r->materials[0]) return 0;
    return PackLook(r->materials[0]->color);
}
}  // namespace

std::uint32_t PackLook(const Color& c) {
    // Opaque red (1, 0, 0, 1) packs to 0xFF0000FF.
    return Channel(c.r) << 24 | Channel(c.g) << 16 | Channel(c.b) << 8 | Channel(c.a);
}

Color UnpackLook(std::uint32_t look) {
    auto at = [look](int shift) { return static_cast<float>((look >> shift) & 0xFF) / 255.0f; };
    return Color(at(24), at(16), at(8), at(0));
}

std::filesystem::path GhostPath(RunKind kind, int env, int level) {
    // Levels count from 0 in code and from 1 in the name: time trial level 0 of environment 2 is
    // "ghost-time-2-1.ghost".
    return DataFolder::File(Cat("ghost-", kind == RunKind::Checkpoint ? "cp" : "time", "-", env,
                                "-", level + 1, ".ghost"));
}

GhostRecorder* GhostRecorder::Running(RunKind kind) {
    return Slot(kind).get();
}

void GhostRecorder::OnActivate() {
    Slot(kind) = this;
    recording_ = Ghost{};
    recording_.car = Prefs::GetInt("CC");
    if (JeepSetUp* jeep = JeepSetUp::Instance.get()) recording_.look = BodyLook(jeep->gameObject());
    elapsed_ = 0;
    spin_ = 0;
    Sample();
}

void GhostRecorder::OnDeactivate() {
    // A recorder activated later may already hold the slot, so only its own entry is cleared.
    if (Slot(kind).get() == this) Slot(kind) = nullptr;
}

void GhostRecorder::PerFrame() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // At 30 samples a second, a first frame of 0.11 s allows up to 3.3, so three samples join the
    // one from activation.
    elapsed_ += dt;
    // One sample per 1/30 s passed; a long frame takes several of the same pose, so
    // the ghost's clock stays the run's clock.
    while (static_cast<float>(recording_.samples.size()) <= elapsed_ * kGhostRate &&
           recording_.samples.size() < kMaxGhostFrames)
        Sample();
}

std::uint32_t GhostRecorder::PassGate() {
    const auto ms = static_cast<std::uint32_t>(std::lround(static_cast<double>(elapsed_) * 1000.0));
    // Once the list is full the time is no longer stored, but the caller still gets it.
    if (recording_.gateMs.size() < kMaxGhostGates) recording_.gateMs.push_back(ms);
    return ms;
}

void GhostRecorder::Sample() {
    JeepSetUp* jeep = JeepSetUp::Instance.get();
    if (!jeep) return;
    const Transform& t = jeep->gameObject().transform();
    GhostSample s;
    s.position = t.position();
    s.rotation = t.rotation();
    if (const auto* vc = jeep->gameObject().GetComponent<VehicleController>()) {
        s.steer = vc->steering.angle;
        // Distance in one sample over the radius is the turn in radians: a speed of 12.6 at 30
        // samples a second covers 0.42, one radian, so about 57.3 degrees are added.
        spin_ += vc->speed() / kGhostRate / kWheelRadius * kRad2Deg;
    }
    s.wheelSpin = spin_;
    recording_.samples.push_back(s);
}

bool GhostRecorder::Save(const std::filesystem::path& path) const {
    return SaveGhostFile(path, recording_);
}

bool SaveGhostOfBestRun(RunKind kind, int env, int level) {
    const GhostRecorder* recorder = GhostRecorder::Running(kind);
    if (!recorder || recorder->recording().samples.empty()) {
        Log::Error("ghost: a new best with no recording of the run; no ghost kept");
        return false;
    }
    if (!DataFolder::Ensure()) {
        Log::Error("ghost: no data folder; no ghost kept");
        return false;
    }
    return recorder->Save(GhostPath(kind, env, level));
}

}  // namespace rb
