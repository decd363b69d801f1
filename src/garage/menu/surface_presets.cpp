// MianMenu's ground-surface presets: each environment's ground types on the first four
// surface maps of the ground preset the car on show refers to (shared, not copied, so
// every car with that preset drives the new way).

#include <array>

#include "garage/menu/mian_menu.h"
#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

namespace {

struct MapChoice {
    const char* name;
    SurfacePresetPtr preset;
};

void Rewrite(const std::array<MapChoice, 4>& maps) {
    VehicleController* vehicle = VehicleManager::ActiveVehicle();
    GroundDetectionPreset* preset = vehicle ? vehicle->groundDetection.preset.get() : nullptr;
    if (!preset || preset->surfaceMaps.size() < maps.size()) {
        Log::Error("MianMenu: the car on show has no ground preset with four surface maps");
        return;
    }
    for (std::size_t k = 0; k < maps.size(); ++k) {
        SurfaceMap& map = preset->surfaceMaps[k];
        map.name = maps[k].name;
        map.surfacePreset = maps[k].preset;
        if (map.terrainTextureIndex.empty()) map.terrainTextureIndex.push_back(0);
        map.terrainTextureIndex[0] = static_cast<int>(k);
        if (map.tags.empty()) map.tags.emplace_back();
        map.tags[0] = maps[k].name;
    }
}

}  // namespace

void MianMenu::Sand_Preset() {
    Rewrite({{{"Sand", Sand}, {"Grass", Grass}, {"Rock", Rock}, {"MudSand", Mud}}});
}

void MianMenu::Forest_Preset() {
    Rewrite({{{"Grass", Grass}, {"MudSand", Mud}, {"MudSand", Mud}, {"Rock", Rock}}});
}

void MianMenu::Snow_Preset() {
    Rewrite({{{"Rock", Rock}, {"Snow", Snow}, {"MudSand", Mud}, {"Sand", Sand}}});
}

}  // namespace rb
