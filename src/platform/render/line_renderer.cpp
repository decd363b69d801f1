/*
 * Stores a line's points as given and hands them out in world space, while activation puts the
 * component on a shared live list and deactivation or destruction takes it off. A single point can
 * be written only once the count covers its index.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/live_list.h"

namespace rb {

LineRenderer::~LineRenderer() {
    LiveList<LineRenderer>::Remove(this);
}
void LineRenderer::OnActivate() {
    LiveList<LineRenderer>::Add(this);
}
void LineRenderer::OnDeactivate() {
    LiveList<LineRenderer>::Remove(this);
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error(Cat(gameObject().Path(), ": line position ", index, " is outside 0 to ",
                       positionCount() - 1));
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    // Local points go through the object's current transform on each call, so the line follows the
    // object while the stored points stay as they were.
    if (useWorldSpace) return positions_;
    std::vector<Vec3> out;
    out.reserve(positions_.size());
    const Transform& t = gameObject().transform();
    for (const Vec3& p : positions_) out.push_back(t.TransformPoint(p));
    return out;
}

}  // namespace rb
