// The select (set...) and bought (Save...) operations: which record field each one
// writes, which flag comes with it, and which skip a negative index.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "custom_car_fixture.h"
#include "garage/custom/car_custom_values.h"

namespace rb::test {
namespace {

// Ties one kind of item to the component's shown index, the two operations under test and the
// record fields they may touch. Member pointers let one test body run over all the kinds, so a new
// kind needs only a new row.
struct Category {
    const char* name;
    // The index of the item on show; both operations take their value from here, not from an
    // argument.
    int CarCustomValues::*display;
    void (CarCustomValues::*select)();
    int CarPrefData::*choice;
    void (CarCustomValues::*bought)();
    std::vector<int> CarPrefData::*list;
    // Concerns the bought operation only: select writes -1 into the choice field for these kinds
    // too.
    bool skipsNegative;
    // Body colour and body texture share isTexture with opposite values, so whichever was selected
    // or bought last decides how the body is drawn.
    bool CarPrefData::*flag;  // null: none
    bool flagValue;
};

using CV = CarCustomValues;
using R = CarPrefData;
const Category kCategories[] = {
    {"tyre", &CV::tyreIndex, &CV::setTyre, &R::selectedWheel, &CV::SaveTyre, &R::unlockedWheel,
     false, nullptr, false},
    {"spoiler", &CV::SpoilerIndex, &CV::setSpoiler, &R::selectedSpoiler, &CV::SaveSpoiler,
     &R::unlockedSpoiler, true, nullptr, false},
    {"caliper", &CV::CaliperColorIndex, &CV::setCaliper, &R::selectedCaliper, &CV::SaveCaliper,
     &R::unlockedCaliper, false, nullptr, false},
    {"window", &CV::WindowColorIndex, &CV::setWindow, &R::selectedWindow, &CV::SaveWindow,
     &R::unlockedWindow, false, nullptr, false},
    {"body colour", &CV::BodyColorIndex, &CV::setBodyColor, &R::selectedBodyColor,
     &CV::SaveBodyColor, &R::unlockedBodyColor, true, &R::isTexture, false},
    {"body texture", &CV::BodyTextureIndex, &CV::setBodyTexture, &R::selectedBodyTexture,
     &CV::SaveBodyTexture, &R::unlockedBodyTexture, false, &R::isTexture, true},
    {"wheel texture", &CV::WheelTextureIndex, &CV::setWheelTexture, &R::selectedwheelTexture,
     &CV::SaveWheelTexture, &R::unlockwheelTexture, false, &R::iswheel, true},
    {"rim texture", &CV::RimTextureIndex, &CV::setRimTexture, &R::selectedRimTexture,
     &CV::SaveRimTexture, &R::unlockedRimTexture, false, &R::isrim, true},
    {"front bumper", &CV::FrontBumperIndex, &CV::setFrontBumper, &R::selectedFrontBumpers,
     &CV::SaveFrontBumper, &R::unlockedFrontBumper, true, nullptr, false},
    {"hood", &CV::HoodIndex, &CV::setHood, &R::selectedHoods, &CV::SaveHood, &R::unlockedHoods,
     true, nullptr, false},
    {"rear bumper", &CV::RearBumperIndex, &CV::setRearBumper, &R::selectedRearBumpers,
     &CV::SaveRearBumper, &R::unlockedRearBumpers, true, nullptr, false},
    {"roof cage", &CV::RoofCagesIndex, &CV::setRoofCages, &R::selectedRoofCages, &CV::SaveRoofCages,
     &R::unlockedRoofCages, true, nullptr, false},
    {"roof light", &CV::LightIndex, &CV::setLights, &R::selectedLight, &CV::SaveLights,
     &R::unlockedLight, true, nullptr, false},
};

// A record whose fields all differ from what the operations write, so a write to the
// wrong field shows up in the comparison.
CarPrefData Start(const Category& c) {
    CarPrefData r;
    // The tests write 1, 2 and -1, so a 7 left in a field proves that nothing wrote to it.
    r.selectedWheel = r.selectedSpoiler = r.selectedCaliper = r.selectedWindow = 7;
    r.selectedBodyColor = r.selectedBodyTexture = r.selectedwheelTexture = 7;
    r.selectedRimTexture = r.selectedFrontBumpers = r.selectedHoods = 7;
    r.selectedRearBumpers = r.selectedRoofCages = r.selectedLight = 7;
    // Starting from the opposite value makes the operation change the flag; a flag that already
    // matched would hide a missing write.
    if (c.flag) r.*c.flag = !c.flagValue;
    return r;
}

using CarCustomRecordTest = CustomCarTest;

TEST_F(CarCustomRecordTest, SelectCopiesTheShownItemIntoItsChoiceFieldOnly) {
    CustomCar car = MakeCar(CarPrefData{});
    // The car's own delayed apply has to be over before the loop, or it could overwrite the shown
    // indices set below.
    Settle();
    for (const Category& c : kCategories) {
        for (const int shown : {2, -1}) {
            car.cv->PrefDataInstance = Start(c);
            // The expectation is a full copy with only the choice and the flag changed, so the
            // comparison also catches a stray write. For the hood and 2, selectedHoods goes from 7
            // to 2 and the other choices stay at 7.
            CarPrefData expected = car.cv->PrefDataInstance;
            expected.*c.choice = shown;
            if (c.flag) expected.*c.flag = c.flagValue;
            car.cv->*c.display = shown;
            (car.cv->*c.select)();
            EXPECT_EQ(car.cv->PrefDataInstance, expected) << c.name << " " << shown;
        }
    }
}

TEST_F(CarCustomRecordTest, BoughtAppendsEveryPurchaseAndSomeSkipANegativeIndex) {
    CustomCar car = MakeCar(CarPrefData{});
    Settle();
    for (const Category& c : kCategories) {
        car.cv->PrefDataInstance = Start(c);
        CarPrefData expected = car.cv->PrefDataInstance;
        // The same item bought twice is listed twice (readers treat the list as a set).
        car.cv->*c.display = 1;
        (car.cv->*c.bought)();
        (car.cv->*c.bought)();
        car.cv->*c.display = -1;
        (car.cv->*c.bought)();
        // Two purchases of item 1 and one of -1 leave {1, 1} where negatives are skipped and {1,
        // 1, -1} where they are not.
        expected.*c.list = c.skipsNegative ? std::vector<int>{1, 1} : std::vector<int>{1, 1, -1};
        // The flag is set even when a negative index appends nothing (body colour).
        if (c.flag) expected.*c.flag = c.flagValue;
        // The choice fields must still hold 7: buying an item does not select it.
        EXPECT_EQ(car.cv->PrefDataInstance, expected) << c.name;
        EXPECT_EQ(car.cv->PrefDataInstance.*c.list, expected.*c.list) << c.name;
    }
}

TEST_F(CarCustomRecordTest, RecordingAChoiceShowsNothingAndWritesNoFile) {
    CarPrefData record;
    record.selectedHoods = 0;
    CustomCar car = MakeCar(record);
    Settle();
    // A colour the apply did not put there, so a repaint caused by any of the operations would be
    // visible.
    car.paint->SetColor("_Color", kSceneColor);
    for (const Category& c : kCategories) {
        car.cv->*c.display = 2;
        (car.cv->*c.select)();
        (car.cv->*c.bought)();
    }
    // Hood 0 from the record is still the one on show, although hood 2 has just been selected and
    // bought; showing an item is left to the Change operations.
    EXPECT_EQ(Shown(car.cv->Front_Hood), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(car.paint->color, kSceneColor);
    // The operations change the record in memory only; no save file has appeared in the folder.
    EXPECT_EQ(ListFolder(folder.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace rb::test
