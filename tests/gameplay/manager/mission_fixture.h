/*
 * Sets up and tears down the world that mission tests run in. SetUp puts the process-wide services
 * (preferences, audio pause, adverts, random numbers, log) into a known state, and Build then
 * creates the scene and fills the tables of GameManager and Car_Spown. The jeep exists only after
 * the first Step, so a test stores its preferences, calls Build, steps once and only then uses the
 * jeep helpers. Calling Build again replaces the world and refills the pointers, while preferences
 * and the advert count carry over.
 */
#pragma once
// A small gameplay world for the mission behaviours: flat ground, a jeep spawned by
// Car_Spown at one of two spawn points, GameManager with its panels and tables, and
// helpers to drive the jeep into triggers. The interstitial network is a counting
// one so tests see every advert asked for.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/cars/jeep_template.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/spawn/car_spown.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_harness.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/mobile_input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb::test {

// Always has an interstitial; counts how many were shown.
class CountingAdNetwork : public EmptyAdNetwork {
  public:
    bool IsInterstitialReady() const override { return true; }
    void ShowInterstitial() override { ++shown; }
    // Never reset: GoogleTest makes a new fixture object for each test, so the count starts at
    // zero there.
    int shown = 0;
};

// The raw pointers refer to objects of the world held by h. They are null until Build and must not
// be used once h is reset.
class MissionFixture : public ::testing::Test {
  protected:
    std::unique_ptr<PhysicsHarness> h;
    CountingAdNetwork ads;
    GameManager* gm = nullptr;
    Car_Spown* spawn = nullptr;
    GameObject* spawnPoints[2] = {};
    ui::Text* coins = nullptr;

    void SetUp() override {
        Prefs::Use(nullptr);
        AudioListener::pause = false;
        AdNetwork::Use(&ads);
        // A fixed seed makes random choices repeat from run to run.
        Random::Seed(7);
        Log::ClearCaptured();
    }
    void TearDown() override {
        // The world goes first, while the advert network is still installed. Left to the
        // destructor it would outlive ads, since members are destroyed in reverse order of
        // declaration.
        h.reset();
        AdNetwork::Use(nullptr);
        AudioListener::pause = false;
        Prefs::Use(nullptr);
    }

    // Without a parent the object stands at the top of the scene. It is created first and then
    // switched, so an inactive one exists but stays hidden.
    GameObject* Obj(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject* o = h->Create(name, parent);
        o->SetActive(active);
        return o;
    }
    template <typename T>
    T* Widget(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        // The component is added after the active state is set, so a widget asked for as inactive
        // gets it while already switched off.
        return Obj(name, parent, active)->AddComponent<T>();
    }

    // Builds the world with "MODE" already stored; `extra` adds mission objects
    // before the first frame.
    void Build(const std::function<void()>& extra = {}) {
        h = std::make_unique<PhysicsHarness>("Gameplay");
        // Lives until Build returns, so the assignments below and whatever `extra` adds belong to
        // the same batch.
        Engine::Batch batch(h->engine());
        GameObject* ground = Obj("Ground");
        ground->AddComponent<BoxCollider>(Vec3(2000, 1, 2000));
        // The box is 1 thick, so with its centre at -0.5 the top lies at y = 0, the level from
        // which the heights in the tests are measured.
        ground->transform().SetPosition({0, -0.5f, 0});

        GameObject* spawner = Obj("Car_Spown");
        spawn = spawner->AddComponent<Car_Spown>();
        spawn->Cars = {MakeJeepTemplate()};
        for (int i = 0; i < 2; ++i) {
            spawnPoints[i] = Obj("Spawn" + std::to_string(i));
            // The points lie 20 apart, at x = -200 and -220, so a test can tell which one the jeep
            // stands on. The 0.6 keeps it clear of the ground.
            spawnPoints[i]->transform().SetPosition({-200.0f - 20.0f * i, 0.6f, -200});
        }
        // Every environment gets the same two points, so tests may set MODE from 0 to 3 without
        // changing where the jeep can appear.
        for (auto* list : {&spawn->Env_One_Pos_For_Car, &spawn->Env_Two_Pos_For_Car,
                           &spawn->Env_Three_Pos_For_Car, &spawn->Env_Four_Pos_For_Car})
            *list = {spawnPoints[0], spawnPoints[1]};
        // Five separate cubemaps and environments, so a test can tell by index which one was
        // chosen.
        for (int i = 0; i < 5; ++i) spawn->cubemap.push_back(Cubemap::Create(4));
        for (int i = 0; i < 5; ++i) spawn->Env.push_back(Obj("Env" + std::to_string(i)));

        GameObject* gmObject = Obj("GameManager");
        gm = gmObject->AddComponent<GameManager>();
        gm->_MP_ = Obj("_MP_");
        gm->LevelParent = Obj("LevelParent");
        // Panels start hidden, so a test that finds one active knows it was opened during the
        // test.
        gm->Pause_Panel = Obj("Pause_Panel", nullptr, false);
        gm->BlackSplash = Obj("BlackSplash", nullptr, false);
        coins = Widget<ui::Text>("item");
        gm->item = coins;
        gm->NosCount = Widget<ui::Text>("NosCount");
        GameObject* nosButton = Obj("NosButton");
        nosButton->AddComponent<ui::Button>();
        gm->NosFill = Obj("NosFill", nosButton, false);
        GameObject* boost = Obj("nosModule");
        gm->nosModule = boost->AddComponent<ui::Button>();
        // The boost tests read the pressed state from this component, so it has to sit on the same
        // object as nosModule.
        boost->AddComponent<MobileInputButton>()->role = MobileButtonRole::Boost;
        gm->Fule_Btn = Obj("Fule_Btn", nullptr, false);
        gm->DamageBtn = Obj("DamageBtn");
        gm->FuleIcon = Widget<ui::Image>("FuleIcon");
        gm->DamageIcon = Widget<ui::Image>("DamageIcon");
        gm->FuleSlider = Widget<ui::Slider>("FuleSlider");
        // Leaves room for the fuel amounts used in tests, such as 30, to show unclamped.
        gm->FuleSlider->SetMaxValue(60);
        gm->Stunts = Obj("Stunts");
        // Two distinct materials, since tests recognise a sky by comparing pointers.
        gm->Skybox1 = std::make_shared<Material>();
        gm->Skybox2 = std::make_shared<Material>();

        auto& cp = gm->checkpointlevels;
        cp.CpWinPanel = Obj("CpWinPanel", nullptr, false);
        cp.CpFailPanel = Obj("CpFailPanel", nullptr, false);
        cp.CP_Item = Obj("CP_Item", nullptr, false);
        // CP_Num and CP_Time run in parallel, one entry per level: the first has 3 gates and 30
        // seconds. The time-trial tables below pair up the same way.
        cp.CP_Num = {3, 4, 5};
        cp.CP_Time = {30, 40, 50};
        auto& tm = gm->timelevels;
        tm.TimeWinPanel = Obj("TimeWinPanel", nullptr, false);
        tm.TimeFailPanel = Obj("TimeFailPanel", nullptr, false);
        tm.Time_Item = Obj("Time_Item", nullptr, false);
        tm.Time_Num = {2, 6};
        tm.Time_Time = {20, 25};
        auto& st = gm->Stuntlevels;
        st.StWinPanel = Obj("StWinPanel", nullptr, false);
        st.StFailPanel = Obj("StFailPanel", nullptr, false);
        // Indexed by the stunt counter after the win, so entry 0 is a filler. From entry 1 on the
        // payment is 900 + 100 per win: 1000 for the first, 1900 for the tenth, the last one
        // covered.
        st.Stunt_Reward = {0, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900};
        // Runs last, when gm, spawn and the tables are filled, so a test can add to them or
        // override them.
        if (extra) extra();
    }

    // Runs frames of one physics step each.
    void Step(int frames = 1) { h->Step(frames); }
    // Rounds to the nearest whole step. Plain truncation would lose a step whenever the division
    // lands just under a whole number.
    void Seconds(float s) { Step(static_cast<int>(s / Time::kFixedDeltaTime + 0.5f)); }

    // Looked up anew on each call, so it follows a respawn or a rebuilt world. It is null before
    // the first frame.
    VehicleController* Jeep() { return VehicleManager::ActiveVehicle(); }
    Rigidbody* JeepRb() { return Jeep() ? Jeep()->body() : nullptr; }
    // Puts the jeep at rest at a point; triggers there notice on the next step.
    void PlaceJeep(const Vec3& p, float heading = 0) {
        // The assertion returns from here before the null pointer is used, which is also why this
        // helper returns void.
        ASSERT_NE(Jeep(), nullptr);
        Jeep()->PlaceAt(p, Euler(0, heading, 0));
    }
    void PlaceJeepAt(const GameObject* o) { PlaceJeep(o->transform().position()); }
    // Far from every trigger.
    void PlaceJeepAway() { PlaceJeep({300, 0.6f, 300}); }

    // A trigger box of its own object.
    GameObject* TriggerBox(const std::string& name, const Vec3& at, GameObject* parent = nullptr,
                           const Vec3& size = Vec3(6, 4, 6)) {
        GameObject* o = Obj(name, parent);
        o->AddComponent<BoxCollider>(size)->SetTrigger(true);
        o->transform().SetPosition(at);
        return o;
    }
    // A missing object counts as inactive, and so does one whose parent is switched off.
    bool Active(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
};

}  // namespace rb::test
