#pragma once
// The dirt tracks of an open map: the main loop the gate courses follow and the spurs
// that join every spawn point and every mission start to it. Tracks are kept free of
// props for kClearance metres beyond their edges, are graded smooth and painted as
// packed dirt, so the way from a spawn to a mission is always open driving.

#include <vector>

#include "platform/core/math.h"

namespace rb {

struct TrackPath {
    std::vector<Vec2> points;  // centre line, in order
    bool closed = false;       // the last point joins the first
    float halfWidth = 3.0f;    // metres either side of the centre line
};

class TrackNetwork {
  public:
    // Open ground kept beyond a track's edge, either side.
    static constexpr float kClearance = 4.0f;

    void Add(TrackPath path) { paths_.push_back(std::move(path)); }
    const std::vector<TrackPath>& paths() const { return paths_; }
    bool empty() const { return paths_.empty(); }

    // Metres from `p` to the nearest track's edge: negative on a track.
    float EdgeDistance(Vec2 p) const;
    // The nearest point of any centre line to `p` (p itself when there are no tracks).
    Vec2 NearestPoint(Vec2 p) const;
    // Calls `visit(a, b, halfWidth)` for each straight piece of every centre line.
    template <typename Fn>
    void ForEachSegment(Fn&& visit) const {
        for (const TrackPath& path : paths_) {
            const std::size_t n = path.points.size();
            const std::size_t pieces = path.closed ? n : (n > 0 ? n - 1 : 0);
            for (std::size_t i = 0; i < pieces; ++i)
                visit(path.points[i], path.points[(i + 1) % n], path.halfWidth);
        }
    }

  private:
    std::vector<TrackPath> paths_;
};

// The point of segment a-b nearest to p.
Vec2 NearestOnSegment(Vec2 p, Vec2 a, Vec2 b);

}  // namespace rb
