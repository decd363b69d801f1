#pragma once
// The tip lists shown while loading: one in the splash scene, one on the menu's
// loading panel.

#include <string>
#include <vector>

namespace rb {

struct Loading_InfoNew {
    std::vector<std::string> Check_Reward;
};

struct Loading_Info {
    std::vector<std::string> Check_Reward;
};

// One tip drawn uniformly from the list; an empty list gives "" and a logged warning.
std::string DrawTip(const std::vector<std::string>& tips);

}  // namespace rb
