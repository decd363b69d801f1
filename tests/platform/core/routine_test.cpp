/*
 * Drives coroutines and delayed calls through a real engine, frame by frame, and checks when they
 * resume and what ends them. The fixture loads an empty scene with one Waiter, whose coroutines
 * note their progress in its fields. A test starts them, runs a number of frames of 1/60 s and
 * then reads those fields or the engine's lists of routines and delayed calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

namespace rb {
namespace {

struct Waiter : Behaviour {
    std::vector<std::uint64_t> resumedAt;  // frame numbers
    bool finished = false;

    Routine WaitSeconds(float s) {
        co_await Wait(s);
        resumedAt.push_back(Time::frameCount());
        finished = true;
    }
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            resumedAt.push_back(Time::frameCount());
        }
        finished = true;
    }
    Routine OnePhysicsStep() {
        co_await NextPhysicsStep();
        finished = true;
    }
    Routine DeactivateSelf() {
        co_await NextFrame();
        // This runs inside the routine being resumed, so the engine has to end a routine while it
        // is itself executing.
        gameObject().SetActive(false);
        co_await NextFrame();  // never reached past this point
        finished = true;
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Waiter* w = nullptr;
    void SetUp() override {
        engine.RegisterScene("Test", [](Scene&) {});
        engine.LoadScene(0);
        // The scene owns the object, so this pointer dangles once the object is destroyed or the
        // scene replaced; tests that do so leave it alone afterwards.
        w = engine.activeScene()->CreateObject("W")->AddComponent<Waiter>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }
};

TEST_F(RoutineTest, WaitResumesAfterScaledSeconds) {
    w->StartRoutine(w->WaitSeconds(1.0f));
    // 59 frames are 0.983 s, just short of the wait; two more make 1.017 s, past it whatever the
    // float rounding.
    Frames(59);
    EXPECT_FALSE(w->finished);
    Frames(2);
    EXPECT_TRUE(w->finished);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Frames(3);
    w->StartRoutine(w->EveryFrame(3));
    Frames(3);
    // The three frames run beforehand bring the count to 3, so the first resume falls in frame 4,
    // not in the frame count at which the routine was started.
    EXPECT_EQ(w->resumedAt, (std::vector<std::uint64_t>{4, 5, 6}));
    EXPECT_TRUE(w->finished);
}

TEST_F(RoutineTest, NextPhysicsStepWaitsForAStep) {
    w->StartRoutine(w->OnePhysicsStep());
    engine.RunFrame(0.01f);  // half a step: no step yet
    EXPECT_FALSE(w->finished);
    engine.RunFrame(0.01f);
    EXPECT_TRUE(w->finished);
}

TEST_F(RoutineTest, WaitsAndDelayedCallsFreezeWhileTimeScaleIsZero) {
    int calls = 0;
    w->StartRoutine(w->WaitSeconds(0.5f));
    w->Invoke("tick", 0.5f, [&] { ++calls; });
    Time::SetTimeScale(0.0f);
    Frames(600);  // ten real seconds
    EXPECT_FALSE(w->finished);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(w->IsInvoking("tick"));
    Time::SetTimeScale(1.0f);
    // None of the ten frozen seconds counted, so the full 0.5 s is still due; 31 frames give 0.517
    // s.
    Frames(31);
    EXPECT_TRUE(w->finished);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(w->IsInvoking("tick"));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButNotDelayedCalls) {
    int calls = 0;
    w->StartRoutine(w->WaitSeconds(0.2f));
    w->Invoke("later", 0.2f, [&] { ++calls; });
    Frames(2);
    // Off and on again between two frames: switching back on must not revive the routine, while
    // the delayed call keeps its due time.
    w->gameObject().SetActive(false);
    w->gameObject().SetActive(true);
    Frames(30);
    EXPECT_FALSE(w->finished);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectStopsThere) {
    w->StartRoutine(w->DeactivateSelf());
    Frames(3);
    EXPECT_FALSE(w->gameObject().activeSelf());
    EXPECT_FALSE(w->finished);
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefused) {
    w->gameObject().SetActive(false);
    // A wait of 0 s would end within the five frames below, so an unfinished routine shows that
    // the start was refused and not held back until activation.
    w->StartRoutine(w->WaitSeconds(0.0f));
    w->gameObject().SetActive(true);
    Frames(5);
    EXPECT_FALSE(w->finished);
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, DestroyDropsDelayedCallsAndRoutines) {
    int calls = 0;
    w->StartRoutine(w->WaitSeconds(0.1f));
    w->Invoke("later", 0.1f, [&] { ++calls; });
    engine.Destroy(&w->gameObject());
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.routines().size(), 0u);
    EXPECT_EQ(engine.delayedCalls().size(), 0u);
}

TEST_F(RoutineTest, ASceneLoadEndsItsRoutinesAlsoWhileTimeStands) {
    // A menu pressed again and again while time stood still leaves routines waiting;
    // the next scene must not inherit them.
    for (int i = 0; i < 5; ++i) w->StartRoutine(w->WaitSeconds(1.5f), "Loading");
    engine.time().timeScale = 0;
    Frames(3);
    // All five share one name and still wait side by side: starting a routine does not replace its
    // namesake.
    EXPECT_EQ(engine.routines().size(), 5u);
    engine.LoadScene(0);
    // The time scale is still 0 here, so the clean-up cannot depend on the waits running out.
    Frames(1);
    EXPECT_EQ(engine.routines().size(), 0u);
    engine.time().timeScale = 1;
}

TEST_F(RoutineTest, NamedStopAndCancelLeaveOthersRunning) {
    int a = 0, b = 0;
    w->Invoke("a", 0.1f, [&] { ++a; });
    w->Invoke("b", 0.1f, [&] { ++b; });
    w->CancelInvoke("a");
    w->StartRoutine(w->WaitSeconds(0.1f), "wait");
    // No routine bears this name, so the call must leave "wait" alone.
    w->StopRoutine("other");
    Frames(10);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(w->finished);
}

}  // namespace
}  // namespace rb
