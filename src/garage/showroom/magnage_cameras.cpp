#include "garage/showroom/magnage_cameras.h"

#include "garage/showroom/orbit_movement.h"

namespace rb {

namespace {
OrbitMovement* OrbitOf(const Ref<GameObject>& cam) {
    return cam ? cam->GetComponent<OrbitMovement>() : nullptr;
}
}  // namespace

void MagnageCameras::OnActivate() {
    Invoke("OnComplete", 1.0f, [this] { OnComplete(); });
}

void MagnageCameras::OnComplete() {
    if (!IsCamMove) return;
    if (OrbitMovement* orbit = OrbitOf(Cam1)) orbit->SetEnabled(true);
}

void MagnageCameras::OnDeactivate() {
    // A panel closed within its first second must not switch the orbit on afterwards.
    CancelInvoke("OnComplete");
    if (!IsCamMove) return;
    if (OrbitMovement* orbit = OrbitOf(Cam1)) {
        orbit->SetEnabled(false);
        orbit->rotationXAxis = rotx;
        orbit->rotationYAxis = roty;
    }
}

}  // namespace rb
