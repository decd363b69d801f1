#pragma once
// The camera drone: stick and height inputs (or steering toward a followed object)
// become a force in the drone's own frame each frame; the physics step pushes the body
// with it and turns it toward the wanted heading. The visible body leans, climbs and
// wobbles with the smoothed inputs, the rotors spin and the engine note follows the
// effort. A remote drone takes its tilts from outside and pushes nothing.

#include <limits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class AudioSource;
class Rigidbody;

class DroneController final : public Behaviour {
    RB_CLASS_DECL(DroneController)
  public:
    std::vector<Ref<GameObject>> rotors;
    Ref<GameObject> anchor;
    Ref<GameObject> cameraPos;
    float flyForce = 0;
    float heightForce = 0;
    float steerSpeed = 0;
    float leanSpeed = 0;
    float maxLeanAngle = 0;
    float maxHeightDeviation = 0;
    float randomPosPower = 0;
    float randomPosRate = 0;
    float randomRotAngle = 0;
    float followDistance = 30;
    float followHeight = 10;
    Ref<GameObject> followedObject;
    // The player's stick and height keys fly it. Off, they read as let go, so a drone
    // sent after the jeep steers by its follow pull alone while the stick drives.
    bool playerFlies = true;

    float sideTilt = 0, forwardTilt = 0, heightTilt = 0;

    Rigidbody* rb();
    void SetInactive();
    void StartFollowingObject(GameObject* obj);
    void StopFollowingObject();
    void UpdateMpTilt(float side, float forward);
    void FeedWantedYAngle(float angle);
    // Scene wiring for a remote drone.
    void SetMultiplayer(bool value) { multiplayerDrone = value; }

    // What the HUD and tests read.
    bool isActive() const { return active; }
    bool isFollowing() const { return followingObject; }
    Vec3 inputs() const { return {xInput, yInput, heightInput}; }
    const Vec3& force() const { return forceToAdd; }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void PerFrame() override;
    void PerPhysicsStep() override;

  private:
    void ReadInput();
    void AddFollowInput();
    Vec3 Force() const;
    void SmoothEngine(float effort, float dt);
    void Animate(float dt);

    Ref<Rigidbody> _rb;
    bool followingObject = false;
    float xInput = 0, yInput = 0, heightInput = 0;
    float wantedY = 0;
    float lastMpSideTilt = 0, lastMpForwardTilt = 0;
    float maxHeight = std::numeric_limits<float>::infinity();
    float minX = -std::numeric_limits<float>::infinity();
    float maxX = std::numeric_limits<float>::infinity();
    float minZ = -std::numeric_limits<float>::infinity();
    float maxZ = std::numeric_limits<float>::infinity();
    Vec3 forceToAdd{0, 0, 0};
    bool multiplayerDrone = false;
    bool active = true;
    Ref<AudioSource> engineSound;
};

}  // namespace rb
