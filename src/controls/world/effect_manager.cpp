/*
 * Steps through a list of effect objects with the arrow keys, keeping one active. The first frame
 * pairs each object with its particle system by index and hides them all before showing the
 * current one; Show relies on those equal-length lists for every later step.
 */
#include "controls/world/effect_manager.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/particle_system.h"

namespace rb {

void EffectManager::OnFirstFrame() {
    vfxs.assign(effects.size(), nullptr);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        GameObject* o = effects[i].get();
        // An empty slot keeps its place as null, so indices still match.
        if (!o) continue;
        o->SetActive(false);
        vfxs[i] = o->GetComponent<ParticleSystem>();
    }
    if (currentEffect < 0 || currentEffect >= static_cast<int>(effects.size())) {
        Log::Error("EffectManager: no effect to show");
        return;
    }
    if (GameObject* o = effects[static_cast<std::size_t>(currentEffect)].get()) o->SetActive(true);
}

// Does no range check: PerFrame passes only neighbours inside the list.
void EffectManager::Show(int index) {
    const auto from = static_cast<std::size_t>(currentEffect);
    if (ParticleSystem* p = vfxs[from].get()) p->Stop();
    if (GameObject* o = effects[from].get()) o->SetActive(false);
    currentEffect = index;
    const auto to = static_cast<std::size_t>(index);
    if (GameObject* o = effects[to].get()) o->SetActive(true);
    if (ParticleSystem* p = vfxs[to].get()) p->Play();
}

void EffectManager::PerFrame() {
    const int count = static_cast<int>(vfxs.size());
    if (Input::GetKeyDown(Key::LeftArrow) && currentEffect - 1 >= 0) Show(currentEffect - 1);
    if (Input::GetKeyDown(Key::RightArrow) && currentEffect + 1 < count) Show(currentEffect + 1);
}

}  // namespace rb
