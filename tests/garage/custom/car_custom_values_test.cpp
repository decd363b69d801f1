// CarCustomValues as a car shows it: the full apply of the record, the display
// operations, restoring the saved look, the video-marker spend and the garage switch.

#include "garage/custom/car_custom_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "custom_car_fixture.h"
#include "garage/save/atomic_file.h"
#include "platform/core/bindings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "shell/settings/setting_sctript.h"

namespace rb::test {
namespace {

// Turns one byte of a "#RRGGBB" colour into a channel from 0 to 1, so that expected colours can be
// written with the same digits as the stored text: 0x33 is 51, and 51 / 255 is 0.2.
constexpr float B(int byte) {
    return static_cast<float>(byte) / 255.0f;
}

using CarCustomValuesTest = CustomCarTest;

// --- parts ---------------------------------------------------------------------

struct PartKind {
    const char* name;
    // The record's choice: an index into the list below, or -1 for no part at all.
    int CarPrefData::*field;
    std::vector<Ref<GameObject>> CarCustomValues::*list;
};
// The five kinds follow one rule, so the test below runs the same cases on each of them.
const PartKind kParts[] = {
    {"front bumper", &CarPrefData::selectedFrontBumpers, &CarCustomValues::Front_Bumpers},
    {"hood", &CarPrefData::selectedHoods, &CarCustomValues::Front_Hood},
    {"rear bumper", &CarPrefData::selectedRearBumpers, &CarCustomValues::Rear_Bumpers},
    {"roof cage", &CarPrefData::selectedRoofCages, &CarCustomValues::Roof_Cages},
    {"roof light", &CarPrefData::selectedLight, &CarCustomValues::Roof_Light},
};

TEST_F(CarCustomValuesTest, RecordShowsExactlyTheChosenPartOrNone) {
    struct Case {
        int selected;
        std::vector<int> shown;
    };
    // Each list holds three parts, and the chosen index is the only one switched on: 2 gives {0,
    // 0, 1}, and -1 switches all of them off.
    const Case cases[] = {{-1, {0, 0, 0}}, {2, {0, 0, 1}}, {0, {1, 0, 0}}};
    for (const PartKind& kind : kParts) {
        for (const Case& c : cases) {
            CarPrefData record;
            record.*kind.field = c.selected;
            // The name is also the key of the save file, so each case gets its own, such as
            // "hood2", and cannot pick up another car's record.
            CustomCar car = MakeCar(record, std::string(kind.name) + std::to_string(c.selected));
            Settle();
            EXPECT_EQ(Shown(car.cv->*kind.list), c.shown) << kind.name << " " << c.selected;
            // The other kinds keep their own choice (index 0).
            for (const PartKind& other : kParts) {
                if (&other == &kind) continue;
                EXPECT_EQ(Shown(car.cv->*other.list), (std::vector<int>{1, 0, 0}))
                    << other.name << " while choosing the " << kind.name;
            }
            // Removing the car and running a frame keeps two cars from being alive at once in the
            // next case.
            Destroy(car.root);
            Frames(1);
        }
    }
}

TEST_F(CarCustomValuesTest, PartIndexOutsideItsListIsLoggedAndChangesNothing) {
    CarPrefData record;
    record.selectedHoods = 1;
    CustomCar car = MakeCar(record);
    Settle();
    // Empties the log collected so far, so that the single line counted below can only come from
    // the call under test.
    TakeErrorLines();
    // The valid indices are 0 to 2, so 3 is the first one past the end. Hood 1 has to stay on: the
    // index is rejected before the current part is switched off.
    car.cv->ChangeSelectedHoods(3);
    EXPECT_EQ(Shown(car.cv->Front_Hood), (std::vector<int>{0, 1, 0}));
    const std::vector<std::string> errors = TakeErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Front_Hood"), std::string::npos) << errors[0];
}

// --- body ------------------------------------------------------------------------

TEST_F(CarCustomValuesTest, UnpaintedColourBodyGetsTheCarsDefaultThenTheStoredPaint) {
    // Car 2 is the one on show in the menu, so its entry in CarColors is the default that the
    // checks below expect.
    MakeMenu(2);
    CarPrefData record;
    record.isTexture = false;
    // With -1 and no bought colour, the body step falls back to the car's default; the stored text
    // still goes on afterwards, because it is not empty.
    record.selectedBodyColor = -1;
    record.isBodyColourBuy = false;
    record.BodyColor = "#336699";
    CustomCar car = MakeCar(record);
    Settle();
    // The default colour's step cleared the texture; the stored paint came last.
    EXPECT_EQ(car.paint->mainTexture, nullptr);
    // "#336699" read byte by byte gives 0.2, 0.4 and 0.6 with full alpha, not the default colour
    // of car 2.
    EXPECT_EQ(car.paint->color, Color(B(0x33), B(0x66), B(0x99), 1));
    // Only the paint material takes part.
    EXPECT_EQ(car.trim->mainTexture, sceneBody);
    EXPECT_EQ(car.trim->color, kSceneColor);

    // The default step on its own shows the colour of the car on show.
    car.cv->ChangeBodyColor(-1);
    // isBodyColourBuy is false, so -1 leads to the default of car 2, and this step alone leaves
    // the stored "#336699" unused.
    EXPECT_EQ(car.paint->color, Catalogue().CarColors[2]);
    EXPECT_EQ(car.cv->BodyTextureIndex, -1);
}

TEST_F(CarCustomValuesTest, NeverPaintedCarKeepsItsDefaultColourNotTransparentBlack) {
    MakeMenu(2);
    // Empty text and no text at all are separate states of the optional field, and both must count
    // as never painted.
    for (const char* stored : std::initializer_list<const char*>{"", nullptr}) {
        SCOPED_TRACE(stored ? "empty paint" : "no paint");
        CarPrefData record;  // a car fresh from the factory: no paint bought
        // A std::string cannot be built from a null pointer, so the null case has to be mapped to
        // an empty optional by hand.
        record.BodyColor = stored ? std::optional<std::string>(stored) : std::nullopt;
        CustomCar car = MakeCar(record);
        Settle();
        EXPECT_EQ(car.paint->color, Catalogue().CarColors[2]);
        // The reset runs the apply by another route, which must not turn the missing paint into a
        // colour either.
        car.cv->ResetCars_Kelo();
        EXPECT_EQ(car.paint->color, Catalogue().CarColors[2]);
    }
}

TEST_F(CarCustomValuesTest, BodyColourDisplayFollowsIndexAndBoughtPaint) {
    struct Case {
        const char* name;
        int index;
        bool bought;
        Color paint;
        Color trim;
        bool trimTextureCleared;
    };
    const Color bought{B(0x12), B(0x34), B(0x56), 1};
    // An index of 0 or more wins over bought paint and covers both body materials. With -1 the
    // bought paint is used if there is one, otherwise the car's default, and then only the paint
    // material changes.
    const Case cases[] = {
        {"catalogue colour", 1, false, Color::Green(), Color::Green(), true},
        {"catalogue colour over bought paint", 2, true, Color::Blue(), Color::Blue(), true},
        {"bought paint", -1, true, bought, kSceneColor, false},
        {"default colour", -1, false, Catalogue().CarColors[0], kSceneColor, false},
    };
    for (const Case& c : cases) {
        CarPrefData record;
        record.isBodyColourBuy = c.bought;
        record.BodyColor = "#123456";
        CustomCar car = MakeCar(record, c.name);
        Settle();
        // Both materials go back to known values after the settled apply, so what is checked below
        // is the work of ChangeBodyColor alone.
        car.paint->SetTexture("_MainTex", sceneBody);
        car.paint->SetColor("_Color", kSceneColor);
        car.trim->SetTexture("_MainTex", sceneBody);
        car.trim->SetColor("_Color", kSceneColor);
        car.cv->ChangeBodyColor(c.index);
        EXPECT_EQ(car.paint->color, c.paint) << c.name;
        // The paint loses its texture in all four cases, while the trim loses it only for a
        // catalogue colour.
        EXPECT_EQ(car.paint->mainTexture, nullptr) << c.name;
        EXPECT_EQ(car.trim->color, c.trim) << c.name;
        EXPECT_EQ(car.trim->mainTexture == nullptr, c.trimTextureCleared) << c.name;
        EXPECT_EQ(car.cv->BodyColorIndex, c.index);
        // Colour and texture exclude each other: showing a colour sets the texture index back to
        // none.
        EXPECT_EQ(car.cv->BodyTextureIndex, -1);
        Destroy(car.root);
        Frames(1);
    }
}

TEST_F(CarCustomValuesTest, DefaultColourOutsideTheDrivingSceneComesFromTheStoredCarIndex) {
    // No garage menu lives in the driving scene; the car driven is "CC".
    Prefs::SetInt("CC", 1);
    // MakeMenu is not called here, so there is no menu to ask and the stored index 1 has to pick
    // the defaults.
    CustomCar car = MakeCar(CarPrefData{});
    Settle();
    car.cv->ChangeBodyColor(-1);
    EXPECT_EQ(car.paint->color, Catalogue().CarColors[1]);
    // The window's default uses the same car index, looked up in its own list.
    car.cv->ChangeWindowColor(-1);
    EXPECT_EQ(car.glass->color, Catalogue().WindowColors[1]);
}

TEST_F(CarCustomValuesTest, TexturedBodyShowsTheTextureTintedByThePaint) {
    struct Case {
        int texture;
        std::shared_ptr<Texture> expected;  // null: the scene's texture stays
    };
    // Entry 1 of the catalogue holds no picture. Choosing it keeps the texture already on the
    // body, but the tint is still applied.
    const Case cases[] = {
        {2, Catalogue().BodyVinyls[2]}, {0, Catalogue().BodyVinyls[0]}, {1, nullptr}};
    for (const Case& c : cases) {
        CarPrefData record;
        record.isTexture = true;
        record.selectedBodyTexture = c.texture;
        record.selectedBodyColor = 1;  // ignored while the body is textured
        record.isBodyColourBuy = true;
        record.BodyColor = "#FF8000";
        CustomCar car = MakeCar(record, "Car" + std::to_string(c.texture));
        Settle();
        const std::shared_ptr<Texture> texture = c.expected ? c.expected : sceneBody;
        // Unlike bought paint on a plain body, the tint of a textured body reaches the trim as
        // well.
        for (const MaterialPtr& m : {car.paint, car.trim}) {
            EXPECT_EQ(m->mainTexture, texture) << m->name << " texture " << c.texture;
            // "#FF8000" has a green byte of 128, and 128 / 255 is about 0.502.
            EXPECT_EQ(m->color, Color(1, B(0x80), 0, 1)) << m->name << " texture " << c.texture;
        }
        // The record asks for colour 1, yet the shown colour index is none: a textured body skips
        // the colour choice.
        EXPECT_EQ(car.cv->BodyColorIndex, -1);
        // The index is kept even for entry 1, which changed no texture.
        EXPECT_EQ(car.cv->BodyTextureIndex, c.texture);
        Destroy(car.root);
        Frames(1);
    }
}

TEST_F(CarCustomValuesTest, TexturedBodyNeverPaintedShowsTheTextureUntinted) {
    for (const char* stored : std::initializer_list<const char*>{"", nullptr}) {
        SCOPED_TRACE(stored ? "empty paint" : "no paint");
        CarPrefData record;
        record.isTexture = true;
        record.selectedBodyTexture = 2;
        record.BodyColor = stored ? std::optional<std::string>(stored) : std::nullopt;
        CustomCar car = MakeCar(record);
        Settle();
        EXPECT_EQ(car.paint->mainTexture, Catalogue().BodyVinyls[2]);
        // White leaves the picture's own colours as they are, which makes it the neutral tint for
        // a car without paint.
        EXPECT_EQ(car.paint->color, Color::White()) << "not transparent black";
        // A texture tapped in the shop shows the same way.
        car.cv->ChangeBodyTexture(0);
        EXPECT_EQ(car.paint->mainTexture, Catalogue().BodyVinyls[0]);
        EXPECT_EQ(car.paint->color, Color::White());
        Destroy(car.root);
        Frames(1);
    }
}

TEST_F(CarCustomValuesTest, PlainBodyTextureLeavesColoursAlone) {
    CarPrefData record;
    record.BodyColor = "#00FF00";
    CustomCar car = MakeCar(record);
    Settle();
    // The colours are changed after the apply has settled; a tint with the stored "#00FF00" would
    // replace the red and fail the check below.
    car.paint->SetColor("_Color", Color::Red());
    car.trim->SetColor("_Color", kSceneColor);
    // This variant swaps the picture on both materials and leaves the tint alone, where
    // ChangeBodyTexture also applies the paint.
    car.cv->ChangeBodyTexture_Kelo(2);
    EXPECT_EQ(car.paint->mainTexture, Catalogue().BodyVinyls[2]);
    EXPECT_EQ(car.trim->mainTexture, Catalogue().BodyVinyls[2]);
    EXPECT_EQ(car.paint->color, Color::Red());
    EXPECT_EQ(car.trim->color, kSceneColor);
    // A none entry keeps the texture.
    car.cv->ChangeBodyTexture_Kelo(1);
    EXPECT_EQ(car.paint->mainTexture, Catalogue().BodyVinyls[2]);
    EXPECT_EQ(car.cv->BodyColorIndex, -1);
    // The index follows the request although the picture stayed: it records what was chosen, not
    // what is visible.
    EXPECT_EQ(car.cv->BodyTextureIndex, 1);
}

TEST_F(CarCustomValuesTest, WheelAndRimTexturesFromTheRecordAndNoneKeepsTheOldOne) {
    CarPrefData record;
    // Entry 2 is a real picture and entry 1 an empty one, so one car shows both outcomes.
    record.selectedwheelTexture = 2;
    record.selectedRimTexture = 1;  // none: the rim keeps its scene texture
    CustomCar car = MakeCar(record);
    Settle();
    EXPECT_EQ(car.tyre->mainTexture, Catalogue().Wheeltxt[2]);
    EXPECT_EQ(car.rim->mainTexture, sceneRim);
    EXPECT_EQ(car.cv->WheelColorIndx, -1);
    EXPECT_EQ(car.cv->RimColorIndex, -1);
    car.cv->ChangeRimTexture(2);
    // The empty entry leaves the tyre with picture 2 from the record, while the rim call above
    // replaces the scene texture.
    car.cv->ChangeWheelTexture(1);
    EXPECT_EQ(car.rim->mainTexture, Catalogue().Rimtxt[2]);
    EXPECT_EQ(car.tyre->mainTexture, Catalogue().Wheeltxt[2]);
}

TEST_F(CarCustomValuesTest, CatalogueIndexOutsideItsListIsLoggedAndChangesNothing) {
    CustomCar car = MakeCar(CarPrefData{});
    Settle();
    struct Case {
        const char* list;
        std::function<void()> call;
    };
    // The lists have three entries, so 3 is just past the end. For ChangeBodyColor -1 is a valid
    // request for the default and is left out here, but for the texture operations a negative
    // index is an error.
    const Case cases[] = {
        {"BodyColors", [&] { car.cv->ChangeBodyColor(3); }},
        {"BodyVinyls", [&] { car.cv->ChangeBodyTexture(-1); }},
        {"BodyVinyls", [&] { car.cv->ChangeBodyTexture_Kelo(9); }},
        {"Wheeltxt", [&] { car.cv->ChangeWheelTexture(3); }},
        {"Rimtxt", [&] { car.cv->ChangeRimTexture(-2); }},
    };
    for (const Case& c : cases) {
        // All four materials get the same known look, so a rejected call that touched a different
        // material would show as well.
        for (const MaterialPtr& m : {car.paint, car.trim, car.tyre, car.rim}) {
            m->SetColor("_Color", kSceneColor);
            m->SetTexture("_MainTex", sceneBody);
        }
        TakeErrorLines();
        c.call();
        for (const MaterialPtr& m : {car.paint, car.trim, car.tyre, car.rim}) {
            EXPECT_EQ(m->color, kSceneColor) << c.list << " " << m->name;
            EXPECT_EQ(m->mainTexture, sceneBody) << c.list << " " << m->name;
        }
        const std::vector<std::string> errors = TakeErrorLines();
        // Exactly one line per call; the ASSERT also guards the access to errors[0] that follows.
        ASSERT_EQ(errors.size(), 1u) << c.list;
        EXPECT_NE(errors[0].find(c.list), std::string::npos) << errors[0];
    }
    // The car on show has no default colour in the catalogue.
    MakeMenu(7);
    // Here -1 is a valid request, but it leads to entry 7 of CarColors, which does not exist, so
    // the colour left by the loop has to stay.
    car.cv->ChangeBodyColor(-1);
    EXPECT_EQ(car.paint->color, kSceneColor);
    // at(0) throws if nothing was logged, which fails the test instead of reading past the end of
    // the vector.
    EXPECT_NE(TakeErrorLines().at(0).find("CarColors"), std::string::npos);
}

// --- window --------------------------------------------------------------------------

TEST_F(CarCustomValuesTest, WindowShowsTheBoughtTintForAnyIndexAndItsOwnTintOtherwise) {
    // Car 1 is on show, so WindowColors[1] is the fallback wherever no stored tint applies.
    MakeMenu(1);
    struct Case {
        const char* name;
        int selected;
        bool bought;
        std::optional<std::string> tint;
        Color expected;
        bool textureCleared;
    };
    const Color tint{B(0x10), B(0x20), B(0x30), 1};
    // An index of 0 or more does not look anything up: 0 and 2 both show the stored "#102030" and
    // keep the texture. With -1 the bought flag decides between the stored tint, which also clears
    // the texture, and the car's default.
    const Case cases[] = {
        {"index 0", 0, false, "#102030", tint, false},
        {"index 2", 2, true, "#102030", tint, false},
        // Windows never tinted show the car's own tint, not transparent black.
        {"index 0 without a tint", 0, false, std::nullopt, Catalogue().WindowColors[1], false},
        {"index 0 with an empty tint", 0, false, "", Catalogue().WindowColors[1], false},
        {"default", -1, false, "#102030", Catalogue().WindowColors[1], false},
        {"bought", -1, true, "#102030", tint, true},
    };
    for (const Case& c : cases) {
        CarPrefData record;
        record.selectedWindow = c.selected;
        record.isWindowColourBuy = c.bought;
        record.WindowColor = c.tint;
        CustomCar car = MakeCar(record, c.name);
        // Showing the car puts a stored tint on at once; without one nothing goes black.
        EXPECT_NE(car.glass->color, Color::Clear()) << c.name;
        Settle();
        EXPECT_EQ(car.glass->color, c.expected) << c.name;
        EXPECT_EQ(car.glass->mainTexture == nullptr, c.textureCleared) << c.name;
        EXPECT_EQ(car.cv->WindowColorIndex, c.selected);
        Destroy(car.root);
        Frames(1);
    }
}

TEST_F(CarCustomValuesTest, ActivationPutsTheStoredTintOnAtOnceAndTheRestAMomentLater) {
    CarPrefData record;
    record.selectedWindow = -1;  // the default tint, once the full apply runs
    record.WindowColor = "#FFFF00";
    record.selectedHoods = 2;
    CustomCar car = MakeCar(record);
    EXPECT_EQ(car.glass->color, Color(1, 1, 0, 1));
    // The parts are still as they were built, all three hoods on, because only the tint is applied
    // on activation.
    EXPECT_EQ(Shown(car.cv->Front_Hood), (std::vector<int>{1, 1, 1}));
    Settle();
    // Index -1 without a bought tint means the default, so the full apply replaces the yellow that
    // activation had put on.
    EXPECT_EQ(car.glass->color, Catalogue().WindowColors[0]);
    EXPECT_EQ(Shown(car.cv->Front_Hood), (std::vector<int>{0, 0, 1}));
}

// --- saving and restoring -------------------------------------------------------------

TEST_F(CarCustomValuesTest, HidingTheCarSavesItsRecordAndShowingItLoadsIt) {
    CarPrefData scene;
    scene.selectedHoods = 1;
    CustomCar car = MakeCar(scene);
    Settle();
    // Showing a car must not write a file; the save comes only with the hiding below.
    EXPECT_FALSE(std::filesystem::exists(folder / "Car.save"));
    // Both operations below read HoodIndex, so it is set first: setHood copies 2 into the choice
    // and SaveHood appends 2 to the bought list.
    car.cv->HoodIndex = 2;
    car.cv->setHood();
    car.cv->SaveHood();
    // Deactivating the object is what writes the file, so the load on the next line finds the
    // record with no explicit save call.
    car.root->SetActive(false);
    std::optional<CarPrefData> saved = GameSaver::Load<CarPrefData>("Car");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->selectedHoods, 2);
    EXPECT_EQ(saved->unlockedHoods, std::vector<int>{2});

    // A new session's car starts from its scene record and the file replaces it.
    CustomCar again = MakeCar(scene, "Car");
    // Compared before Settle: the file is read during activation, ahead of the delayed apply, so
    // the apply already works on hood 2 and not on the scene's hood 1.
    EXPECT_EQ(again.cv->PrefDataInstance, *saved);
    Settle();
    EXPECT_EQ(Shown(again.cv->Front_Hood), (std::vector<int>{0, 0, 1}));
}

TEST_F(CarCustomValuesTest, PrefDataSaveWithoutAFileReappliesTheRecordAndWritesNothing) {
    CarPrefData record;
    record.selectedHoods = 1;
    record.selectedFrontBumpers = -1;
    CustomCar car = MakeCar(record);
    Settle();
    // The two display calls move the car away from its record, to hood 0 and bumper 2, without
    // changing selectedHoods or selectedFrontBumpers.
    car.cv->ChangeSelectedHoods(0);
    car.cv->ChangeSelectedFrontBumper(2);
    car.cv->SaveHood();  // bought in memory: kept, as there is no file to read back
    // Despite its name this writes nothing. With no file to read it applies the record in memory,
    // which brings back hood 1 and no front bumper.
    car.cv->PrefDataSave();
    EXPECT_EQ(Shown(car.cv->Front_Hood), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Shown(car.cv->Front_Bumpers), (std::vector<int>{0, 0, 0}));
    // SaveHood appended HoodIndex, which the display call above had set to 0, so the list holds 0
    // and not the selected hood 1.
    EXPECT_EQ(car.cv->PrefDataInstance.unlockedHoods, std::vector<int>{0});
    // At 60 frames a second this is about two thirds of a second, long enough for the delayed
    // apply to run and to show that it writes no file either.
    Frames(40);
    EXPECT_EQ(ListFolder(folder.path()), std::vector<std::string>{});
}

TEST_F(CarCustomValuesTest, PrefDataSaveTakesTheFileOverTheRecordInMemory) {
    CarPrefData onDisk;
    onDisk.selectedRoofCages = 2;
    ASSERT_TRUE(GameSaver::Save("Car", onDisk));
    CarPrefData record;
    CustomCar car = MakeCar(record);
    Settle();
    car.cv->PrefDataInstance.selectedRoofCages = 0;
    // When a file exists it wins, and choices made only in memory are dropped: the 0 set above
    // gives way to the 2 on disk. Save first if a change has to survive this call.
    car.cv->PrefDataSave();
    EXPECT_EQ(car.cv->PrefDataInstance.selectedRoofCages, 2);
    EXPECT_EQ(Shown(car.cv->Roof_Cages), (std::vector<int>{0, 0, 1}));
}

TEST_F(CarCustomValuesTest, ResetAfterAMysteryBoxBringsBackTheSavedLook) {
    CarPrefData record;
    record.selectedFrontBumpers = 1;
    record.BodyColor = "#00FF00";
    CustomCar car = MakeCar(record);
    Frames(1);
    // The reset below goes through Instance, so this first makes sure that it points at the car
    // under test.
    ASSERT_EQ(CarCustomValues::Instance.get(), car.cv);
    Settle();
    // What a mystery box does: a random bumper, a colour and a body texture.
    for (const Ref<GameObject>& b : car.cv->Front_Bumpers) b->SetActive(false);
    car.cv->Front_Bumpers[2]->SetActive(true);
    // This paints the material directly, behind the component's back, so neither the record nor
    // its indices know about the red.
    car.cv->BodyMat[0]->SetColor("_Color", Color::Red());
    car.cv->ChangeBodyTexture_Kelo(0);

    CarCustomValues::Instance->ResetCars_Kelo();
    // Checked without waiting: the reset shows the record's look before it returns.
    EXPECT_EQ(Shown(car.cv->Front_Bumpers), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(car.paint->color, Color::Green());
    EXPECT_EQ(car.paint->mainTexture, nullptr);
    std::optional<CarPrefData> saved = GameSaver::Load<CarPrefData>("Car");
    ASSERT_TRUE(saved);
    // The file holds the record exactly, so the box's random look never got into it.
    EXPECT_EQ(*saved, record);
    // The full apply runs once more a moment later, with the same result.
    car.cv->Front_Bumpers[2]->SetActive(true);
    Settle();
    EXPECT_EQ(Shown(car.cv->Front_Bumpers), (std::vector<int>{0, 1, 0}));
}

// Stands in for a failing disk: run between writing the temporary file and renaming it, it removes
// the file, so the rename has nothing to move.
void DropTemporary(const std::filesystem::path& temporary) {
    std::filesystem::remove(temporary);
}

TEST_F(CarCustomValuesTest, ResetWhoseSaveFailsKeepsTheRecordInMemory) {
    CarPrefData old;
    // An older record must already be on disk, otherwise a reset that wrongly read the file back
    // would have nothing to load and the mistake would stay hidden.
    ASSERT_TRUE(GameSaver::Save("Car", old));
    CustomCar car = MakeCar(CarPrefData{});
    Settle();
    car.cv->HoodIndex = 2;
    car.cv->setHood();
    car.cv->SaveHood();
    SetBeforeRenameHookForTests(&DropTemporary);  // the rename finds nothing: save fails
    TakeErrorLines();
    car.cv->ResetCars_Kelo();
    // Taken out before the checks, because the save near the end of the test has to succeed and
    // the hook is global, so it would also reach later tests.
    SetBeforeRenameHookForTests(nullptr);
    EXPECT_FALSE(TakeErrorLines().empty());
    // After a failed save, reading the file back would replace hood 2 and its purchase with the
    // old record, so the record in memory has to be kept.
    EXPECT_EQ(car.cv->PrefDataInstance.selectedHoods, 2);
    EXPECT_EQ(car.cv->PrefDataInstance.unlockedHoods, std::vector<int>{2});
    EXPECT_EQ(Shown(car.cv->Front_Hood), (std::vector<int>{0, 0, 1}));
    // The old file is intact because the new content goes to a temporary file first and replaces
    // the old one only through the rename.
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Car"), old);
    // The next save writes what was kept.
    car.root->SetActive(false);
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Car")->selectedHoods, 2);
}

// --- video marker -----------------------------------------------------------------------

TEST_F(CarCustomValuesTest, FirstFrameSpendsAVideoUnlockOnly) {
    struct Case {
        std::optional<std::string> stored;
        std::string after;  // read with the default "(absent)"
        bool cleared;
    };
    // Only the exact text "Add" is spent: it becomes "Null" and the callback runs. Other values
    // stay as they are, including the lower-case "add", and a missing entry is not created.
    const Case cases[] = {
        {"Add", "Null", true}, {"Null", "Null", false}, {std::nullopt, "(absent)", false},
        {"", "", false},       {"add", "add", false},
    };
    int round = 0;
    for (const Case& c : cases) {
        Prefs::Use(nullptr);
        const std::string name = "Car" + std::to_string(round++);
        if (c.stored) Prefs::SetString(name, *c.stored);
        std::vector<GameObject*> clearedOn;
        // Replaces the global callback with one that notes which object it was called on; it
        // captures this round's vector, so it has to be set again in each round.
        VideoUnlock::ClearUnlockFlag = [&](GameObject& o) { clearedOn.push_back(&o); };
        CustomCar car = MakeCar(CarPrefData{}, name, [](CustomCar& built) {
            built.root->AddComponent<VehicleController>();
        });
        // The flag is cleared on the active vehicle, so the car is made the active one before its
        // first frame.
        VehicleManager::SetActive(*car.root->GetComponent<VehicleController>());
        // Spent on the first frame, not on activation.
        EXPECT_EQ(Prefs::GetString(name, "(absent)"), c.stored.value_or("(absent)"));
        Frames(1);
        EXPECT_EQ(Prefs::GetString(name, "(absent)"), c.after) << c.stored.value_or("(absent)");
        EXPECT_EQ(clearedOn,
                  c.cleared ? std::vector<GameObject*>{car.root} : std::vector<GameObject*>{})
            << c.stored.value_or("(absent)");
        // Spent once: a later activation does not run the first frame again.
        car.root->SetActive(false);
        // A marker of "Add" is already "Null" by now, but the callback count would still catch
        // work that was repeated on activation.
        car.root->SetActive(true);
        Frames(1);
        EXPECT_EQ(clearedOn.size(), c.cleared ? 1u : 0u);
        Destroy(car.root);
        Frames(1);
    }
}

TEST_F(CarCustomValuesTest, VideoUnlockWithoutAnActiveVehicleIsStillSpent) {
    Prefs::SetString("Car", "Add");
    int calls = 0;
    VideoUnlock::ClearUnlockFlag = [&](GameObject&) { ++calls; };
    // This car has no VehicleController and none is made active, so there is no object to hand to
    // the callback. The marker is spent all the same and the call left out.
    MakeCar(CarPrefData{});
    Frames(1);
    EXPECT_EQ(Prefs::GetString("Car"), "Null");
    EXPECT_EQ(calls, 0);
}

// --- garage and driving ----------------------------------------------------------------

TEST_F(CarCustomValuesTest, HalfASecondAfterShowingTheCarSwitchesCameraEffectsAndButtons) {
    struct Case {
        const char* scene;
        bool customizationOff;
        bool camera, particles, buttonsBefore, buttonsAfter;
    };
    // The camera runs only while driving and the particles only in the garage. In "Mainmenu" the
    // buttons end up as the opposite of Customization_OFF; in "Gameplay" they keep their state
    // even though the flag is set.
    const Case cases[] = {
        {"Mainmenu", false, false, true, false, true},
        {"Mainmenu", true, false, true, true, false},
        {"Gameplay", true, true, false, true, true},  // the buttons are the garage's business
    };
    for (const Case& c : cases) {
        LoadScene(c.scene);
        GameObject* button = scene().CreateObject("CustomizationBtn");
        button->SetActive(c.buttonsBefore);
        auto* settings = scene().CreateObject("SettingSctript")->AddComponent<SettingSctript>();
        settings->CustomizationBtn = {button};
        // The camera and the particles start as the opposite of what is expected, so a switch that
        // never ran cannot pass.
        CustomCar car = MakeCar(CarPrefData{}, "Car", [&](CustomCar& built) {
            built.cv->Customization_OFF = c.customizationOff;
            built.cv->Car_Camera->SetActive(!c.camera);
            built.cv->MyParticals->SetActive(!c.particles);
        });
        Frames(24);  // 0.4 s
        EXPECT_EQ(car.cv->Car_Camera->activeSelf(), !c.camera) << c.scene;
        // 24 + 12 frames make 0.6 s, so the two checks bracket the half second.
        Frames(12);
        EXPECT_EQ(car.cv->Car_Camera->activeSelf(), c.camera) << c.scene;
        EXPECT_EQ(car.cv->MyParticals->activeSelf(), c.particles) << c.scene;
        EXPECT_EQ(button->activeSelf(), c.buttonsAfter) << c.scene << " " << c.customizationOff;
    }
}

// --- buttons ---------------------------------------------------------------------------

TEST_F(CarCustomValuesTest, ButtonsReachTheOneIntegerDisplayOperations) {
    CustomCar car = MakeCar(CarPrefData{});
    Settle();
    // Operations are found by the text "Class.Method", so renaming a method without its binding
    // shows up only at run time, as a null result here.
    const BindableOperation* hoods = Bindings::Find("CarCustomValues.ChangeSelectedHoods");
    const BindableOperation* colour = Bindings::Find("CarCustomValues.ChangeBodyColor");
    const BindableOperation* buy = Bindings::Find("CarCustomValues.SaveHood");
    ASSERT_TRUE(hoods && colour && buy);
    EXPECT_TRUE(colour->takesInt);
    EXPECT_FALSE(buy->takesInt);
    hoods->invoke(*car.cv, 2);
    colour->invoke(*car.cv, 2);
    // SaveHood takes no integer, so the 0 passed here has no effect: what gets appended is
    // HoodIndex, left at 2 by the hood call above.
    buy->invoke(*car.cv, 0);
    EXPECT_EQ(Shown(car.cv->Front_Hood), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(car.paint->color, Color::Blue());
    EXPECT_EQ(car.cv->PrefDataInstance.unlockedHoods, std::vector<int>{2});
}

}  // namespace
}  // namespace rb::test
