/*
 * SetUp clears the state that outlives a test, fills the catalogue and starts an engine on an
 * empty Mainmenu scene. BuildGarage then fills that scene and has to run before Unlock or Custom,
 * which index the cars it made. Tests act on the menu and garage, step time with Frames and read
 * the result through ShownCar, On or the components.
 */
#pragma once
// A small garage built in code: a menu with every button and bar, a car list of
// plain cars (vehicle controller, UnlockManager, CarCustomValues with items that carry
// BtnReference), in its own engine and save folder. The shop and paint tests use it
// too.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garage/custom/car_custom_values.h"
#include "garage/menu/grage_manager.h"
#include "garage/menu/mian_menu.h"
#include "garage/menu/unlock_manager.h"
#include "garage/save/game_saver.h"
#include "garage/shop/btn_reference.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/files.h"

namespace rb::test {

// Items per list: enough for every shop range.
inline constexpr int kItems = 12;

class GarageTest : public ::testing::Test {
  protected:
    // Declared before the engine so that it is destroyed after it: the folder is still there for
    // anything saved while the engine shuts down.
    TempFolder folder;
    std::unique_ptr<Engine> engine;
    KELO_WheelsPtr catalogue = std::make_shared<KELO_Wheels>();
    // These plain pointers lead into the engine's scene: they stay null, and the car list empty,
    // until BuildGarage, and must not be used once the engine is reset.
    MianMenu* menu = nullptr;
    GrageManager* garage = nullptr;
    std::vector<GameObject*> cars;

    void SetUp() override {
        Prefs::Use(nullptr);
        GameSaver::SetDataFolder(folder.path());
        Log::ClearCaptured();
        // Statics keep their values from one test to the next, so they are cleared before the new
        // engine exists; otherwise they could still refer to objects of the previous one.
        MianMenu::Instance = nullptr;
        GrageManager::Instance = nullptr;
        VehicleManager::overview = {};
        cars.clear();
        KELO_Wheels::ChangableWheels c;
        for (int i = 0; i < kItems; ++i) {
            // The red channel encodes the index, so a test can tell which entry was applied: entry
            // 3 is 0.3 red.
            c.BodyColors.push_back(Color(0.1f * i, 0, 0, 1));
            c.BodyVinyls.push_back(Texture2D::Create(2, 2));
            c.Wheeltxt.push_back(Texture2D::Create(2, 2));
            c.Rimtxt.push_back(Texture2D::Create(2, 2));
        }
        // Twenty entries are enough to give each of the default 17 cars its own; entry 4 is 0.2
        // blue for windows and 0.2 green for cars.
        for (int i = 0; i < 20; ++i) {
            c.WindowColors.push_back(Color(0, 0, 0.05f * i, 1));
            c.CarColors.push_back(Color(0, 0.05f * i, 0, 1));
        }
        catalogue->wheels.push_back(std::move(c));
        engine = std::make_unique<Engine>();
        engine->RegisterScene("Mainmenu", [](Scene&) {});
        engine->LoadScene("Mainmenu");
    }
    void TearDown() override {
        // The engine goes first, while the save folder still exists and before Prefs is reset.
        engine.reset();
        Prefs::Use(nullptr);
    }

    Scene& scene() { return *engine->activeScene(); }
    void Frames(int n) {
        // Each step is a sixtieth of a second, so Frames(60) runs about one second of game time.
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    GameObject* Obj(const std::string& name, GameObject* parent = nullptr) {
        return scene().CreateObject(name, parent);
    }
    ui::Text* Label(const std::string& name) { return Obj(name)->AddComponent<ui::Text>(); }
    // An empty reference counts as off. Only the object's own flag is read, so an active object
    // under an inactive parent still counts as on.
    static bool On(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    // The menu and a garage of `count` cars; car i costs 1000 × i, car 0 is free.
    void BuildGarage(int count = 17) {
        // The batch lasts until the function returns, so the components' first hooks find all the
        // fields below already set.
        Engine::Batch batch(*engine);
        menu = Obj("MianMenu")->AddComponent<MianMenu>();
        // The list holds addresses of the menu's own fields, so each assignment lands in the menu.
        // All these objects are named "ui", so reach them through the fields, not by name.
        for (Ref<GameObject>* o :
             {&menu->StartBtn, &menu->WatchAdsUL, &menu->EquipBtn, &menu->PurchaseBtn,
              &menu->PurchaseCoinBar, &menu->CarLockImage, &menu->notEnoughCoins,
              &menu->GaragePanel, &menu->InterNet, &menu->R_Car, &menu->L_Car, &menu->garbtn.oneS,
              &menu->garbtn.twoS, &menu->garbtn.threeS, &menu->garbtn.oneN, &menu->garbtn.twoN,
              &menu->garbtn.threeN})
            *o = Obj("ui");
        // Created objects start active, so the two message panels and the left arrow have to be
        // hidden by hand.
        menu->notEnoughCoins->SetActive(false);
        menu->InterNet->SetActive(false);
        menu->L_Car->SetActive(false);
        menu->garbtn.oneP = Obj("oneP")->AddComponent<ui::Button>();
        menu->garbtn.twoP = Obj("twoP")->AddComponent<ui::Button>();
        menu->garbtn.threeP = Obj("threeP")->AddComponent<ui::Button>();
        menu->purchaseTxt = Label("purchaseTxt");
        menu->Cointext = {Label("Cointext[0]"), Label("Cointext[1]")};
        menu->SpeedText = Label("SpeedText");
        menu->HandlingText = Label("HandlingText");
        menu->GripText = Label("GripText");
        menu->TorqueText = Label("TorqueText");
        menu->SpeedFill = Obj("SpeedFill")->AddComponent<ui::Image>();
        menu->HandlingFill = Obj("HandlingFill")->AddComponent<ui::Image>();
        menu->GripFill = Obj("GripFill")->AddComponent<ui::Image>();
        menu->TorqueFill = Obj("TorqueFill")->AddComponent<ui::Image>();
        garage = Obj("GrageManager")->AddComponent<GrageManager>();
        menu->GMAnager = garage;
        GameObject* list = Obj("Cars");
        for (int i = 0; i < count; ++i) {
            GameObject* car = Obj("Car" + std::to_string(i), list);
            car->AddComponent<VehicleController>();
            auto* unlock = car->AddComponent<UnlockManager>();
            // The key differs per car, so buying one does not mark another as bought.
            unlock->PrefValue = "CarBought" + std::to_string(i);
            unlock->price = 1000 * i;
            unlock->IsUnlocked = i == 0;
            unlock->SpeedText = 50 + i;
            auto* cv = car->AddComponent<CarCustomValues>();
            cv->SH_Wheels = catalogue;
            // This names the car's save file, so it must be unique as well: car 3 saves to
            // Car3.save.
            cv->JasonName = "Car" + std::to_string(i);
            // The catalogue is shared, but each car gets materials of its own, so painting one
            // leaves the others unchanged.
            cv->BodyMat = {Material::Create(ShaderKind::Lit, "paint")};
            cv->windowMat = {Material::Create(ShaderKind::Lit, "glass")};
            cv->wheelMat = {Material::Create(ShaderKind::Lit, "tyre")};
            cv->rimMat = {Material::Create(ShaderKind::Lit, "rim")};
            // Each of the eight lists gets 12 items, which makes 96 per car. An item's index
            // equals its place in the list, and it sits under a holder of its own.
            for (auto* items :
                 {&cv->Front_Bumpers, &cv->Front_Hood, &cv->Rear_Bumpers, &cv->Roof_Cages,
                  &cv->Roof_Light, &cv->Body_Texture, &cv->Wheel_Texture, &cv->Rim_Texture}) {
                GameObject* holderList = Obj("list", car);
                for (int k = 0; k < kItems; ++k) {
                    GameObject* holder = Obj("holder" + std::to_string(k), holderList);
                    GameObject* item = Obj("item" + std::to_string(k), holder);
                    item->AddComponent<BtnReference>()->index = k;
                    items->emplace_back(item);
                }
            }
            // Every car starts hidden, so one that is on show was activated later. Both lists are
            // filled in the same order, so cars[i] and PlayerCars[i] are the same car.
            car->SetActive(false);
            garage->PlayerCars.emplace_back(car);
            cars.push_back(car);
        }
    }
    UnlockManager& Unlock(int i) { return *cars[i]->GetComponent<UnlockManager>(); }
    CarCustomValues& Custom(int i) { return *cars[i]->GetComponent<CarCustomValues>(); }
    // Returns -1 when no car is active. With cars 2 and 5 both active, the check at car 5 finds 2
    // already noted and records a failure, but the loop goes on and returns 5.
    int ShownCar() const {
        int shown = -1;
        for (std::size_t i = 0; i < cars.size(); ++i)
            if (cars[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two cars on show";
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

}  // namespace rb::test
