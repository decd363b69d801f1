#pragma once
// How progress the player made while the settings file was locked since start-up
// joins what the file holds once it can be read: coins earned or spent add to the
// stored balance, and nothing owned, reached or won is taken back.

#include <optional>
#include <string_view>

namespace rb {

// A rule for SettingsStore::SetLateMerge. Keys it does not know keep the run's value.
std::optional<int> MergeLateSetting(std::string_view key, int stored, int base, int ours);

}  // namespace rb
