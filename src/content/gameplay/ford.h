#pragma once
// A ford: a shallow basin of still water dug across a track, so the way from a spawn
// crosses water. The ground round it is levelled first, so the water's rim is the same
// height all round and the water cannot show above the land; the bed dips gently from
// the rim (no bank steeper than a jeep takes) to `depth` under the surface.
//
// In the environment's local frame, like the rest of the site.

#include "platform/core/math.h"

namespace rb {

class GameObject;
struct TerrainGrid;

struct Ford {
    Vec2 centre{0, 0};      // where the track crosses
    float heading = 0;      // the track's way through, degrees about +Y (0 along +Z)
    float halfLength = 10;  // the water's reach either side of the track (its axis)
    float bowl = 9;         // the dug basin's half-width along the track
    float depth = 0.5f;     // of water at the deepest
    float level = 0;        // the water's surface, set by Dig

    // The axis the water lies along: across the track.
    Vec2 Across() const;
    // Metres from `p` to the basin's axis.
    float AxisDistance(Vec2 p) const;
    // Half the water's width along the track (where the bed meets the surface).
    float WetRadius() const;
    // Levels the ground round the ford, digs the basin and sets `level`.
    void Dig(TerrainGrid& grid);
    // True where the bed lies under water (with `margin` metres more all round).
    bool Wet(Vec2 p, float margin = 0) const;
};

// The water's surface over the ford with its WaterArea, as `name` under `parent`.
GameObject* MakeFordWater(GameObject& parent, const Ford& ford, const char* name);

}  // namespace rb
