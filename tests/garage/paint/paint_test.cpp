// The paint pickers: the price check, what a purchase stores, the hex formatting with
// its rounding, and the stand-alone picker's hex field and square.

#include <gtest/gtest.h>

#include <filesystem>

#include "garage/menu/garage_fixture.h"
#include "garage/paint/color_hex.h"
#include "garage/paint/colour_picker_control.h"
#include "garage/paint/sv_image_control.h"
#include "garage/paint/tinta_example_script.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"

namespace rb::test {
namespace {

// Checks paint from the number formatting up to a purchase. ColorToHex is tried alone, the car
// picker inside a garage with two cars, and the hue, saturation and value picker on a bare canvas
// with one mesh. In the car tests a car is shown first, then the panel is switched on, a colour is
// previewed through tinta and either bought or left. The results are read from the coins, the
// car's record and its material. The stand-alone picker is driven through its hex field and its
// square, which both end in the same current saturation and value.
TEST(ColorToHexTest, RoundsHalvesToEvenAndClamps) {
    struct Case {
        Color c;
        const char* hex;
    };
    // 1.5 and 2.5 both give 2, as a half goes to the even neighbour, and 0.4 gives 0. In the
    // second case -0.2 is raised to 0 and 1.3 lowered to 1. Alpha never reaches the text, as the
    // third case shows with 0.3.
    for (const Case& c : {Case{{1.0f, 0.5f, 0.1f, 1}, "#FF801A"},
                          Case{{-0.2f, 1.3f, 0, 1}, "#00FF00"}, Case{{0, 0, 0, 0.3f}, "#000000"},
                          Case{{1.5f / 255, 2.5f / 255, 0.4f / 255, 1}, "#020200"}})
        EXPECT_EQ(ColorToHex(c.c), c.hex);
}

class PaintTest : public GarageTest {
  protected:
    // The panel is inactive while its component is added and its fields are filled, so the picker
    // first wakes with everything in place. The caller switches it on, after a car is shown.
    Tinta_ExampleScript* Picker(Body_Types kind) {
        Engine::Batch batch(*engine);
        GameObject* panel = Obj("Panel");
        panel->SetActive(false);
        auto* p = panel->AddComponent<Tinta_ExampleScript>();
        p->MyColour = kind;
        p->tinta = ui::CreateColorPicker(*Obj("Canvas"), "tinta");
        p->Buy_Btn = Obj("Buy_Btn");
        p->BuyBtn_Win = Obj("BuyBtn_Win");
        p->Select_Btn = Obj("Select_Btn");
        p->Coins = Label("Coins");
        return p;
    }
    // Builds cars 0 and 1 and selects the second, which is the one that Custom(1) reads in the
    // tests.
    void ShowCar1() {
        BuildGarage(2);
        Frames(1);
        menu->CarSelection(1);
        Frames(2);
    }
};

TEST_F(PaintTest, BodyPaintCostsExactly200AndStoresThePreviewedColour) {
    for (int coins : {200, 199}) {
        // Run by hand for each case, with TearDown at the end, so the purchase with 200 coins
        // cannot affect the one with 199.
        SetUp();
        // Each case saves into a folder of its own.
        const std::filesystem::path saves = folder / std::to_string(coins);
        std::filesystem::create_directories(saves);
        GameSaver::SetDataFolder(saves);
        ShowCar1();
        Prefs::SetInt("Coin", coins);
        Tinta_ExampleScript* p = Picker(Body_Types::Body_Paint);
        p->gameObject().SetActive(true);
        Frames(1);
        CarCustomValues& cv = Custom(1);
        // The car is given a texture so that there is something for the preview to remove.
        cv.BodyMat[0]->mainTexture = Texture2D::Create(2, 2);
        p->tinta->SetColor({1.0f, 0.5f, 0.1f, 1});
        EXPECT_EQ(cv.BodyMat[0]->mainTexture, nullptr) << "the preview drops the texture";
        p->Buy_Colour();
        const bool bought = coins == 200;
        EXPECT_EQ(Prefs::GetInt("Coin"), bought ? 0 : 199);
        EXPECT_EQ(On(menu->notEnoughCoins), !bought);
        EXPECT_EQ(cv.PrefDataInstance.isBodyColourBuy, bought);
        // An empty text stands for no stored colour, so a refused purchase must leave the optional
        // unset.
        EXPECT_EQ(cv.PrefDataInstance.BodyColor.value_or(""), bought ? "#FF801A" : "");
        EXPECT_FALSE(cv.PrefDataInstance.isWindowColourBuy);
        EXPECT_EQ(p->Coins->text, bought ? "OWNED" : "200");
        EXPECT_EQ(On(p->Select_Btn), bought);
        EXPECT_EQ(On(p->BuyBtn_Win), !bought);
        TearDown();
    }
}

TEST_F(PaintTest, WindowTintStoresOnlyTheWindowFields) {
    ShowCar1();
    Prefs::SetInt("Coin", 1000);
    Tinta_ExampleScript* p = Picker(Body_Types::Window_Paint);
    p->gameObject().SetActive(true);
    Frames(1);
    p->tinta->SetColor({0, 0, 1, 1});
    p->Buy_Colour_Window();
    const CarPrefData& record = Custom(1).PrefDataInstance;
    EXPECT_EQ(record.WindowColor.value_or(""), "#0000FF");
    EXPECT_TRUE(record.isWindowColourBuy);
    EXPECT_FALSE(record.isBodyColourBuy);
    // Tested on the optional itself, which tells a colour that was never stored from one stored as
    // empty text.
    EXPECT_FALSE(record.BodyColor.has_value());
    EXPECT_FALSE(On(p->BuyBtn_Win)) << "no price sign beside a colour that is paid for";
    EXPECT_EQ(Prefs::GetInt("Coin"), 800);
}

TEST_F(PaintTest, BackOnACarNeverPaintedBringsItsOwnColourBack) {
    ShowCar1();
    Tinta_ExampleScript* p = Picker(Body_Types::Body_Paint);
    p->gameObject().SetActive(true);
    Frames(1);
    CarCustomValues& cv = Custom(1);
    // With no stored colour BACK has nothing to return to and must use the catalogue, where entry
    // 1 belongs to car 1.
    ASSERT_FALSE(cv.PrefDataInstance.BodyColor.has_value());
    cv.BodyMat[0]->mainTexture = Texture2D::Create(2, 2);
    p->tinta->SetColor({0, 1, 0, 1});  // a preview, not bought
    p->BACK();
    EXPECT_EQ(cv.BodyMat[0]->color, catalogue->wheels[0].CarColors[1]);
    EXPECT_EQ(cv.BodyMat[0]->mainTexture, nullptr);
    EXPECT_TRUE(Log::Contains("COLOUR PICKER"));
}

class HsvPickerTest : public GarageTest {
  protected:
    ColourPickerControl* picker = nullptr;
    SVImageControl* square = nullptr;
    // The renderer holds this same material, so a test can read from it what the picker painted.
    MaterialPtr mesh = Material::Create(ShaderKind::Lit, "mesh");

    void SetUp() override {
        // The base set-up comes first because it provides the engine and scene used below.
        GarageTest::SetUp();
        Engine::Batch batch(*engine);
        GameObject* canvas = ui::CreateCanvas(scene(), "Canvas");
        picker = Obj("ColourPickerControl")->AddComponent<ColourPickerControl>();
        picker->hueslider = ui::CreateSlider(*canvas, "hue");
        picker->hexInputField = ui::CreateInputField(*canvas, "hex", "");
        picker->outputImage = ui::CreateRawImage(*canvas, "output");
        auto* renderer = Obj("Mesh")->AddComponent<MeshRenderer>();
        renderer->materials = {mesh};
        picker->changeThisColour = renderer;
        GameObject* sq = ui::CreateUiObject(*canvas, "SV", {200, 100});
        sq->AddComponent<ui::RawImage>();
        ui::Image* marker = ui::CreateImage(*sq, "marker", {10, 10});
        square = sq->AddComponent<SVImageControl>();
        square->pickerImage = marker;
    }
    // The text is placed silently and the handler called directly, so it runs once for each entry.
    void Type(const std::string& text) {
        picker->hexInputField->SetTextWithoutNotify(text);
        picker->OnTextInput();
    }
};

TEST_F(HsvPickerTest, HexFieldSetsTheColourAndIgnoresShortText) {
    Frames(1);
    // Moved away from 0 so that the return to red's hue, which is 0, can be seen.
    picker->hueslider->SetValueWithoutNotify(0.5f);
    Type("FF0000");
    EXPECT_FLOAT_EQ(picker->currentHue, 0);
    EXPECT_FLOAT_EQ(picker->currentsat, 1);
    EXPECT_FLOAT_EQ(picker->currentval, 1);
    EXPECT_FLOAT_EQ(picker->hueslider->value(), 0);
    EXPECT_EQ(picker->hexInputField->text(), "FF0000");
    EXPECT_EQ(mesh->GetColor("_BaseColor"), Color(1, 0, 0, 1));
    // Three characters are taken as unfinished typing: the text stays and the colour remains red.
    Type("abc");
    EXPECT_EQ(picker->hexInputField->text(), "abc");
    EXPECT_FLOAT_EQ(picker->currentsat, 1);
    Type("zzzzzz");  // does not parse: the digits of the colour come back
    EXPECT_EQ(picker->hexInputField->text(), "FF0000");
}

TEST_F(HsvPickerTest, SquareCornersGiveFullAndNoSaturationAndValue) {
    Frames(1);
    // Measured after a frame has run, and in screen coordinates, which is what UpdateColour is
    // given.
    const ui::Rect r = *ui::ScreenRect(square->gameObject());
    square->UpdateColour(r.max() + Vec2(50, 50));  // beyond the corner: clamped
    EXPECT_FLOAT_EQ(picker->currentsat, 1);
    EXPECT_FLOAT_EQ(picker->currentval, 1);
    // The marker contrasts with the spot under it: black at full value, white at zero.
    EXPECT_EQ(square->pickerImage->color, Color(0, 0, 0, 1));
    square->UpdateColour(r.min());
    // A tolerance is used because EXPECT_FLOAT_EQ allows almost no difference around zero.
    EXPECT_NEAR(picker->currentsat, 0, 1e-5);
    EXPECT_NEAR(picker->currentval, 0, 1e-5);
    EXPECT_EQ(square->pickerImage->color, Color(1, 1, 1, 1));
}

}  // namespace
}  // namespace rb::test
