// The display family and the appliers behind it: what the car shows, from the
// display indexes, the catalogue and the record's bought paint and tint. Nothing here
// writes the record.

#include <string_view>

#include "garage/custom/car_custom_values.h"
#include "garage/custom/html_color.h"
#include "platform/core/log.h"

namespace rb {
namespace {

// The main colour and texture go through the setters so the material's version moves.
void SetMainColor(Material& m, const Color& c) {
    m.SetColor("_Color", c);
}
void SetMainTexture(Material& m, std::shared_ptr<Texture> t) {
    m.SetTexture("_MainTex", std::move(t));
}

template <typename T>
bool InRange(const std::vector<T>& list, int index, std::string_view listName,
             const std::string& car) {
    if (index >= 0 && index < static_cast<int>(list.size())) return true;
    Log::Error(Cat("CarCustomValues ", car, ": index ", index, " is outside ", listName, " (",
                   list.size(), " entries)"));
    return false;
}

// Hides every part of one kind, then shows the one at `index` (none below 0).
void ShowPart(const std::vector<Ref<GameObject>>& parts, int index, std::string_view listName,
              const std::string& car) {
    if (index >= 0 && !InRange(parts, index, listName, car)) return;
    for (const Ref<GameObject>& part : parts)
        if (part) part->SetActive(false);
    if (index >= 0 && parts[static_cast<std::size_t>(index)])
        parts[static_cast<std::size_t>(index)]->SetActive(true);
}

}  // namespace

// --- display family -----------------------------------------------------------

void CarCustomValues::ChangeBodyColor(int Index) {
    BodyColorIndex = Index;
    BodyTextureIndex = -1;
    ChangeBodyColor();
}

void CarCustomValues::ChangeWindowColor(int Index) {
    WindowColorIndex = Index;
    ChangeWindowColor();
}

void CarCustomValues::ChangeBodyTexture(int Index) {
    BodyColorIndex = -1;
    BodyTextureIndex = Index;
    ChangeBodyTexture();
}

void CarCustomValues::ChangeBodyTexture_Kelo(int Index) {
    BodyColorIndex = -1;
    BodyTextureIndex = Index;
    ChangeBodyTexture_Kelo();
}

void CarCustomValues::ChangeWheelTexture(int Index) {
    WheelTextureIndex = Index;
    WheelColorIndx = -1;
    ChangeWheelTexture();
}

void CarCustomValues::ChangeRimTexture(int Index) {
    RimTextureIndex = Index;
    RimColorIndex = -1;
    ChangeRimTexture();
}

void CarCustomValues::ChangeSelectedFrontBumper(int Index) {
    FrontBumperIndex = Index;
    ChangeFrontBumper();
}

void CarCustomValues::ChangeSelectedHoods(int Index) {
    HoodIndex = Index;
    ChangeHoods();
}

void CarCustomValues::ChangeSelectedRareBumper(int Index) {
    RearBumperIndex = Index;
    ChangeRareBumper();
}

void CarCustomValues::ChangeSelectedRoofCages(int Index) {
    RoofCagesIndex = Index;
    ChangeRoofCages();
}

void CarCustomValues::ChangeSelectedLights(int Index) {
    LightIndex = Index;
    ChangeLight();
}

// --- part appliers --------------------------------------------------------------

void CarCustomValues::ChangeFrontBumper() {
    ShowPart(Front_Bumpers, FrontBumperIndex, "Front_Bumpers", JasonName);
}
void CarCustomValues::ChangeHoods() {
    ShowPart(Front_Hood, HoodIndex, "Front_Hood", JasonName);
}
void CarCustomValues::ChangeRareBumper() {
    ShowPart(Rear_Bumpers, RearBumperIndex, "Rear_Bumpers", JasonName);
}
void CarCustomValues::ChangeRoofCages() {
    ShowPart(Roof_Cages, RoofCagesIndex, "Roof_Cages", JasonName);
}
void CarCustomValues::ChangeLight() {
    ShowPart(Roof_Light, LightIndex, "Roof_Light", JasonName);
}

// --- colour and texture appliers ----------------------------------------------------

void CarCustomValues::ChangeBodyColor() {
    if (BodyColorIndex < 0) {
        Material* paint = First(BodyMat, "BodyMat");
        if (!paint) return;
        if (!PrefDataInstance.isBodyColourBuy) {
            const KELO_Wheels::ChangableWheels* catalogue = Catalogue();
            if (!catalogue) return;
            const int car = CurrentCarIndex();
            if (!InRange(catalogue->CarColors, car, "CarColors", JasonName)) return;
            SetMainColor(*paint, catalogue->CarColors[static_cast<std::size_t>(car)]);
        } else {
            paint->SetColor("_Color", ParseRecordColor(PrefDataInstance.BodyColor));
        }
        SetMainTexture(*paint, nullptr);
        return;
    }
    const KELO_Wheels::ChangableWheels* catalogue = Catalogue();
    if (!catalogue) return;
    if (!InRange(catalogue->BodyColors, BodyColorIndex, "BodyColors", JasonName)) return;
    const Color colour = catalogue->BodyColors[static_cast<std::size_t>(BodyColorIndex)];
    for (const MaterialPtr& m : BodyMat) {
        if (!m) continue;
        SetMainColor(*m, colour);
        SetMainTexture(*m, nullptr);
    }
}

void CarCustomValues::ChangeWindowColor() {
    Material* window = First(windowMat, "windowMat");
    if (!window) return;
    const std::optional<std::string>& tint = PrefDataInstance.WindowColor;
    const bool tinted = tint && !tint->empty();
    if (WindowColorIndex >= 0 && tinted) {
        // Any index shows the bought tint: the catalogue has no window colours of its own.
        SetMainColor(*window, ParseRecordColor(tint));
    } else if (WindowColorIndex < 0 && PrefDataInstance.isWindowColourBuy) {
        window->SetColor("_Color", ParseRecordColor(PrefDataInstance.WindowColor));
        SetMainTexture(*window, nullptr);
    } else {
        // The car's own tint; also for a car whose windows were never tinted, which
        // would otherwise turn transparent black.
        const KELO_Wheels::ChangableWheels* catalogue = Catalogue();
        if (!catalogue) return;
        const int car = CurrentCarIndex();
        if (!InRange(catalogue->WindowColors, car, "WindowColors", JasonName)) return;
        SetMainColor(*window, catalogue->WindowColors[static_cast<std::size_t>(car)]);
    }
}

void CarCustomValues::ChangeBodyTexture() {
    const KELO_Wheels::ChangableWheels* catalogue = Catalogue();
    if (!catalogue) return;
    if (!InRange(catalogue->BodyVinyls, BodyTextureIndex, "BodyVinyls", JasonName)) return;
    const std::shared_ptr<Texture>& vinyl =
        catalogue->BodyVinyls[static_cast<std::size_t>(BodyTextureIndex)];
    // The bought paint tints the texture; a car never painted shows the texture as it
    // is, not tinted transparent black.
    const std::optional<std::string>& stored = PrefDataInstance.BodyColor;
    const bool painted = stored && !stored->empty();
    const Color paint = painted ? ParseRecordColor(stored) : Color::White();
    for (const MaterialPtr& m : BodyMat) {
        if (!m) continue;
        if (vinyl) SetMainTexture(*m, vinyl);
        SetMainColor(*m, Color::White());
        SetMainColor(*m, paint);
    }
}

void CarCustomValues::ChangeBodyTexture_Kelo() {
    const KELO_Wheels::ChangableWheels* catalogue = Catalogue();
    if (!catalogue) return;
    if (!InRange(catalogue->BodyVinyls, BodyTextureIndex, "BodyVinyls", JasonName)) return;
    const std::shared_ptr<Texture>& vinyl =
        catalogue->BodyVinyls[static_cast<std::size_t>(BodyTextureIndex)];
    if (!vinyl) return;
    for (const MaterialPtr& m : BodyMat)
        if (m) SetMainTexture(*m, vinyl);
}

void CarCustomValues::ChangeWheelTexture() {
    const KELO_Wheels::ChangableWheels* catalogue = Catalogue();
    if (!catalogue) return;
    if (!InRange(catalogue->Wheeltxt, WheelTextureIndex, "Wheeltxt", JasonName)) return;
    const std::shared_ptr<Texture>& tyre =
        catalogue->Wheeltxt[static_cast<std::size_t>(WheelTextureIndex)];
    if (!tyre) return;
    for (const MaterialPtr& m : wheelMat)
        if (m) SetMainTexture(*m, tyre);
}

void CarCustomValues::ChangeRimTexture() {
    const KELO_Wheels::ChangableWheels* catalogue = Catalogue();
    if (!catalogue) return;
    if (!InRange(catalogue->Rimtxt, RimTextureIndex, "Rimtxt", JasonName)) return;
    const std::shared_ptr<Texture>& rim =
        catalogue->Rimtxt[static_cast<std::size_t>(RimTextureIndex)];
    if (!rim) return;
    for (const MaterialPtr& m : rimMat)
        if (m) SetMainTexture(*m, rim);
}

// --- the stored paint and tint ----------------------------------------------------------

void CarCustomValues::setcolour() {
    // A car never painted has no stored paint: it keeps the colour the body colour or
    // texture applier just gave it, instead of turning transparent black on every apply.
    const std::optional<std::string>& paint = PrefDataInstance.BodyColor;
    if (!paint || paint->empty()) return;
    if (Material* body = First(BodyMat, "BodyMat"))
        body->SetColor("_Color", ParseRecordColor(paint));
}

void CarCustomValues::setwindow() {
    // Windows never tinted keep the colour they have until the full apply gives them
    // the car's own tint.
    const std::optional<std::string>& tint = PrefDataInstance.WindowColor;
    if (!tint || tint->empty()) return;
    if (Material* window = First(windowMat, "windowMat"))
        window->SetColor("_Color", ParseRecordColor(tint));
}

// --- lookups ---------------------------------------------------------------------------

const KELO_Wheels::ChangableWheels* CarCustomValues::Catalogue() const {
    if (!SH_Wheels || SH_Wheels->wheels.empty()) {
        Log::Error(Cat("CarCustomValues ", JasonName, ": no customization catalogue"));
        return nullptr;
    }
    return &SH_Wheels->wheels[0];
}

Material* CarCustomValues::First(const std::vector<MaterialPtr>& list, const char* listName) const {
    if (list.empty() || !list[0]) {
        Log::Error(Cat("CarCustomValues ", JasonName, ": ", listName, " has no first material"));
        return nullptr;
    }
    return list[0].get();
}

}  // namespace rb
