#pragma once
// A light. The renderer uses one directional light, the sun: RenderSettings::sun when a
// scene sets it, else the first live directional light. It shines along its object's
// forward (+Z) axis.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/color.h"

namespace rb {

class Engine;

enum class LightType { Directional };

class Light : public Component {
    RB_CLASS(Light)
  public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;
    bool shadows = true;
    float shadowStrength = 0.8f;  // 0: no darkening, 1: shadowed parts get ambient only

    // World direction the light travels in.
    Vec3 direction() const;

    // The first live directional light of `engine`, or null.
    static Light* FirstDirectional(const Engine* engine);

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace rb
