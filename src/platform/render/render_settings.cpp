/*
 * Finds or creates a scene's settings component and works out the sun and fog values that follow
 * from it. Of searches the scene only when the cache has no live entry for it, then records what
 * it found or created; Find reads that same cache and creates nothing. Active is Of applied to the
 * active scene, so calling it can add an object to that scene.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace rb {

namespace {
// Scene -> its settings. A reloaded scene may reuse an address; the handle of the old
// settings is empty by then, so a fresh one is made.
std::map<const Scene*, Ref<RenderSettings>>& Cache() {
    static std::map<const Scene*, Ref<RenderSettings>> cache;
    return cache;
}
}  // namespace

RenderSettings& RenderSettings::Of(Scene& scene) {
    auto& cache = Cache();
    auto it = cache.find(&scene);
    // The handle must be live and its object still in this scene; if either check fails, the scene
    // is searched again.
    if (it != cache.end() && it->second && &it->second->gameObject().scene() == &scene)
        return *it->second;
    std::erase_if(cache, [](const auto& e) { return !e.second; });
    RenderSettings* settings = nullptr;
    std::vector<RenderSettings*> found = scene.FindComponents<RenderSettings>(true);
    if (!found.empty())
        settings = found.front();
    else
        settings = scene.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
    cache[&scene] = settings;
    return *settings;
}

RenderSettings* RenderSettings::Find(const Scene& scene) {
    auto& cache = Cache();
    auto it = cache.find(&scene);
    if (it != cache.end() && it->second && &it->second->gameObject().scene() == &scene)
        return it->second.get();
    return nullptr;
}

RenderSettings* RenderSettings::Active() {
    Scene* scene = ActiveScene();
    return scene ? &Of(*scene) : nullptr;
}

Light* RenderSettings::ResolvedSun() const {
    if (Light* l = sun.get(); l && l->isActiveAndEnabled()) return l;
    return Light::FirstDirectional(&gameObject().scene().engine());
}

float RenderSettings::FogVisibility(float distance) const {
    if (!fog) return 1;
    float f = 1;
    switch (fogMode) {
        case FogMode::Linear:
            // With start 0 and end 300, 75 metres gives (300 - 75) / 300 = 0.75. An end equal to
            // the start would divide by zero, so that case becomes a hard step at the end.
            f = fogEndDistance > fogStartDistance
                    ? (fogEndDistance - distance) / (fogEndDistance - fogStartDistance)
                    : (distance < fogEndDistance ? 1.0f : 0.0f);
            break;
        case FogMode::Exponential:
            f = std::exp(-fogDensity * distance);
            break;
        case FogMode::ExponentialSquared:
            f = std::exp(-(fogDensity * distance) * (fogDensity * distance));
            break;
    }
    // Linear fog exceeds 1 before the start and drops below 0 past the end.
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace rb
