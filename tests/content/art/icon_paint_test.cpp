// Icons painted from signed distances: each shape reads negative inside, zero on its
// edge and its distance outside; a painter covers only its own region of a texture,
// with y up the region, soft edges and layers laid over what is there.

#include "content/art/icon_paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace rb {
namespace {

using namespace icon;

TEST(IconPaintTest, EachShapeIsNegativeInsideZeroOnItsEdgeAndItsDistanceOutside) {
    struct Case {
        const char* what;
        std::function<float(Vec2)> shape;
        Vec2 p;
        float expected;
    };
    const auto circle = [](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.25f); };
    const auto box = [](Vec2 p) { return Box(p, {0, 0}, {1, 0.5f}); };
    const auto rounded = [](Vec2 p) { return Box(p, {0, 0}, {1, 0.5f}, 0.2f); };
    const auto bar = [](Vec2 p) { return Segment(p, {0, 0}, {1, 0}, 0.1f); };
    const auto dot = [](Vec2 p) { return Segment(p, {0, 0}, {0, 0}, 0.1f); };
    const auto ccw = [](Vec2 p) { return Triangle(p, {0, 0}, {1, 0}, {0, 1}); };
    const auto cw = [](Vec2 p) { return Triangle(p, {0, 0}, {0, 1}, {1, 0}); };
    const auto ring = [](Vec2 p) { return Ring(p, {0, 0}, 1, 0.1f); };
    const Case kCases[] = {
        {"circle centre", circle, {0.5f, 0.5f}, -0.25f},
        {"circle edge", circle, {0.75f, 0.5f}, 0},
        {"circle outside", circle, {1, 0.5f}, 0.25f},
        {"box middle", box, {0, 0}, -0.5f},
        {"box side", box, {2, 0}, 1},
        {"box corner", box, {2, 1.5f}, std::sqrt(2.0f)},
        {"rounded box flat side", rounded, {1, 0}, 0},
        {"rounded box cut corner", rounded, {1, 0.5f}, std::sqrt(0.08f) - 0.2f},
        {"bar on its line", bar, {0.5f, 0}, -0.1f},
        {"bar beside", bar, {0.5f, 0.3f}, 0.2f},
        {"bar past its end", bar, {-0.3f, 0}, 0.2f},
        {"bar of no length", dot, {0.3f, 0.4f}, 0.4f},
        {"triangle inside", ccw, {0.2f, 0.2f}, -0.2f},
        {"triangle outside", ccw, {0.5f, -0.5f}, 0.5f},
        {"triangle wound the other way, inside", cw, {0.2f, 0.2f}, -0.2f},
        {"triangle wound the other way, outside", cw, {0.5f, -0.5f}, 0.5f},
        {"ring's hole", ring, {0, 0}, 0.9f},
        {"ring's band", ring, {1, 0}, -0.1f},
        {"ring outside", ring, {1.5f, 0}, 0.4f},
    };
    for (const Case& c : kCases) EXPECT_NEAR(c.shape(c.p), c.expected, 1e-5f) << c.what;

    // Inside a (-0.5) and inside b (-0.2): the union and the intersection are inside,
    // a with b cut away is not.
    EXPECT_EQ(Union(-0.5f, -0.2f), -0.5f);
    EXPECT_EQ(Both(-0.5f, -0.2f), -0.2f);
    EXPECT_GT(Cut(-0.5f, -0.2f), 0);
    EXPECT_LT(Cut(-0.5f, 0.3f), 0) << "outside b, a stays";
}

TEST(IconPaintTest, APainterCoversOnlyItsRegionYUpWithSoftEdgesAndLayersOver) {
    const Color clear(0, 0, 0, 0), red(1, 0, 0, 1);
    auto texture = Texture2D::Create(40, 20, clear);
    // The right half; a circle low in it.
    Painter painter(*texture, 20, 0, 20, 20);
    painter.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.25f}, 0.2f); }, red);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(texture->GetPixel(x, y), clear) << x << "," << y;
    EXPECT_EQ(texture->GetPixel(30, 5), red) << "the circle's middle, near the bottom row";
    EXPECT_EQ(texture->GetPixel(30, 15), clear) << "y runs up the region";
    int soft = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) {
            const float a = texture->GetPixel(x, y).a;
            if (a > 0.05f && a < 0.95f) ++soft;
        }
    EXPECT_GT(soft, 4) << "the edge is smoothed, not stepped";

    // Half-transparent blue over everything: over red it mixes, over nothing it is
    // itself.
    painter.Fill([](Vec2 p) { return Box(p, {0.5f, 0.5f}, {1, 1}); }, Color(0, 0, 1, 0.5f));
    const Color over = texture->GetPixel(30, 5), alone = texture->GetPixel(30, 15);
    EXPECT_NEAR(over.r, 0.5f, 0.02f);
    EXPECT_NEAR(over.b, 0.5f, 0.02f);
    EXPECT_NEAR(over.a, 1, 0.01f);
    EXPECT_NEAR(alone.b, 1, 0.01f);
    EXPECT_NEAR(alone.a, 0.5f, 0.01f);
    EXPECT_EQ(texture->GetPixel(5, 5), clear);
}

TEST(IconPaintTest, AWideRegionRunsXPastOneAndAStrokeIsABandRoundTheEdge) {
    const Color clear(0, 0, 0, 0), white(1, 1, 1, 1);
    auto texture = Texture2D::Create(40, 20, clear);
    Painter wide(*texture, 0, 0, 40, 20);
    EXPECT_EQ(wide.aspect(), 2);
    // x runs 0..2 across it: a ring at x 1.5 sits in the right half.
    wide.Stroke([](Vec2 p) { return Circle(p, {1.5f, 0.5f}, 0.3f); }, 0.05f, white);
    EXPECT_EQ(texture->GetPixel(29, 9), clear) << "the ring's middle stays empty";
    EXPECT_EQ(texture->GetPixel(35, 9), white) << "on the edge, right of the middle";
    EXPECT_EQ(texture->GetPixel(10, 9), clear);
}

}  // namespace
}  // namespace rb
