#include "content/garage/garage_shop.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/garage/garage_showroom.h"
#include "content/ui/ui_builder.h"
#include "garage/custom/kelo_wheels.h"
#include "garage/menu/mian_menu.h"
#include "garage/menu/show_customize_car.h"
#include "garage/paint/colour_picker_control.h"
#include "garage/paint/sv_image_control.h"
#include "garage/paint/tinta_example_script.h"
#include "garage/shop/btn_reference.h"
#include "garage/shop/buybtn_value_ref.h"
#include "garage/shop/kelo_customizatoin.h"
#include "garage/shop/shop_panels.h"
#include "garage/showroom/camera_position.h"
#include "garage/showroom/magnage_cameras.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace rb {

namespace {

// Pitch and yaw the orbit returns to when a panel that allowed it closes: the home view.
constexpr float kHomePitch = 12, kHomeYaw = 5;

struct PanelContext {
    Scene& scene;
    GameObject& canvas;
    MianMenu& menu;
    KELO_Customizatoin& shop;
    ShopPanels& panels;
    const Showroom& room;
};

GameObject* Button(GameObject& parent, const std::string& name, const char* caption,
                   const Place& at, Behaviour& target, const std::string& op, int arg = 0,
                   const Color& c = palette::Sand) {
    ui::Button* b = MakeButton(parent, name, caption, at, c);
    Bind(*b, target, op, arg);
    return &b->gameObject();
}

// A button of the category bar; its caption is smaller than a button's usual one so
// the longer names fit on one line.
GameObject* CategoryButton(GameObject& bar, const std::string& name, const char* caption, int slot,
                           ShopPanels& panels, int panel, const Color& c = palette::Sand) {
    constexpr float kStep = 1.0f / 11;
    GameObject* open = Button(bar, name, caption, Place::At(kStep * (slot + 0.5f), 0.5f, 60, 40),
                              panels, "OpenPanel", panel, c);
    if (GameObject* label = open->FindChild("Text"))
        if (auto* text = label->GetComponent<ui::Text>()) text->fontSize = 13;
    return open;
}

// A shop panel, hidden, with its title, its back button, the car on show brought out
// for customizing, and the camera behaviour that lets the player orbit the car where
// the whole car matters.
GameObject* NewPanel(PanelContext& c, const std::string& name, const char* title, const Place& at,
                     bool orbit) {
    GameObject* panel = MakePanel(c.canvas, name, palette::Panel, at);
    panel->SetActive(false);  // before its behaviours, so none runs at build time
    // First of its behaviours, so the car on show has reloaded its record before the
    // paint pickers read their colours from it.
    panel->AddComponent<ShowCustomizeCar>();
    MakeLabel(*panel, "Title", title, 22, Place::At(0.2f, 0.85f, 160, 30), palette::Sand);
    auto* cams = panel->AddComponent<MagnageCameras>();
    cams->Cam1 = c.room.camera;
    cams->IsCamMove = orbit;
    cams->rotx = kHomePitch;
    cams->roty = kHomeYaw;
    GameObject* back = Button(*panel, "BACK", "BACK", Place::At(0.88f, 0.85f, 90, 30), c.panels,
                              "ClosePanels", 0, palette::Muted);
    Bind(*back->GetComponent<ui::Button>(), *c.room.position, "Back_Position");
    c.panels.Panels.emplace_back(panel);
    return panel;
}

// What the garage adds to a kind of the shop's table: its look and its place.
struct Row {
    ShopKind kind;
    const char* name;
    const char* caption;
    int viewpoint;
    bool orbit;
};

// The textures a texture kind sells, to show on its item buttons; empty for parts.
const std::vector<std::shared_ptr<Texture>>* Swatches(ShopKind kind, const KELO_Wheels& catalogue) {
    if (catalogue.wheels.empty()) return nullptr;
    const KELO_Wheels::ChangableWheels& w = catalogue.wheels[0];
    switch (kind) {
        case ShopKind::BodyTexture:
            return &w.BodyVinyls;
        case ShopKind::WheelTexture:
            return &w.Wheeltxt;
        case ShopKind::RimTexture:
            return &w.Rimtxt;
        default:
            return nullptr;
    }
}

// One button per item the arrows reach, in a row along the panel's foot: a tap fits
// that item at once. Texture items show their texture, parts their number.
void ItemButtons(PanelContext& c, GameObject& panel, const Row& r, const KELO_Wheels& catalogue) {
    const int count = Category(r.kind).last + 1;
    const std::vector<std::shared_ptr<Texture>>* swatches = Swatches(r.kind, catalogue);
    GameObject* row = MakeGroup(panel, "Items", Place::At(0.5f, 0.19f, 420, 48));
    const float step = 1.0f / static_cast<float>(count);
    const float side = std::min(44.0f, 420.0f * step - 6);
    for (int i = 0; i < count; ++i) {
        const std::string caption = swatches ? "" : std::to_string(i + 1);
        ui::Button* b = MakeButton(*row, "Item[" + std::to_string(i) + "]", caption,
                                   Place::At(step * (i + 0.5f), 0.5f, side, side), palette::Muted);
        Bind(*b, c.shop, Category(r.kind).tapOp);
        b->gameObject().AddComponent<BtnReference>()->index = i;
        if (swatches && i < static_cast<int>(swatches->size())) {
            auto texture =
                std::dynamic_pointer_cast<Texture2D>((*swatches)[static_cast<std::size_t>(i)]);
            ui::RawImage* swatch =
                ui::CreateRawImage(b->gameObject(), "Swatch", {side - 8, side - 8});
            swatch->texture = texture;
            swatch->raycastTarget = false;  // the button takes the tap
        }
    }
}

void CategoryPanel(PanelContext& c, const Row& r, const KELO_Wheels& catalogue) {
    const ShopCategory& kind = Category(r.kind);
    GameObject* panel = NewPanel(c, std::string(r.name) + "Panel", r.caption,
                                 Place::At(0.2f, 0.215f, 440, 170), r.orbit);
    c.shop.*kind.left =
        Button(*panel, std::string("L_") + kind.code, "<", Place::At(0.12f, 0.55f, 60, 50), c.shop,
               std::string("Change_") + kind.code + "_L");
    c.shop.*kind.right =
        Button(*panel, std::string("R_") + kind.code, ">", Place::At(0.3f, 0.55f, 60, 50), c.shop,
               std::string("Change_") + kind.code + "_R");
    // A kind whose browse starts on its first item has nothing to its left.
    if (c.shop.BrowseIndex(r.kind) <= 0) (c.shop.*kind.left)->SetActive(false);
    ItemButtons(c, *panel, r, catalogue);
    ui::Button* buyButton =
        MakeButton(*panel, std::string(r.name) + "BuyBtn", "", Place::At(0.7f, 0.55f, 220, 50));
    auto* buy = buyButton->gameObject().AddComponent<BuybtnValueRef>();
    Bind(*buyButton, *buy, kind.buyOp);
    buy->BoughtOrNotText = MakeLabel(buyButton->gameObject(), "BoughtOrNotText", "SELECTED", 20,
                                     Place::At(0.4f, 0.5f, 120, 40), palette::Night);
    buy->PriceText = MakeLabel(buyButton->gameObject(), "PriceText", "", 20,
                               Place::At(0.8f, 0.5f, 80, 40), palette::Night);
    buy->LockIcon = &MakeLabel(buyButton->gameObject(), "LockIcon", "#", 20,
                               Place::At(0.08f, 0.5f, 20, 40), palette::Night)
                         ->gameObject();
    buy->LockIcon->SetActive(false);
    c.menu.*kind.buyButton = &buyButton->gameObject();
}

void PaintPanel(PanelContext& c, Body_Types kind) {
    const bool body = kind == Body_Types::Body_Paint;
    GameObject* panel = NewPanel(c, body ? "PaintPanel" : "TintPanel", body ? "PAINT" : "TINT",
                                 Place::At(0.2f, 0.295f, 440, 300), true);
    auto* paint = panel->AddComponent<Tinta_ExampleScript>();
    paint->MyColour = kind;
    paint->getStartingColorFromMaterial = true;
    paint->tinta = ui::CreateColorPicker(*panel, "ColorPicker", {250, 200});
    if (auto* rect = paint->tinta->gameObject().GetComponent<ui::UiRect>()) {
        rect->anchorMin = rect->anchorMax = {0.33f, 0.42f};
        rect->anchoredPosition = {0, 0};
    }
    GameObject* buy = Button(*panel, "Buy_Btn", "BUY", Place::At(0.8f, 0.5f, 140, 60), *paint,
                             body ? "Buy_Colour" : "Buy_Colour_Window");
    paint->Buy_Btn = buy;
    paint->Select_Btn = Button(*panel, "Select_Btn", "SELECTED", Place::At(0.8f, 0.5f, 140, 60),
                               c.panels, "ClosePanels", 0, palette::Olive);
    // After a purchase the button closes the panel like back, keeping the bought colour.
    Bind(*paint->Select_Btn->GetComponent<ui::Button>(), *c.room.position, "Back_Position");
    paint->Select_Btn->SetActive(false);
    GameObject* price = MakeGroup(*panel, "Price", Place::At(0.8f, 0.3f, 140, 40));
    paint->BuyBtn_Win =
        &MakeLabel(*price, "BuyBtn_Win", "$", 24, Place::At(0.2f, 0.5f, 30, 40), palette::Sand)
             ->gameObject();
    paint->Coins = MakeLabel(*price, "Coins", "200", 24, Place::At(0.65f, 0.5f, 80, 40));
    // The back button also puts the stored paint back on the car.
    if (GameObject* back = panel->FindChild("BACK"))
        Bind(*back->GetComponent<ui::Button>(), *paint, body ? "BACK" : "BACK_Window");
}

ui::UiRect* PlaceAt(GameObject& o, Vec2 anchor) {
    auto* rect = o.GetComponent<ui::UiRect>();
    if (rect) {
        rect->SetAnchor(anchor);
        rect->anchoredPosition = {0, 0};
    }
    return rect;
}

// The turntable's colour mixer: a hue strip and slider, a saturation-value square,
// a swatch and the hex digits, all drawn by the mixer itself.
void TurntablePanel(PanelContext& c) {
    GameObject* panel =
        NewPanel(c, "TurntablePanel", "TABLE", Place::At(0.2f, 0.295f, 440, 300), true);
    auto* mixer = panel->AddComponent<ColourPickerControl>();
    GameObject* square = ui::CreateUiObject(*panel, "SatVal", {170, 170});
    PlaceAt(*square, {0.25f, 0.47f});
    mixer->satValImage = square->AddComponent<ui::RawImage>();
    ui::Image* marker = ui::CreateImage(*square, "Marker", {10, 10});
    marker->raycastTarget = false;  // the square takes the pointer
    auto* sv = square->AddComponent<SVImageControl>();
    sv->pickerImage = marker;
    mixer->hueImage = ui::CreateRawImage(*panel, "Hue", {24, 170});
    PlaceAt(mixer->hueImage->gameObject(), {0.5f, 0.47f});
    mixer->hueslider = ui::CreateSlider(*panel, "HueSlider", {200, 22});
    PlaceAt(mixer->hueslider->gameObject(), {0.3f, 0.1f});
    mixer->hueslider->onValueChanged.AddPersistent(mixer, "UpdateSVImage");
    mixer->outputImage = ui::CreateRawImage(*panel, "Output", {70, 70});
    PlaceAt(mixer->outputImage->gameObject(), {0.8f, 0.55f});
    mixer->hexInputField = ui::CreateInputField(*panel, "Hex", "RRGGBB", {130, 36});
    PlaceAt(mixer->hexInputField->gameObject(), {0.8f, 0.3f});
    mixer->hexInputField->onEndEdit.AddPersistent(mixer, "OnTextInput");
    mixer->changeThisColour = c.room.turntable;
}

}  // namespace

ShopPanels* BuildShop(Scene& scene, GameObject& canvas, MianMenu& menu, const Showroom& room,
                      const KELO_Wheels& catalogue) {
    auto* shop = scene.CreateObject("KELO_Customizatoin")->AddComponent<KELO_Customizatoin>();
    auto* panels = scene.CreateObject("ShopPanels")->AddComponent<ShopPanels>();
    PanelContext c{scene, canvas, menu, *shop, *panels, room};
    using S = ShopKind;
    const Row rows[] = {
        {S::BodyTexture, "Body", "BODY", 11, true},
        {S::WheelTexture, "Wheels", "WHEELS", 13, false},
        {S::RimTexture, "Rims", "RIMS", 13, false},
        {S::FrontBumper, "Bumper", "BUMPER", 10, false},
        {S::Hood, "Hood", "HOOD", 1, false},
        {S::RearBumper, "Rear", "REAR", 5, false},
        {S::RoofCage, "Cage", "CAGE", 12, false},
        {S::RoofLight, "Lights", "LIGHTS", 12, true},
    };
    GameObject* bar =
        MakeGroup(*menu.GaragePanel, "ShopCategories", Place::At(0.265f, 0.05f, 670, 44));
    for (int i = 0; i < kShopKindCount; ++i) {
        const Row& r = rows[i];
        CategoryPanel(c, r, catalogue);
        GameObject* open =
            CategoryButton(*bar, std::string("Open") + r.name, r.caption, i, *panels, i);
        ui::Button& b = *open->GetComponent<ui::Button>();
        Bind(b, *shop, Category(r.kind).openOp);
        Bind(b, *room.position, "SetCameraTarget", r.viewpoint);
    }
    const struct {
        const char* name;
        const char* caption;
        Body_Types kind;
        int viewpoint;
    } paints[] = {{"Paint", "PAINT", Body_Types::Body_Paint, 2},
                  {"Tint", "TINT", Body_Types::Window_Paint, 8}};
    for (int k = 0; k < 2; ++k) {
        PaintPanel(c, paints[k].kind);
        GameObject* open = CategoryButton(*bar, std::string("Open") + paints[k].name,
                                          paints[k].caption, 8 + k, *panels, 8 + k, palette::Olive);
        Bind(*open->GetComponent<ui::Button>(), *room.position, "SetCameraTarget",
             paints[k].viewpoint);
    }
    TurntablePanel(c);
    GameObject* open = CategoryButton(*bar, "OpenTable", "TABLE", 10, *panels, 10, palette::Muted);
    Bind(*open->GetComponent<ui::Button>(), *room.position, "SetCameraTarget", 9);
    return panels;
}

}  // namespace rb
