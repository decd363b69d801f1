#pragma once
// The three mission tables GameManager holds: their panels, heads-up groups and
// per-level numbers, all set by the scene.

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace rb {

struct Level_CheckPoint {
    Ref<GameObject> CpFailPanel;
    Ref<GameObject> CpWinPanel;
    Ref<GameObject> CP_Item;        // gate counter and clock, from "GO!" to the end of the run
    std::vector<int> CP_Num;        // gates per level
    std::vector<int> CP_Time;       // seconds; every run reads entry 0
    std::vector<int> Check_Reward;  // not used: a checkpoint win pays 3500
    bool Cp_Level = false;
};

struct Level_TimeTrail {
    Ref<GameObject> TimeFailPanel;
    Ref<GameObject> TimeWinPanel;
    Ref<GameObject> Time_Item;
    std::vector<int> Time_Num;     // gates; every run reads entry 0
    std::vector<int> Time_Time;    // seconds per level
    std::vector<int> Time_Reward;  // not used: a time-trial win pays 4000
    bool Time_Level = false;
};

struct Level_Stunt {
    Ref<GameObject> StFailPanel;
    Ref<GameObject> StWinPanel;
    // Indexed by "StuntJeep" after a win has advanced it: entries 1 to 10 are paid.
    std::vector<int> Stunt_Reward;
    bool Cp_Level = false;
};

}  // namespace rb
