/*
 * Gives the engine each scene's name paired with the function that builds it; nothing is built
 * here.
 */
#include "content/content.h"

#include "content/scenes/scenes.h"
#include "platform/core/engine.h"

namespace rb {

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(kSplashSceneName, BuildSplashScene);
    engine.RegisterScene("Mainmenu", BuildMainmenuScene);
    engine.RegisterScene("Gameplay", BuildGameplayScene);
}

}  // namespace rb
