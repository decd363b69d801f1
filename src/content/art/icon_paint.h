#pragma once
// Small pictures painted in code from signed distances: every shape is a function
// that is negative inside, zero on its edge and grows with the distance outside, in
// the units of the picture's height. Edges come out smooth from the distance alone
// (one sample a pixel), outlines are bands round a shape, and shapes combine with
// min (union) and max (intersection, cut).

#include <functional>

#include "platform/core/math.h"
#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace rb::icon {

using Shape = std::function<float(Vec2)>;

float Circle(Vec2 p, Vec2 centre, float radius);
// A box of half extents `half` with its corners rounded by `round`.
float Box(Vec2 p, Vec2 centre, Vec2 half, float round = 0);
// Within `half` of the segment a-b (a capsule).
float Segment(Vec2 p, Vec2 a, Vec2 b, float half);
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
// A ring of radius `radius` and half width `half`.
float Ring(Vec2 p, Vec2 centre, float radius, float half);
inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Cut(float a, float b) {
    return a > -b ? a : -b;
}
inline float Both(float a, float b) {
    return a > b ? a : b;
}

// Paints into the region (x, y, w, h) of a texture, in coordinates where y runs
// 0..1 up the region and x runs 0..w/h across it. Layers go on in call order, each
// over what is there.
class Painter {
  public:
    Painter(Texture2D& texture, int x, int y, int w, int h);
    float aspect() const { return static_cast<float>(w_) / static_cast<float>(h_); }
    void Fill(const Shape& shape, const Color& colour);
    // A band of half width `half` along the shape's edge.
    void Stroke(const Shape& shape, float half, const Color& colour);

  private:
    Texture2D& texture_;
    int x_, y_, w_, h_;
};

}  // namespace rb::icon
