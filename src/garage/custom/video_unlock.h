#pragma once
// Spending a car's one-drive video unlock touches the in-memory unlock flag of the
// active vehicle's UnlockManager, which belongs to the garage's car list. The garage
// installs ClearUnlockFlag when it registers that class; until then no car carries
// the flag and there is nothing to clear.

#include <functional>

namespace rb {

class GameObject;

struct VideoUnlock {
    // Sets IsUnlocked false on the UnlockManager of `car` (the active vehicle's object),
    // when the object has one.
    static inline std::function<void(GameObject& car)> ClearUnlockFlag;

    // Runs ClearUnlockFlag on the active vehicle, when there is one.
    static void ClearOnActiveVehicle();
};

}  // namespace rb
