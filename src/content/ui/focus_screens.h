#pragma once
// Which panels the keyboard and the gamepad work in: for each one, the button focused
// when it comes up and the one Esc / B presses. The list is the game's; how the focus
// moves is the UI kit's (FocusScope, FocusNavigator). Call after a scene is built.

namespace rb {

class Scene;

void AddMainmenuFocus(Scene& scene);
void AddGameplayFocus(Scene& scene);

}  // namespace rb
