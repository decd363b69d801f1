// The app-services start-up check: it runs on a worker thread, so the first frame
// does not wait for it, and its continuation reports through the worker log.

#include <gtest/gtest.h>

#include <thread>

#include "support/game_fixture.h"

namespace rb {
namespace {

using test::GameFixture;

TEST_F(GameFixture, ServicesCheckDoesNotHoldUpTheFirstFrameAndContinuesOffTheMainThread) {
    StartGame();
    session->services().Hold();  // the check cannot finish until released
    Do("frames 1");              // the splash's first frame starts it, and returns
    Do("frames 30");
    EXPECT_EQ(session->services().continuationThread(), std::thread::id());
    EXPECT_FALSE(session->services().initialized());

    session->services().Release();
    session->services().WaitIdle();
    const std::thread::id worker = session->services().continuationThread();
    EXPECT_NE(worker, std::thread::id());
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_TRUE(session->services().initialized());
    Do("frames 1");  // the worker's line is written on the main thread
    EXPECT_TRUE(Log::Contains("app services: default app initialized"));
}

TEST_F(GameFixture, UnresolvedServicesAreLoggedAndTheGameGoesOn) {
    SessionOptions options = Options();
    options.servicesStatus = DependencyStatus::UnavailableUpdateRequired;
    StartGame(options);
    Do("frames 1");
    session->services().WaitIdle();
    Do("frames 1");
    bool logged = false;
    for (const LogLine& line : Log::TakeCaptured())
        logged =
            logged ||
            (line.level == LogLevel::Error &&
             line.text == "Could not resolve all Harrow dependencies: UnavailableUpdateRequired");
    EXPECT_TRUE(logged);
    EXPECT_FALSE(session->services().initialized());
    Do("advance 2.8");
    EXPECT_EQ(Cmd("scene"), "Mainmenu");
}

}  // namespace
}  // namespace rb
