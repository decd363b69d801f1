#pragma once
// A customizable car built in code the way the garage content builds one: a root with
// CarCustomValues, three objects of each part kind, a spoiler, two body materials
// (paint and trim), one window, tyre and rim material, its own camera rig and particle
// object; and a catalogue of three colours and textures per kind, whose middle texture
// entry is none. Each test runs in its own engine and save folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "garage/custom/car_custom_values.h"
#include "garage/custom/kelo_spoiler.h"
#include "garage/custom/kelo_wheels.h"
#include "garage/custom/video_unlock.h"
#include "garage/menu/mian_menu.h"
#include "garage/save/game_saver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "support/files.h"

namespace rb {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace rb

namespace rb::test {

inline std::shared_ptr<Texture> NamedTexture(const std::string& name) {
    auto t = Texture2D::Create(2, 2);
    t->name = name;
    return t;
}

struct CustomCar {
    GameObject* root = nullptr;
    CarCustomValues* cv = nullptr;
    MaterialPtr paint, trim, glass, tyre, rim;
};

class CustomCarTest : public ::testing::Test {
  protected:
    TempFolder folder;  // before the engine: the cars save into it as the engine goes
    std::unique_ptr<Engine> engine;
    KELO_WheelsPtr catalogue;
    // Textures the car's materials start with, so a test can see what was left alone.
    std::shared_ptr<Texture> sceneBody = NamedTexture("scene body");
    std::shared_ptr<Texture> sceneGlass = NamedTexture("scene glass");
    std::shared_ptr<Texture> sceneTyre = NamedTexture("scene tyre");
    std::shared_ptr<Texture> sceneRim = NamedTexture("scene rim");
    static constexpr Color kSceneColor{0.25f, 0.5f, 0.75f, 1};

    void SetUp() override {
        Prefs::Use(nullptr);
        GameSaver::SetDataFolder(folder.path());
        VideoUnlock::ClearUnlockFlag = nullptr;
        Log::ClearCaptured();
        catalogue = std::make_shared<KELO_Wheels>();
        KELO_Wheels::ChangableWheels c;
        c.BodyColors = {Color::Red(), Color::Green(), Color::Blue()};
        c.BodyVinyls = {NamedTexture("vinyl 0"), nullptr, NamedTexture("vinyl 2")};
        c.WindowColors = {{0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.3f, 0.3f, 0.3f, 1}};
        c.CarColors = {{0.9f, 0.8f, 0.7f, 1}, {0.6f, 0.5f, 0.4f, 1}, {0.5f, 0.4f, 0.3f, 1}};
        c.Wheeltxt = {NamedTexture("tyre 0"), nullptr, NamedTexture("tyre 2")};
        c.Rimtxt = {NamedTexture("rim 0"), nullptr, NamedTexture("rim 2")};
        catalogue->wheels.push_back(std::move(c));
        engine = std::make_unique<Engine>();
        engine->RegisterScene("Mainmenu", [](Scene&) {});
        engine->RegisterScene("Gameplay", [](Scene&) {});
        LoadScene("Gameplay");
    }
    void TearDown() override {
        engine.reset();
        VideoUnlock::ClearUnlockFlag = nullptr;
        Prefs::Use(nullptr);
    }

    const KELO_Wheels::ChangableWheels& Catalogue() const { return catalogue->wheels[0]; }
    Scene& scene() { return *engine->activeScene(); }
    void LoadScene(const std::string& name) { engine->LoadScene(name); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // Enough frames for the full apply that follows activation by 0.01 s.
    void Settle() { Frames(2); }

    // A garage menu showing car `index`.
    MianMenu* MakeMenu(int index) {
        auto* menu = scene().CreateObject("MianMenu")->AddComponent<MianMenu>();
        menu->CurCarIndex = index;
        return menu;
    }

    // The car with `record` as its scene record; `extra` sets more fields before the
    // controller's first hooks run.
    CustomCar MakeCar(const CarPrefData& record, const std::string& name = "Car",
                      const std::function<void(CustomCar&)>& extra = {}) {
        CustomCar car;
        Engine::Batch batch(*engine);
        car.root = scene().CreateObject(name);
        car.cv = car.root->AddComponent<CarCustomValues>();
        CarCustomValues& cv = *car.cv;
        cv.SH_Wheels = catalogue;
        cv.PrefDataInstance = record;
        cv.JasonName = name;
        auto material = [&](const char* n, const std::shared_ptr<Texture>& tex) {
            MaterialPtr m = Material::Create(ShaderKind::Lit, n);
            m->SetColor("_Color", kSceneColor);
            m->SetTexture("_MainTex", tex);
            return m;
        };
        car.paint = material("paint", sceneBody);
        car.trim = material("trim", sceneBody);
        car.glass = material("glass", sceneGlass);
        car.tyre = material("tyre", sceneTyre);
        car.rim = material("rim", sceneRim);
        cv.BodyMat = {car.paint, car.trim};
        cv.windowMat = {car.glass};
        cv.wheelMat = {car.tyre};
        cv.rimMat = {car.rim};
        auto parts = [&](const char* kind) {
            std::vector<Ref<GameObject>> list;
            for (int i = 0; i < 3; ++i)
                list.emplace_back(scene().CreateObject(
                    std::string(kind) + "[" + std::to_string(i) + "]", car.root));
            return list;
        };
        cv.Front_Bumpers = parts("Front_Bumpers");
        cv.Front_Hood = parts("Front_Hood");
        cv.Rear_Bumpers = parts("Rear_Bumpers");
        cv.Roof_Cages = parts("Roof_Cages");
        cv.Roof_Light = parts("Roof_Light");
        scene().CreateObject("Spoiler", car.root)->AddComponent<KELO_Spoiler>();
        cv.Car_Camera = scene().CreateObject("Car_Camera", car.root);
        cv.MyParticals = scene().CreateObject("MyParticals", car.root);
        if (extra) extra(car);
        return car;
    }

    // Which objects of a part list are active, as 0/1 per entry.
    static std::vector<int> Shown(const std::vector<Ref<GameObject>>& parts) {
        std::vector<int> out;
        for (const Ref<GameObject>& p : parts) out.push_back(p->activeSelf() ? 1 : 0);
        return out;
    }
};

}  // namespace rb::test
