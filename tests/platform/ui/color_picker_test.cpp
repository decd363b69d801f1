/*
 * Checks the colour conversions and then drives a colour picker with pointer input, comparing the
 * colours its listener hears. The fixture builds a fresh picker for each test; a drag test aims at
 * a fraction of the square or strip, runs a frame to deliver the input and reads the recorded
 * list. Most expected picks are computed with HsvToRgb, so the picker tests lean on the conversion
 * table being right.
 */
#include "platform/ui/color_picker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/layout.h"
#include "ui_test_support.h"

namespace rb::ui::testing {
namespace {

void ExpectNear(const Color& a, const Color& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.r, b.r, tol);
    EXPECT_NEAR(a.g, b.g, tol);
    EXPECT_NEAR(a.b, b.b, tol);
    EXPECT_NEAR(a.a, b.a, tol);
}

TEST(HsvTest, KnownColoursBothWays) {
    // Hues run from 0 to 1: red 0, yellow 1/6, green 1/3, blue 2/3, magenta 5/6. For (0.5, 0.25,
    // 0.25) the value is the largest part, 0.5, and the saturation is (0.5 - 0.25) / 0.5 = 0.5;
    // greys and black expect hue and saturation 0.
    struct Case {
        Color rgb;
        Hsv hsv;
    } cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},
        {{0, 1, 0, 1}, {1.0f / 3, 1, 1}},
        {{0, 0, 1, 1}, {2.0f / 3, 1, 1}},
        {{1, 1, 0, 1}, {1.0f / 6, 1, 1}},
        {{1, 0, 1, 1}, {5.0f / 6, 1, 1}},
        {{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f}},
        {{0.2f, 0.2f, 0.2f, 1}, {0, 0, 0.2f}},
        {{0, 0, 0, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Hsv h = RgbToHsv(c.rgb);
        EXPECT_NEAR(h.h, c.hsv.h, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(h.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(h.v, c.hsv.v, 1e-5f);
        ExpectNear(HsvToRgb(c.hsv), c.rgb);
    }
    ExpectNear(HsvToRgb({1, 1, 1}), Color::Red());  // hue 1 wraps to red
}

struct ColorPickerTest : UiTest {
    ColorPicker* picker = nullptr;
    std::vector<Color> heard;
    void SetUp() override {
        UiTest::SetUp();
        picker = CreateColorPicker(*canvas, "BodyPaint", {320, 260});
        picker->onValueChanged.AddListener([this](Color c) { heard.push_back(c); });
        Frame();
    }
    Rect RectOf(const Ref<RawImage>& part) { return *ScreenRect(part->gameObject()); }
    // u runs rightward and v upward from the lower-left corner; fractions outside 0 to 1 give
    // points beyond the rectangle.
    Vec2 At(const Rect& r, float u, float v) { return {r.x + r.width * u, r.y + r.height * v}; }
};

TEST_F(ColorPickerTest, DraggingTheSquareReportsEveryChangeOfSaturationAndValue) {
    const Rect sq = RectOf(picker->saturationValue);
    events.PointerDown(0, At(sq, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(heard.size(), 1u);
    ExpectNear(heard.back(), HsvToRgb({0, 0.5f, 0.5f}), 0.01f);
    // Across is saturation and up is value, so this point means saturation 1 and value 0.25 at the
    // unchanged hue 0.
    events.PointerMove(0, At(sq, 1.0f, 0.25f));
    Frame();
    events.PointerMove(0, At(sq, 2.0f, -1.0f));  // past the corner: clamped
    Frame();
    events.PointerUp(0, At(sq, 2.0f, -1.0f));
    Frame();
    // One report for the press and one for each move; the release at the last point adds none.
    ASSERT_EQ(heard.size(), 3u);
    ExpectNear(heard[1], HsvToRgb({0, 1, 0.25f}), 0.01f);
    ExpectNear(heard[2], HsvToRgb({0, 1, 0}), 0.01f);
    EXPECT_EQ(picker->color(), heard.back());
    EXPECT_EQ(picker->saturationValueHandle->anchorMin, Vec2(1, 0));
}

TEST_F(ColorPickerTest, TheHueStripTurnsTheHueAndRepaintsTheSquare) {
    picker->SetHsv({0, 1, 1});
    // Drops anything SetHsv reported, so the count below covers the press alone.
    heard.clear();
    const Rect strip = RectOf(picker->hue);
    events.PointerDown(0, At(strip, 0.5f, 1.0f / 3));
    events.PointerUp(0, At(strip, 0.5f, 1.0f / 3));
    Frame();
    ASSERT_EQ(heard.size(), 1u);
    ExpectNear(heard[0], Color::Green(), 0.02f);
    // The square's full-saturation, full-value corner now shows that green.
    const Texture2D& tex = *picker->saturationValue->texture;
    const Color corner = tex.GetPixel(tex.width() - 1, tex.height() - 1);
    EXPECT_GT(corner.g, 0.9f);
    EXPECT_LT(corner.r, 0.1f);
    // And the strip itself runs through the hues upward.
    const Texture2D& hueTex = *picker->hue->texture;
    EXPECT_GT(hueTex.GetPixel(0, 0).r, 0.9f);
    EXPECT_GT(hueTex.GetPixel(0, hueTex.height() * 2 / 3).b, 0.9f);
}

TEST_F(ColorPickerTest, SettingFromCodeNotifiesOnlyRealChangesAndKeepsAlpha) {
    picker->SetColorWithoutNotify(Color(0, 0, 1, 0.5f));
    EXPECT_TRUE(heard.empty());
    EXPECT_NEAR(picker->hsv().h, 2.0f / 3, 1e-5f);
    picker->SetColor(Color(0, 0, 1, 0.5f));  // the same: no news
    EXPECT_TRUE(heard.empty());
    // Grey has no hue of its own, so the earlier blue's 2/3 must survive for the pick below to
    // come out blue again.
    picker->SetColor(Color(0.5f, 0.5f, 0.5f, 0.5f));  // grey keeps the hue
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(picker->hsv().h, 2.0f / 3, 1e-5f);
    const Rect sq = RectOf(picker->saturationValue);
    events.PointerDown(0, At(sq, 0.999f, 0.999f));  // the top-right corner (edges are exclusive)
    Frame();
    ASSERT_EQ(heard.size(), 2u);
    ExpectNear(heard[1], Color(0, 0, 1, 0.5f), 0.02f);  // alpha carried through the pick
}

TEST_F(ColorPickerTest, APressOutsideBothPartsPicksNothing) {
    const Rect sq = RectOf(picker->saturationValue);
    const Rect strip = RectOf(picker->hue);
    // The gap between the square and the strip belongs to the picker but to neither part.
    const Vec2 gap((sq.xMax() + strip.xMin()) * 0.5f, sq.center().y);
    PointerEventData e;
    e.position = gap;
    // Called on the picker directly, so its own test of the position decides, not the hit testing.
    picker->OnPointerDown(e);
    picker->OnDrag(e);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace rb::ui::testing
