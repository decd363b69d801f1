#include "content/garage/garage_showroom.h"

#include <cmath>
#include <string>

#include "content/ui/ui_builder.h"
#include "garage/showroom/camera_position.h"
#include "garage/showroom/fixed_touch_field.h"
#include "garage/showroom/orbit_movement.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace rb {

namespace {

constexpr float kCarYaw = 150;  // the show cars stand turned towards the camera
constexpr Vec3 kCarCentre{0, 0.9f, 0};

// Angle around the car (0: straight ahead of its nose), distance and height of each
// viewpoint, in the order SetCameraTarget numbers them; the eleventh is home.
struct Viewpoint {
    float angle, distance, height;
};
constexpr Viewpoint kViewpoints[] = {
    {0, 5.5f, 1.6f},    // 1 front
    {45, 6, 1.8f},      // 2 front right
    {90, 6, 1.4f},      // 3 right side
    {135, 6, 1.8f},     // 4 rear right
    {180, 5.5f, 1.6f},  // 5 rear
    {225, 6, 1.8f},     // 6 rear left
    {270, 6, 1.4f},     // 7 left side
    {315, 6, 1.8f},     // 8 front left
    {20, 3.5f, 5.5f},   // 9 above
    {10, 3.6f, 0.5f},   // 10 low at the front bumper
    {35, 6.5f, 2.2f},   // 11 home: three quarters from the front
    {200, 3.5f, 3.6f},  // 12 over the roof
    {70, 3.2f, 0.6f},   // 13 at the front wheel
};

Vec3 AroundCar(const Viewpoint& v) {
    const float a = (kCarYaw + v.angle) * 3.14159265f / 180.0f;
    return {kCarCentre.x + std::sin(a) * v.distance, v.height,
            kCarCentre.z + std::cos(a) * v.distance};
}

MeshRenderer* Block(Scene& scene, GameObject& room, const char* name, const MeshPtr& mesh,
                    const MaterialPtr& material, Vec3 at) {
    GameObject* o = scene.CreateObject(name, &room);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->materials = {material};
    return r;
}

// The room's shapes, made once for the whole run.
struct RoomMeshes {
    MeshPtr floor, turntable, longWall, sideWall, ceiling, strip;
};
const RoomMeshes& Meshes() {
    static const RoomMeshes m{
        primitives::Plane({24, 24}),      primitives::Cylinder(3.4f, 3.4f, 0.12f, 32),
        primitives::Cube({24, 8, 0.3f}),  primitives::Cube({0.3f, 8, 24}),
        primitives::Cube({24, 0.2f, 24}), primitives::Cube({10, 0.12f, 0.3f})};
    return m;
}

// Concrete floor with a turntable, four walls, a ceiling and strip lamps; one mesh per shape.
MeshRenderer* BuildRoom(Scene& scene) {
    GameObject* room = scene.CreateObject("Showroom");
    const MaterialPtr floor = Material::Create(ShaderKind::Lit, "ShowroomFloor");
    floor->color = Color(0.32f, 0.33f, 0.35f, 1);
    const MaterialPtr wall = Material::Create(ShaderKind::Lit, "ShowroomWall");
    wall->color = Color(0.55f, 0.5f, 0.44f, 1);
    const MaterialPtr table = Material::Create(ShaderKind::Lit, "Turntable");
    table->color = Color(0.18f, 0.19f, 0.21f, 1);
    const MaterialPtr lamp = Material::Create(ShaderKind::Unlit, "StripLamp");
    lamp->color = Color(1, 0.96f, 0.85f, 1);

    const RoomMeshes& mesh = Meshes();
    Block(scene, *room, "Floor", mesh.floor, floor, {0, 0, 0});
    MeshRenderer* turntable =
        Block(scene, *room, "Turntable", mesh.turntable, table, {0, 0.06f, 0});
    // The shell stands for a lit hall: it throws no shadow of the sun onto the car.
    for (MeshRenderer* shell : {Block(scene, *room, "WallBack", mesh.longWall, wall, {0, 4, 12}),
                                Block(scene, *room, "WallFront", mesh.longWall, wall, {0, 4, -12}),
                                Block(scene, *room, "WallLeft", mesh.sideWall, wall, {-12, 4, 0}),
                                Block(scene, *room, "WallRight", mesh.sideWall, wall, {12, 4, 0}),
                                Block(scene, *room, "Ceiling", mesh.ceiling, wall, {0, 8.1f, 0})})
        shell->castShadows = false;
    // The lamps give the light: long bars high over the floor would lay three dark
    // streaks of the key light's shadow across it.
    for (int i = 0; i < 3; ++i)
        Block(scene, *room, ("StripLamp[" + std::to_string(i) + "]").c_str(), mesh.strip, lamp,
              {0, 6.5f, -4.0f + 4.0f * i})
            ->castShadows = false;

    GameObject* key = scene.CreateObject("KeyLight");
    key->transform().SetRotation(Euler(55, -30, 0));
    auto* light = key->AddComponent<Light>();
    light->intensity = 1.1f;
    light->shadowStrength = 0.6f;

    RenderSettings& rs = RenderSettings::Of(scene);
    rs.sun = light;
    rs.ambientLight = Color(0.44f, 0.44f, 0.47f, 1);
    rs.hemisphereAmbient = true;
    rs.ambientGroundLight = Color(0.26f, 0.25f, 0.25f, 1);
    rs.toneMapping = true;
    rs.exposure = 1.1f;
    return turntable;
}

}  // namespace

Showroom BuildShowroom(Scene& scene, GameObject& garagePanel) {
    MeshRenderer* turntable = BuildRoom(scene);

    GameObject* look = scene.CreateObject("LookTarget");
    look->transform().SetPosition(kCarCentre);
    GameObject* points = scene.CreateObject("CamTarget");

    GameObject* o = scene.CreateObject("GarageCamera");
    o->tag = "MainCamera";
    auto* camera = o->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = palette::Night;
    camera->fieldOfView = 50;
    auto* position = o->AddComponent<Camera_Position>();
    position->LookTarget = look;
    for (std::size_t i = 0; i < std::size(kViewpoints); ++i) {
        GameObject* p = scene.CreateObject("CamTarget[" + std::to_string(i) + "]", points);
        p->transform().SetPosition(AroundCar(kViewpoints[i]));
        position->CamTarget.emplace_back(p);
    }
    // Start at home rather than gliding in from the origin.
    o->transform().SetPosition(AroundCar(kViewpoints[Camera_Position::kHome - 1]));
    o->transform().SetRotation(LookRotation(kCarCentre - o->transform().position(), {0, 1, 0}));

    auto* orbit = o->AddComponent<OrbitMovement>();
    orbit->target = look;
    orbit->distance = 6.5f;
    orbit->startX = 12;
    orbit->StartY = kCarYaw + 180 + 35;
    orbit->ypos = 0.3f;
    orbit->SetEnabled(false);  // the panels that allow it switch it on

    // The drag region lies under every other widget of the garage.
    GameObject* field = MakePanel(garagePanel, "FixedTouchField", Color(0, 0, 0, 0), Place::Fill());
    field->AddComponent<FixedTouchField>();
    field->SetAsFirstSibling();
    return {o, position, turntable};
}

}  // namespace rb
