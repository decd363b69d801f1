#include "content/gameplay/missions/mission_content.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay/gameplay_world.h"
#include "content/ui/ui_builder.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/check_point_start_f.h"
#include "gameplay/missions/next_triggeron.h"
#include "gameplay/missions/time_point_start_f.h"
#include "gameplay/stunt/for_barrier.h"
#include "gameplay/stunt/level_fail_st.h"
#include "gameplay/stunt/level_kelo_st.h"
#include "gameplay/stunt/stunt_missions.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace rb {

namespace {

constexpr int kLevels = 10;
constexpr float kGateSpacing = 40;  // metres between gates

std::string Indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// Environments lie on a row along +X.
Vec3 Centre(int env) { return {kEnvSpacing * static_cast<float>(env), 0, 0}; }

int Gates(int level) { return 3 + level / 2; }  // 3 to 7

GameObject* Trigger(Scene& scene, const std::string& name, GameObject* parent, const Vec3& at,
                    const Vec3& size) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>(size)->SetTrigger(true);
    return o;
}

// Where level `level` of a kind starts in environment `env`: courses run north in
// lanes side by side, time trials east of the checkpoint runs.
Vec3 CourseStart(int env, int level, bool timeTrial) {
    const Vec3 c = Centre(env);
    return c + Vec3(-190.0f + 20.0f * level + (timeTrial ? 10.0f : 0.0f), 1.0f, -200.0f);
}

// Gate k of a course: a gentle weave along the lane so the driver has to steer.
Vec3 GatePosition(const Vec3& start, int level, int k) {
    const float weave = (k % 2 == 0 ? 1.0f : -1.0f) * (2.0f + 0.6f * static_cast<float>(level));
    return start + Vec3(weave, 0.5f, kGateSpacing * static_cast<float>(k + 1));
}

// A course: gates CP1, CP2, ... and the end gate, chained by Next_Cp; the first shown.
Template Course(int env, int level, bool timeTrial) {
    const char* endTag = timeTrial ? "EndTm" : "EndCp";
    std::string name = std::string(timeTrial ? "TimeCourse" : "CpCourse") + std::to_string(env) +
                       "_" + std::to_string(level + 1);
    return {name, [env, level, timeTrial, endTag](GameObject& root) {
                Scene& s = root.scene();
                const Vec3 start = CourseStart(env, level, timeTrial);
                const int n = Gates(level);
                GameObject* next = nullptr;
                for (int k = n - 1; k >= 0; --k) {
                    const bool end = k == n - 1;
                    GameObject* gate = Trigger(s, end ? endTag : "CP" + std::to_string(k + 1), &root,
                                               GatePosition(start, level, k), Vec3(10, 6, 3));
                    gate->tag = end ? endTag : "CP";
                    gate->AddComponent<NextTriggeron>()->Next_Cp = next;
                    gate->SetActive(k == 0);
                    next = gate;
                }
            }};
}

struct InfoPanel {
    GameObject* panel;
    ui::Button* yes;
    ui::Text* statement;
    ui::Text* reward;
    ui::Image* icon;
    ui::Text* countdown;
};

InfoPanel BuildInfoPanel(GameObject& canvas) {
    InfoPanel p{};
    p.panel = MakePanel(canvas, "Info_Panel", palette::Panel, Place::At(0.5f, 0.5f, 620, 360));
    p.statement = MakeLabel(*p.panel, "Statment", "", 40, Place::At(0.5f, 0.8f, 580, 60));
    p.reward = MakeLabel(*p.panel, "Reward", "", 36, Place::At(0.6f, 0.55f, 300, 60), palette::Sand);
    GameObject* icon = MakePanel(*p.panel, "Icon", palette::White, Place::At(0.3f, 0.55f, 64, 64));
    p.icon = icon->GetComponent<ui::Image>();
    p.yes = MakeButton(*p.panel, "Yes", "YES", Place::At(0.5f, 0.18f, 200, 64));
    p.panel->SetActive(false);
    p.countdown = MakeLabel(canvas, "CountDownText", "", 96, Place::At(0.5f, 0.6f, 400, 140));
    p.countdown->gameObject().SetActive(false);
    return p;
}

template <typename Starter>
void Wire(Starter& s, const InfoPanel& p, GameManager& gm) {
    s.LevelParent = gm.LevelParent;
    s.Yes = p.yes;
    s.Info_Panel = p.panel;
    s.CountDownText = p.countdown;
    s.Statment = p.statement;
    s.Reward = p.reward;
    s.Icon = p.icon;
}

GameObject* Anchor(Scene& scene, GameObject& pickers, const char* name, const Vec3& fallback) {
    if (GameObject* a = pickers.FindChild(name)) return a;
    GameObject* a = scene.CreateObject(name, &pickers);
    a->transform().SetPosition(fallback);
    return a;
}

// Ten stunt levels in the stunt environment, all started from one point: ramps, a
// swing barrier, fail zones on both sides and the finish zone further out each level.
void BuildStunts(Scene& scene, GameObject& canvas, GameManager& gm, StuntMissions& starter) {
    const Vec3 c = Centre(3);
    GameObject* stunts = scene.CreateObject("Stunts");
    gm.Stunts = stunts;
    GameObject* start = scene.CreateObject("StartPos", stunts);
    start->transform().SetPosition(c + Vec3(0, 1, 60));
    starter.StartPos = start;
    GameObject* fill = MakePanel(canvas, "FillBar", palette::Olive, Place::At(0.5f, 0.8f, 400, 24));
    GameObject* tick = &MakeLabel(canvas, "Tick", "OK!", 64, Place::At(0.5f, 0.7f, 200, 80), palette::Olive)
                           ->gameObject();
    GameObject* stop = &MakeLabel(canvas, "Stop", "STOP HERE", 48, Place::At(0.5f, 0.7f, 400, 80), palette::Rust)
                           ->gameObject();
    for (GameObject* o : {fill, tick, stop}) o->SetActive(false);
    for (int l = 0; l < kLevels; ++l) {
        GameObject* level = scene.CreateObject(Indexed("StuntsLevel", l), stunts);
        const Vec3 s = start->transform().position();
        const float length = 60.0f + 12.0f * static_cast<float>(l);
        for (int r = 0; r < 1 + l / 3; ++r) {
            GameObject* ramp = scene.CreateObject("Ramp" + std::to_string(r + 1), level);
            ramp->transform().SetPosition(s + Vec3(0, 0.4f, 25.0f + 20.0f * static_cast<float>(r)));
            ramp->transform().SetRotation(Euler(-8.0f - static_cast<float>(l), 0, 0));
            ramp->AddComponent<BoxCollider>(Vec3(6, 0.6f, 10));
        }
        if (l >= 2) {
            GameObject* barrier = scene.CreateObject("Barrier", level);
            barrier->transform().SetPosition(s + Vec3(0, 1, length - 15));
            Trigger(scene, "ForBarrier", barrier, s + Vec3(0, 1, length - 15), Vec3(8, 4, 2))
                ->AddComponent<ForBarrier>();
        }
        for (float side : {-1.0f, 1.0f})
            Trigger(scene, "LevelFailST", level, s + Vec3(side * 9, 1, length / 2),
                    Vec3(4, 4, length))
                ->AddComponent<LevelFailST>();
        auto* finish = Trigger(scene, "LevelKeloST", level, s + Vec3(0, 1, length), Vec3(10, 4, 10))
                           ->AddComponent<LevelKeloST>();
        finish->FillBar = fill;
        finish->Tick = tick;
        finish->Stop = stop;
        level->SetActive(false);
        starter.levelPrefabs.push_back(level);
        gm.StuntsLevel.push_back(level);
    }
}

}  // namespace

void BuildMissions(Scene& scene, GameObject& canvas, GameManager& gm, const GameplayWorld& world) {
    InfoPanel info = BuildInfoPanel(canvas);
    gm._MP_ = nullptr;
    const auto cpSprite = Texture2D::Create(64, 64, palette::Olive);
    const auto timeSprite = Texture2D::Create(64, 64, palette::Sand);

    for (int env = 0; env < kEnvironmentCount && env < static_cast<int>(world.Mission_Pickers.size());
         ++env) {
        GameObject* pickers = world.Mission_Pickers[static_cast<std::size_t>(env)].get();
        if (!pickers) continue;
        const Vec3 c = Centre(env);
        GameObject* cpAnchor = Anchor(scene, *pickers, "CheckPointStart1", c + Vec3(30, 1.5f, -20));
        GameObject* tmAnchor = Anchor(scene, *pickers, "TimeTrailStart1", c + Vec3(-30, 1.5f, -20));

        GameObject* cpObject = Trigger(scene, "CheckPointStartF", pickers,
                                       cpAnchor->transform().position(), Vec3(8, 4, 8));
        auto* cp = cpObject->AddComponent<CheckPointStartF>();
        Wire(*cp, info, gm);
        cp->TimeImage = cpSprite;
        GameObject* tmObject = Trigger(scene, "TimePointStartF", pickers,
                                       tmAnchor->transform().position(), Vec3(8, 4, 8));
        auto* tm = tmObject->AddComponent<TimePointStartF>();
        Wire(*tm, info, gm);
        tm->CheckPoint = timeSprite;
        for (int l = 0; l < kLevels; ++l) {
            for (bool timeTrial : {false, true}) {
                GameObject* start = scene.CreateObject(Indexed("StartPos", l), pickers->parent());
                start->transform().SetPosition(CourseStart(env, l, timeTrial));
                (timeTrial ? tm->StartPos : cp->StartPos).push_back(start);
                (timeTrial ? tm->levelPrefabs : cp->levelPrefabs).push_back(Course(env, l, timeTrial));
            }
        }
        if (env == 3) {
            GameObject* stAnchor = Anchor(scene, *pickers, "StuntStart1", c + Vec3(0, 1.5f, 20));
            GameObject* stObject = Trigger(scene, "StuntMissions", pickers,
                                           stAnchor->transform().position(), Vec3(8, 4, 8));
            auto* st = stObject->AddComponent<StuntMissions>();
            st->Yes = info.yes;
            st->Info_Panel = info.panel;
            st->CountDownText = info.countdown;
            st->Statment = info.statement;
            st->Reward = info.reward;
            st->Icon = info.icon;
            st->CheckPoint = Texture2D::Create(64, 64, palette::Rust);
            BuildStunts(scene, canvas, gm, *st);
        }
    }
    const int mode = Prefs::GetInt("MODE");
    if (mode >= 0 && mode < static_cast<int>(world.Mission_Pickers.size()))
        gm._MP_ = world.Mission_Pickers[static_cast<std::size_t>(mode)];

    // Tables. Checkpoint runs all share the first level's time, long enough for the
    // longest course; time trials get less time per gate as the levels go up.
    auto& cpTable = gm.checkpointlevels;
    auto& tmTable = gm.timelevels;
    for (int l = 0; l < kLevels; ++l) {
        const float metres = kGateSpacing * static_cast<float>(Gates(l));
        cpTable.CP_Num.push_back(Gates(l));
        cpTable.CP_Time.push_back(90);
        tmTable.Time_Num.push_back(Gates(l));
        tmTable.Time_Time.push_back(
            static_cast<int>(std::lround(12.0f + metres / (9.0f + 0.5f * static_cast<float>(l)))));
    }
    gm.Stuntlevels.Stunt_Reward = {0, 2000, 2200, 2400, 2600, 2800, 3000, 3200, 3400, 3600, 4000};
}

}  // namespace rb
