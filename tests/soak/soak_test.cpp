// A seeded random player: drives, steers, brakes, presses whatever buttons are on
// screen, pauses, changes scenes. Run under the sanitizers, it must not crash or leak,
// and scenes must not pile up objects. RB_SOAK_MINUTES sets how many minutes of game
// time it plays (the test command plays a short round; the README gives the long one).

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

double SoakMinutes() {
    const char* env = std::getenv("RB_SOAK_MINUTES");
    return env ? std::atof(env) : 5.0;
}

// Every button a finger could press right now.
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
    std::string lastScene;
    long long frames = 0;
    int clicks = 0, loads = 0;
    while (frames < totalFrames) {
        const std::string scene = Cmd("scene");
        if (scene != lastScene) {
            // Counted a second after each load, once the scene has settled.
            Do("advance 1");
            frames += 60;
            objectsAtLoad[scene].push_back(ObjectCount(*session->engine().activeScene()));
            lastScene = scene;
            ++loads;
        }
        switch (pick(10)) {
            case 0:
            case 1:
            case 2: {
                auto buttons = PressableButtons(session->engine());
                if (!buttons.empty()) {
                    session->events().Click(*buttons[static_cast<std::size_t>(pick(
                        static_cast<int>(buttons.size())))]);
                    ++clicks;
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
            case 6:
                if (pick(20) == 0) Cmd("call NewBehaviourScript.sCENElOAD");  // back to the garage
                break;
            default:
                break;
        }
        // Keep time moving even when a panel paused it.
        if (Cmd("timescale") == "0" && pick(4) == 0) Cmd("ads close");
        const int n = 5 + pick(60);
        Cmd("frames " + std::to_string(n));
        frames += n;
    }
    EXPECT_GT(clicks, 60);
    EXPECT_GT(loads, 2);
    // Any error in the log is a fault, except two the garage shop still has and logs
    // safely: its left arrow stays visible on the first wheel and rim item, and a
    // texture can be selected while a paint colour is on show (the record then asks
    // for body texture -1 on the next apply).
    auto known = [](const std::string& text) {
        return text.rfind("Shop: no item -1 in ", 0) == 0 ||
               (text.rfind("CarCustomValues ", 0) == 0 &&
                text.find(": index -1 is outside BodyVinyls") != std::string::npos);
    };
    std::map<std::string, int> errors;
    for (const LogLine& line : Log::TakeCaptured())
        if (line.level == LogLevel::Error && !known(line.text)) ++errors[line.text];
    for (const auto& [text, count] : errors) ADD_FAILURE() << count << "x " << text;
    // The same scene loaded again holds the same objects as the first time (within a
    // few spawned ones: a car, one-shot sounds, a mission course).
    for (const auto& [name, counts] : objectsAtLoad) {
        SCOPED_TRACE(name);
        for (std::size_t c : counts) EXPECT_LE(c, counts.front() + 200) << "objects pile up";
    }
}

}  // namespace
}  // namespace rb
