#include "content/gameplay/missions/stunt_levels.h"

#include <cmath>
#include <string>

#include "content/gameplay/prop_batch.h"
#include "content/gameplay/stunt_shapes.h"
#include "gameplay/stunt/level_fail_st.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace rb {

namespace {

constexpr float kRunUp = 55;    // flat floor from the start to the first kicker
constexpr float kBetween = 22;  // flat floor after a landing, to take speed again
constexpr float kRunOut = 30;   // from the last landing to the finish pad
constexpr float kJumpWidth = 7;

}  // namespace

StuntLevelPlan PlanStuntLevel(int level) {
    StuntLevelPlan plan;
    const int jumps = 1 + level / 3;
    float at = kRunUp;
    for (int j = 0; j < jumps; ++j) {
        StuntJump jump;
        jump.foot = at;
        jump.lipAngle = 30.0f + 0.8f * static_cast<float>(level);
        // From level 4 the last jump is over a pit; the others are table tops.
        const bool pit = level >= 3 && j == jumps - 1;
        jump.table = pit ? 0.0f : 8.0f;
        jump.gap = pit ? 6.0f + static_cast<float>(level) : 0.0f;
        plan.jumps.push_back(jump);
        at += jump.kickerLength + jump.table + jump.gap + jump.landingLength;
        if (j + 1 < jumps) at += kBetween;
    }
    plan.finishAt = at + kRunOut;
    if (level >= 2) plan.barrierAt = plan.finishAt - 15;
    return plan;
}

float LipHeight(const StuntJump& jump) {
    return KickerArc(jump.kickerLength, jump.lipAngle).back().y;
}

void BuildStuntJumps(Scene& scene, GameObject& level, const StuntLevelPlan& plan,
                     const Vec3& start) {
    const MaterialPtr paint = MakePropMaterial("StuntRamps");
    const Color orange(0.95f, 0.50f, 0.10f, 1), darkOrange(0.80f, 0.40f, 0.08f, 1),
        white(0.95f, 0.93f, 0.88f, 1), deck(0.55f, 0.57f, 0.60f, 1), yellow(0.98f, 0.78f, 0.15f, 1),
        side(0.30f, 0.32f, 0.36f, 1);
    for (std::size_t j = 0; j < plan.jumps.size(); ++j) {
        const StuntJump& jump = plan.jumps[j];
        GameObject* o = scene.CreateObject("Jump" + std::to_string(j + 1), &level);
        o->transform().SetPosition(start + Vec3(0, 0, jump.foot));
        // The kicker in orange bands with a white lip, the deck in grey, the landing in
        // yellow: what to aim at reads from the run-up.
        std::vector<Vec2> kicker = KickerArc(jump.kickerLength, jump.lipAngle);
        const Vec2 lip = kicker.back();
        std::vector<Color> kickerTops(kicker.size() - 1, orange);
        for (std::size_t k = 1; k < kickerTops.size(); k += 2) kickerTops[k] = darkOrange;
        kickerTops.back() = white;
        PropBatch batch(1);
        std::vector<Vec2> landing;
        if (jump.gap > 0) {
            kicker.emplace_back(lip.x, 0.0f);  // a sheer back over the pit
            AddProfile(batch, Vec3(0), 0, kJumpWidth, kicker, kickerTops, side);
            const float from = lip.x + jump.gap;
            landing = {
                {from, 0}, {from, lip.y}, {from + 2, lip.y}, {from + 2 + jump.landingLength, 0}};
            AddProfile(batch, Vec3(0), 0, kJumpWidth + 2, landing, {side, white, yellow}, side);
            // The pit: a car that drops into it has failed.
            GameObject* pit = scene.CreateObject("LevelFailST", o);
            pit->transform().SetLocalPosition(Vec3(0, 0.5f, lip.x + jump.gap * 0.5f));
            pit->AddComponent<BoxCollider>(Vec3(kJumpWidth + 2, 1, jump.gap - 1))->SetTrigger(true);
            pit->AddComponent<LevelFailST>();
        } else {
            std::vector<Vec2> solid = kicker;
            solid.emplace_back(lip.x + jump.table, lip.y);
            solid.emplace_back(lip.x + jump.table + jump.landingLength, 0.0f);
            std::vector<Color> tops = kickerTops;
            tops.push_back(deck);
            tops.push_back(yellow);
            AddProfile(batch, Vec3(0), 0, kJumpWidth, solid, tops, side);
        }
        batch.Build(*o, "Ramps", {paint}, "Rock");
    }
}

}  // namespace rb
