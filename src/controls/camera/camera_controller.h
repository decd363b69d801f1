#pragma once
// The gameplay camera: keeps the camera on its target (the active vehicle unless a
// target is forced) in one of ten modes. The orbiting views share the sphere-camera
// step (yaw and pitch around the target at a smoothed distance, pushed up out of
// geometry, plus a short shake). It also toggles slow motion from a key.
//
// Runs late per frame, after everything that moves the jeep; the ragdoll view runs per
// physics step.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/input/key.h"

namespace rb {

class Camera;
class GameObject;
class VehicleController;

class CameraController final : public Behaviour {
    RB_CLASS_DECL(CameraController)
  public:
    enum class CameraMode : std::int32_t {
        Free = 0,
        Follow = 1,
        Side = 2,
        FirstPerson = 3,
        Ragdoll = 4,
        WinchTargetSelection = 5,
        Photo = 6,
        Cinematic = 7,
        DroneFollow = 8,
        DroneLook = 9,
    };
    static std::string_view ModeName(CameraMode mode);

    // Set on the first frame when empty; what the winch's touch area reaches.
    static inline Ref<CameraController> instance;
    // Set at construction when empty, and on create.
    static inline Ref<CameraController> Instance;

    CameraController();

    // The driver's eyes: on the first frame the active vehicle's child of this name
    // when it has one (else the vehicle itself), and again for each new vehicle.
    static constexpr const char* kFirstPersonPointName = "FirstPersonPoint";
    Ref<GameObject> FirstPersonPoint;
    // Layers the first-person view leaves out (the glass the driver looks through);
    // the camera draws them again in every other mode.
    std::uint32_t FirstPersonHiddenLayers = 0;
    int WheelsCount = 0;
    Ref<GameObject> forcedTarget;
    CameraMode cameraMode = CameraMode::Follow;
    float XStart = 0;
    float YStart = 0;
    float DistanceStart = 5;
    float RotationDamping = 2;
    float HeightDamping = 2;
    float ShakeAmplitude = 0.5f;
    float YMax = 70;
    Key SlowMoToggleButton = Key::Count;  // Count: no key
    float SwipeSpeed = 1;
    float ScrollSpeed = 1;
    float MinDistance = 3;
    float MaxDistance = 10;
    float SideXAngle = 60;
    float FirstPersonDamping = 10;
    float WinchTargetSelectionHeight = 3;
    float CameraMovingSpeed = 1;
    Ref<GameObject> SelectedWinchTarget;
    Ref<GameObject> Ragdoll;
    float DistanceCamTarget = 0;
    // The follow view shows speed: it drops back (metres per m/s, up to the most),
    // looks ahead along the way the jeep goes and widens the field of view (degrees per
    // m/s, up to the most); at rest it settles at the follow distance and 60 degrees.
    float SpeedDistance = 0.12f;
    float MaxSpeedDistance = 3.5f;
    float SpeedLookAhead = 0.15f;
    float MaxLookAhead = 3;
    float SpeedFieldOfView = 0.4f;
    float MaxExtraFieldOfView = 12;
    bool Swiping = false;
    bool ForceRearView = false;

    int WheelsOffTheGround() const { return wheelsOffTheGround_; }
    void SetWheelsOffTheGround(int n) { wheelsOffTheGround_ = n; }
    float FollowYAngle() const { return followYAngle_; }
    void SetFollowYAngle(float degrees) { followYAngle_ = degrees; }

    // HUD: the next main mode; returns its label.
    std::string SwitchCamera();
    // The same without the cinematic view.
    std::string SwitchCameraCarrier();
    void SetCameraPos(float X, float Y, float Distance);
    void SetWinchCamera();
    void SetRagdollCamera();
    void SetSideCamera();
    void GetCameraBack();
    void Shake();
    void MeshOnOf(bool) {}

    // The camera's target this frame: forcedTarget, else the active vehicle, else null.
    GameObject* target() const;

    // Another rig on this camera (the chase rig, the touch orbit) holds the view while
    // this controller is off: the label and the name that say so. Empty: none does.
    void HandViewTo(std::string_view label, std::string_view name);
    bool viewHeldElsewhere() const;
    const std::string& otherRigLabel() const { return otherRigLabel_; }
    // What the camera shows now: the other rig's name while it holds the view, else the
    // mode's name (the console's `camera` reports it).
    std::string_view ViewName() const;

    // Read-outs of the run-time state, for the console and tests.
    float angleX() const { return AngleX; }
    float angleY() const { return AngleY; }
    float targetYAngle() const { return TargetYAngle; }
    float currentXAngle() const { return CurrentXAngle; }
    float distanceCam() const { return DistanceCam; }
    float shakeAmount() const { return ShakeAmount; }
    float fieldOfView() const { return fieldOfView_; }
    // A shake of `strength` (0..1); a weaker one than the one running does nothing.
    void Shake(float strength);
    bool slowMo() const { return SlowMo; }
    Vec3 cinematicCameraPoint() const { return CinematicCameraPoint; }
    CameraMode modeBeforeWinchMode() const { return cameraModeBeforeWinchMode; }
    CameraMode modeBeforeRagdollMode() const { return cameraModeBeforeRagdollMode; }

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;
    void LatePerFrame() override;
    void PerPhysicsStep() override;

  private:
    Camera* cam();
    VehicleController* car() const;
    // The eye point of `vc`: its FirstPersonPoint child, else its own object.
    static GameObject& EyeOf(VehicleController& vc);
    // FirstPersonPoint, moved to the eyes of the car driven now when it belongs to
    // another (a respawned jeep, another car) or is gone.
    const GameObject* FirstPersonEye();
    // Leaves FirstPersonHiddenLayers out of the camera while `on`, and puts back what
    // it took when not.
    void HideFirstPersonLayers(bool on);
    void FreeNavigation(float dt);
    // Follow and side views: the pitch goes back to FollowYAngle once nothing blocks
    // the camera.
    void ReturnToFollowPitch(float dt);
    void SphereCamera(const GameObject& target, float dt);
    void GenerateCinematicPoint(const GameObject& target);
    void CinematicStep(const GameObject& target, float dt);

    Ref<Camera> _cam;
    std::string otherRigLabel_, otherRigName_;
    std::uint32_t layersHidden_ = 0;  // what HideFirstPersonLayers took out of the camera
    CameraMode cameraModeBeforeWinchMode = CameraMode::Free;
    CameraMode cameraModeBeforeRagdollMode = CameraMode::Free;
    int wheelsOffTheGround_ = 0;
    float followYAngle_ = 0;
    float DistanceCam = 0;
    float CurrentXAngle = 0;
    float CurrentYAngle = 0;
    float ShakeAmount = 0;
    float AngleX = 0;
    float AngleY = 0;
    float TargetYAngle = 0;
    float desiredYAngle = 0;
    bool SlowMo = false;
    Vec3 CinematicCameraPoint{0, 0, 0};
    float HeightAboveGround = 0;
    float _height = 0;
    Vec3 movingSpeed{0, 0, 0};
    float fieldOfView_ = 60;
    Vec3 lookAhead_{0, 0, 0};  // the follow view's aim ahead of the target, smoothed
};

}  // namespace rb
