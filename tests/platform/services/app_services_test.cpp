// The app-services stand-in without the game: its check answers on a worker thread
// with the status it holds, the default app is made once however many threads ask,
// workers' log lines reach the log on the main thread in the order posted, and with
// no services installed the check answers at once that nothing is there.

#include "platform/services/app_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/local_app_services.h"
#include "platform/services/worker_log.h"

namespace rb {
namespace {

// Checks run against a real engine, and results are read back through a callback's captured
// variables or through the captured log. The log capture, the queue of worker lines and the
// installed services are reached by static calls and so outlive one test, which is why SetUp
// clears the first two and a test that installs services removes them again. A line posted by a
// worker stays queued until engine.RunFrame, after which Lines can see it. A held check needs Hold
// before the request, then Release and WaitIdle before its results are read.
class AppServicesTest : public ::testing::Test {
  protected:
    Engine engine;

    void SetUp() override {
        Log::SetStderr(false);
        // Flush comes before the clearing: lines left queued by an earlier test move into the log
        // and are dropped with it, instead of turning up in this test.
        WorkerLog::Flush();
        Log::ClearCaptured();
    }
    // Keeps the text alone, so a test that cares about levels takes the captured lines itself.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::TakeCaptured()) out.push_back(l.text);
        return out;
    }
};

TEST_F(AppServicesTest, TheCheckAnswersOffTheMainThreadWithTheStatusHeldWhenItRuns) {
    LocalAppServices services(engine, DependencyStatus::UnavailableDisabled);
    // No status has the value -1, so it stands for "not answered yet"; atomic because the test
    // reads it while a worker may write.
    std::atomic<int> answered{-1};
    std::thread::id on;
    services.Hold();
    services.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        on = std::this_thread::get_id();
        answered = static_cast<int>(s);
    });
    // Held: the caller went on and nothing has answered.
    EXPECT_EQ(answered, -1);
    // A default-made id belongs to no thread.
    EXPECT_EQ(services.continuationThread(), std::thread::id());
    // Changed after the request but before the release, so an answer of UnavailableDisabled would
    // mean the status was read too early.
    services.SetStatus(DependencyStatus::UnavailablePermission);
    services.Release();
    // `on` is a plain variable, so it may be read only once the worker is done.
    services.WaitIdle();
    EXPECT_EQ(answered, static_cast<int>(DependencyStatus::UnavailablePermission));
    EXPECT_NE(on, std::this_thread::get_id());
    EXPECT_EQ(services.continuationThread(), on);
}

TEST_F(AppServicesTest, ADestroyedStandInFirstLetsItsHeldChecksAnswer) {
    // Outlives the block, because the callbacks still count into it while the services are being
    // destroyed.
    std::atomic<int> answers{0};
    {
        LocalAppServices services(engine);
        services.Hold();
        for (int i = 0; i < 3; ++i)
            services.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answers; });
    }
    EXPECT_EQ(answers, 3);
}

TEST_F(AppServicesTest, TheDefaultAppIsMadeOnceWhateverTheThreads) {
    LocalAppServices services(engine);
    EXPECT_FALSE(services.initialized());
    // Sized up front: each thread writes its own slot and the vector never reallocates under them.
    std::vector<const ServicesApp*> apps(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < apps.size(); ++i)
        threads.emplace_back([&, i] { apps[i] = &services.DefaultInstance(); });
    for (std::thread& t : threads) t.join();
    for (const ServicesApp* app : apps) EXPECT_EQ(app, apps.front());
    EXPECT_TRUE(services.initialized());
    EXPECT_EQ(apps.front()->name(), "[DEFAULT]");
    // Its line waits for the main thread's next frame, and is written once.
    EXPECT_EQ(Lines(), std::vector<std::string>{});
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Lines(), std::vector<std::string>{"app services: default app initialized"});
}

TEST_F(AppServicesTest, WorkersLinesAreWrittenOnTheMainThreadInTheOrderPosted) {
    LocalAppServices services(engine);
    std::thread worker([] {
        for (int i = 0; i < 50; ++i) WorkerLog::Post(LogLevel::Info, "line " + std::to_string(i));
        WorkerLog::Post(LogLevel::Error, "last");
    });
    worker.join();
    EXPECT_EQ(Lines(), std::vector<std::string>{});
    engine.RunFrame(1.0f / 60);
    const std::vector<LogLine> lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 51u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(lines[i].text, "line " + std::to_string(i));
    // The level travels with the queued line.
    EXPECT_EQ(lines.back().level, LogLevel::Error);
}

TEST_F(AppServicesTest, WithoutServicesTheCheckAnswersAtOnceThatNoneAreThere) {
    AppServices::Use(nullptr);
    std::thread::id on;
    // Starts as a value the check must overwrite.
    DependencyStatus status = DependencyStatus::Available;
    AppServices::Current().CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        on = std::this_thread::get_id();
        status = s;
        WorkerLog::Post(LogLevel::Warning, "no services");
    });
    EXPECT_EQ(on, std::this_thread::get_id());
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(Lines(), std::vector<std::string>{"no services"});
    EXPECT_EQ(AppServices::Current().DefaultInstance().name(), "none");

    LocalAppServices services(engine);
    AppServices::Use(&services);
    EXPECT_EQ(&AppServices::Current(), &services);
    // Uninstalled before the local object goes out of scope, or the global pointer would dangle.
    AppServices::Use(nullptr);
}

TEST(DependencyStatusTest, EveryStatusHasItsNameAndAnUnknownOneSaysSo) {
    struct Case {
        int value;
        const char* name;
    };
    // Pins the numbers as well as the names; 7 and -1 lie just outside the range.
    const Case kCases[] = {
        {0, "Available"},
        {1, "UnavailableDisabled"},
        {2, "UnavailableInvalid"},
        {3, "UnavailableMissing"},
        {4, "UnavailablePermission"},
        {5, "UnavailableUpdateRequired"},
        {6, "UnavailableOther"},
        {7, "Unknown"},
        {-1, "Unknown"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(StatusName(static_cast<DependencyStatus>(c.value)), c.name) << c.value;
}

}  // namespace
}  // namespace rb
