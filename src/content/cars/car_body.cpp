#include "content/cars/car_body.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/shape_builder.h"

namespace rb {

namespace {

namespace tone {
constexpr Color Paint{1, 1, 1, 1};
constexpr Color Black{0.05f, 0.05f, 0.055f, 1};
constexpr Color Rubber{0.09f, 0.09f, 0.09f, 1};
constexpr Color Grey{0.2f, 0.2f, 0.21f, 1};
constexpr Color Chrome{0.62f, 0.64f, 0.68f, 1};
constexpr Color Lens{1.0f, 0.97f, 0.86f, 1};
constexpr Color Red{0.82f, 0.07f, 0.05f, 1};
constexpr Color Amber{1.0f, 0.56f, 0.08f, 1};
constexpr Color Seat{0.13f, 0.11f, 0.1f, 1};
constexpr Color Plate{0.82f, 0.82f, 0.76f, 1};
}  // namespace tone

// The measures every style builds on. +Z is forward, +X right, the root at the middle
// of the chassis box; the wheels stand where the template puts them.
struct Frame {
    float hw, front, rear;  // half width, nose and tail
    float axle;             // front axle at +axle, rear at -axle
    float reach;            // half length of a wheel opening
    float sill;             // bottom of the side panels
    float archTop;          // top of a wheel opening
    float r, w;             // wheel radius and width
    float flareOut;         // how far the arch flares stand out of the side
};

Frame MakeFrame(const JeepSpec& spec) {
    const Vec3 s = spec.bodySize;
    Frame f;
    f.hw = s.x * 0.5f;
    f.front = s.z * 0.5f;
    f.rear = -s.z * 0.5f;
    f.axle = s.z * 0.5f - 0.75f;
    f.r = spec.wheelRadius;
    f.w = spec.wheelWidth;
    f.reach = f.r + 0.07f;
    f.sill = -s.y * 0.5f + 0.08f;
    f.archTop = -0.1f + f.r + 0.06f;
    f.flareOut = std::max(0.04f, f.w * 0.5f - 0.04f);
    return f;
}

// A stretch of the body left open above `floor` (a cockpit or a bed): the outer walls
// still rise to the belt line, `tail` closes the rear end with a tailgate.
struct Opening {
    float z0, z1, floor;
};

// The body below the belt line: full-width panels between and beyond the wheels, the
// panels over the openings, a narrower tub between the wheels, and the open stretches.
// `noseDrop` slopes the panel ahead of the front wheels down toward the nose and
// `tailDrop` the one behind the rear wheels.
void LowerBody(ShapeBuilder& paint, ShapeBuilder& trim, const Frame& f, float belt,
               const std::vector<Opening>& open, float noseDrop = 0, float tailDrop = 0) {
    std::vector<float> cuts = {f.rear,           -f.axle - f.reach, -f.axle + f.reach,
                               f.axle - f.reach, f.axle + f.reach,  f.front};
    for (const Opening& o : open) cuts.insert(cuts.end(), {o.z0, o.z1});
    std::sort(cuts.begin(), cuts.end());
    const float inner = f.hw - 0.05f - f.w * 0.5f - 0.03f;
    const float wall = 0.06f;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float a = cuts[i], b = cuts[i + 1];
        if (b - a < 1e-3f) continue;
        const float m = (a + b) * 0.5f;
        const bool arch = std::abs(std::abs(m) - f.axle) < f.reach;
        const float bottom = arch ? f.archTop : f.sill;
        float top = belt;
        const Opening* in = nullptr;
        for (const Opening& o : open)
            if (m > o.z0 && m < o.z1) in = &o;
        if (in) top = std::max(in->floor, bottom + 0.04f);
        // The end panels may lean down toward the nose or the tail.
        const bool nose = a >= f.axle + f.reach - 1e-3f && noseDrop > 0 && !in;
        const bool tail = b <= -f.axle - f.reach + 1e-3f && tailDrop > 0 && !in;
        if (nose)
            paint.Prism({-f.hw, f.hw}, {-f.hw, f.hw},
                        {Vec2(a, bottom), Vec2(b, bottom), Vec2(b, top - noseDrop), Vec2(a, top)});
        else if (tail)
            paint.Prism({-f.hw, f.hw}, {-f.hw, f.hw},
                        {Vec2(a, bottom), Vec2(b, bottom), Vec2(b, top), Vec2(a, top - tailDrop)});
        else
            paint.Box({0, (bottom + top) * 0.5f, m}, {f.hw * 2, top - bottom, b - a});
        if (arch)  // the wheel well's inner side, between the tyres
            paint.Box({0, (f.sill + top - 0.01f) * 0.5f, m},
                      {inner * 2, top - 0.01f - f.sill, b - a});
        if (in) {
            for (float side : {-1.0f, 1.0f})
                paint.Box({side * (f.hw - wall * 0.5f), (top + belt) * 0.5f, m},
                          {wall, belt - top, b - a});
            // A dark floor: a bed liner or a cockpit's matting.
            trim.Box({0, top + 0.004f, m}, {(f.hw - wall) * 2, 0.008f, b - a}, tone::Grey);
            if (a <= f.rear + 1e-3f)  // tailgate
                paint.Box({0, (top + belt) * 0.5f, a + wall * 0.5f},
                          {(f.hw - wall) * 2, belt - top, wall});
        }
    }
    // Arch flares: a bar over each opening and a leg down each of its ends.
    for (float axle : {f.axle, -f.axle})
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 x = side < 0 ? Vec2(-f.hw - f.flareOut, -f.hw + 0.01f)
                                    : Vec2(f.hw - 0.01f, f.hw + f.flareOut);
            const float z0 = axle - f.reach, z1 = axle + f.reach, y = f.archTop;
            trim.Prism(x, x,
                       {Vec2(z0 - 0.04f, y - 0.02f), Vec2(z1 + 0.04f, y - 0.02f),
                        Vec2(z1 - 0.02f, y + 0.07f), Vec2(z0 + 0.02f, y + 0.07f)},
                       tone::Black);
            for (float end : {-1.0f, 1.0f}) {
                const float e = end > 0 ? z1 : z0;
                const float lo = f.sill + 0.02f;
                if (end > 0)
                    trim.Prism(x, x,
                               {Vec2(e - 0.02f, lo), Vec2(e + 0.08f, lo),
                                Vec2(e + 0.04f, y - 0.01f), Vec2(e - 0.04f, y - 0.01f)},
                               tone::Black);
                else
                    trim.Prism(x, x,
                               {Vec2(e - 0.08f, lo), Vec2(e + 0.02f, lo),
                                Vec2(e + 0.04f, y - 0.01f), Vec2(e - 0.04f, y - 0.01f)},
                               tone::Black);
            }
        }
    // Rocker strips between the wheels.
    for (float side : {-1.0f, 1.0f}) {
        const float z0 = -f.axle + f.reach + 0.08f, z1 = f.axle - f.reach - 0.08f;
        if (z1 > z0)
            trim.Box({side * (f.hw + 0.01f), f.sill + 0.04f, (z0 + z1) * 0.5f},
                     {0.03f, 0.07f, z1 - z0}, tone::Black);
    }
}

// Grille and lamps on the nose, tail lamps on the tail. `lampY` is the headlamps'
// height; round lamps or square ones; `slats` upright (true) or across the grille.
void NoseAndTail(ShapeBuilder& trim, const Frame& f, float lampY, float tailY, bool round,
                 bool upright, float grilleWidth, float grilleHeight) {
    const float z = f.front;
    const float gy = lampY - 0.02f;
    trim.Box({0, gy, z + 0.01f}, {grilleWidth, grilleHeight, 0.03f}, tone::Black);
    if (upright) {
        const int n = 7;
        for (int i = 0; i < n; ++i) {
            const float x = (i - (n - 1) * 0.5f) * grilleWidth / n;
            trim.Box({x, gy, z + 0.03f}, {0.05f, grilleHeight * 0.82f, 0.012f}, tone::Chrome);
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            const float y = gy + (i - 1) * grilleHeight * 0.3f;
            trim.Box({0, y, z + 0.03f}, {grilleWidth * 0.9f, 0.035f, 0.012f}, tone::Chrome);
        }
    }
    // A dark valance under each end (behind whatever bumper is fitted) and a plate.
    for (float end : {f.front, f.rear})
        trim.Box({0, f.sill + 0.07f, end}, {f.hw * 2 - 0.1f, 0.12f, 0.03f}, tone::Black);
    trim.Box({0, tailY - 0.06f, f.rear - 0.012f}, {0.34f, 0.11f, 0.03f}, tone::Plate);
    const float lx = std::min(f.hw - 0.2f, grilleWidth * 0.5f + 0.16f);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * lx;
        if (round) {
            trim.Tube({x, lampY, z - 0.01f}, {x, lampY, z + 0.03f}, 0.12f, tone::Chrome);
            trim.Tube({x, lampY, z + 0.03f}, {x, lampY, z + 0.042f}, 0.1f, tone::Lens);
        } else {
            trim.Box({x, lampY, z + 0.012f}, {0.26f, 0.13f, 0.03f}, tone::Black);
            trim.Box({x, lampY, z + 0.03f}, {0.22f, 0.09f, 0.012f}, tone::Lens);
        }
        trim.Box({side * (f.hw - 0.09f), lampY - 0.13f, z + 0.012f}, {0.1f, 0.05f, 0.03f},
                 tone::Amber);
        // Tail: a red lamp over an amber one at each corner.
        trim.Box({side * (f.hw - 0.11f), tailY, f.rear - 0.012f}, {0.14f, 0.14f, 0.03f}, tone::Red);
        trim.Box({side * (f.hw - 0.11f), tailY - 0.11f, f.rear - 0.012f}, {0.14f, 0.06f, 0.03f},
                 tone::Amber);
    }
}

// A closed cabin: glass in one block, pillars and a roof over it.
struct House {
    float zBase, zTop;          // windscreen foot and head
    float zRearTop, zRearBase;  // rear window head and foot
    float yBase, yRoof;
    std::vector<float> posts;  // upright pillars between the front and rear ones
};

// A pillar leaning from (xb, zb) at the belt to (xt, zt) under the roof.
void Post(ShapeBuilder& paint, float side, float halfBase, float halfTop, float zb, float zt,
          float yb, float yt, float depth) {
    auto xs = [side](float half) {
        const float outer = side * (half + 0.012f), innerX = side * (half - 0.045f);
        return Vec2(std::min(outer, innerX), std::max(outer, innerX));
    };
    const Vec2 b = xs(halfBase), t = xs(halfTop);
    const float d = depth * 0.5f;
    paint.Hull({Vec3(b.x, yb, zb - d), Vec3(b.y, yb, zb - d), Vec3(b.y, yb, zb + d),
                Vec3(b.x, yb, zb + d), Vec3(t.x, yt, zt - d), Vec3(t.y, yt, zt - d),
                Vec3(t.y, yt, zt + d), Vec3(t.x, yt, zt + d)});
}

// Returns the top of the roof.
float Greenhouse(ShapeBuilder& paint, ShapeBuilder& glass, ShapeBuilder& trim, const Frame& f,
                 const House& h, const Color& roofColour) {
    const float halfBase = f.hw - 0.06f;
    const float halfTop = halfBase - 0.14f * (h.yRoof - h.yBase);
    const float gb = halfBase - 0.015f, gt = halfTop - 0.015f;
    glass.Prism({-gb, gb}, {-gt, gt},
                {Vec2(h.zRearBase, h.yBase), Vec2(h.zBase, h.yBase), Vec2(h.zTop, h.yRoof),
                 Vec2(h.zRearTop, h.yRoof)});
    for (float side : {-1.0f, 1.0f}) {
        Post(paint, side, halfBase, halfTop, h.zBase - 0.01f, h.zTop - 0.01f, h.yBase, h.yRoof,
             0.09f);
        Post(paint, side, halfBase, halfTop, h.zRearBase + 0.01f, h.zRearTop + 0.01f, h.yBase,
             h.yRoof, 0.1f);
        for (float z : h.posts) Post(paint, side, halfBase, halfTop, z, z, h.yBase, h.yRoof, 0.09f);
    }
    const float top = h.yRoof + 0.06f;
    ShapeBuilder& roof = roofColour.a > 0 ? trim : paint;
    const Color c = roofColour.a > 0 ? roofColour : tone::Paint;
    const float rh = halfTop + 0.025f;
    roof.Prism({-rh, rh}, {-rh + 0.02f, rh - 0.02f},
               {Vec2(h.zRearTop - 0.03f, h.yRoof - 0.012f), Vec2(h.zTop + 0.03f, h.yRoof - 0.012f),
                Vec2(h.zTop + 0.01f, top), Vec2(h.zRearTop - 0.01f, top)},
               c);
    return top;
}

// Two bucket seats in an open cockpit.
void Seats(ShapeBuilder& trim, float floor, float zSeat, float spread, float height) {
    for (float side : {-1.0f, 1.0f}) {
        trim.Box({side * spread, floor + 0.09f, zSeat + 0.05f}, {0.46f, 0.18f, 0.48f}, tone::Seat);
        trim.Tapered({side * spread, floor + 0.18f + height * 0.5f, zSeat - 0.2f},
                     {0.46f, height, 0.12f}, Vec2(0.38f, 0.1f), -0.08f, tone::Seat);
    }
}

// A windscreen standing in a painted frame (open cars). Returns the frame's top.
float Windscreen(ShapeBuilder& paint, ShapeBuilder& glass, const Frame& f, float z, float yBase,
                 float height, float rake, float half) {
    const float top = yBase + height;
    glass.Prism(
        {-half + 0.03f, half - 0.03f}, {-half + 0.03f, half - 0.03f},
        {Vec2(z - 0.04f, yBase), Vec2(z, yBase), Vec2(z - rake, top), Vec2(z - rake - 0.04f, top)});
    for (float side : {-1.0f, 1.0f})
        Post(paint, side, half - 0.015f, half - 0.015f, z - 0.02f, z - rake - 0.02f, yBase, top,
             0.07f);
    paint.Prism({-half - 0.01f, half + 0.01f}, {-half - 0.01f, half + 0.01f},
                {Vec2(z - rake - 0.065f, top - 0.02f), Vec2(z - rake + 0.025f, top - 0.02f),
                 Vec2(z - rake + 0.025f, top + 0.04f), Vec2(z - rake - 0.065f, top + 0.04f)});
    (void)f;
    return top + 0.04f;
}

// The driver of an open car sits on the left seat, eyes `eyeHeight` over the belt line
// and `z` along the car.
Vec3 SeatEye(float spread, float z, float belt, float eyeHeight) {
    return {-spread, belt + eyeHeight, z};
}

// In a closed cabin the eyes sit a little over half way from the belt to the roof and
// far enough behind the windscreen's head that the roof's edge stays above the view.
Vec3 CabinEye(const Frame& f, const House& h) {
    return {-f.hw * 0.45f, h.yBase + (h.yRoof - h.yBase) * 0.55f, h.zTop - 0.3f};
}

CarShapes Roadster(const JeepSpec& spec, const Frame& f, ShapeBuilder& paint, ShapeBuilder& glass,
                   ShapeBuilder& trim) {
    const float L = spec.bodySize.z;
    const float belt = std::max(spec.bodySize.y * 0.5f, f.archTop + 0.14f);
    const float zc = f.front - 0.36f * L;
    const float zBar = zc - 1.3f;
    const float floor = std::max(belt - 0.24f, f.sill + 0.1f);
    LowerBody(paint, trim, f, belt, {{zBar - 0.3f, zc - 0.05f, floor}});
    const float screenTop = Windscreen(paint, glass, f, zc, belt, 0.5f, 0.1f, f.hw - 0.08f);
    const float zSeat = zc - 0.75f, spread = f.hw * 0.45f;
    Seats(trim, floor, zSeat, spread, 0.45f);
    // Roll bar over the seats, braced back to the rear deck.
    const float bx = f.hw - 0.16f;
    const Color bar = spec.roofColour.a > 0 ? spec.roofColour : tone::Black;
    for (float side : {-1.0f, 1.0f}) {
        trim.Tube({side * bx, floor, zBar}, {side * bx, screenTop, zBar}, 0.045f, bar);
        trim.Tube({side * bx, screenTop - 0.05f, zBar}, {side * bx, belt, zBar - 0.55f}, 0.035f,
                  bar);
    }
    trim.Tube({-bx - 0.04f, screenTop - 0.045f, zBar}, {bx + 0.04f, screenTop - 0.045f, zBar},
              0.045f, bar);
    // The spare on the tailgate.
    const float spare = std::min(f.r * 0.85f, belt - f.sill);
    trim.Tube({0, belt - 0.05f, f.rear - 0.01f}, {0, belt - 0.05f, f.rear - 0.22f}, spare,
              tone::Rubber);
    trim.Tube({0, belt - 0.05f, f.rear - 0.22f}, {0, belt - 0.05f, f.rear - 0.23f}, spare * 0.55f,
              tone::Chrome);
    NoseAndTail(trim, f, belt - 0.17f, belt - 0.16f, true, true, f.hw * 0.8f, 0.26f);
    CarShapes out;
    out.mounts.hood = {0, belt, (f.front + zc) * 0.5f};
    out.mounts.roofCage = {0, screenTop, (zc - 0.1f + zBar) * 0.5f};
    out.mounts.roofLight = {0, screenTop + 0.11f, zc - 0.12f};
    out.top = screenTop + spare;
    // Low and near the screen, so its top rail passes high in the view.
    out.driverEye = SeatEye(spread, zc - 0.55f, belt, 0.3f);
    return out;
}

CarShapes Wagon(const JeepSpec& spec, const Frame& f, ShapeBuilder& paint, ShapeBuilder& glass,
                ShapeBuilder& trim) {
    const float L = spec.bodySize.z;
    const float belt = std::max(spec.bodySize.y * 0.5f, f.archTop + 0.14f);
    const float zc = f.front - 0.33f * L;
    LowerBody(paint, trim, f, belt, {});
    House h;
    h.zBase = zc;
    h.zTop = zc - 0.45f;
    h.zRearTop = f.rear + 0.2f;
    h.zRearBase = f.rear + 0.06f;
    h.yBase = belt;
    h.yRoof = belt + std::clamp(spec.bodySize.y * 0.55f, 0.45f, 0.62f);
    const float span = h.zTop - h.zRearTop;
    h.posts = {h.zTop - span * 0.4f, h.zTop - span * 0.74f};
    const float roof = Greenhouse(paint, glass, trim, f, h, spec.roofColour);
    NoseAndTail(trim, f, belt - 0.15f, belt - 0.12f, false, false, f.hw * 0.9f, 0.22f);
    CarShapes out;
    out.mounts.hood = {0, belt, (f.front + zc) * 0.5f};
    out.mounts.roofCage = {0, roof, (h.zTop + h.zRearTop) * 0.5f};
    out.mounts.roofLight = {0, roof + 0.11f, h.zTop - 0.18f};
    out.top = roof;
    out.driverEye = CabinEye(f, h);
    return out;
}

CarShapes Pickup(const JeepSpec& spec, const Frame& f, ShapeBuilder& paint, ShapeBuilder& glass,
                 ShapeBuilder& trim) {
    const float L = spec.bodySize.z;
    const float belt = std::max(spec.bodySize.y * 0.5f, f.archTop + 0.3f);
    const float zc = f.front - 0.3f * L;
    const float cabRear = zc - 1.3f;
    const float floor = std::max(f.archTop + 0.03f, belt - 0.34f);
    LowerBody(paint, trim, f, belt, {{f.rear, cabRear - 0.06f, floor}});
    House h;
    h.zBase = zc;
    h.zTop = zc - 0.38f;
    h.zRearTop = cabRear + 0.05f;
    h.zRearBase = cabRear;
    h.yBase = belt;
    h.yRoof = belt + 0.52f;
    const float roof = Greenhouse(paint, glass, trim, f, h, spec.roofColour);
    NoseAndTail(trim, f, belt - 0.16f, belt - 0.12f, true, false, f.hw * 0.95f, 0.26f);
    CarShapes out;
    out.mounts.hood = {0, belt, (f.front + zc) * 0.5f};
    out.mounts.roofCage = {0, roof, (h.zTop + h.zRearTop) * 0.5f};
    out.mounts.roofLight = {0, roof + 0.11f, h.zTop - 0.15f};
    out.top = roof;
    out.driverEye = CabinEye(f, h);
    return out;
}

CarShapes Buggy(const JeepSpec& spec, const Frame& f, ShapeBuilder& paint, ShapeBuilder& glass,
                ShapeBuilder& trim) {
    const float L = spec.bodySize.z;
    const float belt = std::max(spec.bodySize.y * 0.5f - 0.05f, f.archTop + 0.1f);
    // The cockpit starts far enough back to leave a flat bonnet a hood panel fits on.
    const float zc = std::min(f.front - 0.3f * L, f.axle + f.reach - 1.05f);
    const float zBack = f.rear + 0.32f * L;
    const float floor = std::max(belt - 0.26f, f.sill + 0.08f);
    LowerBody(paint, trim, f, belt, {{zBack, zc, floor}}, 0.2f, 0.12f);
    // Engine cover behind the seats.
    const float deck = zBack - (-f.axle + f.reach);
    paint.Tapered({0, belt + 0.11f, zBack - deck * 0.5f - 0.02f},
                  {f.hw * 1.1f, 0.22f, std::max(deck - 0.1f, 0.4f)},
                  Vec2(f.hw * 0.8f, deck * 0.55f), -0.05f);
    const float zSeat = (zBack + zc) * 0.5f - 0.05f, spread = f.hw * 0.45f;
    Seats(trim, floor, zSeat, spread, 0.5f);
    // The tube frame: a leaning front hoop, an upright rear one, rails along the top.
    const Color tube = spec.roofColour.a > 0 ? spec.roofColour : tone::Black;
    const float top = belt + 0.8f;
    const float fx = f.hw - 0.1f, tx = f.hw - 0.22f;
    const float zf = zc - 0.04f, zft = zc - 0.4f, zr = zBack + 0.05f;
    const float rad = 0.04f;
    for (float side : {-1.0f, 1.0f}) {
        trim.Tube({side * fx, belt - 0.02f, zf}, {side * tx, top, zft}, rad, tube);
        trim.Tube({side * fx, floor, zr}, {side * tx, top, zr}, rad, tube);
        trim.Tube({side * tx, top, zft + 0.04f}, {side * tx, top, zr - 0.04f}, rad, tube);
        trim.Tube({side * tx, top, zr}, {side * fx, belt + 0.22f, zr - 0.65f}, rad * 0.8f, tube);
        trim.Tube({side * fx, belt + 0.35f, zf - 0.12f}, {side * fx, belt + 0.35f, zr}, rad * 0.8f,
                  tube);
    }
    trim.Tube({-tx - rad, top, zft}, {tx + rad, top, zft}, rad, tube);
    trim.Tube({-tx - rad, top, zr}, {tx + rad, top, zr}, rad, tube);
    trim.Tube({-tx, top, zr}, {tx, floor + 0.3f, zr}, rad * 0.8f, tube);
    // Spot lamps hung under the front of the hoop, clear of anything fitted on top.
    for (float x : {-0.3f, 0.3f}) {
        const float y = top - 0.1f;
        trim.Tube({x, y, zft + 0.02f}, {x, y, zft + 0.12f}, 0.075f, tone::Black);
        trim.Tube({x, y, zft + 0.12f}, {x, y, zft + 0.13f}, 0.06f, tone::Lens);
        trim.Box({x, top - 0.03f, zft + 0.05f}, {0.04f, 0.06f, 0.04f}, tone::Black);
    }
    // A low screen in the front hoop.
    const float half = fx - 0.06f;
    glass.Prism({-half, half}, {-half + 0.05f, half - 0.05f},
                {Vec2(zf - 0.05f, belt), Vec2(zf - 0.02f, belt), Vec2(zf - 0.2f, belt + 0.38f),
                 Vec2(zf - 0.23f, belt + 0.38f)});
    NoseAndTail(trim, f, belt - 0.24f, belt - 0.14f, true, true, f.hw * 0.6f, 0.16f);
    CarShapes out;
    out.mounts.hood = {0, belt, (f.axle + f.reach + zc) * 0.5f};
    out.mounts.roofCage = {0, top + rad, (zft + zr) * 0.5f};
    out.mounts.roofLight = {0, top + rad + 0.11f, zft};
    out.top = top + 0.2f;
    // Over the low screen, under the spot lamps hung from the hoop.
    out.driverEye = SeatEye(spread, zSeat + 0.05f, belt, 0.42f);
    return out;
}

CarShapes Expedition(const JeepSpec& spec, const Frame& f, ShapeBuilder& paint, ShapeBuilder& glass,
                     ShapeBuilder& trim) {
    const float L = spec.bodySize.z;
    const float belt = std::max(spec.bodySize.y * 0.5f + 0.05f, f.archTop + 0.15f);
    const float zc = f.front - 0.23f * L;
    const float cabRear = zc - 1.05f;
    LowerBody(paint, trim, f, belt, {});
    House h;
    h.zBase = zc;
    h.zTop = zc - 0.1f;
    h.zRearTop = cabRear;
    h.zRearBase = cabRear;
    h.yBase = belt;
    h.yRoof = belt + 0.62f;
    const float roof = Greenhouse(paint, glass, trim, f, h, spec.roofColour);
    // The cargo box behind the cab, with a window down each side.
    const float boxTop = roof + 0.1f;
    const float bz0 = f.rear + 0.02f, bz1 = cabRear - 0.06f;
    const float bh = f.hw - 0.03f;
    paint.Box({0, (belt + boxTop) * 0.5f, (bz0 + bz1) * 0.5f}, {bh * 2, boxTop - belt, bz1 - bz0});
    const float wl = (bz1 - bz0 - 0.4f) * 0.5f;
    for (float side : {-1.0f, 1.0f})
        for (float k : {0.0f, 1.0f}) {
            const float z = bz1 - 0.15f - wl * 0.5f - k * (wl + 0.1f);
            glass.Box({side * (bh + 0.004f), belt + 0.42f, z}, {0.02f, 0.3f, wl});
        }
    // Ladder up the back, a snorkel up the right pillar.
    for (float x : {-0.22f, 0.22f})
        trim.Tube({x, belt - 0.1f, bz0 - 0.06f}, {x, boxTop, bz0 - 0.06f}, 0.025f, tone::Black);
    for (int i = 0; i < 5; ++i) {
        const float y = belt + i * (boxTop - belt) / 5;
        trim.Tube({-0.24f, y, bz0 - 0.06f}, {0.24f, y, bz0 - 0.06f}, 0.02f, tone::Black);
    }
    const float sx = f.hw + 0.03f, sz = zc + 0.12f;
    trim.Tube({sx, belt - 0.25f, sz}, {sx, roof + 0.05f, sz}, 0.06f, tone::Black);
    trim.Box({sx, roof + 0.08f, sz + 0.03f}, {0.14f, 0.12f, 0.18f}, tone::Black);
    NoseAndTail(trim, f, belt - 0.2f, belt - 0.15f, false, false, f.hw * 1.0f, 0.32f);
    CarShapes out;
    out.mounts.hood = {0, belt, (f.front + zc) * 0.5f};
    out.mounts.roofCage = {0, boxTop, (bz0 + bz1) * 0.5f};
    out.mounts.roofLight = {0, roof + 0.11f, h.zTop - 0.22f};
    out.top = boxTop;
    out.driverEye = CabinEye(f, h);
    return out;
}

CarShapes Raider(const JeepSpec& spec, const Frame& f, ShapeBuilder& paint, ShapeBuilder& glass,
                 ShapeBuilder& trim) {
    const float L = spec.bodySize.z;
    const float belt = std::max(spec.bodySize.y * 0.5f - 0.02f, f.archTop + 0.1f);
    const float zc = f.front - 0.37f * L;
    LowerBody(paint, trim, f, belt, {}, 0.22f, 0.1f);
    House h;
    h.zBase = zc;
    h.zTop = zc - 0.62f;
    h.zRearTop = h.zTop - 0.75f;
    h.zRearBase = std::max(f.rear + 0.35f, h.zRearTop - 0.75f);
    h.yBase = belt;
    h.yRoof = belt + 0.44f;
    h.posts = {(h.zTop + h.zRearTop) * 0.5f};
    const float roof = Greenhouse(paint, glass, trim, f, h, spec.roofColour);
    // A wing over the tail.
    const Color wing = spec.roofColour.a > 0 ? spec.roofColour : tone::Black;
    for (float x : {-0.5f, 0.5f})
        trim.Box({x, belt + 0.1f, f.rear + 0.2f}, {0.05f, 0.2f, 0.12f}, wing);
    trim.Prism({-f.hw + 0.05f, f.hw - 0.05f}, {-f.hw + 0.05f, f.hw - 0.05f},
               {Vec2(f.rear + 0.06f, belt + 0.2f), Vec2(f.rear + 0.36f, belt + 0.22f),
                Vec2(f.rear + 0.34f, belt + 0.25f), Vec2(f.rear + 0.04f, belt + 0.26f)},
               wing);
    NoseAndTail(trim, f, belt - 0.3f, belt - 0.12f, false, false, f.hw * 0.7f, 0.14f);
    CarShapes out;
    out.mounts.hood = {0, belt, (f.axle + f.reach + zc) * 0.5f};
    out.mounts.roofCage = {0, roof, (h.zTop + h.zRearTop) * 0.5f};
    out.mounts.roofLight = {0, roof + 0.11f, h.zTop - 0.1f};
    out.top = roof + 0.1f;
    out.driverEye = CabinEye(f, h);
    return out;
}

}  // namespace

const char* BodyStyleName(BodyStyle style) {
    switch (style) {
        case BodyStyle::Roadster:
            return "Roadster";
        case BodyStyle::Wagon:
            return "Wagon";
        case BodyStyle::Pickup:
            return "Pickup";
        case BodyStyle::Buggy:
            return "Buggy";
        case BodyStyle::Expedition:
            return "Expedition";
        case BodyStyle::Raider:
            return "Raider";
    }
    return "Roadster";
}

CarShapes BuildCarShapes(const JeepSpec& spec) {
    const Frame f = MakeFrame(spec);
    ShapeBuilder paint, glass, trim;
    CarShapes out;
    switch (spec.style) {
        case BodyStyle::Roadster:
            out = Roadster(spec, f, paint, glass, trim);
            break;
        case BodyStyle::Wagon:
            out = Wagon(spec, f, paint, glass, trim);
            break;
        case BodyStyle::Pickup:
            out = Pickup(spec, f, paint, glass, trim);
            break;
        case BodyStyle::Buggy:
            out = Buggy(spec, f, paint, glass, trim);
            break;
        case BodyStyle::Expedition:
            out = Expedition(spec, f, paint, glass, trim);
            break;
        case BodyStyle::Raider:
            out = Raider(spec, f, paint, glass, trim);
            break;
    }
    // The styles give the surface each part rests on; the shop's parts are modelled
    // about their own origins: a hood panel 6 cm thick is centred on its origin, a cage
    // stands on feet 8 cm below its origin (a light bar's 11 cm are counted above).
    out.mounts.hood.y += 0.03f;
    out.mounts.roofCage.y += 0.08f;
    // The bumper bars hang off the ends of the body, low on the frame rails.
    out.mounts.frontBumper = {0, f.sill + 0.1f, f.front + 0.1f};
    out.mounts.rearBumper = {0, f.sill + 0.1f, f.rear - 0.1f};
    out.paint = paint.Build(spec.name + "_Body");
    out.glass = glass.Build(spec.name + "_Glass");
    out.trim = trim.Build(spec.name + "_Trim");
    return out;
}

}  // namespace rb
