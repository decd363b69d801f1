#include "content/garage/garage_car_list.h"

#include "content/garage/car_strip.h"
#include "content/ui/ui_builder.h"
#include "garage/menu/car_selection_btn_ref.h"
#include "garage/menu/mian_menu.h"
#include "garage/shop/shop_panels.h"
#include "garage/showroom/camera_position.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rb {

namespace {

// The strip fills the band between the top bar and the ratings panel.
constexpr float kStripWidth = 1240, kStripHeight = 58;
constexpr float kButtonWidth = 68, kButtonHeight = 52;
constexpr float kBandHeight = 13;

void Decoration(GameObject& o) {
    // The button under it takes the tap.
    if (auto* g = o.GetComponent<ui::Graphic>()) g->raycastTarget = false;
}

ui::Text* Caption(GameObject& parent, const char* name, const std::string& text, int size,
                  const Place& at, const Color& c) {
    ui::Text* label = MakeLabel(parent, name, text, size, at, c);
    Decoration(label->gameObject());
    return label;
}

// A band along the button's foot with a one-word caption: the lock or the equipped mark.
GameObject* Band(GameObject& button, const char* name, const char* caption, const Color& c) {
    GameObject* band =
        MakePanel(button, name, c,
                  Place::At(0.5f, kBandHeight * 0.5f / kButtonHeight, kButtonWidth, kBandHeight));
    Decoration(*band);
    Caption(*band, "Text", caption, 10, Place::At(0.5f, 0.5f, kButtonWidth, kBandHeight),
            palette::White);
    band->SetActive(false);
    return band;
}

}  // namespace

void BuildCarList(GameObject& garagePanel, MianMenu& menu, const std::vector<std::string>& names,
                  ShopPanels& shop, Camera_Position& camera) {
    // Just under the banner advert's strip at the top.
    GameObject* strip = MakePanel(garagePanel, "CarStrip", palette::Panel,
                                  Place::At(0.5f, 1, kStripWidth, kStripHeight, 0, -130));
    strip->SetActive(false);  // before its behaviour, so it first runs when opened
    auto* list = strip->AddComponent<CarStrip>();
    list->Menu = &menu;
    list->ButtonColor = palette::Sand;
    list->ShowingColor = palette::Ice;
    const float step = (kStripWidth - 8) / static_cast<float>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float x = (4 + step * (static_cast<float>(i) + 0.5f)) / kStripWidth;
        ui::Button* b = MakeButton(*strip, "Buttons[" + std::to_string(i) + "]", "",
                                   Place::At(x, 0.5f, kButtonWidth, kButtonHeight));
        GameObject& o = b->gameObject();
        Caption(o, "Number", std::to_string(i + 1), 17, Place::At(0.5f, 0.77f, 64, 20),
                palette::Night)
            ->bold = true;
        Caption(o, "Name", names[i], 12, Place::At(0.5f, 0.47f, kButtonWidth, 16), palette::Night);
        auto* ref = o.AddComponent<CarSelectionBtnRef>();
        ref->lockImage = Band(o, "lockImage", "LOCKED", palette::Rust);
        ref->SelectedImage = Band(o, "SelectedImage", "EQUIPPED", palette::Olive);
        Bind(*b, menu, "CarSelection", static_cast<int>(i));
        // Another car: the shop's panels belong to the one before.
        Bind(*b, shop, "ClosePanels");
        Bind(*b, camera, "Back_Position");
        list->Buttons.emplace_back(ref);
    }

    // At the top right under the car strip, beside SETTINGS.
    ui::Button* open =
        MakeButton(garagePanel, "OpenCars", "CARS", Place::At(1, 1, 150, 60, -(232 + 75), -198));
    open->onClick.AddListener([target = Ref<GameObject>(strip)] {
        if (target) target->SetActive(!target->activeSelf());
    });
}

}  // namespace rb
