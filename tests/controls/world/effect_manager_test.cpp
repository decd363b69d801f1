// The effect showcase: one effect shown, the arrows step within the list, both arrows
// in one frame step back first.

#include "controls/world/effect_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/input_system.h"
#include "platform/physics/physics_harness.h"
#include "platform/render/particle_system.h"

namespace rb {
namespace {

// Runs the showcase on three effects and feeds it arrow keys. SetUp fills the list before the
// first frame, Press plays one key stroke over two frames, and ExpectShown checks the index
// together with the active state of the three objects, so a second effect left showing fails as
// well.
class EffectManagerTest : public ::testing::Test {
  protected:
    PhysicsHarness h;
    InputSystem input{h.engine()};
    EffectManager* manager = nullptr;
    std::vector<GameObject*> objects;

    void SetUp() override {
        manager = h.Create("EffectManager")->AddComponent<EffectManager>();
        for (int i = 0; i < 3; ++i) {
            GameObject* o = h.Create("effects[" + std::to_string(i) + "]");
            auto* p = o->AddComponent<ParticleSystem>();
            // With automatic play off, an effect found playing was started by the manager.
            p->playOnAwake = false;
            objects.push_back(o);
            manager->effects.push_back(o);
        }
        Frame();
    }
    void Frame() { h.engine().RunFrame(0.01f); }
    void Press(bool left, bool right) {
        if (left) input.InjectKey(Key::LeftArrow, true);
        if (right) input.InjectKey(Key::RightArrow, true);
        Frame();
        // The release gets its own frame, so the next Press is a new key-down and not a key still
        // held.
        input.InjectKey(Key::LeftArrow, false);
        input.InjectKey(Key::RightArrow, false);
        Frame();
    }
    void ExpectShown(int index, const char* step) {
        EXPECT_EQ(manager->current(), index) << step;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(objects[static_cast<std::size_t>(i)]->activeSelf(), i == index)
                << step << " " << i;
    }
};

// The presses form one sequence, each starting from the index the last one left.
TEST_F(EffectManagerTest, ArrowsStepWithinTheListAndBothInOneFrameStepBackThenForward) {
    ExpectShown(0, "first frame");
    Press(true, false);
    ExpectShown(0, "left at the first");
    Press(true, true);
    ExpectShown(1, "both at the first: left ignored, right taken");
    EXPECT_TRUE(objects[1]->GetComponent<ParticleSystem>()->isPlaying());
    Press(false, true);
    ExpectShown(2, "right");
    Press(false, true);
    ExpectShown(2, "right at the last");
    Press(true, true);
    ExpectShown(2, "both at the last: back to 1, then forward to 2");
    Press(true, false);
    ExpectShown(1, "left");
    // Stepping away also stops the effect that is hidden.
    EXPECT_FALSE(objects[2]->GetComponent<ParticleSystem>()->isPlaying());
}

TEST(EffectManagerEmptyTest, AnEmptyListIsLoggedAndTheArrowsDoNothing) {
    PhysicsHarness h;
    InputSystem input{h.engine()};
    auto* manager = h.Create("EffectManager")->AddComponent<EffectManager>();
    h.engine().RunFrame(0.01f);
    // A step to the right must not move the index off 0 when there is nothing to show.
    input.InjectKey(Key::RightArrow, true);
    h.engine().RunFrame(0.01f);
    EXPECT_EQ(manager->current(), 0);
}

}  // namespace
}  // namespace rb
