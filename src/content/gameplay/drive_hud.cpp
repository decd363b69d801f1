#include "content/gameplay/drive_hud.h"

#include "content/gameplay/hud/hud_layout.h"
#include "content/gameplay/hud/hud_style.h"
#include "content/ui/ui_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace rb {

void BuildDriveHud(Scene& scene, GameplayWorld& world) {
    GameObject* hud = MakeCanvas(scene, "DriveHud");
    const hud::DrivingSpots spots{hud::DrivingLayout::FromSettings()};

    // Indicators share the drive-mode button's spot, drawn over it: a drive-mode press
    // shows exactly one. The jeep starts on rear drive, so that one shows first.
    static const char* const kModes[] = {"RWD", "4WD", "LOCK"};
    static constexpr hud::Icon kIcons[] = {hud::Icon::Rwd, hud::Icon::Awd, hud::Icon::Lock};
    for (int i = 0; i < 3; ++i) {
        ui::Image* lamp = hud::IconImage(*hud, Cat("IMG[", i, "]"), kIcons[i], spots.DriveMode());
        hud::ReadoutText(lamp->gameObject(), "Label", kModes[i], 13,
                         Place::At(0.5f, 0, 80, 16, 0, 10));
        lamp->gameObject().SetActive(i == 0);
        world.IMG.emplace_back(&lamp->gameObject());
    }

    // Steering: two arrows (the stored default) or a wheel; the spawner shows one set.
    ui::Button* left = hud::IconButton(*hud, "LeftBtn", hud::Icon::Left, spots.Left());
    ui::Button* right = hud::IconButton(*hud, "RightBtn", hud::Icon::Right, spots.Right());
    GameObject* wheel =
        MakePanel(*hud, "Steering", Color(0.05f, 0.07f, 0.09f, 0.55f), spots.Wheel());
    hud::ReadoutText(*wheel, "Label", "STEER", 24, Place::Fill());
    wheel->SetActive(false);
    world.LeftBtn = &left->gameObject();
    world.RightBtn = &right->gameObject();
    world.Steering = wheel;
}

}  // namespace rb
