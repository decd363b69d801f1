/*
 * Models the shop's add-on parts in code. Boxes, tubes, balls and lamps go through PartShape into
 * one coloured mesh per part; one function per kind collects these in a vector, and ShopPartMeshes
 * builds the five vectors once and hands out the same ones from then on. Callers receive parts by
 * position, so inserting or reordering a block renumbers those after it. Coordinates are relative
 * to the point where the part is mounted, and many pieces sink slightly into their neighbours so
 * that no gap shows.
 */
#include "content/garage/garage_parts.h"

#include <cmath>
#include <string>

#include "content/art/shape_builder.h"
#include "platform/core/math.h"
#include "platform/render/color.h"

namespace rb {

namespace {

namespace tint {
constexpr Color Steel{0.17f, 0.17f, 0.19f, 1};
constexpr Color Chrome{0.62f, 0.64f, 0.68f, 1};
constexpr Color Black{0.04f, 0.04f, 0.045f, 1};
constexpr Color Lens{1.0f, 0.96f, 0.82f, 1};
constexpr Color Amber{1.0f, 0.58f, 0.08f, 1};
constexpr Color Red{0.85f, 0.1f, 0.08f, 1};
constexpr Color Canvas{0.28f, 0.36f, 0.22f, 1};
constexpr Color Body{1, 1, 1, 1};  // the car's paint shows through
}  // namespace tint

// A sphere of radius 1, for knobs and ball-shaped lamps.
const Mesh& UnitBall() {
    static const MeshPtr m = primitives::Sphere(1, 12, 6);
    return *m;
}

// Shapes merged into one mesh, each in a vertex colour of its own; the parts are
// steel and chrome unless told otherwise.
class PartShape : public ShapeBuilder {
  public:
    void Box(const Vec3& centre, const Vec3& size, const Color& c = tint::Steel) {
        ShapeBuilder::Box(centre, size, c);
    }
    // A round bar from `a` to `b`.
    void Tube(const Vec3& a, const Vec3& b, float radius, const Color& c = tint::Chrome) {
        ShapeBuilder::Tube(a, b, radius, c);
    }
    void Ball(const Vec3& centre, float radius, const Color& c = tint::Chrome) {
        // The ball has radius 1, so the scale is the wanted radius; the rotation is the identity,
        // w first.
        Add(UnitBall(), centre, Quat(1, 0, 0, 0), {radius, radius, radius}, c);
    }
    // A round lamp looking along +Z (or -Z): a black housing and its glass.
    void Lamp(const Vec3& at, float radius, const Color& glass = tint::Lens, float facing = 1) {
        Tube(at, at + Vec3(0, 0, 0.08f * facing), radius, tint::Black);
        // The glass starts where the housing ends, and its smaller radius leaves a black rim: a
        // lamp of 0.1 has glass of 0.082. `at` is the back of the lamp, not its middle.
        Tube(at + Vec3(0, 0, 0.08f * facing), at + Vec3(0, 0, 0.095f * facing), radius * 0.82f,
             glass);
    }
    // Here `at` is the middle of the housing, whose front is at +0.04. The glass spans 0.039 to
    // 0.051, so it starts just inside the housing and leaves no gap.
    void SquareLamp(const Vec3& at, float side, const Color& glass = tint::Lens) {
        Box(at, {side, side, 0.08f}, tint::Black);
        Box(at + Vec3(0, 0, 0.045f), {side * 0.82f, side * 0.82f, 0.012f}, glass);
    }
};

// --- front bumpers (the holder sits low at the nose; +Z is forward) ----------------

std::vector<MeshPtr> FrontBumpers() {
    std::vector<MeshPtr> out;
    {  // plain steel bar
        PartShape p;
        p.Box({0, 0, 0}, {1.8f, 0.22f, 0.2f});
        out.push_back(p.Build("FrontBumper_Plain"));
    }
    {  // bar with chrome over-riders
        PartShape p;
        p.Box({0, 0, 0}, {1.85f, 0.2f, 0.18f});
        for (float x : {-0.55f, 0.55f})
            p.Box({x, 0.08f, 0.04f}, {0.12f, 0.42f, 0.16f}, tint::Chrome);
        out.push_back(p.Build("FrontBumper_Overriders"));
    }
    {  // bull bar
        PartShape p;
        p.Box({0, 0, 0}, {1.8f, 0.18f, 0.18f});
        // x is only a side sign here, so one set of numbers gives both mirrored posts.
        for (float x : {-1.0f, 1.0f}) {
            p.Tube({0.45f * x, 0.05f, 0.06f}, {0.4f * x, 0.62f, 0.02f}, 0.035f);
            p.Tube({0.15f * x, 0.05f, 0.09f}, {0.15f * x, 0.55f, 0.06f}, 0.025f);
        }
        p.Tube({-0.42f, 0.62f, 0.02f}, {0.42f, 0.62f, 0.02f}, 0.035f);
        p.Tube({-0.45f, 0.3f, 0.05f}, {0.45f, 0.3f, 0.05f}, 0.025f);
        out.push_back(p.Build("FrontBumper_BullBar"));
    }
    {  // heavy winch bumper
        PartShape p;
        p.Box({0, 0, 0.03f}, {1.95f, 0.3f, 0.3f});
        // This tube's back is at 0.16, inside the box that ends at 0.18, and the chrome block
        // below starts at 0.35, inside the tube's front at 0.36. Moving one of them alone can open
        // a gap.
        p.Tube({-0.3f, 0, 0.26f}, {0.3f, 0, 0.26f}, 0.1f, tint::Black);
        p.Box({0, 0, 0.38f}, {0.06f, 0.1f, 0.06f}, tint::Chrome);
        for (float x : {-0.7f, 0.7f}) p.Box({x, 0.05f, 0.2f}, {0.08f, 0.12f, 0.08f}, tint::Red);
        out.push_back(p.Build("FrontBumper_Winch"));
    }
    {  // tubular pre-runner
        PartShape p;
        p.Tube({-0.9f, -0.05f, 0}, {0.9f, -0.05f, 0}, 0.05f, tint::Steel);
        p.Tube({-0.8f, 0.22f, 0.08f}, {0.8f, 0.22f, 0.08f}, 0.045f, tint::Steel);
        // The uprights share their end points with the two rails and are thinner, so their ends
        // vanish inside them.
        for (float x : {-0.8f, -0.3f, 0.3f, 0.8f})
            p.Tube({x, -0.05f, 0}, {x, 0.22f, 0.08f}, 0.035f, tint::Steel);
        out.push_back(p.Build("FrontBumper_Tubular"));
    }
    {  // bar with fog lamps
        PartShape p;
        p.Box({0, 0, 0}, {1.85f, 0.22f, 0.2f});
        for (float x : {-0.6f, 0.6f}) p.Lamp({x, 0.21f, -0.02f}, 0.1f, tint::Amber);
        out.push_back(p.Build("FrontBumper_FogLamps"));
    }
    return out;
}

// --- hoods (the holder sits on the bonnet; shapes left white wear the paint) -------

std::vector<MeshPtr> Hoods() {
    std::vector<MeshPtr> out;
    // Shared base of all six hoods. It is 0.06 thick and centred, so its top is at 0.03, the
    // height from which the additions below are worked out.
    auto plate = [](PartShape& p) { p.Box({0, 0, 0}, {1.4f, 0.06f, 1.0f}, tint::Body); };
    {  // flat
        PartShape p;
        plate(p);
        out.push_back(p.Build("Hood_Flat"));
    }
    {  // centre scoop
        PartShape p;
        plate(p);
        // Centre 0.1 and height 0.14 make the scoop start at 0.03, on the plate. The black opening
        // below reaches 0.24 against the scoop's front at 0.225, so it is not hidden.
        p.Box({0, 0.1f, 0}, {0.5f, 0.14f, 0.45f}, tint::Body);
        p.Box({0, 0.11f, 0.23f}, {0.4f, 0.08f, 0.02f}, tint::Black);
        out.push_back(p.Build("Hood_Scoop"));
    }
    {  // power bulge
        PartShape p;
        plate(p);
        p.Box({0, 0.07f, -0.02f}, {0.9f, 0.08f, 0.85f}, tint::Body);
        p.Box({0, 0.13f, -0.02f}, {0.6f, 0.05f, 0.7f}, tint::Body);
        out.push_back(p.Build("Hood_Bulge"));
    }
    {  // twin vents
        PartShape p;
        plate(p);
        // Each vent spans 0.025 to 0.045: sunk into the plate but with its top clear of it, as two
        // faces at the same height would flicker.
        for (float x : {-0.4f, 0.4f}) p.Box({x, 0.035f, 0.1f}, {0.3f, 0.02f, 0.4f}, tint::Black);
        out.push_back(p.Build("Hood_Vents"));
    }
    {  // twin scoops
        PartShape p;
        plate(p);
        for (float x : {-0.35f, 0.35f}) {
            p.Box({x, 0.08f, 0}, {0.3f, 0.1f, 0.35f}, tint::Body);
            p.Box({x, 0.085f, 0.18f}, {0.24f, 0.06f, 0.02f}, tint::Black);
        }
        out.push_back(p.Build("Hood_TwinScoops"));
    }
    {  // louvres
        PartShape p;
        plate(p);
        for (int k = 0; k < 5; ++k)
            p.Box({0, 0.045f, -0.3f + 0.12f * k}, {0.9f, 0.04f, 0.05f}, tint::Black);
        out.push_back(p.Build("Hood_Louvres"));
    }
    return out;
}

// --- rear bumpers (the holder sits low at the tail; -Z is backward) ----------------

std::vector<MeshPtr> RearBumpers() {
    std::vector<MeshPtr> out;
    {  // plain bar
        PartShape p;
        p.Box({0, 0, 0}, {1.8f, 0.2f, 0.2f});
        out.push_back(p.Build("RearBumper_Plain"));
    }
    {  // tow hitch
        PartShape p;
        p.Box({0, 0, 0}, {1.8f, 0.2f, 0.2f});
        p.Box({0, -0.05f, -0.18f}, {0.12f, 0.1f, 0.25f});
        p.Tube({0, -0.02f, -0.28f}, {0, 0.03f, -0.28f}, 0.025f);
        p.Ball({0, 0.06f, -0.28f}, 0.055f);
        out.push_back(p.Build("RearBumper_TowHitch"));
    }
    {  // step bumper
        PartShape p;
        p.Box({0, 0, 0}, {1.8f, 0.2f, 0.2f});
        p.Box({0, -0.08f, -0.2f}, {1.2f, 0.05f, 0.3f}, tint::Chrome);
        out.push_back(p.Build("RearBumper_Step"));
    }
    {  // tubular
        PartShape p;
        p.Tube({-0.9f, -0.05f, 0}, {0.9f, -0.05f, 0}, 0.05f, tint::Steel);
        p.Tube({-0.85f, 0.2f, -0.06f}, {0.85f, 0.2f, -0.06f}, 0.045f, tint::Steel);
        for (float x : {-0.85f, 0.85f})
            p.Tube({x, -0.05f, 0}, {x, 0.2f, -0.06f}, 0.035f, tint::Steel);
        out.push_back(p.Build("RearBumper_Tubular"));
    }
    {  // bar with lamps
        PartShape p;
        p.Box({0, 0, 0}, {1.85f, 0.22f, 0.2f});
        for (float x : {-0.65f, 0.65f}) p.Box({x, 0, -0.105f}, {0.28f, 0.1f, 0.02f}, tint::Red);
        p.Box({0, 0, -0.105f}, {0.3f, 0.08f, 0.02f}, tint::Lens);
        out.push_back(p.Build("RearBumper_Lamps"));
    }
    {  // spare wheel carrier
        PartShape p;
        p.Box({0, 0, 0}, {1.85f, 0.24f, 0.22f});
        p.Tube({0.5f, 0.1f, -0.14f}, {0.5f, 0.85f, -0.14f}, 0.035f, tint::Steel);
        // A short thick tube along z serves as the tyre. Radius 0.34 at height 0.55 leaves its
        // lowest point at 0.21, above the bar's top at 0.12.
        p.Tube({0.5f, 0.55f, -0.16f}, {0.5f, 0.55f, -0.38f}, 0.34f, tint::Black);
        p.Tube({0.5f, 0.55f, -0.38f}, {0.5f, 0.55f, -0.4f}, 0.16f, tint::Chrome);
        out.push_back(p.Build("RearBumper_SpareWheel"));
    }
    return out;
}

// --- roof racks and cages (the holder sits just above the cabin roof) ------------------

void Rack(PartShape& p) {
    // The base under all six cages, so a change here alters each of them. The feet reach down to
    // -0.08 and up to the rails' axis at 0.02.
    for (float x : {-0.7f, 0.7f}) {
        p.Tube({x, 0.02f, -0.8f}, {x, 0.02f, 0.8f}, 0.03f, tint::Steel);
        for (float z : {-0.75f, 0.75f}) p.Box({x, -0.03f, z}, {0.07f, 0.1f, 0.07f}, tint::Black);
    }
    for (float z : {-0.6f, -0.2f, 0.2f, 0.6f})
        p.Tube({-0.7f, 0.02f, z}, {0.7f, 0.02f, z}, 0.022f, tint::Steel);
}

std::vector<MeshPtr> RoofCages() {
    std::vector<MeshPtr> out;
    {  // flat rack
        PartShape p;
        Rack(p);
        out.push_back(p.Build("RoofCage_Rack"));
    }
    {  // rack with raised rails
        PartShape p;
        Rack(p);
        for (float x : {-0.7f, 0.7f}) {
            p.Tube({x, 0.17f, -0.8f}, {x, 0.17f, 0.8f}, 0.025f, tint::Steel);
            for (float z : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
                p.Tube({x, 0.02f, z}, {x, 0.17f, z}, 0.018f, tint::Steel);
        }
        out.push_back(p.Build("RoofCage_Rails"));
    }
    {  // basket
        PartShape p;
        Rack(p);
        for (float x : {-0.72f, 0.72f}) p.Box({x, 0.1f, 0}, {0.03f, 0.16f, 1.6f});
        for (float z : {-0.8f, 0.8f}) p.Box({0, 0.1f, z}, {1.44f, 0.16f, 0.03f});
        out.push_back(p.Build("RoofCage_Basket"));
    }
    {  // full hoop cage
        PartShape p;
        Rack(p);
        for (float z : {-0.75f, 0.75f}) {
            // The legs lean inward from 0.7 at the rack to 0.55 at the top, where the cross tube
            // and the long tubes below share their end points.
            for (float x : {-1.0f, 1.0f})
                p.Tube({0.7f * x, 0.02f, z}, {0.55f * x, 0.38f, z}, 0.03f, tint::Chrome);
            p.Tube({-0.55f, 0.38f, z}, {0.55f, 0.38f, z}, 0.03f, tint::Chrome);
        }
        for (float x : {-0.55f, 0.55f}) p.Tube({x, 0.38f, -0.75f}, {x, 0.38f, 0.75f}, 0.03f);
        out.push_back(p.Build("RoofCage_Hoops"));
    }
    {  // rack with jerry cans and a tool box
        PartShape p;
        Rack(p);
        for (float x : {-0.45f, -0.05f})
            p.Box({x, 0.23f, -0.45f}, {0.3f, 0.4f, 0.16f}, tint::Canvas);
        p.Box({0.35f, 0.12f, 0.25f}, {0.5f, 0.2f, 0.5f}, tint::Chrome);
        out.push_back(p.Build("RoofCage_Cans"));
    }
    {  // roof tent
        PartShape p;
        Rack(p);
        p.Box({0, 0.18f, 0}, {1.35f, 0.26f, 1.45f}, tint::Canvas);
        p.Box({0, 0.32f, 0}, {1.3f, 0.03f, 1.4f}, tint::Black);
        out.push_back(p.Build("RoofCage_Tent"));
    }
    return out;
}

// --- roof light bars (the holder sits at the front of the roof; lamps look forward) ---

struct LightBar {
    int lamps;
    float size;  // radius of a round lamp, side of a square one
    int style;   // 0 round, 1 square, 2 LED strip, 3 beacons
    Color glass;
    float width;  // of the bar
};

MeshPtr Lights(const LightBar& b, int index) {
    PartShape p;
    p.Box({0, 0, 0}, {b.width, 0.05f, 0.06f}, tint::Black);
    for (float x : {-0.4f * b.width, 0.4f * b.width})
        p.Box({x, -0.06f, -0.02f}, {0.04f, 0.1f, 0.04f}, tint::Black);
    // Height of the lamp centres. A round lamp of 0.09 sits at 0.11, so its bottom is at 0.02,
    // just inside the bar whose top is at 0.025. The strip has a fixed housing and ignores the
    // size.
    const float lift = b.style == 2 ? 0.07f : b.size + 0.02f;
    if (b.style == 2) {
        p.Box({0, lift, 0}, {b.width * 0.9f, 0.1f, 0.08f}, tint::Black);
        p.Box({0, lift, 0.045f}, {b.width * 0.86f, 0.06f, 0.012f}, b.glass);
    }
    for (int k = 0; k < b.lamps; ++k) {
        // Spreads the lamps evenly over 84 percent of the bar: four on a bar 1.3 wide stand at
        // -0.546, -0.182, 0.182 and 0.546. A single lamp is centred separately, as the division
        // would be by zero.
        const float x = b.lamps == 1 ? 0 : b.width * (-0.42f + 0.84f * k / (b.lamps - 1));
        switch (b.style) {
            case 1:
                // SquareLamp takes a full side, so the size is doubled: 0.08 gives 0.16, and the
                // lift then puts the bottom at 0.02 as for a round lamp.
                p.SquareLamp({x, lift, 0}, b.size * 2, b.glass);
                break;
            case 2:
                // For a strip the lamp count gives these markers; two land near the ends, at 0.42
                // of the width either way.
                p.Lamp({x, lift, 0.05f}, 0.05f, tint::Amber);
                break;  // end markers
            case 3:
                p.Ball({x, lift * 0.8f, 0}, b.size, b.glass);
                break;
            default:
                p.Lamp({x, lift, 0}, b.size, b.glass);
                break;
        }
    }
    return p.Build("RoofLight_" + std::to_string(index));
}

std::vector<MeshPtr> RoofLights() {
    // Fields are lamps, size, style, glass and bar width. The strip's size is 0 because its style
    // never reads it. A row's position becomes the number in the mesh name.
    const LightBar bars[] = {
        {2, 0.09f, 0, tint::Lens, 1.0f},  {4, 0.07f, 0, tint::Lens, 1.3f},
        {6, 0.055f, 0, tint::Lens, 1.4f}, {2, 0.0f, 2, tint::Lens, 1.3f},
        {2, 0.08f, 1, tint::Lens, 0.9f},  {4, 0.07f, 1, tint::Lens, 1.3f},
        {3, 0.08f, 0, tint::Amber, 1.1f}, {8, 0.045f, 0, tint::Lens, 1.45f},
        {2, 0.13f, 0, tint::Lens, 1.1f},  {2, 0.1f, 3, tint::Amber, 1.2f},
        {5, 0.06f, 1, tint::Amber, 1.4f},
    };
    std::vector<MeshPtr> out;
    for (std::size_t i = 0; i < std::size(bars); ++i)
        out.push_back(Lights(bars[i], static_cast<int>(i)));
    return out;
}

}  // namespace

// Built on the first call and kept for the run. The braces fill PartMeshes in declaration order
// (front, hood, rear, cage, light); all five have the same type, so a swap would compile and put
// parts in the wrong place.
const PartMeshes& ShopPartMeshes() {
    static const PartMeshes m{FrontBumpers(), Hoods(), RearBumpers(), RoofCages(), RoofLights()};
    return m;
}

}  // namespace rb
