/*
 * Draws the shop's textures pixel by pixel from formulas and builds the disc that carries a rim
 * design. Each public texture function hands a list of per-pixel colour functions to Draw, which
 * fills one square texture for each and returns it finished. Camouflage and the tiger stripes take
 * their irregular shapes from a seeded noise, so every run gives the same pictures. Nothing is
 * cached here: each call draws its whole set again, and the order of the returned vector follows
 * the order of drawing.
 */
#include "content/garage/garage_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/render/color.h"

namespace rb {

namespace {

// Side of every texture in pixels. Steps of 8 and 16 divide it evenly, while the stripes, treads
// and shoulder lines below use fixed pixel positions that assume 64; a new size means moving those
// too.
constexpr int kSize = 64;

Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

// Blends linearly from a (t = 0) to b (t = 1). t isn't clamped, so callers keep it in that range;
// the result is opaque whatever the inputs' alpha.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Calls the pixel function for every pixel before returning, which is why the drawing lambdas may
// capture their caller's locals by reference. Apply comes after the last SetPixel, so that it
// covers the whole picture.
std::shared_ptr<Texture> Draw(const char* name, const std::function<Color(int x, int y)>& pixel) {
    auto t = Texture2D::Create(kSize, kSize);
    t->name = name;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) t->SetPixel(x, y, pixel(x, y));
    t->Apply();
    return t;
}

// Smooth value noise in 0..1 over cells of `cell` pixels, the same for the same seed.
float Noise(float x, float y, float cell, std::uint32_t seed) {
    // Gives each cell corner a fixed pseudo-random value. The arithmetic is unsigned so that
    // overflow wraps, and the low 16 bits divided by 65535 give 0 to 1 inclusive.
    auto hash = [seed](int ix, int iy) {
        std::uint32_t h = static_cast<std::uint32_t>(ix) * 374761393u +
                          static_cast<std::uint32_t>(iy) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    const float fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    // Eases the blend so that its slope is zero at the cell borders and no creases show there. For
    // x = 20 and cell = 14, fx is about 1.43: cell 1, with a weight of about 0.39 towards corner
    // 2.
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float tx = smooth(fx - ix), ty = smooth(fy - iy);
    const float top = hash(ix, iy) + (hash(ix + 1, iy) - hash(ix, iy)) * tx;
    const float bottom = hash(ix, iy + 1) + (hash(ix + 1, iy + 1) - hash(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Blotches of up to four colours, as camouflage is printed.
Color Camouflage(int x, int y, std::uint32_t seed, const Color (&c)[4]) {
    // Large blotches with finer ones roughening their edges. The weights add up to 1, so n stays
    // within 0..1 for the thresholds below; the second seed keeps the two layers from sharing
    // corner values. Layers of 0.5 and 0.8 give 0.605, hence c[2].
    const float n = 0.65f * Noise(x, y, 14, seed) + 0.35f * Noise(x, y, 6, seed + 7);
    if (n < 0.38f) return c[0];
    if (n < 0.5f) return c[1];
    if (n < 0.62f) return c[2];
    return c[3];
}

}  // namespace

std::vector<std::shared_ptr<Texture>> BodyVinylTextures() {
    const Color white = Rgb(0.93f, 0.93f, 0.92f), black = Rgb(0.07f, 0.07f, 0.08f);
    std::vector<std::shared_ptr<Texture>> out;
    out.push_back(Draw("Vinyl_RacingStripes", [&](int x, int) {
        // Two bands of 7 pixels, 22 to 28 and 35 to 41, mirrored about the middle of the texture.
        const bool stripe = (x >= 22 && x < 29) || (x >= 35 && x < 42);
        return stripe ? Rgb(0.1f, 0.15f, 0.55f) : white;
    }));
    out.push_back(Draw("Vinyl_Checks",
                       [&](int x, int y) { return ((x / 8) + (y / 8)) % 2 == 0 ? black : white; }));
    out.push_back(Draw("Vinyl_Woodland", [](int x, int y) {
        static const Color c[4] = {Rgb(0.2f, 0.27f, 0.14f), Rgb(0.33f, 0.4f, 0.2f),
                                   Rgb(0.36f, 0.27f, 0.16f), Rgb(0.08f, 0.09f, 0.07f)};
        return Camouflage(x, y, 11, c);
    }));
    out.push_back(Draw("Vinyl_Carbon", [](int x, int y) {
        // A twill weave: tows two over, two under, stepping one each row.
        const bool warp = ((x + y) / 4) % 2 == 0;
        // The comparisons count as 0 or 1, so one line in four of each tow is slightly lighter,
        // along x on the warp and along y on the weft.
        const float shade = warp ? 0.2f + 0.04f * ((y % 4) == 1) : 0.1f + 0.03f * ((x % 4) == 1);
        return Rgb(shade, shade, shade * 1.08f);
    }));
    out.push_back(Draw("Vinyl_Flames", [&](int x, int y) {
        // Height of the flame edge in this column. It stays between 11 and 39, so the division
        // below never meets zero.
        const float h = 18 + 14 * std::abs(std::sin(x * 0.3f)) + 7 * std::sin(x * 0.11f + 1);
        if (y > h) return Rgb(0.08f, 0.08f, 0.1f);
        const float t = static_cast<float>(y) / h;
        // Yellow at row 0, orange halfway up, red at the edge. Both halves meet at the same
        // orange, so no step shows at t = 0.5.
        return t < 0.5f ? Mix(Rgb(1, 0.9f, 0.2f), Rgb(1, 0.45f, 0.05f), t * 2)
                        : Mix(Rgb(1, 0.45f, 0.05f), Rgb(0.8f, 0.08f, 0.05f), (t - 0.5f) * 2);
    }));
    out.push_back(Draw("Vinyl_Desert", [](int x, int y) {
        static const Color c[4] = {Rgb(0.83f, 0.72f, 0.5f), Rgb(0.72f, 0.58f, 0.38f),
                                   Rgb(0.55f, 0.42f, 0.28f), Rgb(0.9f, 0.82f, 0.62f)};
        return Camouflage(x, y, 23, c);
    }));
    out.push_back(Draw("Vinyl_Tiger", [](int x, int y) {
        // The noise shifts the phase by up to 4 radians, which bends otherwise straight stripes
        // about 22 pixels apart.
        const float wave = std::sin(x * 0.28f + 4 * Noise(x, y, 10, 5));
        return wave > 0.55f ? Rgb(0.06f, 0.05f, 0.04f) : Rgb(0.95f, 0.5f, 0.08f);
    }));
    out.push_back(Draw("Vinyl_Snow", [](int x, int y) {
        static const Color c[4] = {Rgb(0.95f, 0.96f, 0.97f), Rgb(0.78f, 0.8f, 0.83f),
                                   Rgb(0.55f, 0.58f, 0.62f), Rgb(0.88f, 0.9f, 0.92f)};
        return Camouflage(x, y, 37, c);
    }));
    out.push_back(Draw("Vinyl_Hazard", [&](int x, int y) {
        return ((x + y) / 8) % 2 == 0 ? Rgb(0.98f, 0.78f, 0.05f) : black;
    }));
    out.push_back(Draw("Vinyl_Dots", [](int x, int y) {
        // Centres each dot between pixels 7 and 8 of its 16-pixel tile. The limit of 20 is a
        // squared radius, about 4.5 pixels: (4, 5) gives 18.5 and is inside, (3, 7) gives 20.5 and
        // is outside.
        const float dx = static_cast<float>(x % 16) - 7.5f, dy = static_cast<float>(y % 16) - 7.5f;
        return dx * dx + dy * dy < 20 ? Rgb(0.95f, 0.95f, 0.9f) : Rgb(0.1f, 0.16f, 0.35f);
    }));
    return out;
}

// Draws one texture per row of the table, in table order. All are named "Tread", so only the
// position in the vector tells them apart.
std::vector<std::shared_ptr<Texture>> TyreTextures() {
    // Around the tyre runs x (the texture wraps once), across the tread runs y.
    struct Tread {
        int kind;      // 0 blocks, 1 chevrons, 2 ribs, 3 zigzag, 4 knobs
        float rubber;  // grey of the rubber
        Color stripe;  // a line near each shoulder; alpha 0: none
    };
    const Tread treads[] = {
        {0, 0.09f, {0, 0, 0, 0}},
        {1, 0.09f, {0, 0, 0, 0}},
        {2, 0.1f, {0, 0, 0, 0}},
        {3, 0.09f, {0, 0, 0, 0}},
        {4, 0.08f, {0, 0, 0, 0}},
        {0, 0.13f, {0.9f, 0.9f, 0.9f, 1}},
        {1, 0.08f, {0.85f, 0.12f, 0.1f, 1}},
        {4, 0.11f, {0.95f, 0.75f, 0.1f, 1}},
        {2, 0.07f, {0.9f, 0.9f, 0.9f, 1}},
        {3, 0.12f, {0.2f, 0.45f, 0.9f, 1}},
        {1, 0.14f, {0, 0, 0, 0}},
        {0, 0.06f, {0.95f, 0.45f, 0.05f, 1}},
    };
    std::vector<std::shared_ptr<Texture>> out;
    for (const Tread& t : treads) {
        out.push_back(Draw("Tread", [t](int x, int y) {
            bool groove = false;
            switch (t.kind) {
                case 0:
                    // Cross grooves 2 pixels wide every 8, plus a channel along the middle, rows
                    // 29 to 34.
                    groove = x % 8 < 2 || (y > 28 && y < 35);
                    break;
                case 1:
                    // The groove shifts one pixel for every 3 rows away from row 32, to the same
                    // side on both halves, which makes the V. At row 41 the shift is 3, so x = 5
                    // and 6 are groove.
                    groove = (x + std::abs(y - 32) / 3) % 8 < 2;
                    break;
                case 2:
                    groove = y % 12 < 3;
                    break;
                case 3:
                    // Two thin lines open from row 8 of each 16-pixel tile, reaching rows 1 and 15
                    // at its far side.
                    groove = std::abs((y % 16) - 8) == (x % 16) / 2;
                    break;
                default:
                    // Knobs of 6 by 7 pixels on a 10 by 12 grid; everything between them is
                    // groove.
                    groove = !((x % 10) < 6 && (y % 12) < 7);
                    break;
            }
            // Tested before the groove shade, so the line runs unbroken over the grooves. Rows 5
            // to 7 and 56 to 58 mirror each other.
            if (t.stripe.a > 0 && (std::abs(y - 6) < 2 || std::abs(y - 57) < 2)) return t.stripe;
            const float g = groove ? t.rubber * 0.45f : t.rubber;
            return Rgb(g, g, g * 1.05f);
        }));
    }
    return out;
}

std::vector<std::shared_ptr<Texture>> RimTextures() {
    struct Design {
        int spokes;
        int style;  // 0 straight spokes, 1 dish with holes, 2 fine mesh, 3 split spokes
        Color metal;
    };
    const Color chrome = Rgb(0.78f, 0.8f, 0.84f), black = Rgb(0.1f, 0.1f, 0.11f),
                gold = Rgb(0.85f, 0.68f, 0.25f), bronze = Rgb(0.55f, 0.38f, 0.2f),
                red = Rgb(0.75f, 0.1f, 0.08f), white = Rgb(0.92f, 0.92f, 0.9f),
                gunmetal = Rgb(0.3f, 0.32f, 0.35f);
    const Design designs[] = {
        {6, 0, chrome},   {5, 0, black},  {8, 1, white},     {10, 2, gold},
        {5, 3, gunmetal}, {6, 1, bronze}, {12, 2, chrome},   {8, 0, red},
        {6, 3, gold},     {5, 1, black},  {16, 2, gunmetal}, {7, 0, bronze},
    };
    std::vector<std::shared_ptr<Texture>> out;
    for (const Design& d : designs) {
        out.push_back(Draw("Rim", [d](int x, int y) {
            // Takes pixel centres to -1..1 with the hub at 0. No centre falls exactly on 0, so
            // atan2 always has a direction to work with.
            const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(u * u + v * v);
            // Runs from 0 to the spoke count over a full circle; a whole count makes the pattern
            // close where the angle wraps. With 5 spokes, angle 0 gives 2.5, so across is 0 and a
            // spoke lies there.
            const float turn = (std::atan2(v, u) + kPi) / (2 * kPi) * d.spokes;  // spokes
            const float across = std::abs(turn - std::floor(turn) - 0.5f);       // 0 on a spoke
            const Color gap = Rgb(0.05f, 0.05f, 0.06f);
            const Color shaded = Mix(d.metal, Rgb(0, 0, 0), 0.25f);
            if (r > 0.84f) return r > 0.97f ? shaded : d.metal;  // the lip
            if (r < 0.2f) return r < 0.08f ? shaded : d.metal;   // the hub and its cap
            switch (d.style) {
                case 1:  // a dish with a ring of round holes
                    if (r > 0.45f && r < 0.7f && across > 0.25f) return gap;
                    return d.metal;
                case 2:  // a fine mesh
                    // Radial bars crossed by rings, one ring every 0.1 of the radius and a quarter
                    // of that thick.
                    return across < 0.2f || std::fmod(r * 10, 1.0f) < 0.25f ? d.metal : gap;
                case 3:  // split spokes
                    // Leaves the centre line open, so each spoke becomes two thin bars.
                    return across < 0.16f && across > 0.05f ? d.metal : gap;
                default:
                    // Width is measured in angle, 28% of each spoke's sector, so spokes widen
                    // towards the lip.
                    return across < 0.14f ? d.metal : gap;
            }
        }));
    }
    return out;
}

// The radius must not be zero, as the mapping divides by it.
MeshPtr RimDisc(float radius) {
    MeshPtr disc = primitives::Cylinder(radius, radius, 0.04f, 24);
    // The caps lie in the cylinder's XZ plane: map them flat, centre to centre.
    std::vector<Vec2> uv;
    uv.reserve(disc->vertices().size());
    // One UV per vertex, in vertex order. x = -radius maps to 0 and x = radius to 1, so the disc's
    // edge meets the texture's edge and the corners of the picture stay unused.
    for (const Vec3& p : disc->vertices())
        uv.emplace_back(0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius));
    disc->SetUV(std::move(uv));
    return disc;
}

}  // namespace rb
