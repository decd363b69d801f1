// The select and bought families: the shown item goes into the record. Nothing is
// applied and nothing is written to the file here.

#include "garage/custom/car_custom_values.h"

namespace rb {
namespace {

// Bought lists keep every purchase in order, repeats included; readers treat them as
// sets.
void AppendUnlessNegative(std::vector<int>& list, int index) {
    // Index 0 is a real item, so only values below zero are dropped: 0 is appended, while -1, the
    // value for no part shown, leaves the list as it was.
    if (index >= 0) list.push_back(index);
}

}  // namespace

void CarCustomValues::setTyre() {
    PrefDataInstance.selectedWheel = tyreIndex;
}
void CarCustomValues::setSpoiler() {
    PrefDataInstance.selectedSpoiler = SpoilerIndex;
}
void CarCustomValues::setCaliper() {
    PrefDataInstance.selectedCaliper = CaliperColorIndex;
}
// A negative index is stored as it is. The next full apply copies it back into WindowColorIndex,
// where below zero selects the bought tint or, without one, the car's own.
void CarCustomValues::setWindow() {
    PrefDataInstance.selectedWindow = WindowColorIndex;
}

// The flag decides which body choice LoadCustomizationValues restores; selectedBodyTexture keeps
// its old value but is ignored while the flag is false. A stored -1 brings back the bought paint
// or the car's own colour.
void CarCustomValues::setBodyColor() {
    PrefDataInstance.isTexture = false;
    PrefDataInstance.selectedBodyColor = BodyColorIndex;
}

// Needs a texture on show first: ChangeBodyColor(int) leaves BodyTextureIndex at -1, and with that
// stored the next full apply would log an error and set no body texture.
void CarCustomValues::setBodyTexture() {
    PrefDataInstance.isTexture = true;
    PrefDataInstance.selectedBodyTexture = BodyTextureIndex;
}

void CarCustomValues::setWheelTexture() {
    PrefDataInstance.iswheel = true;
    PrefDataInstance.selectedwheelTexture = WheelTextureIndex;
}

void CarCustomValues::setRimTexture() {
    PrefDataInstance.isrim = true;
    PrefDataInstance.selectedRimTexture = RimTextureIndex;
}

// Here and in the part setters below, -1 is a valid choice: on the next apply ShowPart hides every
// object of the kind and shows none.
void CarCustomValues::setFrontBumper() {
    PrefDataInstance.selectedFrontBumpers = FrontBumperIndex;
}
void CarCustomValues::setHood() {
    PrefDataInstance.selectedHoods = HoodIndex;
}
void CarCustomValues::setRearBumper() {
    PrefDataInstance.selectedRearBumpers = RearBumperIndex;
}
void CarCustomValues::setRoofCages() {
    PrefDataInstance.selectedRoofCages = RoofCagesIndex;
}
void CarCustomValues::setLights() {
    PrefDataInstance.selectedLight = LightIndex;
}

// Buying does not select: selectedWheel keeps its value until setTyre runs, and the other bought
// operations leave their choice fields alone in the same way.
void CarCustomValues::SaveTyre() {
    PrefDataInstance.unlockedWheel.push_back(tyreIndex);
}
void CarCustomValues::SaveSpoiler() {
    AppendUnlessNegative(PrefDataInstance.unlockedSpoiler, SpoilerIndex);
}
void CarCustomValues::SaveCaliper() {
    PrefDataInstance.unlockedCaliper.push_back(CaliperColorIndex);
}
void CarCustomValues::SaveWindow() {
    PrefDataInstance.unlockedWindow.push_back(WindowColorIndex);
}

void CarCustomValues::SaveBodyColor() {
    // The body goes back to colour even when no catalogue colour is shown.
    PrefDataInstance.isTexture = false;
    // After ChangeBodyTexture(3), for example, BodyColorIndex is -1, so the list stays unchanged.
    AppendUnlessNegative(PrefDataInstance.unlockedBodyColor, BodyColorIndex);
}

// Only the flag and the bought list change, so a reload shows the texture last stored by
// setBodyTexture.
void CarCustomValues::SaveBodyTexture() {
    PrefDataInstance.isTexture = true;
    PrefDataInstance.unlockedBodyTexture.push_back(BodyTextureIndex);
}

void CarCustomValues::SaveWheelTexture() {
    PrefDataInstance.iswheel = true;
    PrefDataInstance.unlockwheelTexture.push_back(WheelTextureIndex);
}

void CarCustomValues::SaveRimTexture() {
    PrefDataInstance.isrim = true;
    PrefDataInstance.unlockedRimTexture.push_back(RimTextureIndex);
}

void CarCustomValues::SaveFrontBumper() {
    AppendUnlessNegative(PrefDataInstance.unlockedFrontBumper, FrontBumperIndex);
}
void CarCustomValues::SaveHood() {
    AppendUnlessNegative(PrefDataInstance.unlockedHoods, HoodIndex);
}
void CarCustomValues::SaveRearBumper() {
    AppendUnlessNegative(PrefDataInstance.unlockedRearBumpers, RearBumperIndex);
}
void CarCustomValues::SaveRoofCages() {
    AppendUnlessNegative(PrefDataInstance.unlockedRoofCages, RoofCagesIndex);
}
void CarCustomValues::SaveLights() {
    AppendUnlessNegative(PrefDataInstance.unlockedLight, LightIndex);
}

}  // namespace rb
