#include "content/gameplay/missions/course_layout.h"

#include <algorithm>
#include <cmath>

#include "content/gameplay/gameplay_world.h"

namespace rb {

namespace {

constexpr int kLevels = 10;

float Perimeter(const std::vector<Vec2>& loop) {
    float total = 0;
    for (std::size_t i = 0; i < loop.size(); ++i)
        total += glm::length(loop[(i + 1) % loop.size()] - loop[i]);
    return total;
}

// The point `s` metres round the loop and the direction it runs there.
void AlongLoop(const std::vector<Vec2>& loop, float s, Vec2& point, Vec2& direction) {
    const float perimeter = Perimeter(loop);
    s = std::fmod(s, perimeter);
    if (s < 0) s += perimeter;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
        const float length = glm::length(b - a);
        if (s <= length || i + 1 == loop.size()) {
            direction = (b - a) / std::max(length, 1e-6f);
            point = a + direction * std::min(s, length);
            return;
        }
        s -= length;
    }
}

}  // namespace

int CourseGates(int level) {
    return 3 + level / 2;
}

CourseLayout LayCourse(const GameplayWorld& world, int env, int level, bool timeTrial) {
    CourseLayout course;
    if (env < 0 || static_cast<std::size_t>(env) >= world.courseLoops.size()) return course;
    const std::vector<Vec2>& loop = world.courseLoops[static_cast<std::size_t>(env)];
    if (loop.size() < 2) return course;
    const float perimeter = Perimeter(loop);
    // Levels start spread round the loop; time trials half a step on, driven backwards.
    const float first = perimeter * (static_cast<float>(level) + (timeTrial ? 0.5f : 0.0f)) /
                        static_cast<float>(kLevels);
    const float way = timeTrial ? -1.0f : 1.0f;
    auto place = [&](float s, float across) {
        Vec2 p(0), d(0, 1);
        AlongLoop(loop, s, p, d);
        d *= way;
        p += Vec2(d.y, -d.x) * across;  // to the right of the way the course runs
        return CoursePoint{Vec3(p.x, GroundHeight(world, env, p.x, p.y), p.y),
                           std::atan2(d.x, d.y) * kRad2Deg};
    };
    course.start = place(first, 0);
    // A weave across the lane that widens with the level, so the driver has to steer.
    const float weave = std::min(1.0f + 0.3f * static_cast<float>(level), 3.5f);
    for (int k = 0; k < CourseGates(level); ++k)
        course.gates.push_back(place(first + way * kGateSpacing * static_cast<float>(k + 1),
                                     (k % 2 == 0 ? 1.0f : -1.0f) * weave));
    // The jeep starts facing the first gate, even where the loop turns between them.
    const Vec3 ahead = course.gates.front().position - course.start.position;
    course.start.heading = std::atan2(ahead.x, ahead.z) * kRad2Deg;
    return course;
}

float CourseLength(const CourseLayout& course) {
    float total = 0;
    Vec3 from = course.start.position;
    for (const CoursePoint& g : course.gates) {
        total += glm::length(g.position - from);
        from = g.position;
    }
    return total;
}

float LongestTimeTrial(int level) {
    // Exact to the float, so the clocks come out as the courses give them.
    static constexpr float kMetres[kLevels] = {119.589745f, 120.522415f, 160.788757f, 157.16745f,
                                               198.805939f, 200.582687f, 240.379333f, 244.748886f,
                                               279.038635f, 279.812683f};
    return level >= 0 && level < kLevels ? kMetres[level] : 0;
}

float CourseTurning(const CourseLayout& course) {
    float total = 0;
    Vec3 from = course.start.position;
    Vec2 leg(0);
    for (const CoursePoint& g : course.gates) {
        const Vec2 next(g.position.x - from.x, g.position.z - from.z);
        from = g.position;
        if (glm::length(next) < 1e-3f) continue;
        if (glm::length(leg) > 0)
            total += std::acos(std::clamp(glm::dot(glm::normalize(leg), glm::normalize(next)),
                                          -1.0f, 1.0f)) *
                     kRad2Deg;
        leg = next;
    }
    return total;
}

}  // namespace rb
