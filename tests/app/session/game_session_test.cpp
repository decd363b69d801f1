// One run of the game as GameSession sets it up and takes it down: it starts as a
// fresh process does, an unusable data folder costs the file and not the run, the
// network, services and driving keys it installs are let go with it, the driver's
// keys reach the vehicle package through it, and `advance` counts whole frames.

#include "app/session/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/mobile_input.h"
#include "shell/ads/game_container.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

using test::GameFixture;

TEST_F(GameFixture, ASessionStartsAsAFreshProcessDoesAndTheSeedDecidesItsRandomSource) {
    auto firstDraws = [this](std::uint64_t seed) {
        SessionOptions o = Options();
        o.seed = seed;
        GameContainer::enumset = GameContainer::Reward_By_Kelo::DoubleCp;
        AudioListener::pause = true;
        StartGame(o);
        EXPECT_EQ(GameContainer::enumset, GameContainer::Reward_By_Kelo::Simple);
        EXPECT_FALSE(AudioListener::pause);
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1000000));
        return draws;
    };
    const std::vector<int> first = firstDraws(5);
    EXPECT_EQ(firstDraws(5), first);
    EXPECT_NE(firstDraws(6), first);
}

TEST_F(GameFixture, AnUnusableDataFolderKeepsTheSettingsInMemoryForTheRun) {
    // A file where the folder should be: no folder can be made there.
    const std::filesystem::path blocked = dataDir / "blocked";
    std::ofstream(blocked) << "a file";
    SessionOptions o = Options();
    o.dataDir = blocked / "data";
    StartGame(o);
    bool told = false;
    for (const LogLine& line : Log::TakeCaptured())
        told = told || (line.level == LogLevel::Error &&
                        line.text == "the game will keep its settings in memory only for this run");
    EXPECT_TRUE(told);
    Do("setpref int Coin 250");
    EXPECT_EQ(Cmd("pref int Coin"), "250");
    Do("advance 2.8");
    EXPECT_EQ(Cmd("scene"), "Mainmenu") << "the game goes on";
    EXPECT_FALSE(std::filesystem::exists(blocked / "data"));
}

TEST_F(GameFixture, WhatASessionInstallsGoesWithIt) {
    StartGame();
    EXPECT_EQ(&AdNetwork::Current(), &session->ads());
    EXPECT_EQ(&AppServices::Current(), &session->services());
    EXPECT_EQ(AdNetwork::ApplicationKey(), Options().adsKey);
    const void* ads = &session->ads();
    const void* services = &session->services();
    console.reset();
    session.reset();
    EXPECT_NE(&AdNetwork::Current(), ads);
    EXPECT_FALSE(AdNetwork::Current().IsRewardedVideoAvailable());
    EXPECT_NE(&AppServices::Current(), services);
    // No keys are read from the session that is gone (a sanitizer build would stop on
    // a read of it).
    const VehicleInputs in = MobileInputProvider::Read();
    EXPECT_EQ(in.throttle, 0);
    EXPECT_EQ(in.steer, 0);
}

TEST_F(GameFixture, TheDriversKeysReachTheVehiclePackage) {
    StartGame();  // the splash: no on-screen controls, only keys and pads
    struct Case {
        std::vector<std::string> keys;
        float throttle, brake, steer, handbrake;
        bool boost;
    };
    const Case kCases[] = {
        {{}, 0, 0, 0, 0, false},
        {{"w"}, 1, 0, 0, 0, false},
        {{"s"}, 0, 1, 0, 0, false},
        {{"d"}, 0, 0, 1, 0, false},
        {{"a", "up"}, 1, 0, -1, 0, false},
        {{"space"}, 0, 0, 0, 1, false},
        {{"lshift", "w"}, 1, 0, 0, 0, true},
    };
    for (const Case& c : kCases) {
        std::string what;
        for (const std::string& k : c.keys) what += k + " ";
        SCOPED_TRACE(what);
        for (const std::string& k : c.keys) Do("key " + k + " down");
        Do("frames 30");  // the axes ramp up to full
        const VehicleInputs in = MobileInputProvider::Read();
        EXPECT_NEAR(in.throttle, c.throttle, 1e-4f);
        EXPECT_NEAR(in.brake, c.brake, 1e-4f);
        EXPECT_NEAR(in.steer, c.steer, 1e-4f);
        EXPECT_EQ(in.handbrake, c.handbrake);
        EXPECT_EQ(in.boost, c.boost);
        for (const std::string& k : c.keys) Do("key " + k + " up");
        Do("frames 30");
    }
}

TEST_F(GameFixture, AdvanceRunsWholeFramesOfASixtiethOfASecond) {
    StartGame();
    struct Case {
        double seconds;
        std::uint64_t frames;
    };
    for (const Case& c :
         {Case{2.8, 168}, Case{0.01, 1}, Case{0, 0}, Case{1.0 / 60, 1}, Case{0.5, 30}}) {
        const std::uint64_t before = session->engine().time().frameCount;
        session->Advance(c.seconds);
        EXPECT_EQ(session->engine().time().frameCount - before, c.frames) << c.seconds;
    }
}

}  // namespace
}  // namespace rb
