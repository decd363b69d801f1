/*
 * Keeps the arrow above the jeep and turned to its target each frame; if either is missing, only
 * its own step is skipped.
 */
#include "gameplay/missions/direction_script.h"

#include "gameplay/manager/mission_links.h"

namespace rb {

void DirectionScript::OnActivate() {
    StartRoutine(GetThings(1), "GetThings");
}

void DirectionScript::OnFirstFrame() {
    if (!Instance) Instance = this;
}

Routine DirectionScript::GetThings(float seconds) {
    co_await Wait(seconds);
    _player = JeepObject();
}

void DirectionScript::PerFrame() {
    ShowDirection();
}

void DirectionScript::ShowDirection() {
    // Move first, then turn: the aim depends on where the arrow now stands.
    if (GameObject* player = _player.get())
        transform().SetPosition(player->transform().position() + offset);
    if (GameObject* target = _target.get())
        transform().LookAt(target->transform().position() + targetoffset, axis::Up);
}

}  // namespace rb
