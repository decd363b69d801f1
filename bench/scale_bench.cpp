// How the driving frame (forest_drive.h, with the render list built for the null
// backend) grows with what stands in the world: 3,072 pickups against none and against
// 768 (pickups as the game makes them: a trigger box, its behaviour and its look), and
// parked cars of the game's own kind against the jeep alone, per extra car.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/gameplay/pickups/pickup_looks.h"
#include "forest_drive.h"
#include "gameplay/pickups/nos_fule_repair.h"
#include "gameplay/spawn/car_spown.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "ratio_reporter.h"

namespace {

using namespace rb::bench;

constexpr int kFrames = 1200;  // per timed run: 20 s of game time
constexpr int kParked = 8;

// The forest's pickups made up to `total` (none: the forest's own hidden too), spread
// on a grid of 6 m over the half of the map away from the drive, kinds in turn.
bool SetPickups(ForestDrive& g, int total) {
    rb::Scene& scene = *g.session->engine().activeScene();
    rb::GameObject* group = scene.Find("Env[0]/Pickups");
    if (!group) return false;
    if (total == 0) {
        group->SetActive(false);
        return true;
    }
    const rb::PickupLooks looks = rb::MakePickupLooks();
    const rb::Vec3 centre = scene.Find("Env[0]")->transform().position();
    const int columns = 64;
    const int rows = 48;
    const int stride = total <= 768 ? 4 : 1;  // the same ground, more thinly
    int made = static_cast<int>(group->childCount());
    for (int i = 0; made < total && i < columns * rows; i += stride) {
        const rb::Vec3 above =
            centre + rb::Vec3(-189.0f + 6.0f * static_cast<float>(i % columns), 80,
                              -90.0f + 6.0f * static_cast<float>(i / columns));
        rb::RaycastHit ground;
        if (!rb::Physics::Raycast(above, rb::Vec3(0, -1, 0), ground, 200)) continue;
        static const char* const kTags[] = {"MistoryBox", "Nos", "Fule", "Repair"};
        const char* tag = kTags[made % 4];
        rb::GameObject* o =
            scene.CreateObject(std::string(tag) + "_" + std::to_string(made), group);
        o->tag = tag;
        o->transform().SetPosition(ground.point + rb::Vec3(0, 1.2f, 0));
        o->AddComponent<rb::BoxCollider>(rb::Vec3(2.4f))->SetTrigger(true);
        switch (made % 4) {
            case 0:
                rb::BuildBoxLooks(*o, looks);
                break;
            case 1:
                o->AddComponent<rb::NosFuleRepair>(), rb::BuildBolt(*o, looks);
                break;
            case 2:
                o->AddComponent<rb::NosFuleRepair>(), rb::BuildFuelCan(*o, looks);
                break;
            default:
                o->AddComponent<rb::NosFuleRepair>(), rb::BuildWrench(*o, looks);
                break;
        }
        ++made;
    }
    return made == total;
}

// `count` cars of the jeep's kind parked in a row beside the start, the jeep still
// the one driven.
bool Park(ForestDrive& g, int count) {
    rb::Car_Spown* spawn = rb::Car_Spown::Instance.get();
    if (!spawn || spawn->Cars.empty()) return false;
    for (int i = 0; i < count; ++i) {
        rb::RaycastHit ground;
        const rb::Vec3 spot = g.start + rb::Vec3(-12.0f - 5.0f * static_cast<float>(i), 60, -6.0f);
        if (!rb::Physics::Raycast(spot, rb::Vec3(0, -1, 0), ground, 120)) return false;
        if (!rb::Instantiate(spawn->Cars.front(), ground.point + rb::Vec3(0, 1.2f, 0),
                             rb::Euler(0, 90, 0)))
            return false;
    }
    rb::VehicleManager::SetActive(*g.jeep);
    for (int i = 0; i < 100; ++i) g.Frame();  // settled on their wheels
    return rb::VehicleManager::ActiveVehicle() == g.jeep &&
           static_cast<int>(rb::VehicleManager::Vehicles().size()) == count + 1;
}

template <int kCount>
void WithPickups(benchmark::State& state) {
    ForestDrive g;
    if (!g.chassis) return state.SkipWithError("no jeep in the forest");
    if (!SetPickups(g, kCount)) return state.SkipWithError("the pickups did not all find ground");
    g.Restart();
    DriveFramesWithRenderList(state, g);
}

template <int kCount>
void WithParked(benchmark::State& state) {
    ForestDrive g;
    if (!g.chassis) return state.SkipWithError("no jeep in the forest");
    if (!Park(g, kCount)) return state.SkipWithError("the parked cars did not all come up");
    g.Restart();
    DriveFramesWithRenderList(state, g);
}

}  // namespace

#define RB_FRAME(fn, name)              \
    BENCHMARK(fn)                       \
        ->Name(name)                    \
        ->Unit(benchmark::kMicrosecond) \
        ->Iterations(kFrames)           \
        ->Repetitions(3)                \
        ->ReportAggregatesOnly(true)
RB_FRAME(WithPickups<3072>, "pickups_3072_vs_none/ours");
RB_FRAME(WithPickups<0>, "pickups_3072_vs_none/baseline");
RB_FRAME(WithPickups<3072>, "pickups_3072_vs_768/ours");
RB_FRAME(WithPickups<768>, "pickups_3072_vs_768/baseline");
RB_FRAME(WithParked<kParked>, "parked_vehicles_8_vs_none/ours");
RB_FRAME(WithParked<0>, "parked_vehicles_8_vs_none/baseline");
RB_BENCH_RATIO_GOAL("pickups_3072_vs_none", "pickups_3072_vs_none", 5);
RB_BENCH_RATIO_GOAL("pickups_3072_vs_768", "pickups_3072_vs_768", 4.5);
RB_BENCH_PER_EXTRA_GOAL("extra_parked_vehicle_vs_one", "parked_vehicles_8_vs_none", kParked, 0.1);

RB_BENCH_MAIN()
