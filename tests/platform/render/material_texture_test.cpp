/*
 * Checks materials and textures purely by setting values and reading them back on the CPU.
 * Material values go in by property name and come out by name or through plain fields, and a
 * renderer hands out either the shared material or a copy of its own. Texture tests write texels,
 * then read them singly, blended, or by direction on a cubemap. Colour comparisons mostly allow a
 * small tolerance, since channels are rounded when stored. The last test depends on its order:
 * paint, register the painter, drop, then read.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "render_test_support.h"

namespace rb {
namespace {

using testing::RenderTest;

TEST(MaterialTest, MainColourIsColorPropertyAndBaseColorIsItsOwn) {
    Material m;
    m.SetColor("_Color", Color::Red());
    EXPECT_EQ(m.color, Color::Red());
    m.color = Color::Blue();
    EXPECT_EQ(m.GetColor("_Color"), Color::Blue());
    // Asked while the main colour is blue, so the white that comes back is a default and not a
    // fallback to "_Color".
    EXPECT_FALSE(m.HasColor("_BaseColor"));
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::White());  // unset reads white
    m.SetColor("_BaseColor", Color::Green());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::Green());
    EXPECT_EQ(m.color, Color::Blue());
    auto tex = Texture2D::Create(2, 2);
    // "_MainTex" is another way to the mainTexture field; other names are stored by name, and an
    // unknown one gives null.
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.mainTexture, tex);
    m.SetTexture("_Detail", tex);
    EXPECT_EQ(m.GetTexture("_Detail"), tex);
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness", 0.5f), 0.5f);
}

TEST(MaterialTest, CloneIsIndependent) {
    auto m = Material::Create(ShaderKind::Lit, "Body");
    m->SetColor("_BaseColor", Color::Red());
    auto copy = m->Clone();
    copy->SetColor("_BaseColor", Color::Blue());
    // Both the named property and the plain field are changed on the copy, so sharing either one
    // would show in the original.
    copy->color = Color::Black();
    EXPECT_EQ(m->GetColor("_BaseColor"), Color::Red());
    EXPECT_EQ(m->color, Color::White());
    EXPECT_NE(m->id(), copy->id());
    EXPECT_EQ(copy->name, "Body");
}

TEST_F(RenderTest, RendererMaterialIsItsOwnCopyButSharedMaterialIsShared) {
    auto paint = Material::Create();
    MeshRenderer* a = MakeRenderer(primitives::Cube(), paint, {0, 0, 5}, "A");
    MeshRenderer* b = MakeRenderer(primitives::Cube(), paint, {0, 0, 5}, "B");
    // The first call to material() gives A a copy of its own. B is only asked for
    // sharedMaterial(), which is paint itself, so the green set through it below reaches paint.
    a->material()->SetColor("_Color", Color::Red());
    EXPECT_EQ(a->material()->color, Color::Red());  // the same copy on later calls
    EXPECT_EQ(b->sharedMaterial()->color, Color::White());
    EXPECT_EQ(paint->color, Color::White());
    b->sharedMaterial()->color = Color::Green();
    EXPECT_EQ(paint->color, Color::Green());
    EXPECT_EQ(a->material(3), nullptr);
}

TEST(TextureTest, PixelsRoundTripAndStayInside) {
    Log::SetStderr(false);
    auto t = Texture2D::Create(4, 2, Color::Black());
    t->SetPixel(3, 1, Color(1, 0.5f, 0.25f, 1));
    const Color c = t->GetPixel(3, 1);
    // Half is 127.5 steps of 255 and cannot be stored exactly, so one step of error is allowed.
    EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
    EXPECT_NEAR(c.b, 0.25f, 1.0f / 255);
    t->SetPixel(4, 0, Color::Red());  // outside: nothing
    t->SetPixel(-1, 0, Color::Red());
    // Looks for pure red; the texel set above also has full red, but its green keeps it from
    // matching.
    for (const Color& p : t->GetPixels())
        if (p.r == 1 && p.g == 0) ADD_FAILURE() << "a write outside landed";
    EXPECT_EQ(t->GetPixel(10, 10), t->GetPixel(3, 1));  // reads clamp to the edge
    // A 4 by 2 texture needs eight colours, so three are refused.
    EXPECT_FALSE(t->SetPixels(std::vector<Color>(3)));
    const auto v = t->version();
    t->Apply();
    EXPECT_GT(t->version(), v);
    // A size of zero is raised to one texel.
    EXPECT_EQ(Texture2D::Create(0, 5)->width(), 1);
}

TEST(TextureTest, BilinearSampleBlendsNeighboursAndWraps) {
    auto t = Texture2D::Create(2, 1, Color::Black());
    t->SetPixel(1, 0, Color::White());
    // The two texel centres lie at u = 0.25 and 0.75, so 0.5 is an even blend. At u = 0 the sample
    // is half a texel left of the first centre: Repeat blends in the white texel from the far
    // side, Clamp only repeats the black one.
    EXPECT_NEAR(t->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 0.01f);
    t->wrapMode = WrapMode::Repeat;
    EXPECT_NEAR(t->GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 0.01f);  // wraps into the white texel
    t->wrapMode = WrapMode::Clamp;
    EXPECT_NEAR(t->GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 0.01f);
}

TEST(TextureTest, CubemapSampleFindsTheTexelItsDirectionCameFrom) {
    auto cube = Cubemap::Create(4, Color::Black());
    for (int f = 0; f < Cubemap::kFaceCount; ++f)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                SCOPED_TRACE(::testing::Message() << "face " << f << " " << x << "," << y);
                auto face = static_cast<Cubemap::Face>(f);
                // Each texel's colour spells out its face, column and row. Steps of 1/8 are far
                // wider than the 0.01 tolerance, so a neighbouring texel or a wrong face cannot
                // pass.
                cube->SetPixel(face, x, y, Color(f / 8.0f, x / 8.0f, y / 8.0f, 1));
                const Color c = cube->Sample(Cubemap::TexelDirection(face, x, y, 4));
                EXPECT_NEAR(c.r, f / 8.0f, 0.01f);
                EXPECT_NEAR(c.g, x / 8.0f, 0.01f);
                EXPECT_NEAR(c.b, y / 8.0f, 0.01f);
            }
    // Listed in the order of the face numbers, as the index f is used for both. An axis meets the
    // middle of a face, between texels, but red is the same over the whole face.
    const Vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < Cubemap::kFaceCount; ++f)
        EXPECT_NEAR(cube->Sample(axes[f]).r, f / 8.0f, 0.01f) << "axis of face " << f;
}

TEST(TextureTest, GradientCubemapIsTopColourUpAndBottomColourDown) {
    auto cube = Cubemap::Gradient(8, Color::Blue(), Color::White(), Color::Green());
    const Color up = cube->Sample({0, 1, 0}), down = cube->Sample({0, -1, 0});
    const Color side = cube->Sample({1, 0, 0});
    EXPECT_GT(up.b, 0.8f);
    // White is full of blue too, so it is the low red that tells the top colour from the middle
    // one; the same goes for green below.
    EXPECT_LT(up.r, 0.3f);
    EXPECT_GT(down.g, 0.8f);
    EXPECT_LT(down.r, 0.3f);
    EXPECT_GT(side.r, 0.5f);  // near the horizon: mostly white
}

// A picture that says how to paint itself again lets its CPU copy go, and whatever
// reads it afterwards gets the same pixels; one changed by hand never lets go.
TEST(TextureTest, APaintedPictureDropsItsPixelsAndPaintsThemAgainWhenRead) {
    auto paint = [](Texture2D& t) {
        // Dividing by 7 and 5, the last column and row, gives each texel its own colour, so a
        // repaint that misplaced any would show.
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                t.SetPixel(x, y, Color(x / 7.0f, y / 5.0f, 0.5f, 1));
    };
    auto t = Texture2D::Create(8, 6, Color(0, 0, 0, 0));
    paint(*t);
    const std::vector<Color> painted = t->GetPixels();
    t->Apply();
    // Read after Apply, which raises it, so the later comparison covers only the drop and the
    // repaint.
    const std::uint64_t version = t->version();

    EXPECT_FALSE(t->DropPixels()) << "no painter: the pixels are the only copy";
    EXPECT_FALSE(t->pixelsDropped());
    t->SetRepaint(paint);
    ASSERT_TRUE(t->DropPixels());
    EXPECT_TRUE(t->pixelsDropped());
    // Texels are stored row by row, so (3, 2) is at 2 * 8 + 3 = 19. The read itself brings the
    // pixels back.
    EXPECT_EQ(t->GetPixel(3, 2), painted[2 * 8 + 3]);
    EXPECT_FALSE(t->pixelsDropped());
    EXPECT_EQ(t->GetPixels(), painted);
    EXPECT_EQ(t->version(), version) << "painting again is no change";
    // The painter also writes through SetPixel, yet its writes do not count as changes by hand, so
    // a second drop is allowed.
    ASSERT_TRUE(t->DropPixels());
    EXPECT_EQ(t->pixels32().size(), 48u) << "uploads read them painted again too";

    // A hand-made change after the painter would be lost by dropping: it is kept.
    t->SetPixel(0, 0, Color::White());
    EXPECT_FALSE(t->DropPixels());
    EXPECT_EQ(t->GetPixel(0, 0), Color::White());
}

}  // namespace
}  // namespace rb
