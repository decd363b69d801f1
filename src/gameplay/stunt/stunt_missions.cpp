/*
 * Takes a stunt mission from offer to start. Activation reads the stored level into CP, the jeep's
 * entry shows the offer for it, and accepting calls Play_Level. That sets the scene's look and
 * then, as Replay_Level does, freezes the jeep, places it, shows the level and starts the
 * countdown that frees it. These steps share CP, so Check has to run before them.
 */
#include "gameplay/stunt/stunt_missions.h"

#include <string>

#include "gameplay/manager/game_manager.h"
#include "gameplay/manager/mission_links.h"
#include "gameplay/missions/countdown.h"
#include "gameplay/missions/level_index.h"
#include "gameplay/missions/mission_offer.h"
#include "gameplay/spawn/car_spown.h"
#include "gameplay/spawn/jeep_set_up.h"
#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/render_settings.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rb {

RB_CLASS_DEF(StuntMissions)
RB_BINDABLE(StuntMissions, Play_Level);
RB_BINDABLE(StuntMissions, Replay_Level);

void StuntMissions::OnCreate() {
    Time::SetTimeScale(1);
    // Both registrations sit under one test, so they refer to the same object, the first one
    // created.
    if (!Instance) {
        Instance = this;
        MissionStarters::stunt = this;
    }
}

void StuntMissions::OnActivate() {
    Check();
}

void StuntMissions::Check() {
    CP = Prefs::GetInt("StuntJeep");
}

void StuntMissions::OnTriggerEnter(Collider& other) {
    if (!IsJeep(other)) return;
    // Levels are stored from 0, so 9 is the tenth and last one offered; from 10 on the jeep gets
    // no offer.
    if (Prefs::GetInt("StuntJeep") > 9) return;
    // The reward shown is what winning this level pays (booked with the counter one on).
    const GameManager* gm = GameManager::Instance.get();
    // CP 0 is announced as LEVEL #1 and priced with StuntReward(1); without a GameManager the
    // offer shows 0.
    const int pays = gm ? gm->StuntReward(CP + 1) : 0;
    ShowMissionOffer({Info_Panel, Statment, Reward, Icon, Yes},
                     "Stunt Mission LEVEL #" + std::to_string(CP + 1), std::to_string(pays),
                     CheckPoint, [self = Ref<StuntMissions>(this)] {
                         // The callback holds a Ref and tests it, so accepting does nothing if
                         // this object is gone by then.
                         if (self) self->Play_Level();
                     });
}

void StuntMissions::OnDeactivate() {
    WithdrawMissionOffer({Info_Panel, Statment, Reward, Icon, Yes});
}

void StuntMissions::OnTriggerExit(Collider& other) {
    if (!IsJeep(other)) return;
    HideMissionOffer({Info_Panel, Statment, Reward, Icon, Yes});
}

bool StuntMissions::PlaceJeepAndShowLevel() {
    const std::size_t i = static_cast<std::size_t>(CP);
    // All checks come before any change, so false means that the jeep was not moved and no level
    // shown. With 10 prefabs CP 0 to 9 pass; a negative CP needs its own test, since the cast
    // turns it into a huge index.
    if (CP < 0 || i >= levelPrefabs.size() || !levelPrefabs[i] || !StartPos) {
        Log::Error(Cat("StuntMissions: no stunt level ", CP));
        return false;
    }
    PlaceJeepAt(*StartPos.get());
    // The way back to the open map after a win hides the whole stunt area; the next
    // stunt brings it out again, or its level would stay hidden under it.
    if (const GameManager* gm = GameManager::Instance.get())
        if (GameObject* stunts = gm->Stunts.get()) stunts->SetActive(true);
    levelPrefabs[i]->SetActive(true);
    return true;
}

void StuntMissions::Play_Level() {
    if (GameObject* panel = Info_Panel.get()) panel->SetActive(false);
    RenderSettings& look = RenderSettings::Of(gameObject().scene());
    // Entry 4 needs a list of at least five; Car_Spown uses entries 0 to 3 for its environments. A
    // shorter list keeps the present reflection.
    if (const Car_Spown* spawn = Car_Spown::Instance.get(); spawn && spawn->cubemap.size() > 4)
        look.customReflection = spawn->cubemap[4];
    if (const GameManager* gm = GameManager::Instance.get()) look.skybox = gm->Skybox2;
    look.fog = true;
    // Kinematic before the move, so that forces and gravity cannot shift the jeep from its start
    // until the countdown releases it.
    SetJeepKinematic(true);
    SetJeepDrag(0);
    if (!PlaceJeepAndShowLevel()) {
        // No countdown starts on this path, so its release never comes and the jeep has to be
        // freed here.
        SetJeepKinematic(false);
        return;
    }
    StartWait();
}

// Takes CP as it stands, without reading Prefs again, and leaves reflection, skybox and fog as
// they are.
void StuntMissions::Replay_Level() {
    SetJeepKinematic(true);
    SetJeepDrag(0);
    if (!PlaceJeepAndShowLevel()) {
        SetJeepKinematic(false);
        return;
    }
    StartWait();
}

void StuntMissions::StartWait() {
    // Captures nothing and looks up both instances when it runs, so no pointer can go stale during
    // the countdown.
    auto atRelease = [] {
        if (GameManager* gm = GameManager::Instance.get())
            if (GameObject* mp = gm->_MP_.get()) mp->SetActive(false);
        SetJeepKinematic(false);
        if (JeepSetUp* jeep = JeepSetUp::Instance.get()) jeep->time_level = true;
    };
    StartRoutine(RunCountdown(CountDownText, nullptr, atRelease), "StartWait");
}

}  // namespace rb
