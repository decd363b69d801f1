#pragma once
// A scene's lighting environment: sky material, fog, ambient light, the sun and the
// custom reflection cube map (an environment tint on lit surfaces). Each scene has its
// own; a scene load starts from the defaults. Game code reaches the active scene's:
//
//   RenderSettings& rs = RenderSettings::Active();
//   rs.skybox = openMapSky;
//   rs.customReflection = cubemap[mode];
//
// It lives as a component on a root object "RenderSettings" made on first use, so it
// goes away with its scene.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace rb {

class Scene;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public Component {
    RB_CLASS(RenderSettings)
  public:
    MaterialPtr skybox;  // a SkyGradient or SkyCubemap material; null: the camera's colour
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1};
    // With `hemisphereAmbient` the ambient fades from ambientLight on faces turned up
    // to ambientGroundLight on faces turned down (light bounced off the ground).
    bool hemisphereAmbient = false;
    Color ambientGroundLight{0.21f, 0.23f, 0.26f, 1};
    float ambientIntensity = 1;
    // A filmic tone curve over the lit scene, sky and particles, after `exposure`
    // scales them; off, colours reach the screen as they are (clipped at 1).
    bool toneMapping = false;
    float exposure = 1;
    // The air's distance fade, on whether or not `fog` is: visibility exp(-(d k)^2) for
    // `hazeDensity` k; 0 turns it off. Best in the sky's horizon colour.
    Color hazeColor{0.75f, 0.82f, 0.88f, 1};
    float hazeDensity = 0;
    Ref<Light> sun;  // null: the first live directional light
    std::shared_ptr<Cubemap> customReflection;
    float reflectionIntensity = 1;

    // The settings of `scene`, made with defaults on first use.
    static RenderSettings& Of(Scene& scene);
    // Of the current engine's active scene; null when no scene is loaded.
    static RenderSettings* Active();
    // The settings `scene` already has, or null (makes none; the renderer uses this).
    static RenderSettings* Find(const Scene& scene);
    // The sun this scene lights with, or null.
    Light* ResolvedSun() const;

    // The fog factor at `distance` metres: 1 no fog .. 0 all fog.
    float FogVisibility(float distance) const;
};

}  // namespace rb
