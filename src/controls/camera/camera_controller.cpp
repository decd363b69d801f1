#include "controls/camera/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(CameraController)
RB_BINDABLE(CameraController, SwitchCamera);
RB_BINDABLE(CameraController, SwitchCameraCarrier);
RB_BINDABLE(CameraController, SetWinchCamera);
RB_BINDABLE(CameraController, SetRagdollCamera);
RB_BINDABLE(CameraController, SetSideCamera);
RB_BINDABLE(CameraController, GetCameraBack);
RB_BINDABLE(CameraController, Shake);

namespace {

constexpr float kMinPitch = -45;
constexpr int kObstructionRounds = 20;
constexpr float kFieldOfView = 60;

Vec3 InsideUnitSphere() {
    for (;;) {
        const Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                     Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float len = glm::length(p);
        if (len > 1e-4f) return p / len;
    }
}

// (b - a) wrapped into [0, 360), then into (-180, 180].
float WrappedDifference(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Critically damped approach of `target`, with `velocity` carried between calls.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vec3 out = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, out - target) > 0) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : Vec3(0);
    }
    return out;
}

bool IsTerrain(const RaycastHit& hit) {
    return hit.collider && dynamic_cast<const TerrainCollider*>(hit.collider) != nullptr;
}

// The vehicle `o` is part of (on it or on one of its parents), or null.
const VehicleController* CarOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (const auto* vc = p->GetComponent<VehicleController>()) return vc;
    return nullptr;
}

const GameObject& RootOf(const GameObject& o) {
    const GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

}  // namespace

std::string_view CameraController::ModeName(CameraMode mode) {
    switch (mode) {
        case CameraMode::Free:
            return "Free";
        case CameraMode::Follow:
            return "Follow";
        case CameraMode::Side:
            return "Side";
        case CameraMode::FirstPerson:
            return "FirstPerson";
        case CameraMode::Ragdoll:
            return "Ragdoll";
        case CameraMode::WinchTargetSelection:
            return "WinchTargetSelection";
        case CameraMode::Photo:
            return "Photo";
        case CameraMode::Cinematic:
            return "Cinematic";
        case CameraMode::DroneFollow:
            return "DroneFollow";
        case CameraMode::DroneLook:
            return "DroneLook";
    }
    return "?";
}

CameraController::CameraController() {
    if (!Instance) Instance = this;
}

void CameraController::OnCreate() {
    Instance = this;
}
void CameraController::OnActivate() {
    // Behind the jeep: the free view stands still until a finger swipes, so starting
    // there would leave the camera behind as soon as the jeep drives off.
    cameraMode = CameraMode::Follow;
}
void CameraController::OnDeactivate() {
    cameraMode = CameraMode::Follow;
    // Another rig may draw with this camera now: it sees every layer.
    HideFirstPersonLayers(false);
}

void CameraController::OnFirstFrame() {
    if (!instance) instance = this;
    // Without a jeep yet the start angles wait; the target follows the jeep once there.
    VehicleController* vc = VehicleManager::ActiveVehicle();
    if (!vc) return;
    forcedTarget = &vc->gameObject();
    // The vehicle's own origin lies inside its body, so the view from there is the
    // inside of a panel: the driver's eyes where the car has them.
    FirstPersonPoint = &EyeOf(*vc);
    DistanceCamTarget = DistanceStart;
    AngleX = XStart;
    TargetYAngle = YStart;
}

Camera* CameraController::cam() {
    if (!_cam) _cam = gameObject().GetComponent<Camera>();
    return _cam.get();
}

VehicleController* CameraController::car() const {
    return VehicleManager::ActiveVehicle();
}

GameObject& CameraController::EyeOf(VehicleController& vc) {
    GameObject& root = vc.gameObject();
    GameObject* eye = root.FindChild(kFirstPersonPointName);
    return eye ? *eye : root;
}

const GameObject* CameraController::FirstPersonEye() {
    VehicleController* vc = car();
    const GameObject* eye = FirstPersonPoint.get();
    // A point on something that is no car (set in the scene) stays where it is.
    const VehicleController* owner = eye ? CarOf(*eye) : nullptr;
    if (vc && (!eye || (owner && owner != vc))) FirstPersonPoint = &EyeOf(*vc);
    return FirstPersonPoint.get();
}

void CameraController::HideFirstPersonLayers(bool on) {
    Camera* c = cam();
    if (!c) return;
    if (on && layersHidden_ == 0) {
        layersHidden_ = c->cullingMask & FirstPersonHiddenLayers;
        c->cullingMask &= ~layersHidden_;
    } else if (!on && layersHidden_ != 0) {
        c->cullingMask |= layersHidden_;
        layersHidden_ = 0;
    }
}

GameObject* CameraController::target() const {
    if (GameObject* t = forcedTarget.get()) return t;
    if (VehicleController* vc = car()) return &vc->gameObject();
    return nullptr;
}

void CameraController::HandViewTo(std::string_view label, std::string_view name) {
    otherRigLabel_ = label;
    otherRigName_ = name;
}

bool CameraController::viewHeldElsewhere() const {
    // A controller that is on draws the view itself, whatever was handed before.
    return !otherRigName_.empty() && !isActiveAndEnabled();
}

std::string_view CameraController::ViewName() const {
    return viewHeldElsewhere() ? std::string_view(otherRigName_) : ModeName(cameraMode);
}

std::string CameraController::SwitchCamera() {
    switch (cameraMode) {
        case CameraMode::Free:
            cameraMode = CameraMode::FirstPerson;
            return "First Person";
        case CameraMode::Follow:
            cameraMode = CameraMode::Free;
            return "Free camera";
        case CameraMode::FirstPerson:
            cameraMode = CameraMode::Cinematic;
            if (const GameObject* t = target()) GenerateCinematicPoint(*t);
            return "Cinematic Camera";
        default:
            cameraMode = CameraMode::Follow;
            return "Follow Camera";
    }
}

std::string CameraController::SwitchCameraCarrier() {
    switch (cameraMode) {
        case CameraMode::Free:
            cameraMode = CameraMode::FirstPerson;
            return "First Person";
        case CameraMode::Follow:
            cameraMode = CameraMode::Free;
            return "Free camera";
        default:
            cameraMode = CameraMode::Follow;
            return "Follow Camera";
    }
}

void CameraController::SetCameraPos(float X, float Y, float Distance) {
    AngleX = X;
    TargetYAngle = Y;
    DistanceCamTarget = Distance;
}

void CameraController::SetWinchCamera() {
    cameraModeBeforeWinchMode = cameraMode;
    cameraMode = CameraMode::WinchTargetSelection;
}

void CameraController::SetRagdollCamera() {
    cameraModeBeforeRagdollMode = cameraMode;
    cameraMode = CameraMode::Ragdoll;
}

void CameraController::SetSideCamera() {
    cameraMode = CameraMode::Side;
}

void CameraController::GetCameraBack() {
    if (cameraMode == CameraMode::WinchTargetSelection) cameraMode = cameraModeBeforeWinchMode;
    // The side view has no saved mode of its own; it goes back where the winch view would.
    if (cameraMode == CameraMode::Side) cameraMode = cameraModeBeforeWinchMode;
    if (cameraMode == CameraMode::Ragdoll) cameraMode = cameraModeBeforeRagdollMode;
    SelectedWinchTarget.reset();
}

void CameraController::Shake() {
    ShakeAmount = 1;
}

void CameraController::Shake(float strength) {
    ShakeAmount = std::max(ShakeAmount, Clamp01(strength));
}

void CameraController::LatePerFrame() {
    HideFirstPersonLayers(cameraMode == CameraMode::FirstPerson);
    const GameObject* t = target();
    if (!t) return;
    const float dt = Time::deltaTime();
    ShakeAmount = MoveTowards(ShakeAmount, 0, 4 * dt);

    if (SlowMoToggleButton != Key::Count && Input::GetKeyDown(SlowMoToggleButton)) {
        SlowMo = !SlowMo;
        Time::SetTimeScale(SlowMo ? 0.3f : 1.0f);
    }

    Transform& self = transform();
    float wantedFieldOfView = kFieldOfView;
    if (cameraMode != CameraMode::Follow) lookAhead_ = Vec3(0);
    switch (cameraMode) {
        case CameraMode::Free:
            FreeNavigation(dt);
            DistanceCamTarget = Clamp(DistanceCamTarget + Input::GetAxis("Mouse ScrollWheel") * -3,
                                      MinDistance, MaxDistance);
            if (Swiping) SphereCamera(*t, dt);
            break;
        case CameraMode::Follow: {
            VehicleController* vc = car();
            if (!vc) return;
            const float v = vc->speed();
            if (v >= 0) AngleX = 0;
            if (ForceRearView || (v < -10 && wheelsOffTheGround_ == 0)) AngleX = 180;
            desiredYAngle = followYAngle_;
            ReturnToFollowPitch(dt);
            const float fast = std::fabs(v);
            DistanceCamTarget =
                vc->FollowDistance + std::min(MaxSpeedDistance, SpeedDistance * fast);
            wantedFieldOfView =
                kFieldOfView + std::min(MaxExtraFieldOfView, SpeedFieldOfView * fast);
            Vec3 ahead(0);
            if (const Rigidbody* body = vc->body()) {
                Vec3 flat = body->velocity();
                flat.y = 0;
                const float len = glm::length(flat);
                if (len > 0.5f) ahead = flat / len * std::min(MaxLookAhead, SpeedLookAhead * len);
            }
            lookAhead_ += (ahead - lookAhead_) * Clamp01(3 * dt);
            SphereCamera(*t, dt);
            break;
        }
        case CameraMode::Side: {
            VehicleController* vc = car();
            if (!vc) return;
            AngleX = SideXAngle;
            desiredYAngle = followYAngle_;
            ReturnToFollowPitch(dt);
            DistanceCamTarget = vc->FollowDistance;
            SphereCamera(*t, dt);
            break;
        }
        case CameraMode::FirstPerson: {
            if (!car()) return;
            const Quat to = t->transform().rotation();
            Quat from = self.rotation();
            // The shorter way round, as a linear blend of rotations should go.
            if (glm::dot(from, to) < 0) from = -from;
            self.SetRotation(glm::normalize(glm::lerp(from, to, Clamp01(FirstPersonDamping * dt))));
            if (const GameObject* p = FirstPersonEye()) self.SetPosition(p->transform().position());
            break;
        }
        case CameraMode::Ragdoll:
        case CameraMode::DroneFollow:
        case CameraMode::DroneLook:
            return;
        case CameraMode::WinchTargetSelection: {
            const Vec3 goal = t->transform().position() + axis::Up * WinchTargetSelectionHeight;
            const Vec3 at =
                self.position() + (goal - self.position()) * Clamp01(dt * CameraMovingSpeed);
            self.SetPosition(at);
            if (const GameObject* anchor = SelectedWinchTarget.get()) {
                const Vec3 look = anchor->transform().position() - at;
                if (glm::length(look) > 1e-5f) {
                    Quat from = self.rotation();
                    const Quat to = LookRotation(look);
                    if (glm::dot(from, to) < 0) from = -from;
                    self.SetRotation(glm::normalize(glm::lerp(from, to, Clamp01(2 * dt))));
                }
            }
            break;
        }
        case CameraMode::Photo:
            FreeNavigation(dt);
            DistanceCamTarget = Clamp(DistanceCamTarget + Input::GetAxis("Mouse ScrollWheel") * -3,
                                      MinDistance, 2 * MaxDistance);
            SphereCamera(*t, dt);
            break;
        case CameraMode::Cinematic:
            CinematicStep(*t, dt);
            break;
    }
    // The field of view eases toward the wanted one, as the distance does.
    fieldOfView_ += (wantedFieldOfView - fieldOfView_) * Clamp01(3 * dt);
    if (std::fabs(fieldOfView_ - wantedFieldOfView) < 1e-3f) fieldOfView_ = wantedFieldOfView;
    if (Camera* c = cam()) c->fieldOfView = fieldOfView_;
}

void CameraController::FreeNavigation(float dt) {
    if (Swiping) {
        if (Input::touchCount() == 1) {
            const Touch touch = Input::GetTouch(0);
            AngleX += SwipeSpeed * (touch.deltaPosition.x / 10.0f);
            TargetYAngle -= SwipeSpeed * (touch.deltaPosition.y / 10.0f);
            desiredYAngle = TargetYAngle;
        }
        if (Input::touchCount() == 2) {
            const Touch a = Input::GetTouch(0);
            const Touch b = Input::GetTouch(1);
            const float before =
                glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
            const float now = glm::length(a.position - b.position);
            DistanceCamTarget += ScrollSpeed * (before - now) * dt * 0.5f;
        }
    }
    const bool blocked = Physics::CheckSphere(transform().position(), 0.7f);
    const float off = std::fabs(TargetYAngle - desiredYAngle);
    if (desiredYAngle == 0 || (off < 3 && !blocked))
        desiredYAngle = TargetYAngle;
    else if (off > 3 && !blocked)
        TargetYAngle = MoveTowards(TargetYAngle, desiredYAngle, 50 * dt);
}

void CameraController::ReturnToFollowPitch(float dt) {
    // An obstruction pushes the pitch up and nothing else brings it down in these
    // views, so after one bank the camera would look straight down on the jeep for the
    // rest of the drive. Once clear it eases back, as the free view does.
    if (std::fabs(TargetYAngle - desiredYAngle) <= 3) return;
    if (Physics::CheckSphere(transform().position(), 0.7f)) return;
    TargetYAngle = MoveTowards(TargetYAngle, desiredYAngle, 50 * dt);
}

void CameraController::SphereCamera(const GameObject& target, float dt) {
    TargetYAngle = Clamp(TargetYAngle, kMinPitch, YMax);
    AngleY = TargetYAngle;
    DistanceCam += (DistanceCamTarget - DistanceCam) * Clamp01(10 * dt);

    const Transform& tt = target.transform();
    const bool grounded = car() != nullptr && wheelsOffTheGround_ < WheelsCount;
    float pitch = 0;
    if (grounded) {
        const Vec3 euler = tt.eulerAngles();
        CurrentXAngle += WrappedDifference(CurrentXAngle, euler.y) * Clamp01(RotationDamping * dt);
        pitch = euler.x;
    }
    if (cameraMode == CameraMode::Follow) {
        const float q = AngleX == 180 ? -pitch : pitch;
        CurrentYAngle += WrappedDifference(CurrentYAngle, q) * Clamp01(HeightDamping * dt);
    }

    const Vec3 shake = OnUnitSphere();
    const Vec3 centre = tt.position() + lookAhead_;
    Quat wanted = Euler(CurrentYAngle + AngleY, CurrentXAngle + AngleX, 0);
    Vec3 probe = centre - (wanted * axis::Forward) * DistanceCam;
    for (int round = 0; round < kObstructionRounds && Physics::CheckSphere(probe, 0.5f); ++round) {
        TargetYAngle += 1;
        AngleY = TargetYAngle;
        wanted = Euler(CurrentYAngle + AngleY, CurrentXAngle + AngleX, 0);
        probe = centre - (wanted * axis::Forward) * DistanceCam;
    }

    Transform& self = transform();
    const Quat rotation = glm::normalize(glm::slerp(self.rotation(), wanted, Clamp01(10 * dt)));
    const Vec3 back = -(rotation * axis::Forward);
    // Ground or a wall between the target and the camera pulls the camera in, in front
    // of it, rather than letting it look from inside the hill.
    float reach = DistanceCam;
    if (reach > 0)
        for (const RaycastHit& hit : Physics::RaycastAll(centre, back, reach, kAllLayers))
            if (hit.gameObject() && &RootOf(*hit.gameObject()) != &RootOf(target))
                reach = std::min(reach, std::max(0.3f, hit.distance - 0.3f));
    self.SetPosition(centre + back * reach + shake * ShakeAmount * ShakeAmplitude);
    self.SetRotation(rotation);
}

void CameraController::GenerateCinematicPoint(const GameObject& target) {
    Vec3 point = target.transform().position() + InsideUnitSphere() * 40.0f + Vec3(0, 100, 0);
    HeightAboveGround = static_cast<float>(Random::Range(1, 10));
    RaycastHit hit;
    if (Physics::Raycast(point, -axis::Up, hit, kInfinity, kAllLayers))
        point.y = hit.point.y + HeightAboveGround;
    CinematicCameraPoint = point;
}

void CameraController::CinematicStep(const GameObject& target, float dt) {
    Transform& self = transform();
    const Vec3 goal = CinematicCameraPoint + InsideUnitSphere() * 5.0f;
    self.SetPosition(SmoothDamp(self.position(), goal, movingSpeed, 100 * dt, dt));
    _height = MoveTowards(_height, HeightAboveGround, dt);

    RaycastHit hit;
    if (Physics::Raycast(self.position() + axis::Up * 10.0f, -axis::Up, hit, kInfinity,
                         kAllLayers) &&
        IsTerrain(hit))
        self.SetPosition(hit.point + axis::Up * _height);

    const Vec3 toTarget = target.transform().position() - self.position();
    const float reach = glm::length(toTarget);
    if (reach > 1e-5f && Physics::Raycast(self.position(), toTarget, hit, reach, kAllLayers) &&
        &RootOf(*hit.gameObject()) != &RootOf(target) && IsTerrain(hit))
        GenerateCinematicPoint(target);

    if (reach > 1e-5f) self.LookAt(target.transform().position());

    const Vec3 gap = target.transform().position() - CinematicCameraPoint;
    if (std::hypot(gap.x, gap.z) > 30.0f) GenerateCinematicPoint(target);
}

void CameraController::PerPhysicsStep() {
    const GameObject* t = target();
    const GameObject* body = Ragdoll.get();
    if (!t || !body || cameraMode != CameraMode::Ragdoll) return;
    Transform& self = transform();
    const Vec3 watched = body->transform().position();
    const Vec3 goal = watched - 2.0f * t->transform().forward() + 2.0f * axis::Up;
    self.SetPosition(self.position() + (goal - self.position()) * Clamp01(10 * Time::deltaTime()));
    if (glm::length(watched - self.position()) > 1e-5f) self.LookAt(watched, self.up());
}

}  // namespace rb
