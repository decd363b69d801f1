/*
 * Checks how the canvas and its UiRects turn into screen pixels. The tests build a small tree
 * under the fixture's canvas, set anchors, pivot, position and size, then ask for the rectangle at
 * a screen size passed in the call, so the same tree is measured on several aspects without
 * resizing the screen. Expected numbers come from the canvas scale: lay out in canvas units, then
 * multiply by it. Later tests run the conversion the other way, from screen points to local ones.
 */
#include "platform/ui/layout.h"

#include "ui_test_support.h"

namespace rb::ui::testing {
namespace {

// The canvas scale is 1 at this size, so canvas units and pixels are the same number in tests that
// use it.
constexpr Vec2 k16x9{1280, 720};
constexpr Vec2 k16x9Full{1920, 1080};
constexpr Vec2 k20x9{2400, 1080};

// The ASSERT returns from this helper only, so it keeps an empty optional from being read, but the
// calling test goes on.
void ExpectRect(const std::optional<Rect>& r, float x, float y, float w, float h) {
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->x, x, 1e-3f);
    EXPECT_NEAR(r->y, y, 1e-3f);
    EXPECT_NEAR(r->width, w, 1e-3f);
    EXPECT_NEAR(r->height, h, 1e-3f);
}

// Inside the tests the method Rect hides the type of that name; ExpectRect stands outside the
// fixture and still sees the type.
struct LayoutTest : UiTest {
    UiRect* Rect(GameObject& parent, const std::string& name) {
        return CreateUiObject(parent, name)->GetComponent<UiRect>();
    }
};

TEST_F(LayoutTest, CanvasScaleFitsTheReferenceAreaOnEveryAspect) {
    const Canvas& c = *canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c.ScaleFor(k16x9), 1.0f);
    EXPECT_FLOAT_EQ(c.ScaleFor(k16x9Full), 1.5f);
    EXPECT_FLOAT_EQ(c.ScaleFor(k20x9), 1.5f);        // height decides on wide screens
    // The smaller ratio wins: 1024/1280 is 0.8 and 768/720 is about 1.07, so 0.8 keeps the full
    // reference width on screen.
    EXPECT_FLOAT_EQ(c.ScaleFor({1024, 768}), 0.8f);  // width decides on 4:3
    // 2400/1.5 by 1080/1.5: the height stays at the reference and the spare width goes to the
    // canvas.
    EXPECT_EQ(LocalRect(*canvas, k20x9).size(), Vec2(1600, 720));

    Canvas& m = *canvas->GetComponent<Canvas>();
    m.screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
    m.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(m.ScaleFor(k20x9), 2400.0f / 1280.0f);
    m.matchWidthOrHeight = 0.5f;
    // Halfway is the geometric mean of the two ratios: sqrt(1.875 * 1.5) is about 1.677, where a
    // plain average would give 1.6875.
    EXPECT_NEAR(m.ScaleFor(k20x9), std::sqrt(2400.0f / 1280.0f * 1.5f), 1e-5f);
    m.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    m.scaleFactor = 2;
    EXPECT_FLOAT_EQ(m.ScaleFor(k20x9), 2.0f);
}

TEST_F(LayoutTest, CanvasCoversTheScreen) {
    ExpectRect(ScreenRect(*canvas, k16x9), 0, 0, 1280, 720);
    ExpectRect(ScreenRect(*canvas, k20x9), 0, 0, 2400, 1080);
}

TEST_F(LayoutTest, StretchAnchorsFollowTheScreen) {
    UiRect* panel = Rect(*canvas, "Panel");
    panel->Stretch(10);  // 10 canvas units in from every edge
    ExpectRect(ScreenRect(panel->gameObject(), k16x9), 10, 10, 1260, 700);
    // The inset scales too: 10 * 1.5 = 15 from each edge, which leaves 2400 - 30 by 1080 - 30.
    ExpectRect(ScreenRect(panel->gameObject(), k20x9), 15, 15, 2370, 1050);

    // A bottom bar: full width, 80 units tall, at the bottom edge.
    UiRect* bar = Rect(*canvas, "Bar");
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    // sizeDelta is added to the span between the anchors. Across, they span the parent, so 0 means
    // full width; upward they coincide, so 80 is the height itself.
    bar->sizeDelta = {0, 80};
    ExpectRect(ScreenRect(bar->gameObject(), k16x9), 0, 0, 1280, 80);
    ExpectRect(ScreenRect(bar->gameObject(), k20x9), 0, 0, 2400, 120);
}

TEST_F(LayoutTest, PointAnchorsKeepTheirSizeAndCorner) {
    // A pause button in the top right corner, 20 units in.
    UiRect* pause = Rect(*canvas, "Pause");
    pause->SetAnchor({1, 1});
    pause->pivot = {1, 1};
    pause->anchoredPosition = {-20, -20};
    pause->sizeDelta = {100, 50};
    // The pivot is the button's own top right corner, so x = 1280 - 20 - 100 and y = 720 - 20 -
    // 50, with y counted up from the bottom.
    ExpectRect(ScreenRect(pause->gameObject(), k16x9), 1160, 650, 100, 50);
    // 20:9: the canvas is 1600 units wide, scaled by 1.5.
    ExpectRect(ScreenRect(pause->gameObject(), k20x9), (1600 - 120) * 1.5f, 650 * 1.5f, 150, 75);

    // Centred: stays in the middle on both.
    UiRect* dialog = Rect(*canvas, "Dialog");
    dialog->sizeDelta = {400, 300};
    ExpectRect(ScreenRect(dialog->gameObject(), k16x9), 440, 210, 400, 300);
    ExpectRect(ScreenRect(dialog->gameObject(), k20x9), 900, 315, 600, 450);
}

TEST_F(LayoutTest, ChildrenLayOutInsideTheirParent) {
    UiRect* dialog = Rect(*canvas, "Dialog");
    dialog->sizeDelta = {400, 300};
    UiRect* left = Rect(dialog->gameObject(), "LeftHalf");
    left->anchorMin = {0, 0};
    left->anchorMax = {0.5f, 1};
    // Half of the dialog is 200x300; -20 takes 10 off each side because the pivot is in the
    // middle. From the dialog's corner at (440, 210) that gives (450, 220) and 180x280.
    left->sizeDelta = {-20, -20};
    ExpectRect(ScreenRect(left->gameObject(), k16x9), 450, 220, 180, 280);
    EXPECT_EQ(LocalRect(left->gameObject(), k16x9).size(), Vec2(180, 280));

    UiRect* icon = Rect(left->gameObject(), "Icon");
    icon->SetAnchor({0, 0});
    icon->pivot = {0, 0};
    icon->anchoredPosition = {5, 5};
    icon->sizeDelta = {32, 32};
    ExpectRect(ScreenRect(icon->gameObject(), k16x9), 455, 225, 32, 32);
}

TEST_F(LayoutTest, TransformScaleScalesAboutThePivotWithChildren) {
    UiRect* box = Rect(*canvas, "Box");
    box->sizeDelta = {200, 100};
    // The centre stays at (640, 360) while 200x100 becomes 100x200, so the corner moves to (590,
    // 260). The stretched child must come out the same, which shows that it inherits the scale.
    box->gameObject().transform().SetLocalScale({0.5f, 2, 1});
    ExpectRect(ScreenRect(box->gameObject(), k16x9), 590, 260, 100, 200);
    UiRect* child = Rect(box->gameObject(), "Child");
    child->Stretch();
    ExpectRect(ScreenRect(child->gameObject(), k16x9), 590, 260, 100, 200);
}

TEST_F(LayoutTest, ObjectsWithoutARectAreTransparent) {
    GameObject* group = scene->CreateObject("Group", canvas);  // no UiRect
    UiRect* inner = Rect(*group, "Inner");
    inner->SetAnchor({0, 0});
    inner->pivot = {0, 0};
    inner->sizeDelta = {10, 10};
    // A group without a UiRect hands on its parent's rectangle, so Inner's corner anchor lands on
    // the canvas corner.
    ExpectRect(ScreenRect(*group, k16x9), 0, 0, 1280, 720);
    ExpectRect(ScreenRect(inner->gameObject(), k16x9), 0, 0, 10, 10);
}

TEST_F(LayoutTest, OutsideACanvasThereIsNoRectangle) {
    GameObject* loose = scene->CreateObject("Loose");
    // The UiRect is there but no canvas is above it, so there is nothing to scale or place it by.
    loose->AddComponent<UiRect>();
    EXPECT_FALSE(ScreenRect(*loose, k16x9).has_value());
    Vec2 local;
    EXPECT_FALSE(ScreenPointToLocalPoint(*loose, {1, 1}, local, k16x9));
}

TEST_F(LayoutTest, ScreenPointsConvertToLocalSpaceAndBack) {
    UiRect* square = Rect(*canvas, "SVImage");
    square->sizeDelta = {200, 200};
    Vec2 local;
    ASSERT_TRUE(ScreenPointToLocalPoint(square->gameObject(), {1200, 540}, local, k20x9));
    EXPECT_NEAR(local.x, 0, 1e-4f);  // the centre of a 2400x1080 screen
    EXPECT_NEAR(local.y, 0, 1e-4f);
    // Local space starts at the pivot and is in canvas units: (1350 - 1200) / 1.5 = 100, half of
    // the square's 200.
    ASSERT_TRUE(ScreenPointToLocalPoint(square->gameObject(), {1350, 690}, local, k20x9));
    EXPECT_NEAR(local.x, 100, 1e-4f);  // the top right corner
    EXPECT_NEAR(local.y, 100, 1e-4f);
    Vec2 back;
    ASSERT_TRUE(LocalPointToScreenPoint(square->gameObject(), local, back, k20x9));
    EXPECT_NEAR(back.x, 1350, 1e-3f);
    EXPECT_NEAR(back.y, 690, 1e-3f);

    UiRect* marker = Rect(square->gameObject(), "Marker");
    marker->sizeDelta = {10, 10};
    // The marker's anchors sit at the square's centre, so its anchoredPosition is the offset from
    // there: (1050 - 1200) / 1.5 = -100.
    ASSERT_TRUE(SetPivotScreenPosition(marker->gameObject(), {1050, 390}, k20x9));
    EXPECT_NEAR(marker->anchoredPosition.x, -100, 1e-3f);
    EXPECT_NEAR(marker->anchoredPosition.y, -100, 1e-3f);
}

TEST_F(LayoutTest, NativeSizeFromTheTexture) {
    Image* icon = CreateImage(*canvas, "Icon");
    icon->texture = Texture2D::Create(64, 32);
    icon->SetNativeSize();
    EXPECT_EQ(icon->gameObject().GetComponent<UiRect>()->sizeDelta, Vec2(64, 32));
}

}  // namespace
}  // namespace rb::ui::testing
