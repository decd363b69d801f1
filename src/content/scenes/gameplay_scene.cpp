// The gameplay scene: the environments with their spawn points, the spawner that
// creates the chosen car, the drive-mode and steering controls, and the way back to
// the garage.

#include <string>

#include "content/cars/jeep_template.h"
#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/hud/gameplay_hud.h"
#include "content/gameplay/missions/mission_content.h"
#include "content/scenes/scenes.h"
#include "content/shell/shell_content.h"
#include "content/ui/ui_builder.h"
#include "gameplay/spawn/car_spown.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/vehicle/mobile_input.h"
#include "platform/vehicle/surface.h"
#include "shell/new_behaviour_script.h"

namespace rb {

namespace {

std::string Indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// Until the environments' own ground is in: a flat field per environment with its
// spawn points, an empty mission-picker group and the HUD control objects, in the
// shape BuildGameplayWorld returns.
GameplayWorld BuildPlainWorld(Scene& scene, GameObject& canvas) {
    GameplayWorld w;
    std::vector<Ref<GameObject>>* spawnLists[] = {&w.Env_One_Pos_For_Car, &w.Env_Two_Pos_For_Car,
                                                  &w.Env_Three_Pos_For_Car,
                                                  &w.Env_Four_Pos_For_Car};
    const char* spawnNames[] = {"Env_One_Pos_For_Car", "Env_Two_Pos_For_Car",
                                "Env_Three_Pos_For_Car", "Env_Four_Pos_For_Car"};
    const Color sky[] = {{0.55f, 0.7f, 0.5f}, {0.9f, 0.8f, 0.6f}, {0.85f, 0.9f, 1.0f},
                         {0.6f, 0.65f, 0.8f}, {0.6f, 0.65f, 0.8f}};
    for (int m = 0; m < 5; ++m) {
        GameObject* env = scene.CreateObject(Indexed("Env", m));
        w.Env.push_back(env);
        w.cubemap.push_back(Cubemap::Gradient(8, sky[m], sky[m], Color(0.3f, 0.3f, 0.3f)));
        if (m == 4) continue;
        GameObject* ground = scene.CreateObject("Terrain", env);
        ground->transform().SetPosition(Vec3(1000.0f * m, 0, 0));
        constexpr int n = 65;
        ground->AddComponent<TerrainCollider>(n, n, std::vector<float>(n * n, 0.0f), Vec2(8, 8),
                                              Vec3(-256, 0, -256));
        ground->AddComponent<TerrainTextures>(n, n, std::vector<std::uint8_t>(n * n, 0));
        w.terrains.push_back(ground);
        GameObject* pickers = scene.CreateObject(Indexed("Mission_Pickers", m));
        pickers->SetActive(false);
        w.Mission_Pickers.push_back(pickers);
        for (int i = 0; i < 3; ++i) {
            GameObject* p = scene.CreateObject(Indexed(spawnNames[m], i), env);
            p->transform().SetPositionAndRotation({1000.0f * m - 20.0f + 20.0f * i, 1.2f, -50.0f},
                                                  Euler(0, 0, 0));
            spawnLists[m]->push_back(p);
        }
    }
    w.groundPreset = MakeDefaultGroundPreset();
    const char* modes[] = {"2WD", "4WD", "4WD LOCK"};
    for (int i = 0; i < 3; ++i) {
        GameObject* img = MakePanel(canvas, Indexed("IMG", i), Color(0.1f, 0.1f, 0.1f, 0.6f),
                                    Place::At(0.9f, 0.6f, 160, 50));
        MakeLabel(*img, "Mode", modes[i], 24, Place::Fill());
        img->SetActive(false);
        w.IMG.push_back(img);
    }
    w.LeftBtn = &MakeButton(canvas, "LeftBtn", "<", Place::At(0.08f, 0.15f, 120, 120))->gameObject();
    w.RightBtn = &MakeButton(canvas, "RightBtn", ">", Place::At(0.2f, 0.15f, 120, 120))->gameObject();
    w.Steering = MakePanel(canvas, "Steering", Color(0.15f, 0.15f, 0.15f, 0.7f),
                           Place::At(0.14f, 0.2f, 220, 220));
    return w;
}

// The spawner takes the world's handles; the control objects get the vehicle
// package's on-screen inputs, read by the scene's mobile input provider.
void WireSpawner(Scene& scene, GameObject& canvas, Car_Spown& spawner, const GameplayWorld& w) {
    spawner.Cars = GameplayCars(w.groundPreset);
    spawner.Env = w.Env;
    spawner.Mission_Pickers = w.Mission_Pickers;
    spawner.Env_One_Pos_For_Car = w.Env_One_Pos_For_Car;
    spawner.Env_Two_Pos_For_Car = w.Env_Two_Pos_For_Car;
    spawner.Env_Three_Pos_For_Car = w.Env_Three_Pos_For_Car;
    spawner.Env_Four_Pos_For_Car = w.Env_Four_Pos_For_Car;
    spawner.cubemap = w.cubemap;
    spawner.IMG = w.IMG;
    spawner.LeftBtn = w.LeftBtn;
    spawner.RightBtn = w.RightBtn;
    spawner.Steering = w.Steering;

    auto* provider =
        scene.CreateObject("CurrentHorizontalAxisType")->AddComponent<MobileInputProvider>();
    spawner.CurrentHorizontalAxisType = provider;
    auto input = [](const Ref<GameObject>& o, MobileButtonRole role) -> MobileInputButton* {
        if (!o) return nullptr;
        auto* b = o->AddComponent<MobileInputButton>();
        b->role = role;
        return b;
    };
    provider->leftButton = input(w.LeftBtn, MobileButtonRole::Left);
    provider->rightButton = input(w.RightBtn, MobileButtonRole::Right);
    if (GameObject* wheel = w.Steering.get())
        provider->steeringWheel = wheel->AddComponent<MobileSteeringWheel>();
    ui::Button* mode = MakeButton(canvas, "DriveModeBtn", "DRIVE", Place::At(0.9f, 0.7f, 160, 60));
    Bind(*mode, spawner, "PressToChange");
}

}  // namespace

void BuildGameplayScene(Scene& scene) {
    auto* spare = scene.CreateObject("NewBehaviourScript")->AddComponent<NewBehaviourScript>();
    auto* spawner = scene.CreateObject("Car_Spown")->AddComponent<Car_Spown>();
    GameObject* canvas = MakeCanvas(scene);
    const GameplayWorld world = BuildPlainWorld(scene, *canvas);
    WireSpawner(scene, *canvas, *spawner, world);
    ui::Button* back = MakeButton(*canvas, "GarageBtn", "GARAGE", Place::At(0.1f, 0.92f, 200, 70));
    Bind(*back, *spare, "sCENElOAD");

    // Until the pause panel arrives, the HUD opens the settings itself.
    ui::Button* settings = BuildSettingsButton(*canvas, Place::At(0.3f, 0.92f, 200, 70));
    BuildSettingsPanel(*canvas, settings);
    RewardedVideoRequest* videos = BuildRewardedVideoRequest(*canvas);
    GameManager* gm = BuildGameplayHud(scene, *canvas, world, videos);
    BuildMissions(scene, *canvas, *gm, world);
}

}  // namespace rb
