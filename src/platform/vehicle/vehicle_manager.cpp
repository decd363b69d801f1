/*
 * Keeps the registered vehicles in one shared list and resolves the active one from it.
 * Registering and listing both drop references that have gone null first, so an index counts live
 * vehicles only. SetActive finds the vehicle in that same list, so it has to be registered
 * beforehand for the index to follow it.
 */
#include "platform/vehicle/vehicle_manager.h"

#include <algorithm>

#include "platform/vehicle/vehicle_controller.h"

namespace rb {

namespace {
std::vector<Ref<VehicleController>>& Registry() {
    static std::vector<Ref<VehicleController>> list;
    return list;
}
void Prune() {
    auto& list = Registry();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }),
               list.end());
}
}  // namespace

std::vector<VehicleController*> VehicleManager::Vehicles() {
    Prune();
    std::vector<VehicleController*> out;
    for (const auto& r : Registry()) out.push_back(r.get());
    return out;
}

VehicleController* VehicleManager::ActiveVehicle() {
    if (VehicleController* c = overview.current.get()) return c;
    const std::vector<VehicleController*> all = Vehicles();
    // The index is a place in the pruned list, not an identity: once vehicle 0 of three is gone,
    // index 1 names the one that was at 2.
    if (activeVehicleIndex < 0 || activeVehicleIndex >= static_cast<int>(all.size()))
        return nullptr;
    return all[static_cast<std::size_t>(activeVehicleIndex)];
}

void VehicleManager::Register(VehicleController& vehicle) {
    Prune();
    for (const auto& r : Registry())
        if (r.get() == &vehicle) return;
    Registry().emplace_back(&vehicle);
}

void VehicleManager::Unregister(VehicleController& vehicle) {
    auto& list = Registry();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& r) { return !r || r.get() == &vehicle; }),
               list.end());
}

void VehicleManager::SetActive(VehicleController& vehicle) {
    // Activating the current vehicle again must not overwrite previous with that same vehicle.
    if (overview.current.get() != &vehicle) overview.previous = overview.current;
    overview.current = &vehicle;
    const std::vector<VehicleController*> all = Vehicles();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == &vehicle) activeVehicleIndex = static_cast<int>(i);
}

}  // namespace rb
