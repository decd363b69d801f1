#pragma once
// The jeep's winch, on an object that is a direct child of the jeep body. Armed, the
// next touch that begins places the anchor where a ray from the camera meets an
// allowed surface within reach (never layer 17). Placed, a line is drawn from the
// anchor to the winch, draped over obstacles, and each physics step the winch pulls
// the jeep along it: it reels in under throttle in a forward gear, holds the length
// when the throttle is off, and pays out while reversing up to maxWinchDistance.
//
// Per frame: placement, then the line. Per physics step: the forces, from the line
// direction of the last frame.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"

namespace rb {

class Camera;
class GameObject;
class LineRenderer;
class Rigidbody;

class Winch final : public Behaviour {
    RB_CLASS_DECL(Winch)
  public:
    // The screen position of the touch that began this frame.
    struct WinchInput {
        Vec3 position{0, 0, 0};
        bool wasTouched = false;  // not used
        bool GetWasTouched();
    };

    // The winch of the scene: the stored one, else the first found (then stored).
    static Winch* Instance();

    float maxWinchDistance = 100;
    float forceOfWinch = 2;
    ForceMode forceMode = ForceMode::Impulse;
    float maxSpeed = 10;  // against the squared speed, m²/s²
    int lineSegments = 15;
    LayerMask objectMask = 0;
    LayerMask winchPointMask = 0;
    Ref<Rigidbody> suspensionRigidbody;
    float cycleTime = 10;
    bool isActive = false;
    bool isPlaced = false;
    float truckMass = 0;
    Ref<GameObject> winchFlag;
    Ref<GameObject> proLinkModel;
    Ref<GameObject> winchModelNoProlink;
    Ref<GameObject> winchModelWithProlink;

    // Prepares the winch; the gameplay controller's USE_Winch calls it (through the
    // starter this file registers with the mission links).
    void Init();
    void StartWinch();
    void EndWinch();

    // Read-outs for the console and tests.
    bool initialized() const { return truckRigidbody.get() != nullptr; }
    float previousDistanceHeld() const { return previousDistance; }
    Vec3 forceDirection() const { return winchForceDirection; }
    // Distance from the winch to the anchor marker (0 when there is no marker).
    float AnchorDistance() const;
    // The pull of one physics step: what PerPhysicsStep applies (zero when nothing).
    Vec3 StepForce();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
    void PerFrame() override;
    void PerPhysicsStep() override;

  private:
    static inline Ref<Winch> instance;

    void Place();  // sets stopFrame_ when this frame's work stops
    void DrawLine();
    Camera* MainCamera();

    Vec3 winchForceDirection{0, 0, 0};
    float previousDistance = 0;
    Ref<LineRenderer> line;
    Ref<Rigidbody> truckRigidbody;
    Ref<Camera> cam;
    Vec3 previousIndexPos{0, 0, 0};
    bool shouldFlash = false;
    WinchInput input_;
    bool stopFrame_ = false;
};

}  // namespace rb
