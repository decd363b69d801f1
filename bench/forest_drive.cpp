/*
 * Brings up the forest scene, finds the jeep and the ground under its start, and drives laps from
 * there for benchmarks to time. The constructor fills in the start point and chassis that Restart
 * relies on, so a caller has to check chassis for null before driving. SpeedWatch then decides
 * whether the timed steps count.
 */
#include "forest_drive.h"

#include "app/commands/commands.h"
#include "app/console/console.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb::bench {

bool SpeedWatch::Kept(benchmark::State& state) const {
    state.counters["slowest_m_s"] = slowest;
    if (slowest > kMinSpeed) return true;
    state.SkipWithError("the jeep slowed under 5 m/s: the figure would measure a parked jeep");
    return false;
}

ForestDrive::ForestDrive() {
    dir = std::filesystem::temp_directory_path() /
          ("rb_forest_drive_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(dir);
    rb::SessionOptions o;
    o.dataDir = dir;
    o.logToStderr = false;
    o.logToFile = false;
    session = std::make_unique<rb::GameSession>(o);
    rb::Console console;
    rb::RegisterCoreCommands(console, *session);
    session->Start();
    // Set before the scene loads, so that the load already sees these values.
    rb::Prefs::SetInt("MODE", 0);
    rb::Prefs::SetInt("CC", 0);
    session->engine().LoadScene("Gameplay");
    for (int i = 0; i < 5; ++i) Frame();
    if (console.Run("click USE_Winch").failed()) return;  // the welcome panel's OK
    jeep = rb::VehicleManager::ActiveVehicle();
    if (!jeep || !jeep->body()) return;
    rb::RaycastHit ground;
    // The ray starts 60 m up and reaches 120 m, so it finds ground at heights from 60 down to -60.
    if (!rb::Physics::Raycast(kStart + rb::Vec3(0, 60, 0), rb::Vec3(0, -1, 0), ground, 120)) return;
    start = ground.point + rb::Vec3(0, 1.2f, 0);
    chassis = jeep->body()->bulletBody();
    Restart();
}

ForestDrive::~ForestDrive() {
    session.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void ForestDrive::Frame() {
    session->engine().RunFrame(rb::Time::kFixedDeltaTime);
}

void ForestDrive::Restart() {
    jeep->PlaceAt(start, rb::Euler(0, kStartHeading, 0));
    // Hands the new placement to physics first, so the pose read from the chassis below is the
    // start and not where the last lap ended.
    session->physics().SyncTransforms();
    startPose = chassis->getWorldTransform();
    rb::VehicleInputs in;
    in.throttle = 1;
    in.steer = kSteer;
    jeep->HoldInputs(in);
    // 320 steps of 0.02 s give 6.4 s to gain speed.
    for (int i = 0; i < kRunUpSteps; ++i) Frame();
}

void ForestDrive::Step() {
    rb::Engine::BusyScope busy(session->engine());
    session->engine().RunPhysicsStep();
}

void DriveFramesWithRenderList(benchmark::State& state, ForestDrive& g) {
    rb::Renderer renderer(g.session->engine(), std::make_unique<rb::NullBackend>());
    SpeedWatch watch;
    // Laps restarts before its first step too, so the constructor's run-up is never timed. A lap
    // here is 200 frames of 1/60 s, about 3.3 s of driving.
    Laps(
        state, [&] { g.Restart(); },
        [&] {
            g.session->engine().RunFrame(1.0f / 60.0f);
            watch.Look(*g.chassis);
        });
    if (!watch.Kept(state)) return;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["visible"] = renderer.stats().visibleRenderers;
    state.counters["culled"] = renderer.stats().culledRenderers;
}

}  // namespace rb::bench
