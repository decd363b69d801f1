/*
 * Anchors a cable where the player touches the world and pulls the truck along it. Init has to run
 * first to find the line, the camera and the truck's body; StartWinch then only arms the winch,
 * and a later touch that hits something places the anchor. While anchored, the frame update drapes
 * the cable and records the direction in which it leaves the winch, and the physics step combines
 * that direction with pedal, gear and speed into a force. previousDistance carries the cable's
 * let-out length between steps.
 */
#include "controls/winch/winch.h"

#include <algorithm>
#include <cstdio>

#include "gameplay/manager/mission_links.h"
#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(Winch)
RB_BINDABLE(Winch, Init);
RB_BINDABLE(Winch, StartWinch);
RB_BINDABLE(Winch, EndWinch);

namespace {

constexpr int kNeverAnchorLayer = 17;

void Show(const Ref<GameObject>& o, bool value) {
    if (GameObject* g = o.get()) g->SetActive(value);
}

// The gameplay controller's USE_Winch starts the scene's winch.
[[maybe_unused]] const bool kStartsOnUseWinch = [] {
    // The callback looks the winch up when it is called, as this registration runs during static
    // initialisation and has no winch to hold.
    SetWinchStarter([] {
        if (Winch* winch = Winch::Instance()) winch->Init();
    });
    return true;
}();

std::string VectorText(const Vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

}  // namespace

// Only a touch that began this frame counts, so a held or dragged finger does not place an anchor.
// position changes only when the result is true.
bool Winch::WinchInput::GetWasTouched() {
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began) continue;
        position = Vec3(t.position.x, t.position.y, 0);
        return true;
    }
    return false;
}

Winch* Winch::Instance() {
    // The scene search runs only while no winch is registered, and its result is kept for later
    // calls.
    if (Winch* w = instance.get()) return w;
    const Engine* engine = Engine::Current();
    const Scene* scene = engine ? engine->activeScene() : nullptr;
    if (!scene) return nullptr;
    const std::vector<Winch*> found = scene->FindComponents<Winch>();
    if (found.empty()) return nullptr;
    instance = found.front();
    return found.front();
}

void Winch::OnCreate() {
    instance = this;
}

void Winch::OnDestroy() {
    // The check keeps an old winch from clearing the entry of one that registered after it.
    if (instance.get() == this) instance.reset();
    // After Init the marker lives at the scene root, so the jeep no longer takes it along.
    if (GameObject* flag = winchFlag.get()) Destroy(flag);
}

void Winch::Init() {
    if (GameObject* flag = winchFlag.get()) {
        // Detached from the jeep, the marker stays at its anchor point while the truck moves.
        flag->SetParent(nullptr);
        flag->SetActive(false);
    }
    Show(winchModelNoProlink, false);
    Show(winchModelWithProlink, true);
    if (GameObject* hook = proLinkModel.get()) {
        Transform& h = hook->transform();
        h.SetRotation(LookRotation(h.forward(), h.right()));
    }
    line = gameObject().GetComponent<LineRenderer>();
    if (LineRenderer* l = line.get()) l->SetPositionCount(std::max(0, lineSegments));
    cam = Camera::main();
    GameObject* parent = gameObject().parent();
    // The body is looked up on the parent object. Without it StepForce returns zero, so nothing is
    // ever pulled.
    truckRigidbody = parent ? parent->GetComponent<Rigidbody>() : nullptr;
    if (!truckRigidbody) {
        Log::Error("Winch: the winch's parent has no rigid body; the winch stays stowed");
        return;
    }
    if (LineRenderer* l = line.get()) l->SetEnabled(false);
    // A jeep without a separate suspension body counts the chassis alone.
    const Rigidbody* suspension = suspensionRigidbody.get();
    // The suspension body counts twice: a chassis of 1200 with a suspension of 100 gives 1400.
    truckMass = truckRigidbody->mass() + 2 * (suspension ? suspension->mass() : 0.0f);
}

void Winch::StartWinch() {
    shouldFlash = true;
    isActive = true;
}

void Winch::EndWinch() {
    // Clearing isPlaced stops both the cable drawing and the pull, since DrawLine and StepForce
    // depend on it.
    isPlaced = false;
    Show(winchFlag, false);
    Show(winchModelNoProlink, false);
    Show(winchModelWithProlink, true);
    isActive = false;
    shouldFlash = false;
    if (LineRenderer* l = line.get()) l->SetEnabled(false);
}

Camera* Winch::MainCamera() {
    if (!cam) cam = Camera::main();
    return cam.get();
}

float Winch::AnchorDistance() const {
    const GameObject* flag = winchFlag.get();
    return flag ? glm::length(transform().position() - flag->transform().position()) : 0.0f;
}

void Winch::PerFrame() {
    stopFrame_ = false;
    Place();
    if (stopFrame_) return;
    if (isPlaced) DrawLine();
}

void Winch::Place() {
    // An anchored winch ignores further touches, so choosing a new point takes EndWinch and
    // StartWinch first.
    if (!input_.GetWasTouched() || !isActive || isPlaced) return;
    // Before Init there is no line, body or camera to place with.
    Camera* camera = MainCamera();
    GameObject* flag = winchFlag.get();
    if (!initialized() || !camera || !flag) return;
    const Ray ray = camera->ScreenPointToRay(Vec2(input_.position));
    RaycastHit hit;
    // The reach is measured along the camera's ray, so the distance from the winch to the anchor
    // can differ from it.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, maxWinchDistance, winchPointMask)) return;
    if (const GameObject* o = hit.gameObject(); o && o->layer == kNeverAnchorLayer) {
        stopFrame_ = true;
        return;
    }
    Log::Info("RayCast Hit" + VectorText(hit.point));
    isPlaced = true;
    if (LineRenderer* l = line.get()) l->SetEnabled(true);
    flag->SetActive(true);
    Show(winchModelNoProlink, true);
    Show(winchModelWithProlink, false);
    const VehicleController* jeep = VehicleManager::ActiveVehicle();
    const float heading = jeep ? jeep->heading() : 0.0f;
    flag->transform().SetPositionAndRotation(hit.point + axis::Up * 0.05f,
                                             Euler(0, heading + 90, 0));
    // The distance at placing becomes the cable's first length, against which StepForce measures
    // stretch.
    previousDistance = AnchorDistance();
}

void Winch::DrawLine() {
    const GameObject* flag = winchFlag.get();
    if (!flag) return;
    LineRenderer* l = line.get();
    const Vec3 anchor = flag->transform().position();
    const int n = lineSegments;
    // The ends are fixed here, the anchor at index 0 and the winch at n - 1; the loop below fills
    // the points between them.
    if (l && n > 0) {
        l->SetPosition(0, anchor);
        l->SetPosition(n - 1, transform().position());
    }
    previousIndexPos = anchor;
    Vec3 first{0, 0, 0};
    // The ray toward the winch only changes when the line is draped onto a new point:
    // along a clear line it is the same ray every segment, so it is cast once.
    bool rayCast = false;
    Vec3 rayFrom{0, 0, 0};
    bool blocked = false;
    for (int i = 1; i <= n - 2; ++i) {
        const Vec3 w = transform().position();
        const Vec3 toWinch = w - previousIndexPos;
        const float gap = glm::length(toWinch);
        if (!rayCast || rayFrom != previousIndexPos) {
            blocked = gap > 0 && Physics::Raycast(previousIndexPos, toWinch, gap, objectMask);
            rayCast = true;
            rayFrom = previousIndexPos;
        }
        // On a clear line with n = 10, point 5 lies halfway to the winch and point 8, the last
        // inner one, at 0.8. Once the line is draped, the fraction applies to the way left from
        // the last draped point.
        const float t = Clamp01(static_cast<float>(i) / static_cast<float>(n));
        Vec3 p = previousIndexPos + toWinch * t;
        if (blocked) {
            RaycastHit ground;
            // The downward ray ends at the point itself, so only a surface above it is found and
            // lifts it; a point hanging in free air stays where it is.
            if (Physics::Raycast(p + axis::Up * 10.0f, -axis::Up, ground, 10.0f, objectMask)) {
                p = ground.point + axis::Up * 0.1f;
                // Moving the start point also makes the next segment cast its ray toward the winch
                // again.
                previousIndexPos = p;
            }
        }
        if (i == 1) first = p;
        // The pull follows the last stretch of cable before the winch, so a draped line pulls
        // toward its nearest bend and not straight at the anchor. Setting it takes at least three
        // segments.
        if (i == n - 2) winchForceDirection = p - w;
        if (l) l->SetPosition(i, p);
    }
    if (GameObject* hook = proLinkModel.get()) {
        Transform& h = hook->transform();
        const Vec3 along = h.position() - first;
        if (glm::length(along) > 1e-5f) h.SetRotation(LookRotation(along) * Euler(0, 0, 90));
    }
}

// Chooses between three cases: gas in a forward gear reels in, gas in any other gear pays the
// cable out, and no gas holds the truck at the present length. previousDistance is updated here,
// so this must run once per physics step.
Vec3 Winch::StepForce() {
    Rigidbody* body = truckRigidbody.get();
    if (!isPlaced || !body || !winchFlag) return Vec3(0);
    const float len = glm::length(winchForceDirection);
    const Vec3 dir = len > 0.00001f ? winchForceDirection / len : Vec3(0);
    const Vec3 v = body->velocity();
    const float d = AnchorDistance();
    const float F =
        truckMass * glm::length(v + Physics::gravity()) * Time::fixedDeltaTime() * forceOfWinch;
    const VehicleController* jeep = VehicleManager::ActiveVehicle();
    // "Giving gas" is the pedal that drives the jeep in its gear: the automatic box
    // reverses on the brake pedal.
    const float throttle = jeep ? jeep->DrivePedal() : 0.0f;
    const int gear = jeep ? jeep->currentGear() : 0;
    const float speed2 = glm::dot(v, v);
    const float vLen = std::sqrt(speed2);
    const bool awayFromLine = vLen > 0 && glm::dot(v / vLen, dir) < 0;
    // Tension grows with stretch beyond the cable's length: 0.25 m over gives 0.5, and 0.5 m or
    // more gives the full 1.
    const float k = Clamp01(2 * (d - previousDistance));

    if (throttle > 0.1f && gear > 0) {
        // maxSpeed is compared with the squared speed, so a value of 9 allows pulling below 3 m/s.
        // A truck moving away from the pull is helped at any speed.
        if (speed2 < maxSpeed || awayFromLine) {
            // The length only shrinks here, so ground won by reeling in is held once the gas is
            // released.
            if (d < previousDistance) previousDistance = d;
            // The pull weakens over the last metre: at 0.4 m from the anchor it is 0.4 * F.
            return std::min(d, 1.0f) * F * dir;
        }
        return Vec3(0);
    }
    if (throttle > 0.1f) {
        // Paying out is free up to maxWinchDistance. Beyond it the length stops following, and the
        // stretch pulls back with up to twice F.
        if (d <= maxWinchDistance) {
            previousDistance = d;
            return Vec3(0);
        }
        return 2 * F * k * dir;
    }
    // A slack cable cannot push, so inside the held length there is no force.
    if (d <= previousDistance) return Vec3(0);
    if (speed2 < maxSpeed * 0.5f || awayFromLine) return F * k * dir;
    return Vec3(0);
}

void Winch::PerPhysicsStep() {
    const Vec3 force = StepForce();
    Rigidbody* body = truckRigidbody.get();
    // The force acts at the winch's own position, so a pull to one side also turns the truck.
    if (body && glm::dot(force, force) > 0)
        body->AddForceAtPosition(force, transform().position(), forceMode);
}

}  // namespace rb
