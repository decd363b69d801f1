#pragma once
// Smooth 2D gradient noise in 0..1, for the drone's hover wobble: the same point always
// gives the same value, so a headless run wobbles the same way every time.

namespace rb {

float PerlinNoise(float x, float y);

}  // namespace rb
