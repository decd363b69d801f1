/*
 * Assembles the walking figure from simple shapes, gives it a body, a controller and swinging
 * limbs, and hands it to a new OnFoot component. The figure and its chase camera start switched
 * off, and OnFoot turns them on when the driver gets out. The camera, rig switch and drone
 * launcher are looked up by name, so they must exist before BuildOnFoot runs; one that is absent
 * is left unset and the rest is still built.
 */
#include "content/gameplay/world_props/on_foot_content.h"

#include "content/art/mesh_part.h"
#include "content/gameplay/hud/tool_bar.h"
#include "content/gameplay/world_props/on_foot.h"
#include "content/gameplay/world_props/walker_pose.h"
#include "content/ui/ui_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"

namespace rb {

namespace {

const Color kShirt{0.75f, 0.22f, 0.12f, 1};
const Color kTrousers{0.2f, 0.25f, 0.35f, 1};
const Color kSkin{0.9f, 0.72f, 0.55f, 1};
const Color kBoots{0.18f, 0.13f, 0.09f, 1};

// A limb hanging from a joint, so turning the joint swings it.
GameObject* Limb(GameObject& body, const char* joint, const Vec3& at, const Vec3& size,
                 const Color& colour) {
    GameObject* j = body.scene().CreateObject(joint, &body);
    j->transform().SetLocalPosition(at);
    // The cube is centred half its height below the joint, so its top meets the pivot: a leg 0.88
    // tall hung at 0.9 reaches from there down to 0.02.
    MeshPart(*j, "Limb", primitives::Cube(size), colour, {0, -size.y / 2, 0});
    return j;
}

}  // namespace

void BuildOnFoot(Scene& scene, GameObject& canvas) {
    GameObject* figure = scene.CreateObject("Walker");
    // Feet at the object's origin, so the walker's ground check starts just above them.
    figure->AddComponent<BoxCollider>(Vec3(0.5f, 1.8f, 0.4f), Vec3(0, 0.9f, 0));
    auto* body = figure->AddComponent<Rigidbody>(70.0f);
    // Contacts could otherwise tip the upright box over.
    body->SetFreezeRotation(true);
    auto* anim = figure->AddComponent<Animator>();
    auto* walker = figure->AddComponent<TESTSCRIPT_ThirdPersonCharacterController>();
    walker->Rigidbody = body;
    walker->CharacterAnimator = anim;

    MeshPart(*figure, "Torso", primitives::Cube({0.46f, 0.62f, 0.26f}), kShirt, {0, 1.22f, 0});
    MeshPart(*figure, "Head", primitives::Sphere(0.15f), kSkin, {0, 1.7f, 0});
    GameObject* legL = Limb(*figure, "LegL", {-0.12f, 0.9f, 0}, {0.17f, 0.88f, 0.18f}, kTrousers);
    GameObject* legR = Limb(*figure, "LegR", {0.12f, 0.9f, 0}, {0.17f, 0.88f, 0.18f}, kTrousers);
    GameObject* armL = Limb(*figure, "ArmL", {-0.3f, 1.5f, 0}, {0.12f, 0.6f, 0.12f}, kShirt);
    GameObject* armR = Limb(*figure, "ArmR", {0.3f, 1.5f, 0}, {0.12f, 0.6f, 0.12f}, kShirt);
    // The boot is 0.1 high and centred 0.85 below the hip at 0.9, so its sole lies at 0, level
    // with the collider's bottom. As a child of the joint it swings with the leg.
    for (GameObject* leg : {legL, legR})
        MeshPart(*leg, "Boot", primitives::Cube({0.19f, 0.1f, 0.28f}), kBoots, {0, -0.85f, 0.04f});
    auto* pose = figure->AddComponent<WalkerPose>();
    pose->animator = anim;
    // Read once here, so a later change to MovementSpeed doesn't reach the pose.
    pose->fullSpeed = walker->MovementSpeed;
    // Opposite arm and leg swing together.
    pose->leadLimbs = {legL, armR};
    pose->trailLimbs = {legR, armL};
    figure->SetActive(false);

    auto* onFoot = scene.CreateObject("OnFoot")->AddComponent<OnFoot>();
    onFoot->walker = walker;
    GameObject* chest = scene.CreateObject("cameraTarget", figure);
    chest->transform().SetLocalPosition({0, 1.3f, 0});
    onFoot->cameraTarget = chest;
    if (GameObject* cam = scene.Find("CameraController")) {
        auto* close = cam->AddComponent<CameraFollow>();
        close->distance = 4.5f;
        close->height = 1.2f;
        close->heightDamping = 3;
        close->rotationDamping = 4;
        close->SetEnabled(false);
        onFoot->walkCamera = close;
    }
    if (GameObject* rigs = scene.Find("CameraRigSwitch"))
        onFoot->rigs = rigs->GetComponent<CameraRigSwitch>();
    if (GameObject* drone = scene.Find("DroneLauncher")) {
        auto* launcher = drone->GetComponent<DroneLauncher>();
        onFoot->drone = launcher;
        // The link goes both ways: OnFoot asks the launcher whether the drone is flying, and the
        // launcher is given the figure.
        if (launcher) launcher->walkingFigure = figure;
    }
    ui::Button* walk = MakeToolButton(canvas, ToolSlot::Walk, "WalkBtn", "WALK");
    // Bound by name, so this string must match the method registered with RB_BINDABLE in
    // on_foot.cpp.
    Bind(*walk, *onFoot, "Toggle");
}

}  // namespace rb
