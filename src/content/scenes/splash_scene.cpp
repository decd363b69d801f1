// The splash scene: the game's name over a dark screen, and a tip before the menu.

#include "content/scenes/scenes.h"
#include "content/shell/shell_content.h"
#include "content/ui/tips.h"
#include "content/ui/ui_builder.h"
#include "platform/core/scene.h"
#include "shell/splash_screen.h"

namespace rb {

void BuildSplashScene(Scene& scene) {
    GameObject* canvas = MakeCanvas(scene);
    MakePanel(*canvas, "Background", palette::Night, Place::Fill());
    MakeLabel(*canvas, "Title", "RIDGEBACK", 96, Place::At(0.5f, 0.6f, 900, 120), palette::Sand);
    MakeLabel(*canvas, "Subtitle", "off-road, on your terms", 32, Place::At(0.5f, 0.48f, 900, 50),
              palette::Muted);

    GameObject* splashObject = MakeGroup(*canvas, "SplashScreen", Place::At(0.5f, 0.15f, 1100, 60));
    auto* splash = splashObject->AddComponent<SplashScreen>();
    splash->Info.Check_Reward = SplashTips();
    splash->text = MakeLabel(*splashObject, "text", "", 28, Place::Fill(), palette::White);

    // Kept for the whole run: the sound manager and the advert callbacks.
    BuildSoundManager(scene);
    BuildAdvertStarters(scene, *canvas);
}

}  // namespace rb
