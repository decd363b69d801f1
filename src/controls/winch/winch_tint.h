#pragma once
// The tint both winch toggles show: red while on, white while off.

#include "platform/render/color.h"

namespace rb {

class GameObject;

inline constexpr float kWinchTintAlpha = 2.0f / 3.0f;
inline constexpr Color kWinchOnTint{1, 0, 0, kWinchTintAlpha};
inline constexpr Color kWinchOffTint{1, 1, 1, kWinchTintAlpha};

// Tints the image on `widget` (nothing when it has none).
void TintWinchToggle(GameObject& widget, bool on);

}  // namespace rb
