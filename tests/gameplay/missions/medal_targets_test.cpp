// The medal targets against a run of the starter jeep on a good line: a driver that
// holds full throttle, steers for the shown gate (and through it, square to it), eases
// off for sharp turns and backs out when stuck, as a player who knows the course does.
// Gold must be within reach of that run, and no gift: the run must not beat it by much.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/medals.h"
#include "gameplay/missions/next_gate.h"
#include "gameplay/missions/personal_best.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

constexpr const char* kCpCounters[4] = {"CpForrest", "CpSand", "CpSnow", "CpStunt"};
constexpr const char* kTimeCounters[4] = {"TimeForrest", "TimeSand", "TimeSnow", ""};

struct Course {
    RunKind kind;
    int env;
    int level;  // from 0
};

class MedalTargetsTest : public test::GameFixture {
  protected:
    GameObject* Find(const std::string& name) {
        return session->engine().activeScene()->Find(name);
    }

    // One step of the driver, every few frames: steer for a point just past the shown
    // gate along its way, so the jeep crosses it square.
    void Steer(VehicleController& vc, const GameObject& gate) {
        const Transform& t = vc.transform();
        const Vec3 at = t.position();
        const Vec3 g = gate.transform().position();
        const Vec3 along = gate.transform().forward();
        const float toGate = glm::length(Vec2(g.x - at.x, g.z - at.z));
        // Far out, a point short of the gate on its line; close in, one beyond it.
        const Vec3 aim = g + along * std::clamp(6.0f - 0.35f * toGate, -6.0f, 6.0f);
        Vec3 d = aim - at;
        d.y = 0;
        Vec3 f = t.forward(), r = t.right();
        f.y = 0;
        r.y = 0;
        const float angle =
            std::atan2(glm::dot(d, glm::normalize(r)), glm::dot(d, glm::normalize(f))) * kRad2Deg;
        VehicleInputs in;
        in.steer = std::clamp(angle / 20.0f, -1.0f, 1.0f);
        const float speed = vc.speed();
        if (std::abs(angle) > 60 && speed > 8) {
            in.brake = 1;
        } else if (std::abs(angle) > 35 && speed > 14) {
            in.throttle = 0;
        } else {
            in.throttle = 1;
        }
        if (stuckFor_ > 2.0f) {
            // Back out the other way round, then try again.
            in = {};
            in.brake = 1;
            in.steer = -std::clamp(angle / 20.0f, -1.0f, 1.0f);
            if (stuckFor_ > 3.5f) stuckFor_ = 0;
        }
        vc.HoldInputs(in);
    }

    // Plays `c` from its offer to its end gate; the run's time in ms, or nothing when
    // the clock ran out or the drive took too long.
    std::optional<int> Drive(const Course& c) {
        const char* key = (c.kind == RunKind::Checkpoint ? kCpCounters : kTimeCounters)[c.env];
        if (!*key) return std::nullopt;
        Do(Cat("setpref int ", key, " ", c.level));
        const bool cp = c.kind == RunKind::Checkpoint;
        const std::string starter =
            Cat("Mission_Pickers[", c.env, "]/", cp ? "CheckPointStartF" : "TimePointStartF");
        // A starter reads its level as it shows.
        if (GameObject* s = Find(starter)) {
            s->SetActive(false);
            s->SetActive(true);
        }
        Do("place " + starter);
        Do("frames 3");
        if (Cmd("active Info_Panel") != "1") return std::nullopt;
        Do("click Yes");
        GameManager* gm = GameManager::Instance.get();
        turns_ = CourseTurns(gm, cp ? "EndCp" : "EndTm");
        Do("advance 4.7");
        const char* win = cp ? "CpWinPanel" : "TimeWinPanel";
        const char* fail = cp ? "CpFailPanel" : "TimeFailPanel";
        stuckFor_ = 0;
        for (int step = 0; step < 60 * 120 / 3; ++step) {
            if (Cmd(Cat("active ", win)) == "1") break;
            if (Cmd(Cat("active ", fail)) == "1") break;
            VehicleController* vc = VehicleManager::ActiveVehicle();
            const GameObject* gate = gm && gm->LevelParent ? NextGate(*gm->LevelParent) : nullptr;
            if (!vc || !gate) break;
            stuckFor_ = vc->speed() < 1.0f ? stuckFor_ + 3.0f / 60.0f : 0.0f;
            Steer(*vc, *gate);
            Do("frames 3");
        }
        if (VehicleController* vc = VehicleManager::ActiveVehicle()) vc->ReleaseInputs();
        const bool won = Cmd(Cat("active ", win)) == "1";
        if (!won) {
            const GameObject* gate = gm && gm->LevelParent ? NextGate(*gm->LevelParent) : nullptr;
            std::printf("not won: %s, jeep at %s, heading for %s\n",
                        Cmd(Cat("active ", fail)) == "1" ? "the clock ran out" : "out of steps",
                        Cmd("jeep").c_str(), gate ? gate->name.c_str() : "no gate");
        }
        // Back to the open map for the next course.
        if (won) {
            Do(Cat("click ", cp ? "CP_Next" : "Time_Next"));
        } else if (Cmd(Cat("active ", fail)) == "1") {
            Do(Cat("click ", cp ? "CP_Replay_Fail" : "Time_Replay_Fail"));
            return std::nullopt;
        }
        Do("advance 1.5");
        if (!won) return std::nullopt;
        const int best = BestTimeMs(c.kind, c.env, c.level);
        return best == kNoBest ? std::nullopt : std::optional<int>(best);
    }

    // Degrees the way turns from the start through every gate, leg to leg.
    float CourseTurns(GameManager* gm, const char* end) {
        std::vector<Vec3> points{VehicleManager::ActiveVehicle()->transform().position()};
        if (!gm || !gm->LevelParent) return 0;
        for (int k = 1;; ++k) {
            const GameObject* g = Find(Cat("CP", k));
            if (!g) break;
            points.push_back(g->transform().position());
        }
        if (const GameObject* g = Find(end)) points.push_back(g->transform().position());
        float sum = 0;
        for (std::size_t i = 2; i < points.size(); ++i) {
            const Vec2 a(points[i - 1].x - points[i - 2].x, points[i - 1].z - points[i - 2].z);
            const Vec2 b(points[i].x - points[i - 1].x, points[i].z - points[i - 1].z);
            sum +=
                std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) *
                kRad2Deg;
        }
        return sum;
    }

    float stuckFor_ = 0;
    float turns_ = 0;
};

// A first, a middle and a last level of different grounds and both kinds.
TEST_F(MedalTargetsTest, GoldIsWithinReachOfAGoodLineAndNoGift) {
    const Course courses[] = {
        {RunKind::Checkpoint, 0, 0},
        {RunKind::TimeTrial, 1, 3},
        {RunKind::Checkpoint, 2, 9},
    };
    int lastEnv = -1;
    for (const Course& c : courses) {
        SCOPED_TRACE(Cat(c.kind == RunKind::Checkpoint ? "checkpoint" : "time", " env ", c.env,
                         " level ", c.level + 1));
        if (c.env != lastEnv) {
            EnterGameplay(c.env);
            Do("click USE_Winch");
            lastEnv = c.env;
        }
        const MedalTimes* targets = MedalTable::For(c.kind, c.env, c.level);
        ASSERT_NE(targets, nullptr);
        const std::optional<int> ms = Drive(c);
        ASSERT_TRUE(ms) << "the run was not won";
        EXPECT_LE(*ms, targets->goldMs) << "gold out of reach of a good line";
        EXPECT_GT(*ms, targets->goldMs * 85 / 100) << "gold given away";
        if (*ms <= targets->goldMs) {
            EXPECT_EQ(HeldMedal(c.kind, c.env, c.level), Medal::Gold);
        }
    }
}

// Every course of every environment, for setting the targets: run with
// --gtest_also_run_disabled_tests --gtest_filter='*Survey*'.
TEST_F(MedalTargetsTest, DISABLED_SurveyEveryCourse) {
    for (int env = 0; env < 4; ++env) {
        EnterGameplay(env);
        Do("click USE_Winch");
        for (RunKind kind : {RunKind::Checkpoint, RunKind::TimeTrial})
            for (int level = 0; level < 10; ++level) {
                const MedalTimes* t = MedalTable::For(kind, env, level);
                const std::optional<int> ms = Drive({kind, env, level});
                std::printf(
                    "survey %s env %d level %2d  run %7d  gold %7d  ratio %.3f  turns %5.0f\n",
                    kind == RunKind::Checkpoint ? "cp  " : "time", env, level + 1, ms.value_or(-1),
                    t ? t->goldMs : -1, ms && t ? static_cast<double>(*ms) / t->goldMs : 0.0,
                    turns_);
                std::fflush(stdout);
            }
    }
}

}  // namespace
}  // namespace rb
