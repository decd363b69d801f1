#include "gameplay/manager/mission_links.h"

#include "controls/winch/winch.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

Rigidbody* JeepBody() {
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    return jeep ? jeep->body() : nullptr;
}

GameObject* JeepObject() {
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    return jeep ? &jeep->gameObject() : nullptr;
}

void SetJeepDrag(float drag) {
    if (Rigidbody* body = JeepBody()) body->SetDrag(drag);
}

void SetJeepKinematic(bool kinematic) {
    if (Rigidbody* body = JeepBody()) body->SetKinematic(kinematic);
}

void ShowInterstitialIfReady() {
    AdNetwork& ads = AdNetwork::Current();
    if (ads.IsInterstitialReady()) ads.ShowInterstitial();
}

void PauseGameAudio(bool paused) { AudioListener::pause = paused; }

// The car's customization controller is not in the gameplay scene yet; until it is,
// the jeep keeps the look it has.
void ResetCarLook() {}

void InitWinch() {
    if (Winch* winch = Winch::Instance()) winch->Init();
}

}  // namespace rb
