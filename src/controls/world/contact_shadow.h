#pragma once
// Contact shadows: soft dark blobs on the ground under cars and props, the shade the
// sky's light cannot reach under them. Cheap: no shadow map, one blended mesh.
//
// GroundBlobs gathers many blobs into one mesh (the props of a map: one draw call);
// ContactShadow keeps one under a car, on the ground below it, turned with it and
// fading as the car leaves the ground.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace rb {

class GameObject;

class GroundBlobs {
  public:
    // A blob at `centre` (x, z) with half-sizes `radii`, turned `heading` degrees about
    // up, `strength` its darkness in the middle (0..1). `ground` gives the height
    // under each of its points; the blob lies `lift` metres above it.
    void Add(Vec2 centre, Vec2 radii, float heading, float strength,
             const std::function<float(Vec2)>& ground, float lift = 0.06f);
    bool empty() const { return vertices_.empty(); }
    MeshPtr Build(std::string name) const;
    // The material blobs are drawn with: black, blended by the vertices' alpha.
    static MaterialPtr MakeMaterial(std::string name);

  private:
    std::vector<Vec3> vertices_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> tris_;
};

class ContactShadow final : public Behaviour {
    RB_CLASS_DECL(ContactShadow)
  public:
    float Width = 2.3f;   // metres across the car
    float Length = 4.4f;  // metres along it
    float Strength = 0.6f;
    // Metres of air under the car over which the shadow fades out.
    float FadeHeight = 2.5f;

    // The blob's object ("ContactShadow", at the scene's root; null before the first
    // frame) and how dark it is now (0: hidden).
    GameObject* shadowObject() const { return shadow_.get(); }
    float darkness() const { return material_ ? material_->color.a : 0.0f; }

  protected:
    void OnFirstFrame() override;
    void LatePerFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

  private:
    Ref<GameObject> shadow_;
    MaterialPtr material_;
    float restGap_ = 1e9f;  // the least gap to the ground seen: the car at rest
};

}  // namespace rb
