#include "gameplay/spawn/reset_value_kelo.h"

#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

void Reset_Value_Kelo(VehicleController& controller) {
    // The count and the list are read again for every index: a component may change
    // them. Missing entries are skipped, not dereferenced.
    for (int i = 0; i < controller.componentCount; ++i) {
        if (VehicleComponent* c = controller.component(i)) c->DisableByParent();
        Log::Info("VC_Disable");
    }
    for (int i = 0; i < controller.componentCount; ++i) {
        if (VehicleComponent* c = controller.component(i)) c->EnableByParent();
        Log::Info("VC_Enable");
    }
    if (!controller.initialized) {
        Log::Info("VC_Start");
        std::vector<VehicleComponent*>& list = controller.GetVehicleComponents();
        controller.componentCount = static_cast<int>(list.size());
        for (VehicleComponent* c : list) c->SetController(&controller);
        for (VehicleComponent* c : list) c->LoadState(controller.stateSettings);
    }
}

}  // namespace rb
