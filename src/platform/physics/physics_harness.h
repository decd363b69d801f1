#pragma once
// An engine with a physics world and one empty scene, for tests and tools:
//
//   PhysicsHarness h;
//   auto* ball = h.scene().CreateObject("Ball");
//   ball->AddComponent<SphereCollider>(0.5f);
//   auto* body = ball->AddComponent<Rigidbody>(2.0f);
//   h.Step(50);  // one second of physics
//
// Game code makes the same pair itself: an Engine, then a PhysicsWorld(engine) that
// lives no longer than the engine (declare it after the engine).

#include <string>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace rb {

class PhysicsHarness {
  public:
    explicit PhysicsHarness(std::string sceneName = "PhysicsTest") {
        engine_.RegisterScene(std::move(sceneName), [](Scene&) {});
        engine_.LoadScene(0);
    }

    Engine& engine() { return engine_; }
    PhysicsWorld& world() { return world_; }
    Scene& scene() { return *engine_.activeScene(); }
    GameObject* Create(std::string name, GameObject* parent = nullptr) {
        return scene().CreateObject(std::move(name), parent);
    }
    // Runs frames of exactly one physics step (0.02 s) each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine_.RunFrame(Time::kFixedDeltaTime);
    }
    // Reloads the scene (unloading the current one).
    void Reload() { engine_.LoadScene(0); }

  private:
    Engine engine_;
    PhysicsWorld world_{engine_};
};

}  // namespace rb
