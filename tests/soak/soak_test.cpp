// A seeded random player: drives, steers, brakes, drives into triggers, presses
// whatever buttons are on screen, pauses, changes scenes. Run under the sanitizers, it must not
// crash or leak, and scenes must neither pile up objects nor hold more memory each time they load.
// RB_SOAK_MINUTES sets how many minutes of game time it plays (the test command plays
// a short round; the README gives the long one).

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define RB_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RB_SOAK_ASAN 1
#endif
#endif
#ifdef RB_SOAK_ASAN
// The sanitizer runtime's own count (its header does not ship with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace rb {
namespace {

// Bytes the program holds on the heap right now. Under AddressSanitizer its own
// allocator keeps the count (freed blocks sitting in quarantine are not held);
// otherwise glibc's arena statistics do.
std::uint64_t LiveHeapBytes() {
#ifdef RB_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

double SoakMinutes() {
    const char* env = std::getenv("RB_SOAK_MINUTES");
    return env ? std::atof(env) : 5.0;
}

// Every button shown and enabled right now (something may lie on top of it).
std::vector<GameObject*> PressableButtons(Engine& engine) {
    std::vector<GameObject*> out;
    for (Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (ui::Button* b : scene->FindComponents<ui::Button>(false))
            if (b->isActiveAndEnabled() && b->IsInteractable()) out.push_back(&b->gameObject());
    }
    return out;
}

std::size_t ObjectCount(const Scene& scene) {
    std::size_t n = 0;
    scene.ForEach([&](GameObject&) { ++n; });
    return n;
}

class SoakTest : public test::GameFixture {};

TEST_F(SoakTest, RandomPlayerLeavesNoCrashLeakOrGrowth) {
    StartGame();
    Do("ads fill 1");
    std::mt19937 rng(4242);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const long long totalFrames = static_cast<long long>(SoakMinutes() * 60 * 60);
    std::map<std::string, std::vector<std::size_t>> objectsAtLoad;
    std::map<std::string, std::vector<std::uint64_t>> heapAtLoad;
    std::string lastScene;
    // Game time is what counts: frames run while a panel holds the time scale at 0 do
    // not play the game, so they add to `frames` but not to `gameFrames`. A player
    // stuck paused for ten times the whole run fails the test instead of looping on.
    long long frames = 0, gameFrames = 0;
    int clicks = 0, loads = 0, triggersEntered = 0;
    std::map<std::string, long long> framesIn, pausedFramesIn;
    // Errors are gathered as the run goes: the log's capture holds only so many lines.
    std::map<std::string, int> errors;
    // Waiting routines a second after each load: a routine that never ends piles up here.
    std::map<std::string, std::vector<std::size_t>> routinesAtLoad;
    std::map<std::string, std::size_t> mostRoutines;  // at any step of the run
    auto takeErrors = [&] {
        for (const LogLine& line : Log::TakeCaptured())
            if (line.level == LogLevel::Error) ++errors[line.text];
    };
    while (gameFrames < totalFrames && frames < 10 * totalFrames) {
        const std::string scene = Cmd("scene");
        if (scene != lastScene) {
            // Counted a second after each load, once the scene has settled.
            const bool pausedAtLoad = Cmd("timescale") == "0";
            Do("advance 1");
            frames += 60;
            if (!pausedAtLoad) gameFrames += 60;
            objectsAtLoad[scene].push_back(ObjectCount(*session->engine().activeScene()));
            heapAtLoad[scene].push_back(LiveHeapBytes());
            routinesAtLoad[scene].push_back(session->engine().routines().size());
            lastScene = scene;
            ++loads;
        }
        switch (pick(10)) {
            case 0:
            case 1:
            case 2: {
                // A finger on a button: whatever lies on top there (a panel, an
                // advert) takes the tap, as it would from a player.
                auto buttons = PressableButtons(session->engine());
                if (!buttons.empty()) {
                    GameObject& b =
                        *buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))];
                    if (const std::optional<ui::Rect> r = ui::ScreenRect(b)) {
                        const Vec2 screen = ui::Screen::size();
                        const float x = std::clamp(r->x + r->width / 2, 0.0f, screen.x - 1);
                        const float y = std::clamp(r->y + r->height / 2, 0.0f, screen.y - 1);
                        Cmd("touch " + std::to_string(static_cast<int>(x)) + " " +
                            std::to_string(static_cast<int>(y)));
                        ++clicks;
                    }
                }
                break;
            }
            case 3:
                Cmd("drive " + std::to_string(pick(3) - 1) + " " + std::to_string(pick(3) - 1));
                break;
            case 4:
                Cmd("key Escape down");
                Cmd("frames 1");
                Cmd("key Escape up");
                break;
            case 5:
                Cmd("touch " + std::to_string(pick(1280)) + " " + std::to_string(pick(720)));
                break;
            case 7: {
                // Into a trigger: a mission start, a pickup, a gate, wherever one is live.
                VehicleController* jeep = VehicleManager::ActiveVehicle();
                if (!jeep || scene != "Gameplay") break;
                std::vector<Collider*> triggers;
                for (Collider* c : session->engine().activeScene()->FindComponents<Collider>(false))
                    if (c->isTrigger() && c->isActiveAndEnabled()) triggers.push_back(c);
                if (triggers.empty()) break;
                const Collider& t =
                    *triggers[static_cast<std::size_t>(pick(static_cast<int>(triggers.size())))];
                jeep->PlaceAt(t.transform().position(), jeep->transform().rotation());
                ++triggersEntered;
                break;
            }
            case 6:
                // Back to the garage the way the HUD offers it, paused or not.
                if (pick(20) == 0 && scene == "Gameplay") {
                    Cmd("click PauseBtn");  // the garage button is on the pause panel
                    Cmd("click GarageBtn");
                }
                break;
            case 8: {
                // Off for a drive now and then, into any of the four environments, so
                // the run is not spent browsing the garage.
                if (scene != "Mainmenu" || pick(3) != 0 || Cmd("active StartBtn") != "1") break;
                static const char* const kPlaces[] = {"Forest", "Sand", "Snow", "Stunt"};
                Cmd("click StartBtn");
                Cmd("frames 1");
                if (Cmd("active ModeSelection") == "1")
                    Cmd(std::string("click ModeSelection/") + kPlaces[pick(4)]);
                ++clicks;
                break;
            }
            default:
                break;
        }
        // Keep time moving even when a panel paused it.
        if (Cmd("timescale") == "0" && pick(4) == 0) Cmd("ads close");
        const int n = 5 + pick(60);
        const bool paused = Cmd("timescale") == "0";
        Cmd("frames " + std::to_string(n));
        frames += n;
        if (!paused) gameFrames += n;
        // Where the time went, for the summary line.
        (paused ? pausedFramesIn : framesIn)[scene] += n;
        takeErrors();
        std::size_t& most = mostRoutines[scene];
        most = std::max(most, session->engine().routines().size());
    }
    EXPECT_GE(gameFrames, totalFrames) << "the player spent the run paused";
    EXPECT_GT(clicks, 60);
    EXPECT_GT(loads, 2);
    // Any error in the log is a fault.
    takeErrors();
    for (const auto& [text, count] : errors) ADD_FAILURE() << count << "x " << text;
    // The same scene loaded again holds the same objects as the first time (within a
    // few spawned ones: a car, one-shot sounds, a mission course).
    for (const auto& [name, counts] : objectsAtLoad) {
        SCOPED_TRACE(name);
        for (std::size_t c : counts) EXPECT_LE(c, counts.front() + 200) << "objects pile up";
    }
    for (const auto& [name, counts] : routinesAtLoad) {
        SCOPED_TRACE(name);
        const std::size_t peak = *std::max_element(counts.begin(), counts.end());
        EXPECT_LE(peak, counts.front() + 20) << "routines pile up across loads";
        std::cout << "soak routines " << name << ": first " << counts.front() << ", last "
                  << counts.back() << ", peak " << peak << " waiting a second after load; at most "
                  << mostRoutines[name] << " at any step\n";
    }
    // Memory stays flat once a scene has loaded: each later load of it, and the end of
    // the run, holds no more than its first load did, within a quarter plus 16 MB for
    // the log this test keeps and the allocator's slack. A leak of a scene's worth per
    // load blows through it.
    heapAtLoad[Cmd("scene")].push_back(LiveHeapBytes());
    for (const auto& [name, bytes] : heapAtLoad) {
        SCOPED_TRACE(name);
        const double firstMB = static_cast<double>(bytes.front()) / (1 << 20);
        const double lastMB = static_cast<double>(bytes.back()) / (1 << 20);
        double peakMB = firstMB;
        for (std::uint64_t b : bytes) {
            const double mb = static_cast<double>(b) / (1 << 20);
            peakMB = std::max(peakMB, mb);
            EXPECT_LE(mb, firstMB * 1.25 + 16) << "the heap grows with every load";
        }
        std::cout << "soak heap " << name << ": " << bytes.size() << " loads, first " << firstMB
                  << " MB, last " << lastMB << " MB, peak " << peakMB << " MB; " << framesIn[name]
                  << " frames running, " << pausedFramesIn[name] << " paused\n";
    }
    std::cout << "soak: " << gameFrames << " frames of game time ("
              << static_cast<double>(gameFrames) / 3600 << " min) in " << frames << " frames run, "
              << clicks << " clicks, " << triggersEntered << " triggers entered, " << loads
              << " scene loads\n";
    RecordProperty("frames", static_cast<int>(frames));
    RecordProperty("game_frames", static_cast<int>(gameFrames));
    RecordProperty("clicks", clicks);
    RecordProperty("scene_loads", loads);
}

}  // namespace
}  // namespace rb
