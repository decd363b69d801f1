#pragma once
// A stretch of still water: a ford or a pond. Its surface is the object's XZ plane at
// the object's height; it covers a capsule round the object's local X axis, from
// -HalfLength to +HalfLength, Radius wide either side.
//
// Every physics step each vehicle with wheels in the water is held back by a drag
// against its horizontal motion, in proportion to the share of its wheels that are
// wet and to its speed. The drag fades to nothing at a standstill, so water slows a
// car but never holds it: any car that can move on the bed can drive out.
//
// The water's material (if the object has a renderer) is told the time as
// "_WaveTime", for the ripples its shader draws.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace rb {

class Engine;
class VehicleController;

class WaterArea final : public Behaviour {
    RB_CLASS_DECL(WaterArea)
  public:
    float HalfLength = 8;
    float Radius = 8;
    // Per second, at full share: a car with every wheel in loses this share of its
    // horizontal speed each second to the water (before its engine answers).
    float Drag = 0.45f;

    // Metres of water above a world point: 0 outside the water or above its surface.
    float DepthAt(const Vec3& world) const;
    // The share (0..1) of a vehicle's wheels whose lowest point is in this water.
    float WetShare(const VehicleController& car) const;

    // The deepest water over `world` among the live areas of `engine` (0: dry).
    static float DepthIn(const Engine& engine, const Vec3& world);

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void PerFrame() override;
    void PerPhysicsStep() override;

  private:
    // The same from a point in the water's own space, or with its world-to-local
    // matrix made once for several points.
    float DepthAtLocal(const Vec3& local) const;
    float WetShare(const VehicleController& car, const Mat4& worldToLocal) const;
};

}  // namespace rb
