/*
 * Entry points that populate a Scene supplied by the caller, one per scene.
 */
#pragma once

namespace rb {

class Scene;

void BuildSplashScene(Scene& scene);
void BuildMainmenuScene(Scene& scene);
void BuildGameplayScene(Scene& scene);

}  // namespace rb
