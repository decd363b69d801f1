/*
 * Measures points against track centre lines by visiting each straight piece and keeping the best
 * result.
 */
#include "content/gameplay/track_network.h"

#include <algorithm>
#include <limits>

namespace rb {

Vec2 NearestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // The floor on the divisor makes a zero-length segment return a.
    const float t = Clamp01(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
    return a + ab * t;
}

float TrackNetwork::EdgeDistance(Vec2 p) const {
    float best = std::numeric_limits<float>::max();
    ForEachSegment([&](Vec2 a, Vec2 b, float halfWidth) {
        // Width comes off before comparing, since a wide track's edge can be nearer than a closer
        // narrow one's: 5 - 3 beats 4 - 1.
        best = std::min(best, glm::length(p - NearestOnSegment(p, a, b)) - halfWidth);
    });
    return best;
}

Vec2 TrackNetwork::NearestPoint(Vec2 p) const {
    Vec2 best = p;
    float bestDistance = std::numeric_limits<float>::max();
    ForEachSegment([&](Vec2 a, Vec2 b, float) {
        const Vec2 q = NearestOnSegment(p, a, b);
        const float d = glm::length(p - q);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    });
    return best;
}

}  // namespace rb
