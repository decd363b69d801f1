/*
 * Hands out one shared control, taken from the stored reference or else searched for in the active
 * scene.
 */
#include "controls/drone/ui_pan_camera.h"

#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace rb {

RB_CLASS_DEF(UIPanCamera)
RB_BINDABLE(UIPanCamera, ActivatePanCamera);
RB_BINDABLE(UIPanCamera, CancelPanCamera);

UIPanCamera* UIPanCamera::Instance() {
    if (instance) return instance.get();
    Engine* engine = Engine::Current();
    Scene* scene = engine ? engine->activeScene() : nullptr;
    if (!scene) return nullptr;
    // The first hit is stored, so later calls skip the search; an empty result leaves it null and
    // the next call searches again.
    const std::vector<UIPanCamera*> found = scene->FindComponents<UIPanCamera>(false);
    if (!found.empty()) instance = found.front();
    return instance.get();
}

}  // namespace rb
