/*
 * Runs a paint panel that previews a colour on the car on show and sells it. OnActivate chooses
 * the material that the picker's listener then paints, so the preview lives only in that material.
 * Buy reads the colour back from the material and puts it in the car's record, and BACK repaints
 * the body from the record.
 */
#include "garage/paint/tinta_example_script.h"

#include "garage/custom/car_custom_values.h"
#include "garage/custom/html_color.h"
#include "garage/menu/coin_purchase.h"
#include "garage/menu/mian_menu.h"
#include "garage/paint/color_hex.h"
#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(Tinta_ExampleScript)
RB_BINDABLE(Tinta_ExampleScript, Buy_Colour);
RB_BINDABLE(Tinta_ExampleScript, Buy_Colour_Window);
RB_BINDABLE(Tinta_ExampleScript, BACK);
RB_BINDABLE(Tinta_ExampleScript, BACK_Window);

namespace {

CarCustomValues* ShownCar() {
    // Null when no vehicle is active or the active one has no CarCustomValues, so callers check
    // before use.
    VehicleController* vehicle = VehicleManager::ActiveVehicle();
    return vehicle ? vehicle->gameObject().GetComponent<CarCustomValues>() : nullptr;
}

MaterialPtr FirstOf(const std::vector<MaterialPtr>& list) {
    // Only the first material of a list is previewed and sold; an empty list gives null.
    return list.empty() ? nullptr : list[0];
}

void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void Tinta_ExampleScript::OnActivate() {
    CarCustomValues* car = ShownCar();
    // Any type other than Body_Paint is handled as the window.
    if (MyColour == Body_Types::Body_Paint) {
        Log::Info("Body_Paint");
        material = car ? FirstOf(car->BodyMat) : nullptr;
        if (car) Colour_Container = ParseRecordColor(car->PrefDataInstance.BodyColor);
    } else {
        Log::Info("Window");
        material = car ? FirstOf(car->windowMat) : nullptr;
        if (car) Colour_Container = ParseRecordColor(car->PrefDataInstance.WindowColor);
    }
    if (!material) Log::Error("Tinta_ExampleScript: the car on show has no material to paint");
    // Each activation starts in the for-sale state; the bought flags are not read here.
    Show(Buy_Btn, true);
    Show(Select_Btn, false);
    Show(BuyBtn_Win, true);
    // A literal, so a change of kPrice needs the same change here.
    if (Coins) Coins->text = "200";
}

void Tinta_ExampleScript::OnFirstFrame() {
    if (!tinta) return;
    // Set before the listener is added, so loading the starting colour does not run OnChangeColor,
    // which would strip the texture.
    if (getStartingColorFromMaterial && material) tinta->SetColor(material->color);
    tinta->onValueChanged.AddListener([this](Color co) { OnChangeColor(co); });
}

void Tinta_ExampleScript::OnChangeColor(const Color& co) {
    if (!material) return;
    material->color = co;
    material->mainTexture = nullptr;  // a paint shows without the body texture
}

void Tinta_ExampleScript::ShowBought() {
    Show(Buy_Btn, false);
    Show(Select_Btn, true);
    // The colour on the car is paid for; a price of "000" would say the next one is free,
    // and every purchase costs the full price.
    Show(BuyBtn_Win, false);
    if (Coins) Coins->text = kBoughtText;
}

// The two member pointers say which colour and which flag of the record to set, so paint and tint
// share one path.
bool Tinta_ExampleScript::Buy(const char* what, std::optional<std::string> CarPrefData::*colour,
                              bool CarPrefData::*bought) {
    // The colour belongs to the car on show, the one whose material shows it.
    CarCustomValues* car = ShownCar();
    // Nothing to store the colour in: refuse before any coin is taken.
    if (!car || !material) {
        Log::Error(Cat("Tinta_ExampleScript: no car to buy the ", what, " for"));
        return false;
    }
    if (!CoinsCover(kPrice)) return false;
    // Taken from the material at the moment of purchase, so what is stored is what the car shows.
    Colour_Container = material->color;
    // The coins go only after this succeeds; a purchase that could not be recorded costs nothing.
    if (!RecordPurchase(*car, what, [&] {
            car->PrefDataInstance.*bought = true;
            car->PrefDataInstance.*colour = ColorToHex(Colour_Container);
        }))
        return false;
    TakeCoins(kPrice);
    return true;
}

void Tinta_ExampleScript::Buy_Colour() {
    if (!Buy("body paint", &CarPrefData::BodyColor, &CarPrefData::isBodyColourBuy)) return;
    ShowBought();
}

void Tinta_ExampleScript::Buy_Colour_Window() {
    if (Buy("window tint", &CarPrefData::WindowColor, &CarPrefData::isWindowColourBuy))
        ShowBought();
}

void Tinta_ExampleScript::BACK() {
    CarCustomValues* car = ShownCar();
    // Taken from the car rather than from the panel's own material, which is the window's on a
    // tint panel.
    MaterialPtr paint = car ? FirstOf(car->BodyMat) : nullptr;
    if (paint) {
        const std::optional<std::string>& stored = car->PrefDataInstance.BodyColor;
        // A null and an empty string both count as unpainted.
        if (stored && !stored->empty()) {
            paint->SetColor("_Color", ParseRecordColor(stored));
            paint->mainTexture = nullptr;
        } else {
            // Never painted: back to the car's own colour, not transparent black.
            car->ChangeBodyColor(-1);
        }
    }
    Log::Info("COLOUR PICKER");
}

}  // namespace rb
