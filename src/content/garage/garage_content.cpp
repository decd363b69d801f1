#include "content/garage/garage_content.h"

#include <memory>
#include <string>
#include <vector>

#include "content/cars/jeep_template.h"
#include "content/garage/garage_car_list.h"
#include "content/garage/garage_parts.h"
#include "content/garage/garage_shop.h"
#include "content/garage/garage_showroom.h"
#include "content/garage/garage_textures.h"
#include "content/shell/shell_content.h"
#include "content/ui/ui_builder.h"
#include "garage/custom/car_custom_values.h"
#include "garage/menu/grage_manager.h"
#include "garage/menu/mian_menu.h"
#include "garage/menu/show_selected_car.h"
#include "garage/menu/unlock_manager.h"
#include "garage/shop/btn_reference.h"
#include "garage/shop/shop_panels.h"
#include "garage/showroom/camera_position.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace rb {

namespace {

constexpr int kFreeCars = 2;

KELO_WheelsPtr Catalogue(const std::vector<JeepSpec>& fleet) {
    static KELO_WheelsPtr shared;
    if (shared) return shared;
    shared = std::make_shared<KELO_Wheels>();
    KELO_Wheels::ChangableWheels c;
    for (int i = 0; i < 12; ++i) c.BodyColors.push_back(Color(0.08f * i, 0.5f, 1 - 0.07f * i, 1));
    c.BodyVinyls = BodyVinylTextures();
    c.Wheeltxt = TyreTextures();
    c.Rimtxt = RimTextures();
    for (const JeepSpec& s : fleet) {
        c.CarColors.push_back(s.colour);
        // Smoked glass, a shade lighter on dark cars so the cabin stands out.
        const float dark = s.colour.r + s.colour.g + s.colour.b < 1.0f ? 0.08f : 0.0f;
        c.WindowColors.push_back(Color(0.3f + dark, 0.4f + dark, 0.48f + dark, 1));
    }
    shared->wheels.push_back(std::move(c));
    return shared;
}

// One kind's parts on a car, all hidden but the one its record shows. The parts are
// made for a car 1.9 m wide and stretched to this one's width. Their colours are the
// meshes' own, unless `paint` (the body's material) covers them.
std::vector<Ref<GameObject>> PartList(GameObject& car, const char* kind,
                                      const std::vector<MeshPtr>& meshes, Vec3 at, float width,
                                      int price, MaterialPtr paint = nullptr) {
    std::vector<Ref<GameObject>> list;
    GameObject* holder = car.scene().CreateObject(kind, &car);
    holder->transform().SetLocalPosition(at);
    holder->transform().SetLocalScale({width / 1.9f, 1, 1});
    if (!paint) paint = Material::Create(ShaderKind::Lit, kind);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        GameObject* slot =
            car.scene().CreateObject(std::string(kind) + "_" + std::to_string(i), holder);
        GameObject* part =
            car.scene().CreateObject(std::string(kind) + "[" + std::to_string(i) + "]", slot);
        auto* r = part->AddComponent<MeshRenderer>();
        r->mesh = meshes[i];
        r->materials = {paint};
        auto* ref = part->AddComponent<BtnReference>();
        ref->index = static_cast<int>(i);
        ref->isUnlocked = i == 0;
        ref->price = price;
        list.emplace_back(part);
    }
    return list;
}

std::vector<Ref<GameObject>> ItemList(GameObject& car, const char* kind, int count, int price) {
    std::vector<Ref<GameObject>> list;
    GameObject* holder = car.scene().CreateObject(std::string(kind) + "Items", &car);
    for (int i = 0; i < count; ++i) {
        GameObject* slot = car.scene().CreateObject("slot", holder);
        GameObject* item =
            car.scene().CreateObject(std::string(kind) + "[" + std::to_string(i) + "]", slot);
        auto* ref = item->AddComponent<BtnReference>();
        ref->index = i;
        ref->isUnlocked = i == 0;
        ref->price = price;
        list.emplace_back(item);
    }
    return list;
}

MaterialPtr FirstMaterial(GameObject* o) {
    auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
    return r && !r->materials.empty() ? r->materials[0] : nullptr;
}

void DressCar(GameObject& car, const JeepSpec& spec, int index, const KELO_WheelsPtr& catalogue) {
    if (auto* body = car.GetComponent<Rigidbody>()) body->SetKinematic(true);  // a show car
    auto* unlock = car.AddComponent<UnlockManager>();
    unlock->PrefValue = "CarBought_" + spec.name;
    unlock->IsUnlocked = index < kFreeCars;
    unlock->price = index < kFreeCars ? 0 : 5000 + 2500 * index;
    unlock->SpeedText = std::min(100, static_cast<int>(40 + spec.power * 28));
    unlock->HandlingText = std::min(100, static_cast<int>(150 - spec.bodySize.z * 18));
    unlock->GripText = std::min(100, static_cast<int>(spec.wheelRadius * 170));
    unlock->TorqueText = std::min(100, static_cast<int>(spec.power * 30 + spec.mass / 60));

    auto* cv = car.AddComponent<CarCustomValues>();
    cv->SH_Wheels = catalogue;
    cv->JasonName = spec.name;
    cv->bodyTexturePrice = 1500;
    cv->wheelTexturePrice = 800;
    cv->rimTexturePrice = 800;
    cv->frontbumperPrice = 1000;
    cv->HoodPrice = 1200;
    cv->RearbumperPrice = 1000;
    cv->RoofCagesPrice = 1500;
    cv->LightPrice = 700;
    cv->bodyColorPrice = 200;
    cv->windowPrice = 200;
    if (MaterialPtr m = FirstMaterial(car.FindChild("Body"))) cv->BodyMat = {m};
    if (MaterialPtr m = FirstMaterial(car.FindChild("Cabin"))) cv->windowMat = {m};
    const MaterialPtr rim = Material::Create(ShaderKind::Lit, "Rim");
    cv->rimMat = {rim};
    const MeshPtr rimDisc = RimDisc(spec.wheelRadius * 0.6f);
    for (const char* w : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
        GameObject* tyre = car.FindChild(std::string(w) + "/Tyre");
        if (MaterialPtr m = FirstMaterial(tyre)) cv->wheelMat = {m};
        if (GameObject* wheel = car.FindChild(w)) {
            GameObject* disc = car.scene().CreateObject("Rim", wheel);
            const float side = wheel->transform().localPosition().x < 0 ? -1.0f : 1.0f;
            disc->transform().SetLocalPosition({side * (spec.wheelWidth * 0.5f + 0.01f), 0, 0});
            disc->transform().SetLocalRotation(Euler(0, 0, 90));
            auto* r = disc->AddComponent<MeshRenderer>();
            r->mesh = rimDisc;
            r->materials = {rim};
        }
    }
    const Vec3 s = spec.bodySize;
    const PartMeshes& parts = ShopPartMeshes();
    const CarMounts at = MountPoints(spec);
    cv->Front_Bumpers = PartList(car, "Front_Bumpers", parts.front, at.frontBumper, s.x, 1000);
    cv->Front_Hood = PartList(car, "Front_Hood", parts.hood, at.hood, s.x, 1200,
                              cv->BodyMat.empty() ? nullptr : cv->BodyMat[0]);
    cv->Rear_Bumpers = PartList(car, "Rear_Bumpers", parts.rear, at.rearBumper, s.x, 1000);
    cv->Roof_Cages = PartList(car, "Roof_Cages", parts.cage, at.roofCage, s.x, 1500);
    cv->Roof_Light = PartList(car, "Roof_Light", parts.light, at.roofLight, s.x, 700);
    cv->Body_Texture = ItemList(car, "Body_Texture", 10, 1500);
    cv->Wheel_Texture = ItemList(car, "Wheel_Texture", 12, 800);
    cv->Rim_Texture = ItemList(car, "Rim_Texture", 12, 800);
}

void BuildCars(Scene& scene, MianMenu& menu) {
    auto* garage = scene.CreateObject("GrageManager")->AddComponent<GrageManager>();
    menu.GMAnager = garage;
    const std::vector<JeepSpec> fleet = FleetSpecs();
    const KELO_WheelsPtr catalogue = Catalogue(fleet);
    GameObject* root = scene.CreateObject("PlayerCars");
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        GameObject* car =
            Instantiate(MakeJeepTemplate(fleet[i]), {0, 0.6f, 0}, Euler(0, 150, 0), root);
        car->name = "PlayerCars[" + std::to_string(i) + "]";
        car->SetActive(false);  // the garage shows one car at a time
        DressCar(*car, fleet[i], static_cast<int>(i), catalogue);
        garage->PlayerCars.emplace_back(car);
    }
}

void Bars(GameObject& panel, MianMenu& menu) {
    GameObject* specs =
        MakePanel(panel, "Ratings", palette::Panel, Place::At(0.2f, 0.66f, 300, 200));
    const char* names[] = {"SPEED", "HANDLING", "GRIP", "TORQUE"};
    Ref<ui::Text>* texts[] = {&menu.SpeedText, &menu.HandlingText, &menu.GripText,
                              &menu.TorqueText};
    Ref<ui::Image>* fills[] = {&menu.SpeedFill, &menu.HandlingFill, &menu.GripFill,
                               &menu.TorqueFill};
    const char* fillNames[] = {"SpeedFill", "HandlingFill", "GripFill", "TorqueFill"};
    const char* textNames[] = {"SpeedText", "HandlingText", "GripText", "TorqueText"};
    for (int k = 0; k < 4; ++k) {
        const float y = 0.82f - 0.21f * k;
        MakeLabel(*specs, names[k], names[k], 20, Place::At(0.22f, y, 120, 30), palette::Muted);
        GameObject* bar =
            MakePanel(*specs, fillNames[k], palette::Sand, Place::At(0.62f, y, 140, 14));
        auto* image = bar->GetComponent<ui::Image>();
        image->type = ui::Image::Type::Filled;
        *fills[k] = image;
        *texts[k] = MakeLabel(*specs, textNames[k], "0", 20, Place::At(0.92f, y, 40, 30));
    }
}

GameObject* Button(GameObject& parent, const char* name, const char* caption, const Place& at,
                   Behaviour& target, const char* op, const Color& c = palette::Sand) {
    ui::Button* b = MakeButton(parent, name, caption, at, c);
    Bind(*b, target, op);
    return &b->gameObject();
}

}  // namespace

void BuildGarage(Scene& scene, GameObject& canvas, GameObject& garagePanel, MianMenu& menu) {
    menu.GaragePanel = &garagePanel;
    menu.Grass = surfaces::Grass();
    menu.Mud = surfaces::Mud();
    menu.Sand = surfaces::Sand();
    menu.Rock = surfaces::Rock();
    menu.Snow = surfaces::Snow();
    BuildCars(scene, menu);

    menu.L_Car =
        Button(garagePanel, "L_Car", "<", Place::At(0.05f, 0.5f, 80, 120), menu, "Change_Car_L");
    menu.L_Car->SetActive(false);  // the browse starts at car 0
    menu.R_Car =
        Button(garagePanel, "R_Car", ">", Place::At(0.95f, 0.5f, 80, 120), menu, "Change_Car_R");
    menu.EquipBtn = Button(garagePanel, "EquipBtn", "EQUIP", Place::At(0.62f, 0.1f, 220, 90), menu,
                           "EquipeBtn");
    menu.PurchaseBtn =
        Button(garagePanel, "PurchaseBtn", "BUY", Place::At(0.62f, 0.1f, 220, 90), menu, "BuyBtn");
    menu.WatchAdsUL =
        Button(garagePanel, "WatchAdsUL", "WATCH VIDEO", Place::At(0.85f, 0.22f, 280, 70), menu,
               "Start_WatchAds", palette::Olive);
    GameObject* bar =
        MakePanel(garagePanel, "PurchaseCoinBar", palette::Panel, Place::At(0.5f, 0.25f, 260, 60));
    menu.PurchaseCoinBar = bar;
    menu.purchaseTxt =
        MakeLabel(*bar, "purchaseTxt", "0", 32, Place::At(0.5f, 0.5f, 240, 50), palette::Sand);
    menu.CarLockImage = &MakeLabel(garagePanel, "CarLock", "LOCKED", 40,
                                   Place::At(0.5f, 0.75f, 300, 60), palette::Rust)
                             ->gameObject();
    Bars(garagePanel, menu);

    const Showroom room = BuildShowroom(scene, garagePanel);
    ShopPanels* shop = BuildShop(scene, canvas, menu, room, *Catalogue(FleetSpecs()));
    // Another car has its own parts and purchases: browsing closes the shop, so each
    // panel opens afresh on the car it works on.
    for (const Ref<GameObject>& arrow : {menu.R_Car, menu.L_Car}) {
        ui::Button& b = *arrow->GetComponent<ui::Button>();
        Bind(b, *shop, "ClosePanels");
        Bind(b, *room.position, "Back_Position");
    }
    std::vector<std::string> names;
    for (const JeepSpec& s : FleetSpecs()) names.push_back(s.name);
    BuildCarList(garagePanel, menu, names, *shop, *room.position);
    // The equip button shows the panel afresh, and with it the equipped car.
    garagePanel.AddComponent<ShowSelectedCar>();

    // The two message panels come last, so they show above the shop's panels.
    GameObject* broke =
        MakePanel(canvas, "notEnoughCoins", palette::Panel, Place::At(0.5f, 0.5f, 600, 300));
    MakeLabel(*broke, "Title", "NOT ENOUGH COINS", 40, Place::At(0.5f, 0.6f, 560, 60),
              palette::Rust);
    MakeLabel(*broke, "Hint", "Win missions to earn more", 26, Place::At(0.5f, 0.42f, 560, 40),
              palette::Muted);
    BindShow(*MakeButton(*broke, "OK", "OK", Place::At(0.5f, 0.18f, 200, 60)), *broke, false);
    broke->SetActive(false);
    menu.notEnoughCoins = broke;
    GameObject* noVideo =
        MakePanel(canvas, "InterNet", palette::Panel, Place::At(0.5f, 0.5f, 600, 300));
    MakeLabel(*noVideo, "Title", "NO VIDEO AVAILABLE", 40, Place::At(0.5f, 0.6f, 560, 60),
              palette::Rust);
    MakeLabel(*noVideo, "Hint", "Check the connection and try again", 26,
              Place::At(0.5f, 0.42f, 560, 40), palette::Muted);
    BindShow(*MakeButton(*noVideo, "OK", "OK", Place::At(0.5f, 0.18f, 200, 60)), *noVideo, false);
    noVideo->SetActive(false);
    menu.InterNet = noVideo;
}

}  // namespace rb
