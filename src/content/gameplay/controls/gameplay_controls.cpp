#include "content/gameplay/controls/gameplay_controls.h"

#include <string>
#include <utility>

#include "content/cars/jeep_template.h"
#include "content/gameplay/hud/gameplay_hud.h"
#include "content/gameplay/hud/hud_layout.h"
#include "content/gameplay/hud/hud_style.h"
#include "content/gameplay/hud/tool_bar.h"
#include "content/ui/ui_builder.h"
#include "controls/camera/camera_controller.h"
#include "controls/camera/camera_switch_button.h"
#include "controls/feedback/crash_feedback.h"
#include "controls/hud/control_buttons.h"
#include "controls/hud/gear_indicator.h"
#include "controls/hud/mobile_input_touch.h"
#include "controls/hud/nos_kelo.h"
#include "controls/winch/camera_active.h"
#include "controls/winch/winch.h"
#include "controls/winch/winch_btn_kelo.h"
#include "controls/winch/winch_tint.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/spawn/car_spown.h"
#include "platform/audio/clip_bank.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/mobile_input.h"

namespace rb {

namespace {

using Type = ControlButtons::ControlType;

// Invisible borders: the line does not drape over them, and a touch on them is refused.
constexpr int kNeverAnchorLayer = 17;

GameObject* Model(GameObject& parent, const char* name, MeshPtr mesh, const Color& colour,
                  const Vec3& at) {
    GameObject* o = parent.scene().CreateObject(name, &parent);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    auto m = Material::Create(ShaderKind::Lit, name);
    m->color = colour;
    r->materials = {m};
    return o;
}

// The glass keeps its own layer, which only the first-person view tells apart.
void SetLayer(GameObject& o, int layer) {
    if (o.layer != kCarGlassLayer) o.layer = layer;
    for (std::size_t i = 0; i < o.childCount(); ++i) SetLayer(*o.child(i), layer);
}

const Color kSteel{0.35f, 0.36f, 0.38f, 1};
const Color kHook{0.9f, 0.75f, 0.1f, 1};
const Color kMarker{1.0f, 0.45f, 0.05f, 1};

void BuildWinch(GameObject& jeep) {
    Vec3 size{1.9f, 0.9f, 4.2f};
    if (const auto* box = jeep.GetComponent<BoxCollider>()) size = box->size();
    GameObject* w = jeep.scene().CreateObject("Winch", &jeep);
    w->transform().SetLocalPosition({0, -size.y * 0.2f, size.z * 0.5f + 0.12f});
    auto* winch = w->AddComponent<Winch>();
    winch->objectMask =
        kDefaultRaycastLayers & ~LayerBit(kJeepLayer) & ~LayerBit(kNeverAnchorLayer);
    winch->winchPointMask = kDefaultRaycastLayers & ~LayerBit(kJeepLayer);
    auto* line = w->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.05f;
    line->startColor = line->endColor = Color(0.12f, 0.12f, 0.12f, 1);
    line->SetEnabled(false);

    // The drum lies across the bumper, centred on the winch; with the hook on it while
    // the line is stowed. (The cylinder grows from its base, so it is moved back by
    // half its length.)
    constexpr float kDrumLength = 0.5f;
    auto drum = [&](const char* name, bool withHook) {
        const Quat across = Euler(0, 0, 90);
        GameObject* m = Model(*w, name, primitives::Cylinder(0.12f, 0.12f, kDrumLength), kSteel,
                              -(across * Vec3(0, kDrumLength * 0.5f, 0)));
        m->transform().SetLocalRotation(across);
        if (withHook)
            Model(*m, "Hook", primitives::Cube({0.08f, 0.1f, 0.08f}), kHook,
                  {0, kDrumLength * 0.5f, 0.16f});
        return m;
    };
    winch->winchModelWithProlink = drum("winchModelWithProlink", true);
    winch->winchModelNoProlink = drum("winchModelNoProlink", false);
    winch->winchModelNoProlink->SetActive(false);
    winch->proLinkModel =
        Model(*w, "proLinkModel", primitives::Cube({0.1f, 0.16f, 0.1f}), kHook, {0, 0, 0.12f});

    // The anchor marker: a short post with a flag.
    GameObject* flag = jeep.scene().CreateObject("winchFlag", w);
    Model(*flag, "Post", primitives::Cylinder(0.04f, 0.04f, 1.2f), kSteel, {0, 0.6f, 0});
    Model(*flag, "Flag", primitives::Cube({0.02f, 0.3f, 0.45f}), kMarker, {0, 1.05f, 0.24f});
    Model(*flag, "Base", primitives::Cylinder(0.25f, 0.2f, 0.08f), kMarker, {0, 0.04f, 0});
    flag->SetActive(false);
    winch->winchFlag = flag;
}

// ControlButtons on a widget, with its pointer down and up bound to Press_Kelo.
ControlButtons* Control(GameObject& widget, Type type) {
    auto* c = widget.AddComponent<ControlButtons>();
    c->controlType = type;
    auto* trigger = widget.AddComponent<ui::EventTrigger>();
    trigger->onPointerDown.AddPersistent(c, "Press_Kelo", 1);
    trigger->onPointerUp.AddPersistent(c, "Press_Kelo", 0);
    return c;
}

// A vehicle-package button held by a finger.
MobileInputButton* Hold(GameObject& widget, MobileButtonRole role) {
    auto* b = widget.GetComponent<MobileInputButton>();
    if (!b) b = widget.AddComponent<MobileInputButton>();
    b->role = role;
    if (!widget.GetComponent<MobileButtonTouch>()) widget.AddComponent<MobileButtonTouch>();
    return b;
}

GameObject& Pedal(GameObject& canvas, const char* name, hud::Icon icon, const Place& place) {
    return hud::IconButton(canvas, name, icon, place)->gameObject();
}

void BuildDrivingControls(Scene& scene, GameObject& canvas, Car_Spown& spawner) {
    MobileInputProvider* provider = spawner.CurrentHorizontalAxisType.get();
    if (!provider) {
        provider =
            scene.CreateObject("CurrentHorizontalAxisType")->AddComponent<MobileInputProvider>();
        spawner.CurrentHorizontalAxisType = provider;
    }
    const hud::DrivingSpots spots{hud::DrivingLayout::FromSettings()};

    // Pedals on the right for both schemes.
    GameObject& gas = Pedal(canvas, "GasBtn", hud::Icon::Gas, spots.Gas());
    provider->throttleButton = Hold(gas, MobileButtonRole::Throttle);
    Control(gas, Type::Gas);
    GameObject& brake = Pedal(canvas, "BrakeBtn", hud::Icon::Brake, spots.Brake());
    provider->brakeButton = Hold(brake, MobileButtonRole::Brake);
    Control(brake, Type::Brake);
    GameObject& handbrake = Pedal(canvas, "HandbrakeBtn", hud::Icon::Handbrake, spots.Handbrake());
    provider->handbrakeButton = Hold(handbrake, MobileButtonRole::Handbrake);
    Control(handbrake, Type::ParkingBrake);
    // The gear buttons with the gear read-out between them; a tap on the read-out
    // hands back to the automatic box (it takes taps only while a gear is held by hand).
    GameObject& up = Pedal(canvas, "ShiftUpBtn", hud::Icon::ShiftUp, spots.ShiftUp());
    up.AddComponent<MobileGearShift>()->step = 1;
    Control(up, Type::ShiftUp);
    GameObject& down = Pedal(canvas, "ShiftDownBtn", hud::Icon::ShiftDown, spots.ShiftDown());
    down.AddComponent<MobileGearShift>()->step = -1;
    Control(down, Type::ShiftDown);
    ui::Button* gear = hud::IconButton(canvas, "GearIndicator", hud::Icon::GearPlate, spots.Gear());
    auto* indicator = gear->gameObject().AddComponent<GearIndicator>();
    indicator->button = gear;
    if (GameObject* label = gear->gameObject().FindChild("Text")) {
        indicator->label = label->GetComponent<ui::Text>();
        if (ui::Text* text = indicator->label.get()) {
            text->text = "N";
            text->fontSize = 30;
            text->color = palette::White;
        }
    }
    Bind(*gear, *indicator, "Automatic");

    // Steering: the world's arrow buttons (scheme 0) and wheel (scheme 1).
    if (GameObject* left = spawner.LeftBtn.get()) {
        provider->leftButton = Hold(*left, MobileButtonRole::Left);
        Control(*left, Type::Left);
    }
    if (GameObject* right = spawner.RightBtn.get()) {
        provider->rightButton = Hold(*right, MobileButtonRole::Right);
        Control(*right, Type::Right);
    }
    if (GameObject* wheel = spawner.Steering.get()) {
        if (!wheel->GetComponent<MobileSteeringWheel>()) wheel->AddComponent<MobileSteeringWheel>();
        provider->steeringWheel = wheel->GetComponent<MobileSteeringWheel>();
        wheel->AddComponent<MobileWheelTouch>();
        ControlButtons* c = Control(*wheel, Type::Wheel);
        c->steeringCurve = {{0, 0}, {1, 1}};
        MakeLabel(*wheel, "Spoke", "|", 60, Place::At(0.5f, 0.8f, 40, 60), palette::Sand)
            ->raycastTarget = false;
    }

    // Boost: the gameplay controller's button when the scene has one, else our own.
    GameObject* boost = scene.Find("nosModule");
    if (!boost) boost = &Pedal(canvas, "BoostBtn", hud::Icon::Nitrous, spots.Nitrous());
    provider->boostButton = Hold(*boost, MobileButtonRole::Boost);
    if (auto* button = boost->GetComponent<ui::Button>()) BindNos_Kelo(*button, *provider);
}

void BuildWinchControls(Scene& scene, GameObject& canvas) {
    // Under every other widget: the camera's touch area, over the whole screen.
    GameObject* under = ui::CreateCanvas(scene, "TouchAreaCanvas", -1);
    GameObject* area = MakePanel(*under, "CameraActive", Color(0, 0, 0, 0), Place::Fill());
    auto* touch = area->AddComponent<CameraActive>();
    auto* trigger = area->AddComponent<ui::EventTrigger>();
    trigger->onPointerDown.AddPersistent(touch, "OnClickEnter");
    trigger->onPointerUp.AddPersistent(touch, "OnClickExit");

    // The winch is one of the tools: out of the way until the strip is opened.
    ui::Button* toggle = MakeToolButton(canvas, ToolSlot::Winch, "WinchBtnKelo", "WINCH");
    auto* kelo = toggle->gameObject().AddComponent<WinchBtnKelo>();
    TintWinchToggle(toggle->gameObject(), false);
    Bind(*toggle, *kelo, "Btn_Winch");
}

// The first thing on screen: how the winch works, and the button that readies it.
void BuildWelcomePanel(GameObject& canvas, GameManager& gm) {
    if (gm.Welcome_Panel) return;
    GameObject* panel = MakePanel(GameplayPanelCanvas(canvas.scene()), "Welcome_Panel",
                                  palette::Panel, Place::At(0.5f, 0.72f, 620, 150));
    MakeLabel(*panel, "Hint", "WINCH: OPEN THE TOOLS, TAP THE HOOK, THEN TOUCH THE GROUND AHEAD",
              20, Place::At(0.5f, 0.7f, 600, 40));
    ui::Button* ok = MakeButton(*panel, "USE_Winch", "OK", Place::At(0.5f, 0.25f, 160, 56));
    Bind(*ok, gm, "USE_Winch");
    gm.Welcome_Panel = panel;
}

CameraController* BuildCamera(Scene& scene, GameObject& canvas) {
    GameObject* o = scene.CreateObject("CameraController");
    o->tag = "MainCamera";
    o->transform().SetPosition({0, 10, -20});
    o->AddComponent<Camera>();
    auto* camera = o->AddComponent<CameraController>();
    camera->WheelsCount = 4;
    camera->XStart = 0;
    camera->YStart = 12;
    // The chase view looks down a little on the jeep, and comes back there after a
    // bank has pushed it up.
    camera->SetFollowYAngle(12);
    camera->SlowMoToggleButton = Key::T;
    camera->FirstPersonHiddenLayers = LayerBit(kCarGlassLayer);
    // A crash shakes the view and knocks.
    o->AddComponent<CrashFeedback>()->impactClip = clips::CarHit();

    ui::Button* button = hud::IconButton(canvas, "CameraSwitch", hud::Icon::Camera, hud::TopRow(1));
    auto* sw = button->gameObject().AddComponent<CameraSwitchButton>();
    if (GameObject* label = button->gameObject().FindChild("Text")) {
        sw->label = label->GetComponent<ui::Text>();
        // The view's name in small letters under the picture.
        if (ui::Text* text = sw->label.get()) {
            text->text = "Follow Camera";
            text->fontSize = 13;
            text->bold = true;
        }
        if (auto* rect = label->GetComponent<ui::UiRect>()) {
            rect->anchorMin = {0.5f, 0};
            rect->anchorMax = {0.5f, 0};
            rect->sizeDelta = {140, 18};
            rect->anchoredPosition = {0, -11};
        }
    }
    Bind(*button, *sw, "Switch");
    Control(button->gameObject(), Type::Camera);
    return camera;
}

}  // namespace

Template WithWinch(Template car) {
    auto build = std::move(car.build);
    car.build = [build = std::move(build)](GameObject& root) {
        if (build) build(root);
        SetLayer(root, kJeepLayer);
        BuildWinch(root);
    };
    return car;
}

CameraController* BuildGameplayControls(Scene& scene, GameObject& canvas, Car_Spown& spawner,
                                        GameManager* gm) {
    for (Template& car : spawner.Cars) car = WithWinch(std::move(car));
    BuildDrivingControls(scene, canvas, spawner);
    BuildWinchControls(scene, canvas);
    if (gm) BuildWelcomePanel(canvas, *gm);
    return BuildCamera(scene, canvas);
}

}  // namespace rb
