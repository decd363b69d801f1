#pragma once
// One gameplay world, built once for a test suite into an engine with physics (the
// world is large; building it per test would only repeat the same work).

#include <gtest/gtest.h>

#include <memory>

#include "content/gameplay/gameplay_world.h"
#include "platform/physics/physics_harness.h"

namespace rb {

class WorldTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        harness_ = std::make_unique<PhysicsHarness>("Gameplay");
        world_ = std::make_unique<GameplayWorld>(BuildGameplayWorld(harness_->scene()));
        harness_->Step(1);  // places every collider
    }
    static void TearDownTestSuite() {
        world_.reset();
        harness_.reset();
    }
    static Scene& scene() { return harness_->scene(); }
    static GameplayWorld& world() { return *world_; }
    static PhysicsHarness& harness() { return *harness_; }

    static inline std::unique_ptr<PhysicsHarness> harness_;
    static inline std::unique_ptr<GameplayWorld> world_;
};

// The spawn points of environment e.
inline const std::vector<Ref<GameObject>>& SpawnsOf(const GameplayWorld& w, int e) {
    const std::vector<Ref<GameObject>>* arrays[] = {&w.Env_One_Pos_For_Car, &w.Env_Two_Pos_For_Car,
                                                    &w.Env_Three_Pos_For_Car,
                                                    &w.Env_Four_Pos_For_Car};
    return *arrays[e];
}

}  // namespace rb
