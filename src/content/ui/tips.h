#pragma once
// Loading tips: the splash scene's and the garage loading panel's.

#include <string>
#include <vector>

namespace rb {

std::vector<std::string> SplashTips();
std::vector<std::string> GarageLoadingTips();

}  // namespace rb
