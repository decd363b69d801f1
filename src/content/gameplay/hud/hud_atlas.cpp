/*
 * Paints the HUD's pictures from distance shapes into one 1024-pixel texture and tells callers
 * where each lies in it. CellOf fixes an icon's size and plate, and Pack turns the sizes into
 * pixel rectangles once. Painting and texture coordinates both read that one layout, so they
 * agree. In each cell PaintCell lays the plate and rim first, then Glyph paints the picture over
 * them. The first call to Atlas does the painting and later calls return the same handle.
 * SignTexture reuses Glyph on a separate texture, made anew on each call.
 */
#include "content/gameplay/hud/hud_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/icon_paint.h"
#include "platform/render/texture.h"

namespace rb::hud {

namespace {

using namespace icon;

// One palette for every control.
constexpr Color kPlate{0.05f, 0.07f, 0.09f, 0.55f};
constexpr Color kRim{0.96f, 0.96f, 0.92f, 0.85f};
constexpr Color kInk{0.98f, 0.98f, 0.96f, 1.0f};
constexpr Color kGreen{0.55f, 0.86f, 0.35f, 1.0f};
constexpr Color kRed{0.96f, 0.38f, 0.28f, 1.0f};
constexpr Color kBlue{0.35f, 0.76f, 1.0f, 1.0f};
constexpr Color kAmber{0.98f, 0.74f, 0.32f, 1.0f};
constexpr Color kMud{0.80f, 0.58f, 0.36f, 1.0f};
// Measured against the cell's height, like the other sizes given to the Painter, not in pixels:
// 0.022 is about 2.8 pixels on a 128-high cell and 4.2 on the 192-high Gas cell.
constexpr float kRimHalf = 0.022f;

// None leaves the ground to the picture: the video badges and the panel strip paint their own,
// while the mission kinds and the gate stand on clear pixels.
enum class PlateShape { Round, Square, None };

struct Cell {
    int w, h;
    PlateShape plate;
};

// The one source of cell sizes: Pack, PaintCell and Aspect all ask here, so a changed size reaches
// the layout, the painting and the ratio together. The shapes in Glyph are placed for these
// width-to-height ratios, so a new ratio needs new positions there as well.
Cell CellOf(Icon icon) {
    switch (icon) {
        case Icon::Gas:
            return {96, 192, PlateShape::Square};
        case Icon::Brake:
            return {128, 160, PlateShape::Square};
        case Icon::Nitrous:
        case Icon::Pause:
        case Icon::Tools:
            return {128, 128, PlateShape::Round};
        case Icon::FuelVideo:
        case Icon::RepairVideo:
        case Icon::BoostVideo:
            return {192, 96, PlateShape::None};
        case Icon::Panel:
            return {512, 128, PlateShape::None};
        case Icon::Checkpoint:
        case Icon::TimeTrial:
        case Icon::Stunt:
        case Icon::Gate:
            return {128, 128, PlateShape::None};
        // The arrows, the chassis pictures, GearPlate and the other icons not named above get a
        // square plate, and so does a newly added Icon until it has a case of its own.
        default:
            return {128, 128, PlateShape::Square};
    }
}

constexpr int kAtlasSize = 1024;
constexpr int kPad = 3;  // clear pixels round each cell, so filtering never bleeds

// Rectangles in pixels, indexed by the number of the Icon; kCount is the size and has no slot.
struct Layout {
    std::array<ui::Rect, static_cast<std::size_t>(Icon::kCount)> px{};
};

// Cells in rows from the bottom left, as many to a row as fit.
Layout Pack() {
    Layout l;
    int x = kPad, y = kPad, rowH = 0;
    for (int i = 0; i < static_cast<int>(Icon::kCount); ++i) {
        const Cell c = CellOf(static_cast<Icon>(i));
        // A cell needs its width and one pad before the right edge. ShiftDown would start at x 909
        // and need 909 + 128 + 3 = 1040, more than 1024, so it opens the second row at y = 3 + 192
        // + 6 = 201.
        if (x + c.w + kPad > kAtlasSize) {
            x = kPad;
            y += rowH + 2 * kPad;
            rowH = 0;
        }
        l.px[static_cast<std::size_t>(i)] = {static_cast<float>(x), static_cast<float>(y),
                                             static_cast<float>(c.w), static_cast<float>(c.h)};
        // Two pads, one for each neighbour: Gas starts at 3 and is 96 wide, so Brake starts at 3 +
        // 96 + 6 = 105.
        x += c.w + 2 * kPad;
        // A row is as high as its tallest cell; the first takes 192 from Gas although the other
        // cells in it are lower.
        rowH = std::max(rowH, c.h);
    }
    // Only the width is tested in the loop, so the sizes themselves must keep the rows within the
    // height. With the present icons the last one, Gate, starts at y 737 and ends at 865 of 1024;
    // work this out again when adding or enlarging cells.
    return l;
}

// Packs on the first call and keeps the result, so the painting, any later repaint and Uv see the
// same rectangles.
const Layout& Cells() {
    static const Layout layout = Pack();
    return layout;
}

// --- pieces shared by several pictures ------------------------------------------

float DroneShape(Vec2 p, Vec2 c, float s) {
    // Moves the point into a unit square centred on `c` and `s` wide, where the shape's numbers
    // are written. The distance is multiplied by `s` on return to bring it back to the caller's
    // units; without that, edges and joins with other shapes would change with the scale. The
    // shapes below that take `c` and `s` work the same way.
    const Vec2 q = (p - c) / s + Vec2(0.5f);
    float d = Box(q, {0.5f, 0.5f}, {0.07f, 0.07f}, 0.025f);
    d = Union(d, Segment(q, {0.3f, 0.3f}, {0.7f, 0.7f}, 0.025f));
    d = Union(d, Segment(q, {0.3f, 0.7f}, {0.7f, 0.3f}, 0.025f));
    for (Vec2 r : {Vec2(0.27f, 0.27f), Vec2(0.73f, 0.27f), Vec2(0.27f, 0.73f), Vec2(0.73f, 0.73f)})
        d = Union(d, Ring(q, r, 0.11f, 0.024f));
    return d * s;
}

float CameraShape(Vec2 p, Vec2 c, float s) {
    const Vec2 q = (p - c) / s + Vec2(0.5f);
    float body = Union(Box(q, {0.5f, 0.46f}, {0.27f, 0.17f}, 0.05f),
                       Box(q, {0.39f, 0.66f}, {0.08f, 0.05f}, 0.02f));
    // The hole has to be cut before the smaller lens is added: radius 0.115 against 0.065 leaves a
    // clear ring 0.05 wide between body and lens.
    body = Cut(body, Circle(q, {0.5f, 0.46f}, 0.115f));
    return Union(body, Circle(q, {0.5f, 0.46f}, 0.065f)) * s;
}

float FuelCanShape(Vec2 p, Vec2 c, float s) {
    const Vec2 q = (p - c) / s + Vec2(0.5f);
    float can = Box(q, {0.46f, 0.42f}, {0.22f, 0.3f}, 0.05f);
    can = Cut(can, Triangle(q, {0.55f, 0.73f}, {0.7f, 0.73f}, {0.7f, 0.58f}));
    // Added after the corner is cut off, because the spout runs across that corner and the cut
    // would take part of it away.
    can = Union(can, Segment(q, {0.62f, 0.66f}, {0.74f, 0.82f}, 0.04f));
    can = Cut(can, Box(q, {0.38f, 0.63f}, {0.08f, 0.035f}, 0.02f));
    can = Cut(can, Segment(q, {0.34f, 0.22f}, {0.58f, 0.5f}, 0.025f));
    can = Cut(can, Segment(q, {0.34f, 0.5f}, {0.58f, 0.22f}, 0.025f));
    return can * s;
}

float WrenchShape(Vec2 p, Vec2 c, float s) {
    const Vec2 q = (p - c) / s + Vec2(0.5f);
    float d = Segment(q, {0.3f, 0.3f}, {0.64f, 0.64f}, 0.06f);
    d = Union(d, Circle(q, {0.68f, 0.68f}, 0.16f));
    d = Cut(d, Segment(q, {0.7f, 0.7f}, {0.95f, 0.95f}, 0.06f));
    // The handle starts inside this knob, so the hole comes last; cut any earlier, it would be
    // filled again by the handle or the knob.
    d = Union(d, Circle(q, {0.28f, 0.28f}, 0.12f));
    d = Cut(d, Circle(q, {0.28f, 0.28f}, 0.05f));
    return d * s;
}

float FlameShape(Vec2 p, Vec2 c, float s, bool inner) {
    const Vec2 q = (p - c) / s + Vec2(0.5f);
    // Both parts share one frame, so calling twice with the same `c` and `s`, outer first, sets
    // the small flame inside the large one. Taking a constant off a triangle's distance grows it
    // by that much and rounds its corners.
    if (inner)
        return Union(Circle(q, {0.5f, 0.37f}, 0.09f),
                     Triangle(q, {0.415f, 0.40f}, {0.585f, 0.40f}, {0.52f, 0.63f}) - 0.01f) *
               s;
    // The body and a tongue licking up each side.
    float d = Union(Circle(q, {0.5f, 0.38f}, 0.2f),
                    Triangle(q, {0.31f, 0.44f}, {0.69f, 0.44f}, {0.52f, 0.9f}) - 0.012f);
    d = Union(d, Triangle(q, {0.31f, 0.40f}, {0.45f, 0.52f}, {0.27f, 0.7f}) - 0.01f);
    return Union(d, Triangle(q, {0.69f, 0.40f}, {0.56f, 0.52f}, {0.73f, 0.66f}) - 0.01f) * s;
}

// Five narrow triangles round a disc, the first at 90 degrees so that one point is straight up.
// Their base corners lie 0.36 r from the centre, inside the disc of 0.42 r, so no gaps show
// between the points.
float Star(Vec2 p, Vec2 c, float r) {
    float d = Circle(p, c, r * 0.42f);
    for (int k = 0; k < 5; ++k) {
        const float a = glm::radians(90.0f + 72.0f * static_cast<float>(k));
        const Vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
        d = Union(d, Triangle(p, c + dir * r, c + side * r * 0.36f, c - side * r * 0.36f));
    }
    return d;
}

// --- the pictures ----------------------------------------------------------------

void Chassis(Painter& pt, bool frontDriven, bool lock) {
    // Frame first, then wheels, then the padlock: each covers what was painted before it.
    auto frame = [](Vec2 p) {
        float d = Segment(p, {0.5f, 0.3f}, {0.5f, 0.7f}, 0.025f);
        d = Union(d, Segment(p, {0.32f, 0.3f}, {0.68f, 0.3f}, 0.022f));
        return Union(d, Segment(p, {0.32f, 0.7f}, {0.68f, 0.7f}, 0.022f));
    };
    pt.Fill(frame, kInk);
    for (const Vec2 w :
         {Vec2(0.29f, 0.3f), Vec2(0.71f, 0.3f), Vec2(0.29f, 0.7f), Vec2(0.71f, 0.7f)}) {
        auto wheel = [w](Vec2 p) { return Box(p, w, {0.06f, 0.11f}, 0.035f); };
        // The lower pair is the rear axle and is lit in every variant; the upper pair only with
        // `frontDriven`. Rwd therefore shows two amber wheels, Awd and Lock four.
        const bool driven = w.y < 0.5f || frontDriven;
        if (driven)
            pt.Fill(wheel, kAmber);
        else {
            pt.Fill(wheel, kPlate);
            pt.Stroke(wheel, 0.018f, kInk);
        }
    }
    if (lock) {
        // An opaque disc in the plate's colour hides the middle of the frame, which would
        // otherwise show round and through the padlock.
        pt.Fill(
            [](Vec2 p) {
                return Circle(p, {0.5f, 0.5f}, 0.13f);
            },
            Color(0.05f, 0.07f, 0.09f, 1));
        pt.Fill([](Vec2 p) { return Box(p, {0.5f, 0.46f}, {0.085f, 0.065f}, 0.015f); }, kAmber);
        pt.Fill(
            [](Vec2 p) {
                // Both keeps only what is inside its two shapes, and inside means a negative
                // distance. 0.53 - y is negative above 0.53, so the upper half of the ring is left
                // as the shackle. The other half rings and arcs are cut the same way.
                return Both(Ring(p, {0.5f, 0.53f}, 0.05f, 0.017f), 0.53f - p.y);
            },
            kAmber);
    }
}

void Badge(Painter& pt, Icon icon) {
    // The badge's cell is 192 by 96, so x runs from 0 to 2 and the middle is at 1.0. A corner
    // radius equal to the half height, 0.44, makes the ends full half circles.
    auto pill = [](Vec2 p) { return Box(p, {1.0f, 0.5f}, {0.95f, 0.44f}, 0.44f); };
    pt.Fill(pill, Color(0.05f, 0.07f, 0.09f, 0.75f));
    pt.Stroke(pill, 0.03f, kAmber);
    // The video sign: a screen with a play mark cut out of it.
    pt.Fill(
        [](Vec2 p) {
            return Cut(Box(p, {0.58f, 0.5f}, {0.25f, 0.2f}, 0.06f),
                       Triangle(p, {0.51f, 0.38f}, {0.51f, 0.62f}, {0.7f, 0.5f}));
        },
        kAmber);
    const Vec2 at(1.38f, 0.5f);
    switch (icon) {
        case Icon::FuelVideo:
            pt.Fill([at](Vec2 p) { return FuelCanShape(p, at, 0.62f); }, kInk);
            break;
        case Icon::RepairVideo:
            pt.Fill([at](Vec2 p) { return WrenchShape(p, at, 0.62f); }, kInk);
            break;
        // Glyph sends only the three video icons here, so this is BoostVideo.
        default:
            pt.Fill([at](Vec2 p) { return FlameShape(p, at, 0.7f, false); }, kBlue);
            pt.Fill([at](Vec2 p) { return FlameShape(p, at, 0.7f, true); }, kInk);
    }
}

// Paints the picture alone, in coordinates where the height is 1 and the width is the cell's
// aspect. Later fills lie over earlier ones, so the order within a case matters.
void Glyph(Painter& pt, Icon icon) {
    switch (icon) {
        case Icon::Gas:
            pt.Fill(
                [](Vec2 p) {
                    // The cell is 96 by 192, so x ends at 0.5 and the pedal's middle is 0.25.
                    // Brake's cell, 128 by 160, ends at 0.8, which puts its middle at 0.4.
                    float d = Box(p, {0.25f, 0.5f}, {0.14f, 0.36f}, 0.06f);
                    for (float x : {0.19f, 0.25f, 0.31f})
                        d = Cut(d, Box(p, {x, 0.5f}, {0.013f, 0.27f}, 0.01f));
                    return d;
                },
                kGreen);
            break;
        case Icon::Brake:
            pt.Fill(
                [](Vec2 p) {
                    float d = Box(p, {0.4f, 0.5f}, {0.27f, 0.3f}, 0.07f);
                    for (float y : {0.38f, 0.5f, 0.62f})
                        d = Cut(d, Box(p, {0.4f, y}, {0.2f, 0.017f}, 0.01f));
                    return d;
                },
                kRed);
            break;
        case Icon::Left:
        case Icon::Right: {
            const float s = icon == Icon::Left ? 1.0f : -1.0f;
            pt.Fill(
                [s](Vec2 p) {
                    // One arrow serves both ways: with s = -1, x becomes 1 - x, so the tip written
                    // at 0.27 appears at 0.73 and points right.
                    const Vec2 q(0.5f + s * (p.x - 0.5f), p.y);
                    return Triangle(q, {0.27f, 0.5f}, {0.66f, 0.76f}, {0.66f, 0.24f}) - 0.035f;
                },
                kInk);
            break;
        }
        case Icon::Handbrake:
            pt.Fill(
                [](Vec2 p) {
                    float d = Ring(p, {0.5f, 0.5f}, 0.24f, 0.032f);
                    // Keeps the outer ring only where x is more than 0.2 from the middle, which
                    // leaves one arc on each side.
                    d = Union(
                        d, Both(Ring(p, {0.5f, 0.5f}, 0.35f, 0.028f), 0.2f - std::abs(p.x - 0.5f)));
                    d = Union(d, Segment(p, {0.45f, 0.37f}, {0.45f, 0.63f}, 0.032f));
                    d = Union(d, Both(Ring(p, {0.5f, 0.565f}, 0.065f, 0.03f), 0.45f - p.x));
                    return d;
                },
                kInk);
            break;
        case Icon::Nitrous:
            pt.Fill([](Vec2 p) { return FlameShape(p, {0.5f, 0.5f}, 1, false); }, kBlue);
            pt.Fill([](Vec2 p) { return FlameShape(p, {0.5f, 0.5f}, 1, true); }, kInk);
            break;
        case Icon::ShiftUp:
            pt.Fill(
                [](Vec2 p) {
                    return Union(Segment(p, {0.3f, 0.5f}, {0.7f, 0.5f}, 0.055f),
                                 Segment(p, {0.5f, 0.3f}, {0.5f, 0.7f}, 0.055f));
                },
                kInk);
            break;
        case Icon::ShiftDown:
            pt.Fill([](Vec2 p) { return Segment(p, {0.3f, 0.5f}, {0.7f, 0.5f}, 0.055f); }, kInk);
            break;
        case Icon::Pause:
            pt.Fill(
                [](Vec2 p) {
                    return Union(Box(p, {0.41f, 0.5f}, {0.05f, 0.17f}, 0.02f),
                                 Box(p, {0.59f, 0.5f}, {0.05f, 0.17f}, 0.02f));
                },
                kInk);
            break;
        case Icon::Camera:
            pt.Fill([](Vec2 p) { return CameraShape(p, {0.5f, 0.5f}, 1); }, kInk);
            break;
        case Icon::Tools:
            pt.Fill(
                [](Vec2 p) {
                    float d = Box(p, {0.5f, 0.42f}, {0.25f, 0.15f}, 0.035f);
                    d = Cut(d, Box(p, {0.5f, 0.5f}, {0.3f, 0.014f}));
                    // The latch is added after the slit between lid and box has been cut, so that
                    // it bridges the slit.
                    d = Union(d, Box(p, {0.5f, 0.5f}, {0.045f, 0.035f}, 0.01f));
                    return Union(d, Both(Ring(p, {0.5f, 0.57f}, 0.1f, 0.03f), 0.57f - p.y));
                },
                kInk);
            break;
        case Icon::Rwd:
            Chassis(pt, false, false);
            break;
        case Icon::Awd:
            Chassis(pt, true, false);
            break;
        case Icon::Lock:
            Chassis(pt, true, true);
            break;
        case Icon::Winch:
            pt.Fill(
                [](Vec2 p) {
                    float d = Segment(p, {0.54f, 0.66f}, {0.54f, 0.86f}, 0.02f);
                    d = Union(d, Ring(p, {0.54f, 0.61f}, 0.05f, 0.024f));
                    d = Union(d, Segment(p, {0.54f, 0.555f}, {0.54f, 0.36f}, 0.036f));
                    // The lower half ring, centred on x 0.42 with radius 0.12, meets the shank at
                    // 0.54 and the tip at 0.30; move these numbers together or the hook comes
                    // apart.
                    d = Union(d, Both(Ring(p, {0.42f, 0.36f}, 0.12f, 0.036f), p.y - 0.36f));
                    return Union(d, Segment(p, {0.30f, 0.36f}, {0.30f, 0.44f}, 0.036f));
                },
                kInk);
            break;
        case Icon::Drone:
            pt.Fill([](Vec2 p) { return DroneShape(p, {0.5f, 0.5f}, 1); }, kInk);
            break;
        case Icon::DroneFollow:
            pt.Fill([](Vec2 p) { return DroneShape(p, {0.5f, 0.66f}, 0.55f); }, kInk);
            pt.Fill(
                [](Vec2 p) {
                    float d = Box(p, {0.5f, 0.3f}, {0.17f, 0.07f}, 0.03f);
                    d = Union(d, Circle(p, {0.39f, 0.22f}, 0.045f));
                    d = Union(d, Circle(p, {0.61f, 0.22f}, 0.045f));
                    for (float y : {0.42f, 0.48f}) d = Union(d, Circle(p, {0.5f, y}, 0.014f));
                    return d;
                },
                kAmber);
            break;
        case Icon::DroneView: {
            auto eye = [](Vec2 p) {
                // The overlap of two discs gives the eye: it is open from y 0.38 to 0.62, and its
                // corners lie about 0.29 either side of the middle.
                return Both(Circle(p, {0.5f, 0.2f}, 0.42f), Circle(p, {0.5f, 0.8f}, 0.42f));
            };
            pt.Stroke(eye, 0.03f, kInk);
            pt.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.1f); }, kInk);
            break;
        }
        case Icon::CameraRig:
            pt.Fill([](Vec2 p) { return CameraShape(p, {0.5f, 0.5f}, 0.55f); }, kInk);
            pt.Fill(
                [](Vec2 p) {
                    const Vec2 q = p - Vec2(0.5f);
                    const float a = std::atan2(q.y, q.x);
                    // The angle term is negative, and so kept, where the angle is more than 0.45
                    // from 0.5 radians. That opens a gap from 0.05 to 0.95 radians, at the upper
                    // right, for the arrow's head.
                    float d =
                        Both(Ring(p, {0.5f, 0.5f}, 0.31f, 0.026f), -(std::abs(a - 0.5f) - 0.45f));
                    return Union(d, Triangle(p, {0.74f, 0.72f}, {0.86f, 0.6f}, {0.66f, 0.56f}));
                },
                kAmber);
            break;
        case Icon::Walk:
            pt.Fill(
                [](Vec2 p) {
                    float d = Circle(p, {0.54f, 0.79f}, 0.07f);
                    d = Union(d, Segment(p, {0.53f, 0.66f}, {0.48f, 0.46f}, 0.048f));
                    d = Union(d, Segment(p, {0.48f, 0.46f}, {0.37f, 0.22f}, 0.04f));
                    d = Union(d, Segment(p, {0.48f, 0.46f}, {0.61f, 0.24f}, 0.04f));
                    d = Union(d, Segment(p, {0.53f, 0.63f}, {0.39f, 0.5f}, 0.034f));
                    return Union(d, Segment(p, {0.53f, 0.63f}, {0.66f, 0.52f}, 0.034f));
                },
                kInk);
            break;
        case Icon::Mud:
            pt.Fill(
                [](Vec2 p) {
                    float d = Circle(p, {0.5f, 0.44f}, 0.17f);
                    d = Union(d, Circle(p, {0.36f, 0.57f}, 0.09f));
                    d = Union(d, Circle(p, {0.65f, 0.59f}, 0.08f));
                    d = Union(d, Circle(p, {0.29f, 0.36f}, 0.06f));
                    d = Union(d, Circle(p, {0.71f, 0.34f}, 0.055f));
                    d = Union(d, Circle(p, {0.78f, 0.73f}, 0.035f));
                    return Union(d, Circle(p, {0.22f, 0.69f}, 0.03f));
                },
                kMud);
            break;
        case Icon::Recover:
            pt.Fill(
                [](Vec2 p) {
                    const Vec2 q = p - Vec2(0.5f);
                    const float a = std::atan2(q.y, q.x);
                    // The gap runs from 0.25 to 1.25 radians, 0.5 to each side of 0.75. The
                    // arrow's head is placed from the same 0.75, 0.5 and radius 0.22, so change
                    // them in both places.
                    float d =
                        Both(Ring(p, {0.5f, 0.5f}, 0.22f, 0.042f), -(std::abs(a - 0.75f) - 0.5f));
                    const float e = 0.75f - 0.5f;  // where the arrow's head sits
                    const Vec2 tip = Vec2(0.5f) + Vec2(std::cos(e), std::sin(e)) * 0.22f;
                    return Union(d, Triangle(p, tip + Vec2(-0.11f, 0.02f), tip + Vec2(0.11f, 0.02f),
                                             tip + Vec2(0.0f, -0.13f)));
                },
                kInk);
            break;
        case Icon::Trailer:
            pt.Fill(
                [](Vec2 p) {
                    float d = Box(p, {0.44f, 0.56f}, {0.22f, 0.14f}, 0.03f);
                    d = Union(d, Segment(p, {0.64f, 0.45f}, {0.83f, 0.43f}, 0.024f));
                    d = Union(d, Circle(p, {0.84f, 0.43f}, 0.035f));
                    // The wheel arch is cut after the body and the drawbar are joined. The wheel
                    // is a fill of its own, since this cut would remove it; 0.1 against 0.075
                    // leaves a clear rim of 0.025 round it.
                    return Cut(d, Circle(p, {0.42f, 0.37f}, 0.1f));
                },
                kInk);
            pt.Fill(
                [](Vec2 p) {
                    return Cut(Circle(p, {0.42f, 0.37f}, 0.075f), Circle(p, {0.42f, 0.37f}, 0.03f));
                },
                kInk);
            break;
        case Icon::FuelVideo:
        case Icon::RepairVideo:
        case Icon::BoostVideo:
            Badge(pt, icon);
            break;
        case Icon::Panel: {
            // Taken from the cell, so the strip follows its width: at 512 by 128 the aspect is 4,
            // the middle is 2.0 and the half width 1.96.
            const float a = pt.aspect();
            auto strip = [a](Vec2 p) {
                return Box(p, {a * 0.5f, 0.5f}, {a * 0.5f - 0.04f, 0.46f}, 0.2f);
            };
            pt.Fill(strip, kPlate);
            pt.Stroke(strip, 0.012f, Color(kRim.r, kRim.g, kRim.b, 0.45f));
            break;
        }
        case Icon::Checkpoint:
            pt.Fill(
                [](Vec2 p) {
                    float flag = Box(p, {0.54f, 0.66f}, {0.2f, 0.14f}, 0.02f);
                    flag = Cut(flag, Box(p, {0.44f, 0.73f}, {0.05f, 0.07f}));
                    flag = Cut(flag, Box(p, {0.64f, 0.73f}, {0.05f, 0.07f}));
                    flag = Cut(flag, Box(p, {0.54f, 0.59f}, {0.05f, 0.07f}));
                    return Union(flag, Segment(p, {0.31f, 0.16f}, {0.31f, 0.84f}, 0.035f));
                },
                kInk);
            // The cut squares reach the flag's top and bottom edges, so the outline is drawn
            // afterwards to close them.
            pt.Stroke(
                [](Vec2 p) {
                    return Box(p, {0.54f, 0.66f}, {0.2f, 0.14f}, 0.02f);
                },
                0.015f, kInk);
            break;
        case Icon::TimeTrial:
            pt.Fill(
                [](Vec2 p) {
                    float d = Ring(p, {0.5f, 0.45f}, 0.26f, 0.045f);
                    d = Union(d, Box(p, {0.5f, 0.8f}, {0.07f, 0.035f}, 0.015f));
                    d = Union(d, Segment(p, {0.5f, 0.71f}, {0.5f, 0.77f}, 0.025f));
                    d = Union(d, Segment(p, {0.5f, 0.45f}, {0.59f, 0.57f}, 0.03f));
                    return Union(d, Circle(p, {0.5f, 0.45f}, 0.045f));
                },
                kInk);
            break;
        case Icon::Stunt:
            pt.Fill(
                [](Vec2 p) {
                    return Union(
                        Triangle(p, {0.16f, 0.22f}, {0.84f, 0.22f}, {0.84f, 0.52f}) - 0.02f,
                        Star(p, {0.36f, 0.64f}, 0.19f));
                },
                kInk);
            break;
        case Icon::Gate:
            pt.Fill(
                [](Vec2 p) {
                    float d = Segment(p, {0.28f, 0.18f}, {0.28f, 0.72f}, 0.05f);
                    d = Union(d, Segment(p, {0.72f, 0.18f}, {0.72f, 0.72f}, 0.05f));
                    return Union(d, Box(p, {0.5f, 0.76f}, {0.28f, 0.07f}, 0.03f));
                },
                kInk);
            break;
        // GearPlate ends here and keeps its empty plate. A new Icon without a case also comes out
        // blank, with no error.
        default:
            break;
    }
}

// `x` and `y` are the cell's lower left corner in pixels, taken from the layout; the size comes
// from CellOf, as it did when the cell was packed.
void PaintCell(Texture2D& texture, Icon icon, int x, int y) {
    const Cell c = CellOf(icon);
    Painter pt(texture, x, y, c.w, c.h);
    const float a = pt.aspect();
    const Vec2 centre(a * 0.5f, 0.5f);
    if (c.plate == PlateShape::Round) {
        auto disc = [centre](Vec2 p) { return Circle(p, centre, 0.46f); };
        pt.Fill(disc, kPlate);
        pt.Stroke(disc, kRimHalf, kRim);
    } else if (c.plate == PlateShape::Square) {
        auto plate = [centre, a](Vec2 p) {
            // The inset of 0.035 is more than the rim's 0.022, so the rim stays within the cell.
            // The corner follows the narrower side: 0.22 on a square cell, but 0.5 * 0.22 = 0.11
            // on Gas.
            return Box(p, centre, {a * 0.5f - 0.035f, 0.5f - 0.035f}, std::min(a, 1.0f) * 0.22f);
        };
        pt.Fill(plate, kPlate);
        pt.Stroke(plate, kRimHalf, kRim);
    }
    Glyph(pt, icon);
}

}  // namespace

TextureHandle Atlas() {
    // Painted inside the static's initialiser, so the work is done once, even if several threads
    // make the first call together.
    static const TextureHandle atlas = [] {
        // Clear but white: filtering at a picture's edge also mixes in the colour of untouched
        // pixels, and black ones would darken it.
        auto texture = Texture2D::Create(kAtlasSize, kAtlasSize, Color(1, 1, 1, 0));
        texture->name = "HudAtlas";
        texture->wrapMode = WrapMode::Clamp;
        // Captures nothing, so the texture can keep it and run it after this initialiser has
        // returned. It must paint the same cells each time, because rectangles from Uv may already
        // be in use.
        auto paint = [](Texture2D& t) {
            for (int i = 0; i < static_cast<int>(Icon::kCount); ++i) {
                const ui::Rect& r = Cells().px[static_cast<std::size_t>(i)];
                PaintCell(t, static_cast<Icon>(i), static_cast<int>(r.x), static_cast<int>(r.y));
            }
        };
        paint(*texture);
        // Once on the GPU the CPU copy is let go; reading it paints it again.
        texture->SetRepaint(paint);
        texture->Apply();
        return TextureHandle(texture);
    }();
    return atlas;
}

ui::Rect Uv(Icon icon) {
    const auto i = static_cast<std::size_t>(icon);
    // kCount or a number outside the enum gives an empty rectangle instead of a read past the
    // array.
    if (i >= Cells().px.size()) return {0, 0, 0, 0};
    const ui::Rect& r = Cells().px[i];
    // Pixels to the 0..1 range: Brake, at x 105 and 128 wide, gives 105 / 1024 = 0.1025 and 128 /
    // 1024 = 0.125.
    const float s = 1.0f / static_cast<float>(kAtlasSize);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// Each call paints and uploads a new texture and nothing is cached here, so keep the handle rather
// than ask again every frame. The ground fills the whole square and its alpha is ignored. The
// Painter's aspect is 1, so choose icons whose cell is square; the pedals, badges and panel are
// placed for other ratios.
TextureHandle SignTexture(Icon icon, const Color& ground, int size) {
    auto texture = Texture2D::Create(size, size, Color(ground.r, ground.g, ground.b, 1));
    texture->name = "Sign";
    texture->wrapMode = WrapMode::Clamp;
    Painter pt(*texture, 0, 0, size, size);
    auto plate = [](Vec2 p) { return Box(p, {0.5f, 0.5f}, {0.44f, 0.44f}, 0.12f); };
    pt.Stroke(plate, 0.03f, kInk);
    Glyph(pt, icon);
    texture->Apply();
    return texture;
}

// Read from the cell's size, so it neither paints nor packs: Gas gives 0.5, a video badge 2 and
// Panel 4. Sizing a control by it keeps the picture from being stretched.
float Aspect(Icon icon) {
    const Cell c = CellOf(icon);
    return static_cast<float>(c.w) / static_cast<float>(c.h);
}

}  // namespace rb::hud
