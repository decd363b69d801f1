/*
 * Turns the animator's speed into one shared swing angle and gives it to the two limb groups in
 * opposite directions.
 */
#include "content/gameplay/world_props/walker_pose.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/animator.h"

namespace rb {

void WalkerPose::PerFrame() {
    const Animator* a = animator.get();
    if (!a || fullSpeed <= 0) return;
    // At a "Forward" of 1.5 and a fullSpeed of 3, pace is 0.5: the phase advances 4.5 radians a
    // second and the swing peaks at 17.5 degrees. In the air phase_ is kept, so the stride resumes
    // where it stopped.
    const float pace = Clamp01(std::abs(a->GetFloat("Forward")) / fullSpeed);
    float swing = 0;
    if (a->GetBool("OnGround")) {
        phase_ = std::fmod(phase_ + Time::deltaTime() * strideRate * pace, 2 * kPi);
        swing = std::sin(phase_) * strideAngle * pace;
    }
    for (const Ref<GameObject>& limb : leadLimbs)
        if (limb) limb->transform().SetLocalEulerAngles({-swing, 0, 0});
    for (const Ref<GameObject>& limb : trailLimbs)
        if (limb) limb->transform().SetLocalEulerAngles({swing, 0, 0});
}

}  // namespace rb
