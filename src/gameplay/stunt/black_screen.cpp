/*
 * Each activation starts a one-second timer that switches the object off again.
 */
#include "gameplay/stunt/black_screen.h"

#include "platform/core/game_object.h"

namespace rb {

void BlackScreen::OnActivate() {
    Invoke("screen0ff", 1, [this] { screen0ff(); });
}

void BlackScreen::screen0ff() {
    gameObject().SetActive(false);
}

}  // namespace rb
