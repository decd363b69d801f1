/*
 * Records closed panels by object name in one static set, which outlives the scene's objects.
 * Activation hooks the close button so that a press adds the name; the first frame looks the name
 * up and replays the press.
 */
#include "shell/one_time_panel.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/event_system.h"

namespace rb {

std::set<std::string>& OneTimePanel::Closed() {
    static std::set<std::string> closed;
    return closed;
}

bool OneTimePanel::ClosedThisDrive(const std::string& name) {
    return Closed().contains(name);
}

void OneTimePanel::ForgetClosed() {
    Closed().clear();
}

void OneTimePanel::OnActivate() {
    ui::Button* button = closeButton.get();
    if (listening_ || !button) return;
    listening_ = true;
    // The name is captured by value, so the listener does not depend on the panel.
    button->onClick.AddListener([name = gameObject().name] { Closed().insert(name); });
}

void OneTimePanel::OnFirstFrame() {
    if (!ClosedThisDrive(gameObject().name)) return;
    ui::Button* button = closeButton.get();
    ui::EventSystem* events = ui::EventSystem::Current();
    if (!button || !events) return;
    if (const ui::UiResult r = events->Click(button->gameObject()); !r)
        Log::Error(Cat("OneTimePanel: ", gameObject().name, " could not close: ", r.error));
}

}  // namespace rb
