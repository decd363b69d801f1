#pragma once
// Where the gameplay HUD's widgets sit: measured in reference pixels in from a corner
// of the screen, so on a wider screen the two sides move out with the edges and the
// middle of the screen (where the jeep and the track are) stays clear. The top strip
// is the banner advert's: no control goes there.

#include "content/ui/ui_builder.h"

namespace rb::hud {

inline constexpr float kBannerStrip = 100;  // the tallest banner the network shows
inline constexpr float kEdge = 24;          // between the screen's edge and a control
inline constexpr float kGap = 8;            // between neighbouring controls
inline constexpr float kTopRow = kBannerStrip + 10;

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// A widget `w` x `h` whose nearest edges are `dx` and `dy` in from the corner.
inline Place FromCorner(Corner corner, float dx, float dy, float w, float h) {
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
    return Place::At(left ? 0.0f : 1.0f, bottom ? 0.0f : 1.0f, w, h,
                     left ? dx + w * 0.5f : -(dx + w * 0.5f),
                     bottom ? dy + h * 0.5f : -(dy + h * 0.5f));
}

// The same corner on the other side of the screen.
inline Corner Mirrored(Corner c) {
    switch (c) {
        case Corner::TopLeft:
            return Corner::TopRight;
        case Corner::TopRight:
            return Corner::TopLeft;
        case Corner::BottomLeft:
            return Corner::BottomRight;
        case Corner::BottomRight:
            return Corner::BottomLeft;
    }
    return c;
}

// A widget `w` x `h` centred across the screen, its top `top` below the screen's top.
inline Place FromTop(float top, float w, float h, float dx = 0) {
    return Place::At(0.5f, 1.0f, w, h, dx, -(top + h * 0.5f));
}

// The driving controls as the player set them up: "HudScale" (0 small, 1 normal,
// 2 large) sizes them and "LeftHanded" puts the pedals on the left and the steering
// on the right. Read once when the HUD is built.
struct DrivingLayout {
    float scale = 1;
    bool leftHanded = false;

    static DrivingLayout FromSettings();
    // A driving control placed for a right-handed player at `corner`.
    Place At(Corner corner, float dx, float dy, float w, float h) const {
        return FromCorner(leftHanded ? Mirrored(corner) : corner, dx * scale, dy * scale, w * scale,
                          h * scale);
    }
};

}  // namespace rb::hud

namespace rb::hud {

// The spots of the driving controls, shared by the builders that make them.
struct DrivingSpots {
    DrivingLayout l;
    Place Gas() const { return l.At(Corner::BottomRight, 24, 24, 96, 192); }
    Place Brake() const { return l.At(Corner::BottomRight, 132, 24, 128, 160); }
    Place Handbrake() const { return l.At(Corner::BottomRight, 148, 196, 96, 96); }
    Place Nitrous() const { return l.At(Corner::BottomRight, 20, 228, 104, 104); }
    Place BoostVideo() const { return l.At(Corner::BottomRight, 16, 344, 112, 56); }
    Place DriveMode() const { return l.At(Corner::BottomRight, 150, 304, 80, 80); }
    Place ShiftDown() const { return l.At(Corner::BottomRight, 276, 24, 68, 68); }
    Place Gear() const { return l.At(Corner::BottomRight, 276, 100, 68, 52); }
    Place ShiftUp() const { return l.At(Corner::BottomRight, 276, 160, 68, 68); }
    Place Left() const { return l.At(Corner::BottomLeft, 24, 24, 130, 130); }
    Place Right() const { return l.At(Corner::BottomLeft, 170, 24, 130, 130); }
    Place Wheel() const { return l.At(Corner::BottomLeft, 24, 16, 180, 180); }
};

// The top row at the left: pause, camera, then the tool button.
inline constexpr float kTopButton = 76;
inline Place TopRow(int i) {
    return FromCorner(Corner::TopLeft, kEdge + static_cast<float>(i) * (kTopButton + kGap), kTopRow,
                      kTopButton, kTopButton);
}

}  // namespace rb::hud
