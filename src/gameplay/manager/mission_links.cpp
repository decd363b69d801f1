/*
 * Gives the mission code and GameManager one way to reach the active jeep, interstitials, game
 * audio and the winch. The jeep is looked up through VehicleManager on each call rather than kept,
 * so a change of vehicle is picked up, and with none active the jeep helpers do nothing or answer
 * null.
 */
#include "gameplay/manager/mission_links.h"

#include "gameplay/manager/interstitial_hold.h"
#include "garage/custom/car_custom_values.h"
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

void PlaceJeepAt(const GameObject& start) {
    if (VehicleController* jeep = VehicleManager::ActiveVehicle())
        jeep->PlaceAt(start.transform().position(), start.transform().rotation());
}

void SetJeepDrag(float drag) {
    if (Rigidbody* body = JeepBody()) body->SetDrag(drag);
}

void SetJeepKinematic(bool kinematic) {
    if (Rigidbody* body = JeepBody()) body->SetKinematic(kinematic);
}

void ShowInterstitialIfReady() {
    InterstitialHold::ShowIfReady();
}

void ShowInterstitialAtMissionPanel() {
    // The hold has to end first; otherwise ShowIfReady would still find it and only mark the
    // interstitial as due.
    InterstitialHold::MissionEnded();
    InterstitialHold::ShowIfReady();
}

void PauseGameAudio(bool paused) {
    AudioListener::pause = paused;
}

void ResetCarLook() {
    GameObject* jeep = JeepObject();
    if (!jeep) return;
    // A car without customization has no saved look to go back to.
    if (auto* custom = jeep->GetComponent<CarCustomValues>()) custom->ResetCars_Kelo();
}

namespace {
void (*winchStarter)() = nullptr;
}  // namespace

void SetWinchStarter(void (*start)()) {
    // A later call replaces the earlier starter, and null turns InitWinch back into a no-op.
    winchStarter = start;
}

void InitWinch() {
    if (winchStarter) winchStarter();
}

}  // namespace rb
