/*
 * Builds the sound manager: one object with four child audio sources, a volume component and a
 * clip for each sound field set here. A source's group, effects or music, is chosen when it is
 * made, and the manager's fields then point at sources and clips by role. The finished manager
 * goes back to the caller.
 */
#include "content/shell/shell_content.h"
#include "platform/audio/clip_bank.h"
#include "platform/core/scene.h"
#include "shell/settings/volume_mix.h"
#include "shell/sound/sound_manager_tassel_9.h"

namespace rb {

namespace {
// Makes a child object of `parent` with one source on it. The group defaults to effects, so a
// music source has to say so.
AudioSource* MakeSource(GameObject& parent, const char* name,
                        AudioGroup group = AudioGroup::Effects) {
    GameObject* object = parent.scene().CreateObject(name, &parent);
    auto* source = object->AddComponent<AudioSource>();
    source->group = group;
    return source;
}
}  // namespace

SoundManagerTassel_9* BuildSoundManager(Scene& scene) {
    GameObject* object = scene.CreateObject("SoundManagerTassel_9");
    auto* manager = object->AddComponent<SoundManagerTassel_9>();
    manager->efxSource = MakeSource(*object, "efxSource");
    // The background sources carry music: the music volume is theirs.
    manager->musicSource = MakeSource(*object, "musicSource", AudioGroup::Music);
    manager->efxBackgrondSource = MakeSource(*object, "efxBackgrondSource", AudioGroup::Music);
    manager->efxBackgrondSource2 = MakeSource(*object, "efxBackgrondSource2", AudioGroup::Music);
    object->AddComponent<VolumeMix>();

    manager->click = clips::Click();
    manager->COINS = clips::Coins();
    manager->CarHit = clips::CarHit();
    manager->sandpuch = clips::SandPunch();
    manager->ItemSelected = clips::ItemSelected();
    manager->CapRemoved = clips::Pop();
    manager->gallayTransition = clips::Whoosh();
    manager->chutki = clips::Snap();
    manager->bubbles = clips::Bubbles();
    // The music loops count from 0 while the fields count from 1: BG4 takes loop 3.
    manager->BG1 = clips::MusicLoop(0);
    manager->BG2 = clips::MusicLoop(1);
    manager->BG3 = clips::MusicLoop(2);
    manager->BG4 = clips::MusicLoop(3);
    manager->Wrongsound = clips::Wrong();
    manager->Siren = clips::Siren();
    manager->mixingDone = clips::Done();
    manager->starSound = clips::Star();
    // Takes the same clip call as ItemSelected above, as FlowerDrop does with wheatherDrop.
    manager->Objectselection = clips::ItemSelected();
    manager->wheatherDrop = clips::Drop();
    manager->FlowerDrop = clips::Drop();
    manager->FinalApearance = clips::Reveal();
    manager->sparkle = clips::Sparkle();
    // No voices in this game: Dialouge stays empty.
    return manager;
}

}  // namespace rb
