#include "content/gameplay/drive_hud.h"

#include "content/gameplay/hud/hud_layout.h"
#include "content/ui/ui_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"

namespace rb {

void BuildDriveHud(Scene& scene, GameplayWorld& world) {
    GameObject* hud = MakeCanvas(scene, "DriveHud");

    // Indicators share one spot: a drive-mode press shows exactly one. The jeep starts
    // on rear drive, so that one shows first.
    static const char* const kModes[] = {"RWD", "4WD", "LOCK"};
    static constexpr Color kLamps[] = {
        {0.25f, 0.55f, 0.25f, 0.9f}, {0.85f, 0.60f, 0.15f, 0.9f}, {0.80f, 0.25f, 0.20f, 0.9f}};
    for (int i = 0; i < 3; ++i) {
        GameObject* lamp =
            MakePanel(*hud, Cat("IMG[", i, "]"), kLamps[i], Place::At(0.9f, 0.84f, 160, 44));
        MakeLabel(*lamp, "Label", kModes[i], 26, Place::Fill());
        lamp->SetActive(i == 0);
        world.IMG.emplace_back(lamp);
    }

    // Steering: two buttons (the stored default) or a wheel; the spawner shows one set.
    // Both stand on the left column's edge, under the tool bar, with a thumb's width
    // between the arrows.
    constexpr float kArrow = 120, kArrowGap = 30, kWheel = 170, kBottom = 40;
    ui::Button* left =
        MakeButton(*hud, "LeftBtn", "<", hud::LeftColumn(720 - kBottom - kArrow, kArrow, kArrow));
    ui::Button* right =
        MakeButton(*hud, "RightBtn", ">",
                   hud::LeftColumn(720 - kBottom - kArrow, kArrow, kArrow, kArrow + kArrowGap));
    GameObject* wheel = MakePanel(*hud, "Steering", Color(0.1f, 0.1f, 0.12f, 0.7f),
                                  hud::LeftColumn(720 - 16 - kWheel, kWheel, kWheel));
    MakeLabel(*wheel, "Label", "STEER", 28, Place::Fill());
    wheel->SetActive(false);
    world.LeftBtn = &left->gameObject();
    world.RightBtn = &right->gameObject();
    world.Steering = wheel;
}

}  // namespace rb
