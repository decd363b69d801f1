#pragma once
// CarPrefData: one car's customization record, and its JSON form. The field order is
// the key order of the save file's JSON text, so it must not change; names keep their
// historical spellings because they are the keys of existing save files.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "garage/save/json_reader.h"

namespace rb {

static_assert(sizeof(int) == 4, "save files hold 32-bit indexes");

struct CarPrefData {
    // Choices; -1 means none (parts, window and body colour only).
    int selectedWheel = 0;
    int selectedSpoiler = -1;
    int selectedCaliper = 0;
    int selectedWindow = 0;
    int selectedBodyColor = -1;
    int selectedBodyTexture = 0;
    int selectedwheelTexture = 0;
    int selectedRimTexture = 0;
    int selectedFrontBumpers = 0;
    int selectedHoods = 0;
    int selectedRearBumpers = 0;
    int selectedRoofCages = 0;
    int selectedLight = 0;
    // Bought paint and tint, "#RRGGBB"; empty (null) until bought.
    std::optional<std::string> BodyColor;
    std::optional<std::string> WindowColor;
    bool isBodyColourBuy = false;
    bool isWindowColourBuy = false;
    bool isTexture = false;
    bool carIsUnlocked = false;
    bool iswheel = false;
    bool isrim = false;
    bool isfrontbumpers = false;
    bool ishood = false;
    bool isrearbumpers = false;
    bool isroof = false;
    bool islight = false;
    // Indexes bought, in order of purchase; repeats are kept, readers treat them as sets.
    std::vector<int> unlockedWheel;
    std::vector<int> unlockedSpoiler;
    std::vector<int> unlockedCaliper;
    std::vector<int> unlockedWindow;
    std::vector<int> unlockedBodyColor;
    std::vector<int> unlockedBodyTexture;
    std::vector<int> unlockwheelTexture;
    std::vector<int> unlockedRimTexture;
    std::vector<int> unlockedFrontBumper;
    std::vector<int> unlockedHoods;
    std::vector<int> unlockedRearBumpers;
    std::vector<int> unlockedRoofCages;
    std::vector<int> unlockedLight;

    bool operator==(const CarPrefData&) const = default;
};

// One member per field, in field order; null for an absent colour string.
nlohmann::ordered_json ToJson(const CarPrefData& data);

// Sets every field whose key is present; missing keys keep what data holds and
// unknown keys are ignored. A value of the wrong type (or an integer outside 32 bits)
// fails with the reason in why and leaves data unchanged. A null list reads as empty.
bool FromJson(const nlohmann::ordered_json& json, CarPrefData& data, std::string& why);

// True for a key that names a field: the members a loader needs to keep.
bool IsCarPrefDataKey(std::string_view key);
inline JsonKeyFilter KeyFilter(const CarPrefData&) {
    return &IsCarPrefDataKey;
}

}  // namespace rb
