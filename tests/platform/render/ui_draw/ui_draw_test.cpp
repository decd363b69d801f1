// The UI as geometry: text layout with the DejaVu font, image fills, and the draw list
// built from a scene's widgets.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/ui_draw/font_atlas.h"
#include "platform/render/ui_draw/text_layout.h"
#include "platform/render/ui_draw/ui_draw_list.h"
#include "platform/render/ui_draw/ui_overlay.h"
#include "platform/ui/ui_factory.h"

namespace rb::ui {
namespace {

FontAtlas& Atlas() {
    static FontAtlas atlas;
    return atlas;
}

float PolygonArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5f;
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x80\xA6"), (std::vector<std::uint32_t>{'A', 0xE9, 0x2026}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<std::uint32_t>{0xFFFD}));
    EXPECT_EQ(DecodeUtf8("\xFFx"), (std::vector<std::uint32_t>{0xFFFD, 'x'}));
    EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), (std::vector<std::uint32_t>{0xFFFD, '(', 0xFFFD}));
}

TEST(TextLayoutTest, WrapsBetweenWordsInsideTheBoxAndAligns) {
    ASSERT_TRUE(Atlas().loaded(FontStyle::Regular)) << "fonts-dejavu-core is needed";
    const Rect box{100, 100, 300, 200};
    const std::string text = "WATCH A VIDEO FOR 2000 COINS AND DRIVE THE NEW JEEP";
    const TextLayout wrapped =
        LayoutText(Atlas(), text, FontStyle::Regular, 32, box, TextAlignment::UpperLeft, true);
    ASSERT_GT(wrapped.lineWidths.size(), 1u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, box.width + 0.5f);
    for (const GlyphQuad& q : wrapped.quads) {
        EXPECT_GE(q.rect.xMin(), box.xMin() - 3);  // a glyph's left bearing may poke out
        EXPECT_LE(q.rect.xMax(), box.xMax() + 1);
    }
    EXPECT_NEAR(wrapped.bounds.yMax(), box.yMax(), 0.5f);  // upper: the top line at the top
    // One letter per non-space character, nothing for the spaces.
    std::size_t letters = 0;
    for (char c : text) letters += c != ' ';
    EXPECT_EQ(wrapped.quads.size(), letters);

    const TextLayout one =
        LayoutText(Atlas(), "GO!", FontStyle::Bold, 48, box, TextAlignment::MiddleCenter, true);
    ASSERT_EQ(one.lineWidths.size(), 1u);
    EXPECT_NEAR(one.bounds.center().x, box.center().x, 1);
    EXPECT_NEAR(one.bounds.center().y, box.center().y, 1);
    const TextLayout right =
        LayoutText(Atlas(), "GO!", FontStyle::Bold, 48, box, TextAlignment::LowerRight, true);
    EXPECT_NEAR(right.bounds.xMax(), box.xMax(), 0.5f);
    EXPECT_NEAR(right.bounds.yMin(), box.yMin(), 0.5f);
}

TEST(TextLayoutTest, NewlinesBreakAndNoWrapKeepsOneLongLine) {
    const Rect box{0, 0, 50, 50};
    const TextLayout lines = LayoutText(Atlas(), "A\nB\nC", FontStyle::Regular, 20, box,
                                        TextAlignment::UpperLeft, false);
    ASSERT_EQ(lines.lineWidths.size(), 3u);
    EXPECT_GT(lines.quads[0].rect.y, lines.quads[1].rect.y);  // y up: the first line is highest
    const TextLayout wide = LayoutText(Atlas(), "A LONG LINE OF TEXT", FontStyle::Regular, 20, box,
                                       TextAlignment::UpperLeft, false);
    ASSERT_EQ(wide.lineWidths.size(), 1u);
    EXPECT_GT(wide.lineWidths[0], box.width);
    // A word longer than the line is broken between letters.
    const TextLayout broken = LayoutText(Atlas(), "WWWWWWWWWW", FontStyle::Regular, 20, box,
                                         TextAlignment::UpperLeft, true);
    EXPECT_GT(broken.lineWidths.size(), 1u);
}

// Coverage under a glyph's quad in the atlas as it stands.
int Coverage(const FontAtlas& atlas, const Glyph& g) {
    int sum = 0;
    const int x0 = static_cast<int>(g.s0 * atlas.width()),
              x1 = static_cast<int>(g.s1 * atlas.width());
    const int y0 = static_cast<int>(g.t0 * atlas.height()),
              y1 = static_cast<int>(g.t1 * atlas.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x];
    return sum;
}

// The atlas starts small and grows when a face does not fit: every face, the first
// ones too, then sits in the larger atlas with its letters where its glyphs say.
TEST(FontAtlasTest, StartsSmallAndGrowsWithEveryFaceBakedAgainWhereItsGlyphsPoint) {
    FontAtlas atlas;
    ASSERT_TRUE(atlas.loaded(FontStyle::Regular));
    EXPECT_EQ(atlas.width(), FontAtlas::kStartSize);
    const FontFace* first = atlas.Face(FontStyle::Regular, 24);
    ASSERT_NE(first, nullptr);
    const Glyph before = *first->Find('A');
    const int letter = Coverage(atlas, before);
    EXPECT_GT(letter, 0);
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold})
        for (float size : FontAtlas::kBakedSizes)
            ASSERT_NE(atlas.Face(style, size), nullptr) << size;
    EXPECT_EQ(atlas.width(), FontAtlas::kMaxSize) << "every face does not fit the start size";
    EXPECT_EQ(atlas.generation(), 1);
    EXPECT_EQ(atlas.Face(FontStyle::Regular, 24), first) << "the same face, baked again";
    const Glyph after = *first->Find('A');
    EXPECT_EQ(after.advance, before.advance);
    EXPECT_EQ(after.x1 - after.x0, before.x1 - before.x0);
    EXPECT_EQ(Coverage(atlas, after), letter) << "the same letter, where the glyph points now";
    const Vec2 white = atlas.whiteUv();
    EXPECT_EQ(atlas.pixels()[static_cast<std::size_t>(white.y * atlas.height()) * atlas.width() +
                             static_cast<std::size_t>(white.x * atlas.width())],
              255);
}

TEST(FillOutlineTest, FilledPartsCoverTheirShareOfTheRectangle) {
    const Rect r{10, 20, 100, 60};
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float fill;
        float share;
    } cases[] = {
        {"half horizontal", Image::FillMethod::Horizontal, Image::kOriginLeft, true, 0.5f, 0.5f},
        {"fifth vertical from the top", Image::FillMethod::Vertical, Image::kOriginTop, true, 0.2f,
         0.2f},
        {"quarter radial", Image::FillMethod::Radial360, Image::kOrigin360Top, true, 0.25f, 0.25f},
        {"radial, past a corner", Image::FillMethod::Radial360, Image::kOrigin360Bottom, false,
         0.6f, 0.6f},
        {"full radial", Image::FillMethod::Radial360, Image::kOrigin360Left, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const auto outline =
            FillOutline(r, static_cast<int>(c.method), c.origin, c.clockwise, c.fill);
        // Radial shares are of the turn, which on a square would be of the area; on this
        // 5:3 rectangle only the quarter-turn cases are exact, so check the square ones.
        if (c.method == Image::FillMethod::Radial360 && c.fill != 0.25f && c.fill != 1.0f) {
            EXPECT_GT(PolygonArea(outline), 0.4f * r.width * r.height) << c.name;
            continue;
        }
        EXPECT_NEAR(PolygonArea(outline), c.share * r.width * r.height, 1.0f) << c.name;
    }
    // A quarter clockwise from the top is the top-right quarter.
    for (const Vec2& p : FillOutline(r, 2, Image::kOrigin360Top, true, 0.25f)) {
        EXPECT_GE(p.x, r.center().x - 1e-3f);
        EXPECT_GE(p.y, r.center().y - 1e-3f);
    }
    const auto right = FillOutline(r, 0, Image::kOriginRight, true, 0.5f);
    for (const Vec2& p : right) EXPECT_GE(p.x, r.center().x - 1e-3f);
    EXPECT_TRUE(FillOutline(r, 0, 0, true, 0).empty());
}

struct UiDrawTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    void SetUp() override {
        Log::SetStderr(false);
        engine.RegisterScene("Ui", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.activeScene();
        canvas = CreateCanvas(*scene, "Canvas");
    }
    UiDrawList Build() { return BuildUiDrawList({scene}, {1280, 720}, Atlas()); }
};

TEST_F(UiDrawTest, PanelsAndLabelsShareOneCommandAndTexturesSplitIt) {
    CreatePanel(*canvas, "Back", Color::Black());
    Text* title = CreateText(*canvas, "Title", "GARAGE", {400, 80});
    title->fontSize = 48;
    CreateButton(*canvas, "StartBtn", "DRIVE");
    UiDrawList list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    // Three quads of panel and button images plus a quad per letter.
    EXPECT_EQ(list.triangleCount(), 2u * (2 + 6 + 5));

    RawImage* swatch = CreateRawImage(*canvas, "Swatch");
    swatch->texture = Texture2D::Create(4, 4);
    CreateText(*canvas, "After", "X");
    list = Build();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[1].texture, swatch->texture);

    swatch->gameObject().SetActive(false);
    title->SetEnabled(false);
    list = Build();
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.triangleCount(), 2u * (2 + 5 + 1));
}

TEST_F(UiDrawTest, LetterQuadsSitInTheLabelAndTakeItsColourAndTheButtonsTint) {
    Text* label = CreateText(*canvas, "Coins", "3500", {200, 60});
    label->color = Color(1, 0, 0, 1);
    Button* b = CreateButton(*canvas, "Buy", "");
    b->gameObject().GetComponent<UiRect>()->anchoredPosition = {300, 0};
    b->colors.normalColor = Color(0.5f, 0.5f, 0.5f, 1);
    b->gameObject().FindChild("Text")->SetActive(false);
    const UiDrawList list = Build();
    const Rect rect = *ScreenRect(label->gameObject(), {1280, 720});
    ASSERT_EQ(list.vertices.size(), 4u * 4 + 4);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_TRUE(rect.Contains(list.vertices[i].position) ||
                    std::abs(list.vertices[i].position.x - rect.xMax()) < 1);
        EXPECT_EQ(list.vertices[i].color, (Color32{255, 0, 0, 255}));
    }
    // The button's image is tinted by its state's colour.
    EXPECT_EQ(list.vertices[16].color, (Color32{128, 128, 128, 255}));
}

// The atlas grows while a frame's list is built (a screen with many sizes of text):
// the text laid out before the growth is laid out again, so every letter points at
// where its glyph is in the atlas drawn.
TEST_F(UiDrawTest, TextLaidOutBeforeTheAtlasGrewIsLaidOutAgainInTheSameFrame) {
    struct Recorder : UiBackend {
        UiDrawList last;
        void Draw(const UiDrawList& list, FontAtlas&, Vec2) override { last = list; }
    };
    FontAtlas atlas;
    auto recorder = std::make_unique<Recorder>();
    Recorder& seen = *recorder;
    UiOverlay overlay(engine, atlas, std::move(recorder));
    Text* first = CreateText(*canvas, "First", "A", {200, 60});
    first->fontSize = 16;
    for (bool bold : {false, true})
        for (float size : FontAtlas::kBakedSizes) {
            Text* t = CreateText(*canvas, "Sized", "Wy", {400, 120});
            t->fontSize = static_cast<int>(size);
            t->bold = bold;
        }
    overlay.RenderNow();
    ASSERT_EQ(atlas.generation(), 1) << "the atlas grew during the frame";
    const Glyph& a = *atlas.Face(FontStyle::Regular, 16)->Find('A');
    ASSERT_GE(seen.last.vertices.size(), 4u);
    bool low = false, high = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 uv = seen.last.vertices[i].uv;
        low |= uv == Vec2(a.s0, a.t1);
        high |= uv == Vec2(a.s1, a.t0);
    }
    EXPECT_TRUE(low && high) << "the first letter points at its glyph in the grown atlas";
}

}  // namespace
}  // namespace rb::ui
