/*
 * Moves a component through created, live and destroyed, setting each flag before the matching
 * hook so that code called from the hook sees the new state.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rb {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!created_ || destroyed_) return;  // its object has not been active yet
    Engine::BusyScope busy(owner_->scene().engine());
    if (value && owner_->activeInHierarchy() && !live_)
        DoActivate();
    else if (!value && live_)
        DoDeactivate();
}

void Component::DoCreate() {
    created_ = true;
    OnCreate();
}

void Component::DoActivate() {
    live_ = true;
    OnActivate();
}

void Component::DoDeactivate() {
    live_ = false;
    OnDeactivate();
}

void Component::DoDestroy() {
    if (destroyed_) return;
    // The virtual call lets a derived class do its own deactivation work, and OnDeactivate comes
    // before OnDestroy even when a live component is destroyed directly.
    if (live_) DoDeactivate();
    destroyed_ = true;
    if (created_) OnDestroy();
    Kill();
}

}  // namespace rb
