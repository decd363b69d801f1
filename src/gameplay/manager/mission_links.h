#pragma once
// Small helpers the mission behaviours share with GameManager: the jeep's rigid body,
// interstitials, the game-wide audio pause, and the two calls into later parts of
// the game (the car's saved look, and the winch, which registers its start).

namespace rb {

class GameObject;
class Rigidbody;

// The active vehicle's rigid body, or null when no jeep is driving.
Rigidbody* JeepBody();
// The active vehicle's object, or null.
GameObject* JeepObject();
void SetJeepDrag(float drag);
void SetJeepKinematic(bool kinematic);
// Puts the jeep on `start`'s position and heading, at rest and from a standing start
// (nothing without a jeep): a mission start, a replay or a respawn never carries the
// speed or the gear the jeep had.
void PlaceJeepAt(const GameObject& start);

// Shows an interstitial when the network has one ready, unless a mission runs
// (InterstitialHold).
void ShowInterstitialIfReady();
// A mission's win or fail panel is up: interstitials are shown again, and one now.
void ShowInterstitialAtMissionPanel();
void PauseGameAudio(bool paused);

// Stores the jeep's customization and applies it again, undoing temporary looks.
void ResetCarLook();
// Starts the winch. The winch is one of the player's tools, a later part of the game
// than the missions, so it hands over how it starts (nothing until it has).
void InitWinch();
void SetWinchStarter(void (*start)());

}  // namespace rb
