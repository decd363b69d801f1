// The same script and seed give the same run bit for bit: the jeep's pose, coins and
// counters after a minute of driving. A different seed gives a different run.
//
// Two ways: two processes of the game binary compare what the console prints, and two
// sessions in this process compare a hash of the exact bits of the jeep's body (pose
// and velocities), its fuel and gear, the coins and the forest's counters. Runs are only
// ever compared with runs of the same binary: a sanitizer or optimised build may round
// differently, so no hash is kept across builds.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/commands.h"
#include "app/console/console.h"
#include "app/session/game_session.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/files.h"
#include "support/process.h"

namespace rb {
namespace {

// A minute of driving in the forest: straight on, a hard turn, then easing off.
const std::vector<std::string> kDrive = {
    "setpref int MODE 0", "advance 2.8",       "click StartBtn", "click ModeSelection/Forest",
    "advance 2",          "drive 1 0.3",       "advance 20",     "drive 1 -0.5",
    "advance 20",         "drive 0.6 0.1 0.2", "advance 20"};

std::string Drive(const std::string& seed) {
    test::TempFolder dir;
    std::string script;
    for (const std::string& line : kDrive) {
        script += line + "\n";
        if (line == "advance 2") script += "jeep\n";
    }
    script += "jeep\npref int Coin\npref int CpForrest\n";
    std::string out;
    test::RunToEnd({RB_GAME_BINARY, "--headless", "--quiet", "--seed", seed, "--data-dir",
                    dir.path().string()},
                   script, out);
    return out;
}

// FNV-1a over the exact bytes of what it is fed.
class Hash {
  public:
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
    }
    void Add(const Vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const Quat& q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
    std::string Hex() const {
        std::ostringstream s;
        s << std::hex << std::setw(16) << std::setfill('0') << h_;
        return s.str();
    }

  private:
    std::uint64_t h_ = 14695981039346656037ull;
};

// The drive in a fresh session of this process; the hash of its end state.
std::string DriveInProcess(std::uint64_t seed) {
    test::TempFolder dir;
    SessionOptions o;
    o.dataDir = dir.path();
    o.seed = seed;
    o.logToStderr = false;
    o.logToFile = false;
    GameSession session(o);
    Console console;
    RegisterCoreCommands(console, session);
    RegisterVehicleCommands(console, session);
    session.Start();
    for (const std::string& line : kDrive) {
        const ConsoleReply reply = console.Run(line);
        EXPECT_FALSE(reply.failed()) << line;
    }
    const VehicleController* jeep = VehicleManager::ActiveVehicle();
    if (!jeep || !jeep->body()) {
        ADD_FAILURE() << "no jeep at the end of the drive";
        return {};
    }
    const Rigidbody& body = *jeep->body();
    Hash h;
    h.Add(body.position());
    h.Add(body.rotation());
    h.Add(body.velocity());
    h.Add(body.angularVelocity());
    h.Add(jeep->fuelModule.fuelAmount);
    h.Add(jeep->currentGear());
    for (const char* key : {"Coin", "CpForrest", "TimeForrest", "Checkpoint"})
        h.Add(Prefs::GetInt(key));
    return h.Hex();
}

TEST(DeterminismTest, SameSeedSameRunBitForBit) {
    const std::string first = Drive("7");
    ASSERT_NE(first.find('\n'), std::string::npos);
    EXPECT_EQ(first.find("error"), std::string::npos) << first;
    EXPECT_EQ(Drive("7"), first);
    // The seed reaches the run: the spawn point is drawn from it.
    std::string other;
    for (const char* seed : {"8", "9", "10", "11"}) {
        other = Drive(seed);
        if (other != first) break;
    }
    EXPECT_NE(other, first) << "four other seeds all gave the same run";
}

TEST(DeterminismTest, SameSeedSameEndStateHash) {
    const std::string first = DriveInProcess(7);
    ASSERT_FALSE(first.empty());
    RecordProperty("end_state_hash", first);
    std::cout << "end state hash of the drive, seed 7: " << first << "\n";
    EXPECT_EQ(DriveInProcess(7), first) << "a second session of the same drive ended elsewhere";
    std::string other;
    for (std::uint64_t seed : {8, 9, 10, 11}) {
        other = DriveInProcess(seed);
        if (other != first) break;
    }
    EXPECT_NE(other, first) << "four other seeds all ended in the same state";
}

}  // namespace
}  // namespace rb
