#include "gameplay/missions/ghost_recorder.h"

#include "gameplay/spawn/jeep_set_up.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

namespace {
Ref<GhostRecorder> g_running[2];
Ref<GhostRecorder>& Slot(RunKind kind) { return g_running[kind == RunKind::Checkpoint ? 0 : 1]; }
constexpr float kWheelRadius = 0.42f;  // near enough for the look of a spinning wheel
}  // namespace

std::filesystem::path GhostPath(RunKind kind, int env, int level) {
    return DataFolder::File(Cat("ghost-", kind == RunKind::Checkpoint ? "cp" : "time", "-", env, "-", level + 1,
                                ".ghost"));
}

GhostRecorder* GhostRecorder::Running(RunKind kind) { return Slot(kind).get(); }

void GhostRecorder::OnActivate() {
    Slot(kind) = this;
    recording_ = Ghost{};
    recording_.car = Prefs::GetInt("CC");
    elapsed_ = 0;
    spin_ = 0;
    Sample();
}

void GhostRecorder::OnDeactivate() {
    if (Slot(kind).get() == this) Slot(kind) = nullptr;
}

void GhostRecorder::PerFrame() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    elapsed_ += dt;
    // One sample per 1/30 s passed; a long frame takes several of the same pose, so
    // the ghost's clock stays the run's clock.
    while (static_cast<float>(recording_.samples.size()) <= elapsed_ * kGhostRate &&
           recording_.samples.size() < kMaxGhostFrames)
        Sample();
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
        spin_ += vc->speed() / kGhostRate / kWheelRadius * kRad2Deg;
    }
    s.wheelSpin = spin_;
    recording_.samples.push_back(s);
}

bool GhostRecorder::Save(const std::filesystem::path& path) const { return SaveGhostFile(path, recording_); }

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
