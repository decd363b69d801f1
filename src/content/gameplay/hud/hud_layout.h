#pragma once
// Where the gameplay HUD's left column sits. Its left edge lines up with the garage
// button's (centred at a tenth of the width, 200 wide), so the column keeps the same
// line on every screen shape; rows are measured down from the top of the screen.

#include "content/ui/ui_builder.h"

namespace rb::hud {

inline constexpr float kColumnAnchor = 0.1f;  // the garage button's centre
inline constexpr float kColumnEdge = -100;    // ... and its left edge from there
inline constexpr float kGap = 6;              // between neighbouring HUD widgets

// A widget `w` x `h` whose left edge is `dx` right of the column's and whose top is
// `top` reference pixels below the screen's top.
inline Place LeftColumn(float top, float w, float h, float dx = 0) {
    return Place::At(kColumnAnchor, 1.0f, w, h, kColumnEdge + dx + w * 0.5f, -(top + h * 0.5f));
}

}  // namespace rb::hud
