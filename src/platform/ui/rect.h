#pragma once
// An axis-aligned rectangle: corner (x, y) and size. UI space has its origin at the
// bottom left of the screen and y pointing up, in pixels; the input layer turns the
// window's top-left, y-down positions into this.

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace rb::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(Vec2 min, Vec2 max) {
        return {std::min(min.x, max.x), std::min(min.y, max.y), std::abs(max.x - min.x),
                std::abs(max.y - min.y)};
    }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges included on the low side, excluded on the high side, so two widgets that
    // share an edge never both claim a point.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace rb::ui
