// The gameplay scene. The driving world arrives with physics; for now it holds the
// way back to the garage.

#include "content/scenes/scenes.h"
#include "content/ui/ui_builder.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "shell/new_behaviour_script.h"

namespace rb {

void BuildGameplayScene(Scene& scene) {
    auto* spare = scene.CreateObject("NewBehaviourScript")->AddComponent<NewBehaviourScript>();
    GameObject* canvas = MakeCanvas(scene);
    MakePanel(*canvas, "Background", Color(0.32f, 0.42f, 0.25f, 1), Place::Fill());
    MakeLabel(*canvas, "Title", "THE TRAIL IS BEING BUILT", 48, Place::At(0.5f, 0.55f, 1100, 70));
    ui::Button* back = MakeButton(*canvas, "GarageBtn", "GARAGE", Place::At(0.1f, 0.92f, 200, 70));
    Bind(*back, *spare, "sCENElOAD");
}

}  // namespace rb
