/*
 * Assembles the garage on the menu's panel: it spawns the fleet as hidden show cars with prices
 * and ratings, makes the browse, buy and rating controls, then has the showroom, shop and car list
 * built around them. The menu object is the shared state through which these pieces find the
 * controls and the car list. The order matters, since the shop needs the panel and the showroom,
 * and the arrows must exist before they are bound to the shop.
 */
#include "content/garage/garage_content.h"

#include <memory>
#include <string>
#include <vector>

#include "content/cars/jeep_template.h"
#include "content/garage/car_fitting.h"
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

void DressCar(GameObject& car, const JeepSpec& spec, int index) {
    // Kinematic bodies ignore gravity and forces, so the car stays where it was placed.
    if (auto* body = car.GetComponent<Rigidbody>()) body->SetKinematic(true);  // a show car
    auto* unlock = car.AddComponent<UnlockManager>();
    // The key comes from the car's name, so names must be unique in the fleet, and a renamed car
    // gets a new key.
    unlock->PrefValue = "CarBought_" + spec.name;
    unlock->IsUnlocked = index < kFreeCars;
    // Prices climb with fleet position: car 2 costs 5000 + 2 * 2500 = 10000 and car 3 costs 12500.
    // Reordering the fleet therefore changes prices and which cars are free.
    unlock->price = index < kFreeCars ? 0 : 5000 + 2500 * index;
    // Ratings are whole numbers cut off at 100, with the fraction dropped. A power of 1 gives 68,
    // and from about 2.15 the rating stays at 100.
    unlock->SpeedText = std::min(100, static_cast<int>(40 + spec.power * 28));
    // A longer body handles worse: a length of 4 gives 150 - 72 = 78, and lengths up to about 2.7
    // reach the cap.
    unlock->HandlingText = std::min(100, static_cast<int>(150 - spec.bodySize.z * 18));
    unlock->GripText = std::min(100, static_cast<int>(spec.wheelRadius * 170));
    unlock->TorqueText = std::min(100, static_cast<int>(spec.power * 30 + spec.mass / 60));

    FitCustomization(car, spec);
}

void BuildCars(Scene& scene, MianMenu& menu) {
    auto* garage = scene.CreateObject("GrageManager")->AddComponent<GrageManager>();
    menu.GMAnager = garage;
    const std::vector<JeepSpec> fleet = FleetSpecs();
    GameObject* root = scene.CreateObject("PlayerCars");
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        GameObject* car =
            Instantiate(MakeJeepTemplate(fleet[i]), {0, 0.6f, 0}, Euler(0, 150, 0), root);
        car->name = "PlayerCars[" + std::to_string(i) + "]";
        // Done before DressCar adds its behaviours, so they do not start during the build.
        car->SetActive(false);  // the garage shows one car at a time
        DressCar(*car, fleet[i], static_cast<int>(i));
        // The position here is the car's number elsewhere: button i of the car strip looks up
        // entry i.
        garage->PlayerCars.emplace_back(car);
    }
}

void Bars(GameObject& panel, MianMenu& menu) {
    // The offset is 166 down to the panel's top edge plus 92, half its height, as the place gives
    // the centre.
    GameObject* specs =
        // Under the car strip that CARS opens, and above the bare floor.
        MakePanel(panel, "Ratings", palette::Panel, Place::At(0.2f, 1, 300, 184, 0, -(166 + 92)));
    const char* names[] = {"SPEED", "HANDLING", "GRIP", "TORQUE"};
    // Pointers to the menu's own fields, so the loop can fill them. All the arrays here are read
    // with the same index and must stay in the same order.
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

// Makes a button and binds its tap to an operation of `target`. The operation is given by name as
// text, so the compiler does not catch a misspelt one.
GameObject* Button(GameObject& parent, const char* name, const char* caption, const Place& at,
                   Behaviour& target, const char* op, const Color& c = palette::Sand) {
    ui::Button* b = MakeButton(parent, name, caption, at, c);
    Bind(*b, target, op);
    return &b->gameObject();
}

}  // namespace

void BuildGarage(Scene& scene, GameObject& canvas, GameObject& garagePanel, MianMenu& menu) {
    // BuildShop hangs its category bar on this panel through the menu, so this has to be set
    // before that call.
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
    // BUY has the same place as EQUIP, so only one of the two should be shown at a time.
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
                                   Place::At(0.5f, 0.72f, 300, 60), palette::Rust)
                             ->gameObject();
    Bars(garagePanel, menu);

    // The showroom comes first because the shop's panels take its camera, camera mover and
    // turntable.
    const Showroom room = BuildShowroom(scene, garagePanel);
    ShopPanels* shop = BuildShop(scene, canvas, menu, room, *CarCatalogue());
    // Another car has its own parts and purchases: browsing closes the shop, so each
    // panel opens afresh on the car it works on.
    for (const Ref<GameObject>& arrow : {menu.R_Car, menu.L_Car}) {
        ui::Button& b = *arrow->GetComponent<ui::Button>();
        Bind(b, *shop, "ClosePanels");
        Bind(b, *room.position, "Back_Position");
    }
    std::vector<std::string> names;
    // Read from the same fleet in the same order as BuildCars, so name i belongs to car i.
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
