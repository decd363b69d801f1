#pragma once
// The body styles of the fleet and where the garage's bolt-on parts sit on each car.

#include "platform/core/math.h"

namespace rb {

enum class BodyStyle {
    Roadster,    // short two-door: flat hood, upright windscreen, open tub, roll bar
    Wagon,       // long four-door with a full roof
    Pickup,      // two-door cab and an open bed
    Buggy,       // low open tub under a tube frame, engine behind the seats
    Expedition,  // boxy truck: short hood, high cab, cargo box behind
    Raider,      // low raid racer: sloped nose, raked glass, fastback
};

inline constexpr int kBodyStyleCount = 6;

const char* BodyStyleName(BodyStyle style);

// Car-local points (metres, +Z forward) where the garage hangs each kind of part, as
// the shop models them: the middle of the front and rear bumper bars, the centre of a
// hood panel lying on the bonnet, and the origins of a roof cage and a roof light bar
// standing on their feet on the roof (or on an open car's frame).
struct CarMounts {
    Vec3 frontBumper{0};
    Vec3 hood{0};
    Vec3 rearBumper{0};
    Vec3 roofCage{0};
    Vec3 roofLight{0};
};

}  // namespace rb
