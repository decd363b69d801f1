/*
 * Sets up everything the gameplay scene needs to offer, start and finish checkpoint, time-trial
 * and stunt missions. BuildMissions is the entry: it makes one shared offer panel, then goes
 * through the environments, placing the starter triggers and filling their start points and
 * levels. Course packs a laid-out route into a template that creates and chains its gates only
 * when it is handed a root object, while BuildStunts makes its levels at once and leaves them
 * hidden. Start points, courses, medal targets and tables are all filled in level order, so index
 * l means the same level in each.
 */
#include "content/gameplay/missions/mission_content.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/hud/gameplay_hud.h"
#include "content/gameplay/missions/beacon_looks.h"
#include "content/gameplay/missions/course_layout.h"
#include "content/gameplay/missions/gate_looks.h"
#include "content/gameplay/missions/record_labels.h"
#include "content/gameplay/missions/stunt_levels.h"
#include "content/ui/ui_builder.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/check_point_start_f.h"
#include "gameplay/missions/go_flash.h"
#include "gameplay/missions/medals.h"
#include "gameplay/missions/next_triggeron.h"
#include "gameplay/missions/time_point_start_f.h"
#include "gameplay/stunt/for_barrier.h"
#include "gameplay/stunt/level_fail_st.h"
#include "gameplay/stunt/level_kelo_st.h"
#include "gameplay/stunt/stunt_missions.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace rb {

namespace {

// Levels of each mission kind, counted from 0 in code. PlanStuntLevel is documented for indices 0
// to 9 and Stunt_Reward below is written out by hand with 11 entries, so changing this number
// means revisiting both.
constexpr int kLevels = 10;

// Indexed("StartPos", 2) gives "StartPos[2]", the level counted from 0, unlike the course names,
// which count from 1.
std::string Indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// `centre` shifts only the collider box, not the object, so a gate can keep its origin on the
// ground while its box stands on top of it.
GameObject* Trigger(Scene& scene, const std::string& name, GameObject* parent, const Vec3& at,
                    const Vec3& size, const Vec3& centre = Vec3(0)) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>(size, centre)->SetTrigger(true);
    return o;
}

// A course: gates CP1, CP2, ... and the end gate, chained by Next_Cp; the first shown.
// Each gate stands on the ground across the way the course runs and carries the arrow
// that points at it while it is the one to drive through.
Template Course(const GameplayWorld& world, int env, int level, bool timeTrial,
                const GateLooks& looks) {
    // Serves as both the name and the tag of the last gate; the gates before it are tagged "CP" in
    // both kinds of course.
    const char* endTag = timeTrial ? "EndTm" : "EndCp";
    // Environment 3 with level index 0 gives "CpCourse3_1".
    std::string name = std::string(timeTrial ? "TimeCourse" : "CpCourse") + std::to_string(env) +
                       "_" + std::to_string(level + 1);
    struct GateSpot {
        CoursePoint at;
        float leftDrop, rightDrop;
    };
    // BuildMissions calls LayCourse with the same arguments for the start point, so both calls
    // must yield the same route or the start would not match the gates.
    const CourseLayout layout = LayCourse(world, env, level, timeTrial);
    std::vector<GateSpot> spots;
    for (const CoursePoint& g : layout.gates) {
        const Vec3 right = Euler(0, g.heading, 0) * axis::Right * kGateHalfWidth;
        // Positive when the ground lies below the base: a base at 12 over ground at 11.4 gives a
        // drop of 0.6.
        auto drop = [&](const Vec3& p) {
            return g.position.y - GroundHeight(world, env, p.x, p.z);
        };
        spots.push_back({g, drop(g.position - right), drop(g.position + right)});
    }
    const Vec3 start = layout.start.position;
    // Captured by value because the function can run after this call has returned. The ground was
    // already measured into `spots`, so the world is not needed then.
    return {name, [spots, start, endTag, looks](GameObject& root) {
                Scene& s = root.scene();
                const int n = static_cast<int>(spots.size());
                GameObject* next = nullptr;
                // Runs backwards so that the following gate exists when Next_Cp needs it. Four
                // gates are created as end gate, CP3, CP2, CP1, and the end gate keeps a null
                // Next_Cp. An empty route builds nothing.
                for (int k = n - 1; k >= 0; --k) {
                    const bool end = k == n - 1;
                    const GateSpot& g = spots[static_cast<std::size_t>(k)];
                    // The box is 2 * 5.5 - 1 = 10 wide, ending half a metre inside each post's
                    // centre, and is centred 3 up so its 6 of height starts at the base.
                    GameObject* gate =
                        Trigger(s, end ? endTag : "CP" + std::to_string(k + 1), &root,
                                g.at.position, Vec3(2 * kGateHalfWidth - 1, 6, 3), Vec3(0, 3, 0));
                    gate->transform().SetRotation(Euler(0, g.at.heading, 0));
                    gate->tag = end ? endTag : "CP";
                    gate->AddComponent<NextTriggeron>()->Next_Cp = next;
                    DressGate(*gate, looks, end, g.leftDrop, g.rightDrop);
                    // The jeep is expected at the gate before this one when the arrow appears, or
                    // at the course start for the first gate.
                    AddArrow(*gate, looks,
                             k == 0 ? start : spots[static_cast<std::size_t>(k - 1)].at.position);
                    gate->SetActive(k == 0);
                    next = gate;
                }
            }};
}

// Plain pointers to the one set of widgets that all starters share; the struct owns nothing.
struct InfoPanel {
    GameObject* panel;
    ui::Button* yes;
    ui::Text* statement;
    ui::Text* reward;
    ui::Image* icon;
    ui::Text* countdown;
};

// Builds the panel with empty texts and hides it. As one panel serves every starter, what one
// writes there stays until another overwrites it.
InfoPanel BuildInfoPanel(GameObject& canvas) {
    InfoPanel p{};
    p.panel = MakePanel(canvas, "Info_Panel", palette::Panel, Place::At(0.5f, 0.5f, 620, 360));
    p.statement = MakeLabel(*p.panel, "Statment", "", 40, Place::At(0.5f, 0.8f, 580, 60));
    p.reward =
        MakeLabel(*p.panel, "Reward", "", 36, Place::At(0.6f, 0.55f, 300, 60), palette::Sand);
    GameObject* icon = MakePanel(*p.panel, "Icon", palette::White, Place::At(0.3f, 0.55f, 64, 64));
    p.icon = icon->GetComponent<ui::Image>();
    p.yes = MakeButton(*p.panel, "Yes", "YES", Place::At(0.5f, 0.18f, 200, 64));
    p.panel->SetActive(false);
    // Parented to the canvas, not the panel, so the countdown can show while the panel is hidden.
    p.countdown = MakeLabel(canvas, "CountDownText", "", 96, Place::At(0.5f, 0.6f, 400, 140));
    p.countdown->gameObject().SetActive(false);
    // The "GO!" that stays up a moment after the countdown label has gone.
    auto* flash = MakeGroup(canvas, "GoFlash", Place::Fill())->AddComponent<GoFlash>();
    // The group with GoFlash stays active and only the label inside is hidden; with the group
    // hidden, showing the label would have no effect.
    flash->countdown = p.countdown;
    ui::Text* go = MakeLabel(flash->gameObject(), "GoText", "GO!", 120,
                             Place::At(0.5f, 0.6f, 400, 150), palette::Leaf);
    go->bold = true;
    // Keeps the large text from catching presses meant for controls beneath it.
    go->raycastTarget = false;
    go->gameObject().SetActive(false);
    flash->label = &go->gameObject();
    return p;
}

// A template because it needs only the field names that the checkpoint and time-trial starters
// have in common. LevelParent is read from gm at this moment, so it must be set before
// BuildMissions runs. The stunt starter is filled by hand there, without a LevelParent.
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

// An anchor already under the picker group wins and keeps its place; the fallback position counts
// only when a new one has to be made.
GameObject* Anchor(Scene& scene, GameObject& pickers, const char* name, const Vec3& fallback) {
    if (GameObject* a = pickers.FindChild(name)) return a;
    GameObject* a = scene.CreateObject(name, &pickers);
    a->transform().SetPosition(fallback);
    return a;
}

// Ten stunt levels in the stunt environment, all started from one point on a clear
// stretch of the arena floor east of the jump: jumps (see stunt_levels.h), a swing
// barrier, fail zones on both sides and the finish zone further out each level.
void BuildStunts(Scene& scene, GameObject& canvas, GameManager& gm, StuntMissions& starter,
                 const GameplayWorld& world) {
    // The 3 here, in `ground` and in the env == 3 test of BuildMissions must stay the same
    // environment.
    const Vec3 c = EnvironmentCentre(3);
    // Ignores the y of p: the result is the ground height at its x and z plus the lift.
    auto ground = [&](const Vec3& p, float lift) {
        return Vec3(p.x, GroundHeight(world, 3, p.x, p.z) + lift, p.z);
    };
    GameObject* stunts = scene.CreateObject("Stunts");
    gm.Stunts = stunts;
    GameObject* start = scene.CreateObject("StartPos", stunts);
    // At the south end of a lane of its own, so the longest level fits before the
    // arena's far side.
    const Vec3 s = ground(c + Vec3(140, 0, -178), 0);
    // Only the start object is raised; `s` stays on the ground because ramps, zones and finish are
    // all measured from it.
    start->transform().SetPosition(s + Vec3(0, kSpawnLift, 0));
    starter.StartPos = start;
    GameObject* fill = MakePanel(canvas, "FillBar", palette::Olive, Place::At(0.5f, 0.8f, 400, 24));
    GameObject* tick =
        &MakeLabel(canvas, "Tick", "OK!", 64, Place::At(0.5f, 0.7f, 200, 80), palette::Olive)
             ->gameObject();
    GameObject* stop =
        &MakeLabel(canvas, "Stop", "STOP HERE", 48, Place::At(0.5f, 0.7f, 400, 80), palette::Rust)
             ->gameObject();
    for (GameObject* o : {fill, tick, stop}) o->SetActive(false);
    // What the levels show besides their jumps, shared by all of them: the barrier's
    // bar and the finish pad.
    const MeshPtr block = primitives::Cube();
    const MeshPtr pad = primitives::Cylinder(5, 5, 0.05f, 20);
    const MaterialPtr bar = Material::Create(ShaderKind::Lit, "StuntBarrier");
    bar->color = Color(0.85f, 0.85f, 0.85f, 1);
    const MaterialPtr goal = Material::Create(ShaderKind::Unlit, "StuntFinish");
    goal->color = Color(0.15f, 0.80f, 0.30f, 1);
    // The mesh goes on a child of its own, so its scale does not stretch the parent or the
    // parent's collider.
    auto look = [&](GameObject& on, const MeshPtr& mesh, const MaterialPtr& material,
                    const Vec3& at, const Vec3& scale) {
        GameObject* o = scene.CreateObject("Look", &on);
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->materials = {material};
    };
    // Index 0 has one jump and finishes at 55 + 29 + 30 = 114. Index 9 has four, finishing at 274;
    // from 178 south of the centre that reaches 96 north of it.
    for (int l = 0; l < kLevels; ++l) {
        GameObject* level = scene.CreateObject(Indexed("StuntsLevel", l), stunts);
        const StuntLevelPlan plan = PlanStuntLevel(l);
        const float length = plan.finishAt;
        BuildStuntJumps(scene, *level, plan, s);
        // Zero means no barrier. Plans have one from index 2 on, 15 short of the finish: 114 - 15
        // = 99 there.
        if (plan.barrierAt > 0) {
            GameObject* barrier = scene.CreateObject("Barrier", level);
            const Vec3 at = ground(s + Vec3(0, 0, plan.barrierAt), 1);
            barrier->transform().SetPosition(at);
            Trigger(scene, "ForBarrier", barrier, at, Vec3(8, 4, 2))->AddComponent<ForBarrier>();
            look(*barrier, block, bar, Vec3(0), Vec3(8, 0.5f, 0.3f));
        }
        // Each zone is 4 wide and centred 9 out, covering 7 to 11 from the lane's middle. That
        // leaves 14 clear for ramps 7 to 9 wide. Its height comes from the ground at the halfway
        // point alone.
        for (float side : {-1.0f, 1.0f})
            Trigger(scene, "LevelFailST", level, ground(s + Vec3(side * 9, 0, length / 2), 1),
                    Vec3(4, 4, length))
                ->AddComponent<LevelFailST>();
        auto* finish =
            Trigger(scene, "LevelKeloST", level, ground(s + Vec3(0, 0, length), 1), Vec3(10, 4, 10))
                ->AddComponent<LevelKeloST>();
        // The trigger's origin is 1 above the ground, so -0.95 puts the pad's centre 0.05 above
        // it.
        look(finish->gameObject(), pad, goal, Vec3(0, -0.95f, 0), Vec3(1));
        // All levels' finishes share these three widgets, so two levels active at once would
        // compete for them.
        finish->FillBar = fill;
        finish->Tick = tick;
        finish->Stop = stop;
        level->SetActive(false);
        // Both lists receive the level at the same index, in the order of the loop.
        starter.levelPrefabs.push_back(level);
        gm.StuntsLevel.push_back(level);
    }
}

}  // namespace

// Needs the world's ground and picker groups, and gm's LevelParent, heads-up groups and win
// panels, to be in place already, since it reads them during the call. The offer panel is made
// first because every starter is wired to it.
void BuildMissions(Scene& scene, GameObject& canvas, GameManager& gm, const GameplayWorld& world) {
    // The offer is a full panel: over the HUD's controls.
    InfoPanel info = BuildInfoPanel(GameplayPanelCanvas(scene));
    BuildRecordLabels(*info.panel, gm);
    // Cleared first, so it stays null when the saved mode further down is out of range.
    gm._MP_ = nullptr;
    const auto cpSprite = Texture2D::Create(64, 64, palette::Olive);
    const auto timeSprite = Texture2D::Create(64, 64, palette::Sand);
    const GateLooks looks = MakeGateLooks();

    for (int env = 0;
         env < kEnvironmentCount && env < static_cast<int>(world.Mission_Pickers.size()); ++env) {
        GameObject* pickers = world.Mission_Pickers[static_cast<std::size_t>(env)].get();
        // A skipped environment gets no starters, no courses and no medal targets.
        if (!pickers || !Built(world, env)) continue;
        const Vec3 c = EnvironmentCentre(env);
        GameObject* cpAnchor = Anchor(scene, *pickers, "CheckPointStart1", c + Vec3(30, 1.5f, -20));
        GameObject* tmAnchor = Anchor(scene, *pickers, "TimeTrailStart1", c + Vec3(-30, 1.5f, -20));

        GameObject* cpObject = Trigger(scene, "CheckPointStartF", pickers,
                                       cpAnchor->transform().position(), Vec3(8, 4, 8));
        // Each start stands under its beacon, seen from across the map.
        auto lift = [&](const GameObject& o) {
            const Vec3 p = o.transform().position();
            return p.y - GroundHeight(world, env, p.x, p.z);
        };
        // The beacon is told how far the trigger floats above the ground, since anchors need not
        // stand on it.
        AddBeacon(*cpObject, MissionKind::Checkpoint, lift(*cpObject));
        auto* cp = cpObject->AddComponent<CheckPointStartF>();
        Wire(*cp, info, gm);
        // This starter takes its picture in TimeImage, while the time-trial and stunt starters
        // take theirs in CheckPoint.
        cp->TimeImage = cpSprite;
        GameObject* tmObject = Trigger(scene, "TimePointStartF", pickers,
                                       tmAnchor->transform().position(), Vec3(8, 4, 8));
        AddBeacon(*tmObject, MissionKind::TimeTrial, lift(*tmObject));
        auto* tm = tmObject->AddComponent<TimePointStartF>();
        Wire(*tm, info, gm);
        tm->CheckPoint = timeSprite;
        // Medal targets from each course's own length, like the time trials' clocks.
        std::vector<MedalTimes> medals[2];
        for (int l = 0; l < kLevels; ++l) {
            for (bool timeTrial : {false, true}) {
                const CourseLayout layout = LayCourse(world, env, l, timeTrial);
                // Placed beside the picker group, not inside it, so hiding the group leaves the
                // start points alone. Both kinds use the same object names; the starters' own
                // lists tell them apart.
                GameObject* start = scene.CreateObject(Indexed("StartPos", l), pickers->parent());
                start->transform().SetPosition(layout.start.position + Vec3(0, kSpawnLift, 0));
                start->transform().SetRotation(Euler(0, layout.start.heading, 0));
                (timeTrial ? tm->StartPos : cp->StartPos).push_back(start);
                (timeTrial ? tm->levelPrefabs : cp->levelPrefabs)
                    .push_back(Course(world, env, l, timeTrial, looks));
                // Slot 0 is checkpoint and slot 1 time trial, matching the two Set calls below.
                medals[timeTrial ? 1 : 0].push_back(
                    MedalTimesForCourse(CourseLength(layout), CourseTurning(layout)));
            }
        }
        MedalTable::Set(RunKind::Checkpoint, env, std::move(medals[0]));
        MedalTable::Set(RunKind::TimeTrial, env, std::move(medals[1]));
        if (env == 3) {
            GameObject* stAnchor = Anchor(scene, *pickers, "StuntStart1", c + Vec3(0, 1.5f, 20));
            GameObject* stObject = Trigger(scene, "StuntMissions", pickers,
                                           stAnchor->transform().position(), Vec3(8, 4, 8));
            AddBeacon(*stObject, MissionKind::Stunt, lift(*stObject));
            auto* st = stObject->AddComponent<StuntMissions>();
            st->Yes = info.yes;
            st->Info_Panel = info.panel;
            st->CountDownText = info.countdown;
            st->Statment = info.statement;
            st->Reward = info.reward;
            st->Icon = info.icon;
            st->CheckPoint = Texture2D::Create(64, 64, palette::Rust);
            BuildStunts(scene, canvas, gm, *st, world);
        }
    }
    const int mode = Prefs::GetInt("MODE");
    // The entry picked can itself be null, when that environment has no picker group.
    if (mode >= 0 && mode < static_cast<int>(world.Mission_Pickers.size()))
        gm._MP_ = world.Mission_Pickers[static_cast<std::size_t>(mode)];

    // Tables. Checkpoint runs all share the first level's time, long enough for the
    // longest course; time trials get less time per metre as the levels go up (the
    // longest of the level's courses in any environment sets its metres), from about
    // 9 m/s to 13.5 m/s of average speed plus a 12 s margin.
    auto& cpTable = gm.checkpointlevels;
    auto& tmTable = gm.timelevels;
    for (int l = 0; l < kLevels; ++l) {
        // For 900 m, level index 0 gets 12 + 900 / 9 = 112 s and index 9 gets 12 + 900 / 13.5,
        // rounded to 79 s.
        const float metres = LongestTimeTrial(l);
        cpTable.CP_Num.push_back(CourseGates(l));
        cpTable.CP_Time.push_back(90);
        tmTable.Time_Num.push_back(CourseGates(l));
        tmTable.Time_Time.push_back(
            static_cast<int>(std::lround(12.0f + metres / (9.0f + 0.5f * static_cast<float>(l)))));
    }
    // Entry n pays the win that brings the stunt counter to n (0 is never paid); every
    // stunt offer says 4000.
    gm.Stuntlevels.Stunt_Reward = {0, 4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000};
}

}  // namespace rb
