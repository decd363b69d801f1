// The gameplay scene: the environments with their spawn points, the spawner that
// creates the chosen car, the drive-mode and steering controls, and the way back to
// the garage.

#include "content/cars/jeep_template.h"
#include "content/gameplay/controls/gameplay_controls.h"
#include "content/gameplay/drone/camera_rigs.h"
#include "content/gameplay/drone/drone_content.h"
#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/hud/gameplay_hud.h"
#include "content/gameplay/hud/hud_layout.h"
#include "content/gameplay/hud/hud_style.h"
#include "content/gameplay/missions/mission_content.h"
#include "content/gameplay/pickups/pickups_content.h"
#include "content/gameplay/world_props/world_props.h"
#include "content/garage/car_fitting.h"
#include "content/scenes/scenes.h"
#include "content/shell/shell_content.h"
#include "content/ui/focus_screens.h"
#include "content/ui/ui_builder.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/spawn/car_spown.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/vehicle/mobile_input.h"
#include "shell/new_behaviour_script.h"

namespace rb {

namespace {

// The spawner takes the world's handles; the control objects get the vehicle
// package's on-screen inputs, read by the scene's mobile input provider.
void WireSpawner(Scene& scene, GameObject& canvas, Car_Spown& spawner, const GameplayWorld& w) {
    spawner.Cars = CustomizedGameplayCars(w.groundPreset);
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
    // Under the drive-mode lamps, which show the mode it steps to.
    ui::Button* mode =
        hud::IconButton(canvas, "DriveModeBtn", hud::Icon::GearPlate,
                        hud::DrivingSpots{hud::DrivingLayout::FromSettings()}.DriveMode());
    Bind(*mode, spawner, "PressToChange");
}

}  // namespace

void BuildGameplayScene(Scene& scene) {
    scene.CreateObject("NewBehaviourScript")->AddComponent<NewBehaviourScript>();
    auto* spawner = scene.CreateObject("Car_Spown")->AddComponent<Car_Spown>();
    GameObject* canvas = MakeCanvas(scene);
    // Only the chosen environment: the spawner hides the others and nothing lets the
    // player into them within the scene (a new choice loads the scene again).
    const int mode = Prefs::GetInt("MODE");
    const GameplayWorld world = BuildGameplayWorld(scene, mode);
    // The chosen environment's look; the spawner sets its reflection.
    if (mode >= 0 && mode < kEnvironmentCount) ApplyEnvironmentLook(scene, world, mode);
    WireSpawner(scene, *canvas, *spawner, world);
    AddPickupCollectors(spawner->Cars);
    RewardedVideoRequest* videos = BuildRewardedVideoRequest(*canvas);
    GameManager* gm = BuildGameplayHud(scene, *canvas, world, videos);
    // The way back to the garage and the settings are on the pause panel, out of the
    // driving screen. The garage button is the spawner's garage operation: it also
    // lets time run again, so leaving from the pause panel does not bring a frozen
    // garage.
    GameObject& pausePanel = *gm->Pause_Panel;
    ui::Button* back =
        MakeButton(pausePanel, "GarageBtn", "GARAGE", Place::At(0.3f, 0.45f, 200, 64));
    Bind(*back, *spawner, "Shift_Garage");
    ui::Button* settings = BuildSettingsButton(pausePanel, Place::At(0.7f, 0.45f, 200, 64));
    BuildSettingsPanel(GameplayPanelCanvas(scene), settings);
    BuildMissions(scene, *canvas, *gm, world);
    BuildPickups(scene, world, *gm);
    BuildGameplayControls(scene, *canvas, *spawner, gm);
    BuildCameraDrone(scene, *canvas);
    BuildCameraRigs(scene, *canvas);
    BuildWorldProps(scene, *canvas, world);
    AddGameplayFocus(scene);
}

}  // namespace rb
