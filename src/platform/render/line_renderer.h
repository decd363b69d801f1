#pragma once
// A line through points (the winch cable, trails): a flat ribbon that turns to face
// the camera, its width and colour blended from start to end. Points are world
// positions, or local to the object when useWorldSpace is off.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/color.h"
#include "platform/render/material.h"

namespace rb {

class LineRenderer : public Component {
    RB_CLASS(LineRenderer)
  public:
    ~LineRenderer() override;

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;
    MaterialPtr material;  // null: the renderer's plain particle material

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 is logged and ignored.
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& positions() const { return positions_; }
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    std::vector<Vec3> positions_;
};

}  // namespace rb
