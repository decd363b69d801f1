#pragma once
// The personal-best lines of the mission panels: the level's best and medal targets
// on the offer panel, this run's time against the best (and "NEW BEST") and the medal
// on the two win panels; and the ghost recorders, ghost players and split boards on
// the runs' heads-up groups.

namespace rb {

class GameManager;
class GameObject;

void BuildRecordLabels(GameObject& offerPanel, GameManager& gm);

}  // namespace rb
