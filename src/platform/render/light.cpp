/*
 * Each light joins a shared live list on activation and leaves it on deactivation or destruction;
 * the directional search returns one engine's first match in activation order.
 */
#include "platform/render/light.h"

#include "platform/core/game_object.h"
#include "platform/render/live_list.h"

namespace rb {

Light::~Light() {
    LiveList<Light>::Remove(this);
}
void Light::OnActivate() {
    LiveList<Light>::Add(this);
}
void Light::OnDeactivate() {
    LiveList<Light>::Remove(this);
}

Vec3 Light::direction() const {
    return gameObject().transform().forward();
}

Light* Light::FirstDirectional(const Engine* engine) {
    for (Light* l : LiveList<Light>::OfEngine(engine))
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

}  // namespace rb
