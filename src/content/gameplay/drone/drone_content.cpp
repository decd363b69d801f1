/*
 * Builds the drone as a physics root with one visible child, the anchor, which carries the arms,
 * rotors and camera mount, so whatever tilts the anchor tilts the view with it. The root is left
 * inactive, and a separate launcher object holds the handle that switches it on. The three tool
 * buttons call the launcher's methods by name, so the launcher has to exist before they are bound.
 */
#include "content/gameplay/drone/drone_content.h"

#include "content/art/mesh_part.h"
#include "content/gameplay/drone/drone_launcher.h"
#include "content/gameplay/hud/tool_bar.h"
#include "content/ui/ui_builder.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_bank.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"

namespace rb {

namespace {

const Color kShell{0.85f, 0.85f, 0.82f, 1};
const Color kRotor{0.15f, 0.15f, 0.17f, 1};

}  // namespace

DroneLauncher* BuildCameraDrone(Scene& scene, GameObject& canvas) {
    GameObject* root = scene.CreateObject("DroneController");
    root->AddComponent<SphereCollider>(0.4f);
    auto* body = root->AddComponent<Rigidbody>(1.0f);
    // It hovers by itself; drag stops it soon after the stick is let go.
    body->SetUseGravity(false);
    body->SetDrag(1.5f);
    body->SetAngularDrag(5);
    // Contacts can't tip or spin the body; the launcher feeds the heading to the controller as a
    // wanted angle instead.
    body->SetFreezeRotation(true);
    auto* engine = root->AddComponent<AudioSource>();
    engine->clip = clips::EngineNote();
    engine->loop = true;
    engine->playOnAwake = true;

    GameObject* anchor =
        MeshPart(*root, "anchor", primitives::Cube({0.5f, 0.15f, 0.5f}), kShell, {});
    auto* drone = root->AddComponent<DroneController>();
    drone->anchor = anchor;
    const Vec3 arms[] = {
        {0.4f, 0.1f, 0.4f}, {-0.4f, 0.1f, 0.4f}, {0.4f, 0.1f, -0.4f}, {-0.4f, 0.1f, -0.4f}};
    // Two crossed arms carry the rotors out at the corners.
    const MeshPtr arm = primitives::Cube({1.2f, 0.04f, 0.07f});
    // Each arm reaches 0.6 from the centre; turned 45 degrees, that is about 0.42 along x and z,
    // just past the rotor centres at 0.4.
    for (float yaw : {45.0f, -45.0f}) {
        GameObject* a = MeshPart(*anchor, "Arm", arm, kRotor, {0, 0.05f, 0});
        a->transform().SetLocalEulerAngles({0, yaw, 0});
    }
    int i = 0;
    for (const Vec3& at : arms) {
        const std::string name = "rotors[" + std::to_string(i++) + "]";
        GameObject* rotor =
            MeshPart(*anchor, name.c_str(), primitives::Cube({0.5f, 0.02f, 0.06f}), kRotor, at);
        drone->rotors.push_back(rotor);
    }
    // The shell's underside is at -0.075 and its front at 0.25, so a mount at -0.15 and 0.3 is
    // clear of both.
    GameObject* mount = scene.CreateObject("cameraPos", anchor);
    mount->transform().SetLocalPosition({0, -0.15f, 0.3f});
    mount->transform().SetLocalEulerAngles({15, 0, 0});
    drone->cameraPos = mount;
    drone->flyForce = 30;
    drone->heightForce = 25;
    drone->steerSpeed = 2;
    drone->leanSpeed = 3;
    drone->maxLeanAngle = 20;
    drone->maxHeightDeviation = 0.1f;
    drone->randomPosPower = 0.05f;
    drone->randomPosRate = 0.4f;
    drone->randomRotAngle = 4;
    root->SetActive(false);

    // BuildCameraRigs finds this object by name to hand the launcher its rig switch, so the drone
    // has to be built first.
    auto* launcher = scene.CreateObject("DroneLauncher")->AddComponent<DroneLauncher>();
    launcher->drone = drone;
    ui::Button* launch = MakeToolButton(canvas, ToolSlot::Drone, "DroneBtn", "DRONE");
    Bind(*launch, *launcher, "Launch");
    ui::Button* follow = MakeToolButton(canvas, ToolSlot::DroneFollow, "DroneFollowBtn", "FOLLOW");
    Bind(*follow, *launcher, "Follow");
    ui::Button* view = MakeToolButton(canvas, ToolSlot::DroneView, "DroneViewBtn", "VIEW");
    Bind(*view, *launcher, "SwitchView");
    return launcher;
}

}  // namespace rb
