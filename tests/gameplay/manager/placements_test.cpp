// Every way the game puts the jeep somewhere else leaves it at rest and ready to
// drive off as from a fresh spawn: no speed or spin carried over, neutral or first
// gear, the gearbox shifting by itself unless the player took it over by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

struct Placement {
    const char* what;
    int mode;                        // the environment it happens in
    std::vector<std::string> setup;  // console lines before the jeep is set moving
    std::string command;             // the placement itself
};

const Placement kPlacements[] = {
    {"console place", 0, {}, "place Env_One_Pos_For_Car[1]"},
    {"checkpoint start", 0, {"place Mission_Pickers[0]/CheckPointStartF", "frames 3"}, "click Yes"},
    {"time-trial start", 0, {"place Mission_Pickers[0]/TimePointStartF", "frames 3"}, "click Yes"},
    {"checkpoint replay after a win", 0, {}, "call GameManager.CP_ReplayWin"},
    {"checkpoint replay after a fail", 0, {}, "call GameManager.CP_Replay_Fail"},
    {"checkpoint next", 0, {}, "call GameManager.CP_Next"},
    {"time-trial replay after a win", 0, {}, "call GameManager.Time_ReplayWin"},
    {"time-trial replay after a fail", 0, {}, "call GameManager.Time_Replay_Fail"},
    {"time-trial next", 0, {}, "call GameManager.Time_Next"},
    {"recover", 0, {}, "call DemoInterfaceController.Respawn_Player"},
    {"stunt start", 3, {"place Mission_Pickers[3]/StuntMissions", "frames 3"}, "click Yes"},
    {"stunt replay after a win", 3, {}, "call GameManager.ST_ReplayWin"},
    {"stunt replay after a fail", 3, {}, "call GameManager.SP_Replay_Fail"},
    {"stunt next", 3, {}, "call GameManager.ST_Next"},
};

class PlacementsTest : public test::GameFixture {
  protected:
    VehicleController& Jeep() { return *VehicleManager::ActiveVehicle(); }

    // Flat out in third gear, spinning a little, as a drive leaves it.
    void SetMoving(bool byHand) {
        VehicleController& vc = Jeep();
        Rigidbody& body = *vc.body();
        body.SetKinematic(false);
        Transmission& gearbox = vc.powertrain.transmission;
        gearbox.automatic = !byHand;  // the HUD's gear buttons take it off automatic
        gearbox.SetGear(3);
        vc.powertrain.engine.rpm = 4800;
        body.SetVelocity(vc.transform().forward() * 10.0f + Vec3(0, 0.5f, 0));
        body.SetAngularVelocity(Vec3(0, 0.8f, 0.2f));
    }

    void ExpectAtRest(const Placement& p, bool byHand) {
        SCOPED_TRACE(Cat(p.what, byHand ? ", shifted by hand" : ", automatic"));
        VehicleController& vc = Jeep();
        const Rigidbody& body = *vc.body();
        EXPECT_LT(glm::length(body.velocity()), 0.01f);
        EXPECT_LT(glm::length(body.angularVelocity()), 0.01f);
        const Transmission& gearbox = vc.powertrain.transmission;
        EXPECT_EQ(gearbox.automatic, !byHand) << "the player's choice of gearbox stays";
        EXPECT_EQ(gearbox.gear(), byHand ? 1 : 0);
        EXPECT_FALSE(gearbox.shifting());
        EXPECT_FLOAT_EQ(vc.powertrain.engine.rpm, vc.powertrain.engine.idleRpm);
    }

    void RunPlacements(int mode, bool byHand) {
        EnterGameplay(mode);
        Do("click USE_Winch");  // the welcome panel out of the way
        for (const Placement& p : kPlacements) {
            if (p.mode != mode) continue;
            SCOPED_TRACE(p.what);
            // Out of every start trigger first, at one of the environment's spawn points.
            Do(mode == 3 ? "place Env_Four_Pos_For_Car[0]" : "place Env_One_Pos_For_Car[0]");
            Do("frames 2");
            for (const std::string& line : p.setup) Do(line);
            SetMoving(byHand);
            Do(p.command);
            // The recovery lifts and turns the jeep over a second before it lets go.
            for (int frame = 0; frame < 120 && Jeep().flipOver.flipping(); ++frame) Do("frames 1");
            ExpectAtRest(p, byHand);
        }
    }
};

TEST_F(PlacementsTest, EveryPlacementInTheOpenMapLeavesTheJeepAtRestInAStandingStart) {
    RunPlacements(0, false);
}

TEST_F(PlacementsTest, EveryPlacementInTheOpenMapKeepsAGearboxShiftedByHand) {
    RunPlacements(0, true);
}

TEST_F(PlacementsTest, EveryStuntPlacementLeavesTheJeepAtRestInAStandingStart) {
    RunPlacements(3, false);
    RunPlacements(3, true);
}

}  // namespace
}  // namespace rb
