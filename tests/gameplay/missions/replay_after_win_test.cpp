// REPLAY on a win panel, as a player meets it in the forest: the level just won runs
// again (its course, title, gates and clock), winning it again pays again without
// moving the counter past the next level, and NEXT then offers the next level with a
// jeep that drives off from a standing start.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/time_count_down.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

struct CourseKind {
    const char* starter;    // the start trigger under the forest's start points
    const char* statement;  // the offer's title, up to the level number
    const char* counter;    // the forest's level counter
    const char* hud;        // the run's HUD group
    const char* endGate;
    const char* winPanel;
    const char* replay;  // the win panel's buttons
    const char* next;
    int reward;
    // Full throttle from level 1's start reaches this within 5 s. The checkpoint run
    // starts on flat ground; the time trial's start is rougher. A jeep left in third
    // gear crawled to 4 m/s in 8 s on either.
    float driveOff;
};

const CourseKind kCheckpoint{
    "CheckPointStartF", "CHECK POINT LEVEL #", "CpForrest", "CP_Item", "EndCp",
    "CpWinPanel",       "CP_ReplayWin",        "CP_Next",   3500,      12};
const CourseKind kTimeTrial{
    "TimePointStartF", "Time Mission LEVEL #", "TimeForrest", "Time_Item", "EndTm",
    "TimeWinPanel",    "Time_ReplayWin",       "Time_Next",   4000,        9};

class ReplayAfterWinTest : public test::GameFixture {
  protected:
    struct JeepState {
        float speed = 0;
        int gear = 0;
    };
    JeepState Jeep() {
        std::istringstream in(Cmd("jeep"));
        float x, y, z, heading, fuel;
        JeepState s;
        in >> x >> y >> z >> heading >> s.speed >> fuel >> s.gear;
        return s;
    }
    GameObject* Find(const std::string& name) {
        return session->engine().activeScene()->Find(name);
    }
    int Pref(const char* key) { return Prefs::GetInt(key); }
    Vec3 Position() {
        std::istringstream in(Cmd("jeep"));
        Vec3 p(0);
        in >> p.x >> p.y >> p.z;
        return p;
    }
    // Neutral or first gear, standing.
    void ExpectStandingStart() {
        const JeepState s = Jeep();
        EXPECT_GE(s.gear, 0);
        EXPECT_LE(s.gear, 1);
        EXPECT_LT(std::abs(s.speed), 0.5f);
    }
    // Full throttle straight on for five seconds, then off again: the top speed.
    float FastestWithinFiveSeconds() {
        Do("drive 1 0");
        float fastest = 0;
        for (int i = 0; i < 20; ++i) {
            Do("advance 0.25");
            fastest = std::max(fastest, Jeep().speed);
        }
        Do("drive 0 0");
        return fastest;
    }

    // Into the start trigger: the offer's title.
    std::string Offer(const CourseKind& k) {
        Do(Cat("place Mission_Pickers[0]/", k.starter));
        Do("frames 3");
        EXPECT_EQ(Cmd("active Info_Panel"), "1");
        return Cmd("text Statment");
    }
    // The countdown to the release; the run's gate counter then.
    std::string CountDown(const CourseKind& k) {
        Do("advance 4.7");
        EXPECT_EQ(Cmd(Cat("active ", k.hud)), "1");
        return Cmd(Cat("text ", k.hud, "/TEX"));
    }
    // Through every gate of the course in order, the end gate last.
    void Win(const CourseKind& k) {
        for (int gate = 1; Find(Cat("CP", gate)); ++gate) {
            Do(Cat("place CP", gate));
            Do("frames 3");
        }
        Do(Cat("place ", k.endGate));
        Do("frames 3");
        ASSERT_EQ(Cmd(Cat("active ", k.winPanel)), "1");
    }
    // The time limit of the run's clock.
    float RunLimit() {
        const TimeCountDown* clock = TimeCountDown::Instance.get();
        return clock ? clock->totalTime : -1;
    }
};

TEST_F(ReplayAfterWinTest, ReplayRunsTheLevelJustWonAndNextOffersTheOneAfter) {
    for (const CourseKind* kind : {&kCheckpoint, &kTimeTrial}) {
        const CourseKind& k = *kind;
        SCOPED_TRACE(k.starter);
        EnterGameplay(0);
        Prefs::SetInt("Coin", 0);
        GameManager* gm = GameManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        const bool cp = &k == &kCheckpoint;
        const std::vector<int>& gates = cp ? gm->checkpointlevels.CP_Num : gm->timelevels.Time_Num;
        const std::vector<int>& times = gm->timelevels.Time_Time;
        ASSERT_GE(gates.size(), 2u);
        ASSERT_GE(times.size(), 2u);

        EXPECT_EQ(Offer(k), Cat(k.statement, 1));
        Do("click Yes");
        Do("frames 1");
        const Vec3 levelOneStart = Position();
        EXPECT_EQ(CountDown(k), Cat("0/", gates[0]));
        if (!cp) {
            EXPECT_EQ(RunLimit(), static_cast<float>(times[0]));
        }
        // Released from a standing start, full throttle gets going.
        ExpectStandingStart();
        EXPECT_GT(FastestWithinFiveSeconds(), k.driveOff);
        Win(k);
        EXPECT_EQ(Pref(k.counter), 1);
        EXPECT_EQ(Pref("Coin"), k.reward);

        // REPLAY: level 1 again, though the start points now offer level 2.
        Do(Cat("click ", k.replay));
        Do("frames 2");
        EXPECT_EQ(Cmd("text Statment"), Cat(k.statement, 1));
        EXPECT_EQ(Pref(k.counter), 1);
        EXPECT_LT(glm::length(Position() - levelOneStart), 1.0f) << "at level 1's start";
        // Level 1's gates and clock.
        EXPECT_EQ(CountDown(k), Cat("0/", gates[0]));
        if (!cp) {
            EXPECT_EQ(RunLimit(), static_cast<float>(times[0]));
        }
        Win(k);
        EXPECT_EQ(Pref(k.counter), 1) << "winning level 1 again skips no level";
        EXPECT_EQ(Pref("Coin"), 2 * k.reward) << "and pays again";

        // NEXT: back to a spawn point at rest, and the start point offers level 2.
        Do(Cat("click ", k.next));
        Do("frames 1");
        ExpectStandingStart();
        Do("advance 1.5");
        EXPECT_EQ(Offer(k), Cat(k.statement, 2));
        Do("click Yes");
        Do("frames 1");
        EXPECT_GT(glm::length(Position() - levelOneStart), 5.0f) << "at level 2's start";
        EXPECT_EQ(CountDown(k), Cat("0/", cp ? gates[1] : gates[0]));
        if (!cp) {
            EXPECT_EQ(RunLimit(), static_cast<float>(times[1]));
        }
        ExpectStandingStart();
    }
}

}  // namespace
}  // namespace rb
