// Environment and vehicle spawn through the real gameplay scene: environment set-up,
// spawn points, the stored control scheme, the drive-mode button and bad data.

#include "gameplay/spawn/car_spown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "gameplay/spawn/jeep_set_up.h"
#include "gameplay/spawn/reset_value_kelo.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_settings.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/mobile_input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

// Checks how a stored MODE and CC become a shown environment and a spawned, active vehicle, then
// how that vehicle reacts to the drive-mode button, a component reset and the throttle. Most tests
// go through Launch, which writes the preferences before loading the scene, and then read the
// result from the spawner, VehicleManager and console replies. Tests that must act between the
// load and the first frame, or need another scene, start the session themselves. Log checks share
// lines_: TakeLog has to fill it before Count reads it, and each TakeLog replaces the previous
// batch.
class CarSpownTest : public test::GameFixture {
  protected:
    // Starts the game with these settings and loads the gameplay scene (its create
    // hooks run; no frame yet).
    void Launch(int mode, int car, std::uint64_t seed = 1) {
        // The session is started afresh on each call, so a test can launch repeatedly with
        // different seeds. One frame has already run on return. A failing ASSERT leaves only
        // Launch, not the test that called it.
        SessionOptions o = Options();
        o.seed = seed;
        StartGame(o);
        Prefs::SetInt("MODE", mode);
        Prefs::SetInt("CC", car);
        session->engine().LoadScene("Gameplay");
        Do("frames 1");
        ASSERT_EQ(Cmd("scene"), "Gameplay");
    }
    // Needs a loaded scene that holds a Car_Spown. Asking again after each Launch avoids keeping a
    // reference into the previous session.
    Car_Spown& spawner() { return *Car_Spown::Instance; }
    // A null reference counts as inactive, so a false result does not prove that the object
    // exists. Only the object's own flag is read, not its parents'.
    bool Active(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    // Matches whole lines, not parts of them, and only in the batch that TakeLog last stored.
    int Count(const std::string& text) {
        int n = 0;
        for (const LogLine& l : lines_)
            if (l.text == text) ++n;
        return n;
    }
    void TakeLog() { lines_ = Log::TakeCaptured(); }
    std::vector<LogLine> lines_;
};

TEST_F(CarSpownTest, SnowWithCarOneHidesTheOtherRootsAndSpawnsAtASnowPoint) {
    Launch(2, 1);
    Car_Spown& s = spawner();
    // Mode 2 keeps its own root 2, and root 4 stays shown as well although no valid mode selects
    // it; there are only four picker groups, so they follow the mode alone.
    const bool shown[] = {false, false, true, false, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Active(s.Env[i]), shown[i]) << "Env " << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(s.Mission_Pickers[i]), i == 2) << "pickers " << i;
    EXPECT_EQ(RenderSettings::Of(*session->engine().activeScene()).customReflection, s.cubemap[2]);

    GameObject* car = s.spawnedCar();
    ASSERT_NE(car, nullptr);
    // rfind with position 0 is a prefix test, so the spawned object may carry a suffix after the
    // name.
    EXPECT_EQ(car->name.rfind("Ranger", 0), 0u) << car->name << ": car 1 of the list";
    EXPECT_EQ(car->parent(), nullptr);
    VehicleController* vc = VehicleManager::ActiveVehicle();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(&vc->gameObject(), car) << "the spawned car is the active vehicle";
    // The point chosen depends on the seed, so any point of the snow list will do. The 0.3
    // tolerance leaves room for the frame that Launch has already run.
    bool atAPoint = false;
    for (const Ref<GameObject>& p : s.Env_Three_Pos_For_Car)
        atAPoint |= glm::length(p->transform().position() - car->transform().position()) < 0.3f;
    EXPECT_TRUE(atAPoint);
    EXPECT_EQ(JeepSetUp::Instance.get(), car->GetComponent<JeepSetUp>());
}

TEST_F(CarSpownTest, LaunchesSpreadOverEverySpawnPoint) {
    // Holds the indexes of points that were hit. Repeats collapse in a set, so its size equals the
    // number of points only once every one of them has been used by some seed from 1 to 24.
    std::set<int> used;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        Launch(0, 0, seed);
        const Vec3 at = spawner().spawnedCar()->transform().position();
        const auto& points = spawner().Env_One_Pos_For_Car;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (glm::length(points[i]->transform().position() - at) < 0.3f)
                used.insert(static_cast<int>(i));
    }
    EXPECT_EQ(used.size(), spawner().Env_One_Pos_For_Car.size());
}

TEST_F(CarSpownTest, ModeOutsideTheEnvironmentsCreatesNoCarAndTouchesNothing) {
    // Covers below the range, the first value past it and one far beyond. Mode 4 matters most: Env
    // does have an element 4, so a check against the size of Env would wrongly accept it.
    for (int mode : {-1, 4, 17}) {
        Launch(mode, 0);
        EXPECT_EQ(spawner().spawnedCar(), nullptr) << mode;
        EXPECT_EQ(VehicleManager::ActiveVehicle(), nullptr) << mode;
        // All five roots shown and all four picker groups hidden is the untouched state; a valid
        // mode would have hidden some roots and shown one group.
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(Active(spawner().Env[i])) << mode << " " << i;
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(Active(spawner().Mission_Pickers[i]));
        EXPECT_EQ(Cmd("jeep"), "error: no active vehicle");
        EXPECT_EQ(Cmd("drive 1 0"), "error: no active vehicle");
    }
}

TEST_F(CarSpownTest, ACarIndexOutsideTheListLogsAnErrorAndCreatesNoCar) {
    for (int car : {-1, 17, 40}) {
        Launch(1, car);
        EXPECT_EQ(spawner().spawnedCar(), nullptr) << car;
        EXPECT_EQ(VehicleManager::ActiveVehicle(), nullptr);
        EXPECT_TRUE(Log::Contains("no car created")) << car;
        // Mode 1 hides root 0, which shows that a bad car index stops only the car and not the
        // environment set-up.
        EXPECT_FALSE(Active(spawner().Env[0])) << "the environment is still set up";
        Do("frames 60");  // and nothing else trips over the missing car
    }
}

TEST_F(CarSpownTest, AnEmptySpawnListLogsAnErrorAndCreatesNoCar) {
    StartGame();
    // A minimal scene in which everything but the spawn points is valid: car 0 exists, with a
    // builder that does nothing, and five roots cover mode 3. The error can then come only from
    // the empty list.
    session->engine().RegisterScene("NoSpawnPoints", [](Scene& scene) {
        auto* s = scene.CreateObject("Car_Spown")->AddComponent<Car_Spown>();
        s->Cars = {Template{"Box", [](GameObject&) {}}};
        for (int i = 0; i < 5; ++i) s->Env.push_back(scene.CreateObject("Env"));
    });
    Prefs::SetInt("MODE", 3);
    Prefs::SetInt("CC", 0);
    session->engine().LoadScene("NoSpawnPoints");
    Do("frames 2");
    EXPECT_EQ(spawner().spawnedCar(), nullptr);
    EXPECT_TRUE(Log::Contains("environment 3 has no spawn points"));
}

TEST_F(CarSpownTest, StoredControlSchemeOnTheFirstFrame) {
    // GassBtn 0 selects the two arrow buttons and 1 the steering wheel. Launch is not used here
    // because it runs the very frame under test.
    const struct {
        int gass;
        bool buttons, wheel;
        SteeringInputType type;
    } cases[] = {{0, true, false, SteeringInputType::Buttons},
                 {1, false, true, SteeringInputType::SteeringWheel}};
    for (const auto& c : cases) {
        StartGame();
        Prefs::SetInt("MODE", 0);
        Prefs::SetInt("GassBtn", c.gass);
        session->engine().LoadScene("Gameplay");
        // Set the opposite first, so the first frame has something to change.
        spawner().RightBtn->SetActive(!c.buttons);
        spawner().LeftBtn->SetActive(!c.buttons);
        spawner().Steering->SetActive(!c.wheel);
        // Tilt belongs to neither case, so the expected type can only appear if the first frame
        // writes it.
        spawner().CurrentHorizontalAxisType->steeringInputType = SteeringInputType::Tilt;
        Do("frames 1");
        EXPECT_EQ(Active(spawner().RightBtn), c.buttons) << c.gass;
        EXPECT_EQ(Active(spawner().LeftBtn), c.buttons) << c.gass;
        EXPECT_EQ(Active(spawner().Steering), c.wheel) << c.gass;
        EXPECT_EQ(spawner().CurrentHorizontalAxisType->steeringInputType, c.type);
    }
    // Any other value leaves the controls as the scene has them.
    StartGame();
    Prefs::SetInt("MODE", 0);
    Prefs::SetInt("GassBtn", 2);
    session->engine().LoadScene("Gameplay");
    // Right button off, wheel on and Joystick together match neither scheme, so applying either
    // one would change something checked below. The left button is not set here and is expected to
    // stay on from the scene.
    spawner().RightBtn->SetActive(false);
    spawner().Steering->SetActive(true);
    spawner().CurrentHorizontalAxisType->steeringInputType = SteeringInputType::Joystick;
    Do("frames 1");
    EXPECT_FALSE(Active(spawner().RightBtn));
    EXPECT_TRUE(Active(spawner().LeftBtn));
    EXPECT_TRUE(Active(spawner().Steering));
    EXPECT_EQ(spawner().CurrentHorizontalAxisType->steeringInputType, SteeringInputType::Joystick);
}

TEST_F(CarSpownTest, DriveModeButtonCyclesDifferentialsAndRestartsTheComponents) {
    Launch(0, 0);
    Do("advance 0.6");  // the controller is cached
    VehicleController* vc = VehicleManager::ActiveVehicle();
    ASSERT_NE(vc, nullptr);
    ASSERT_EQ(spawner().vehicleController.get(), vc);
    // Each restart should log one disable and one enable per component, so this count is the
    // expected number for both.
    const int n = vc->componentCount;
    ASSERT_GT(n, 0);
    Do("drive 1 0");
    Do("advance 1");
    const Vec3 place = vc->transform().position();
    const float speed = vc->speed();

    // The jeep starts in rear drive (its template's). Presses 1 to 5 each move one
    // step: indicator shown afterwards, differential connected.
    ASSERT_EQ(vc->powertrain.transmission.output(), vc->powertrain.differential(0));
    // The indicator and the differential share the same index and wrap after 2: from 0 the third
    // press is back at 0, and the fifth ends on 2.
    const int shown[] = {1, 2, 0, 1, 2};
    const int diff[] = {1, 2, 0, 1, 2};
    const bool restarts[] = {true, true, true, true, true};
    for (int press = 0; press < 5; ++press) {
        // Dropping earlier lines makes the counts below belong to this press alone.
        Log::ClearCaptured();
        Do("click DriveModeBtn");
        Do("frames 1");
        TakeLog();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Active(spawner().IMG[i]), i == shown[press]) << press << " " << i;
        EXPECT_EQ(vc->powertrain.transmission.output(), vc->powertrain.differential(diff[press]));
        EXPECT_EQ(Count("VC_Disable"), restarts[press] ? n : 0) << press;
        EXPECT_EQ(Count("VC_Enable"), restarts[press] ? n : 0) << press;
        // Components that have already started are only switched off and on; they must not be
        // started a second time.
        EXPECT_EQ(Count("VC_Start"), 0);
        // The starting values make the order check pass when no line is found, so missing lines
        // are caught by the counts above, not here.
        int lastDisable = -1, firstEnable = static_cast<int>(lines_.size());
        for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
            if (lines_[i].text == "VC_Disable") lastDisable = i;
            if (lines_[i].text == "VC_Enable") firstEnable = std::min(firstEnable, i);
        }
        EXPECT_LT(lastDisable, firstEnable) << "all disables before all enables";
    }
    // The jeep kept going through it all: same place (give or take the frames) and speed.
    EXPECT_LT(glm::length(vc->transform().position() - place), 5 * speed * 0.1f + 1);
    // The throttle set before the presses is still held, so the jeep must have gained speed; a
    // restart that stopped it would fail here.
    EXPECT_GT(vc->speed(), speed);
    for (int i = 0; i < vc->componentCount; ++i) EXPECT_TRUE(vc->component(i)->isActive());
}

TEST_F(CarSpownTest, ResetOnAControllerNotYetInitializedStartsItsComponents) {
    Launch(0, 0);
    VehicleController* vc = VehicleManager::ActiveVehicle();
    ASSERT_NE(vc, nullptr);
    // Puts a working controller back into its state before initialization, with no components
    // listed, so the reset has to build the list and start it instead of cycling disable and
    // enable.
    vc->initialized = false;
    vc->componentCount = 0;
    vc->vehicleComponents.clear();
    Log::ClearCaptured();
    Reset_Value_Kelo(*vc);
    TakeLog();
    EXPECT_EQ(Count("VC_Disable"), 0);
    // One start line is expected however many components the list ends up with.
    EXPECT_EQ(Count("VC_Start"), 1);
    EXPECT_EQ(vc->componentCount, static_cast<int>(vc->vehicleComponents.size()));
    EXPECT_GT(vc->componentCount, 0);
    for (VehicleComponent* c : vc->vehicleComponents) EXPECT_EQ(c->controller(), vc);
}

TEST_F(CarSpownTest, JeepSetUpHidesTheArrowAndFetchesItsBody) {
    Launch(3, 0);
    JeepSetUp* setup = JeepSetUp::Instance.get();
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(setup->Arrow->activeSelf());
    ASSERT_TRUE(setup->rb);
    EXPECT_EQ(&setup->rb->gameObject(), &setup->gameObject());
    EXPECT_TRUE(setup->Touch_Cam);
}

TEST_F(CarSpownTest, ShiftGarageLoadsTheMenuAtFullTime) {
    Launch(1, 0);
    // Starting from stopped time makes the final check meaningful, since a scale that was already
    // 1 would pass without being restored.
    Time::SetTimeScale(0);
    Do("call Car_Spown.Shift_Garage");
    Do("frames 1");
    EXPECT_EQ(Cmd("scene"), "Mainmenu");
    EXPECT_EQ(Time::timeScale(), 1);
}

// The player's way in: the menu stores the sand environment and loads the gameplay
// scene; held throttle moves the jeep forward and burns fuel.
TEST_F(CarSpownTest, HeadlessDriveForwardBurnsFuel) {
    StartGame();
    Do("setpref int MODE 1");
    Do("advance 3");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    Do("call MianMenu.Start_GamePlay");
    Do("advance 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    // Seven numbers are expected in the order named in the message below. An error reply or a
    // short one breaks the extraction and fails the check on the stream.
    auto read = [this] {
        std::istringstream in(Cmd("jeep"));
        std::vector<float> v(7);
        for (float& x : v) in >> x;
        EXPECT_TRUE(in) << "x y z heading speed fuel gear";
        return v;
    };
    const std::vector<float> before = read();
    Do("drive 1 0");
    Do("advance 5");
    const std::vector<float> after = read();
    const float heading = before[3] * kDeg2Rad;
    // Projects the horizontal movement onto the starting heading, where 0 degrees points along +z
    // and 90 along +x. At heading 90, moving 30 along x gives 30, while moving 30 along z gives
    // about 0, so sliding sideways does not count and reversing is negative.
    const float forward =
        (after[0] - before[0]) * std::sin(heading) + (after[2] - before[2]) * std::cos(heading);
    EXPECT_GT(forward, 20) << "metres along the jeep's heading in 5 s";
    EXPECT_GT(after[4], 5) << "m/s forward";
    EXPECT_LT(after[5], before[5]) << "fuel burnt";
    EXPECT_GE(after[6], 1) << "in a forward gear";

    // place: at rest at the named object, facing its way.
    Do("place Env_Two_Pos_For_Car[1]");
    Do("frames 1");
    const std::vector<float> placed = read();
    // The tolerance covers the one frame that runs after the placing.
    EXPECT_NEAR(placed[4], 0, 0.5f);
    // An unknown object name and a throttle of 2 are both answered with text that begins with
    // error:.
    EXPECT_EQ(Cmd("place Nowhere").rfind("error:", 0), 0u);
    EXPECT_EQ(Cmd("drive 2 0").rfind("error:", 0), 0u);
}

}  // namespace
}  // namespace rb
