#pragma once
// Shared by the physics tests: a behaviour that records its trigger events, and a few
// builders.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_harness.h"

namespace rb::physics_test {

class TriggerRecorder : public Behaviour {
    RB_CLASS(TriggerRecorder)
  public:
    int enters = 0, stays = 0, exits = 0;
    std::vector<std::string> log;  // "enter Ball", "stay Ball", "exit Ball"
    std::function<void(Collider&)> onEnter, onStay, onExit;

    int total() const { return enters + stays + exits; }

  protected:
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        log.push_back("enter " + other.gameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override {
        ++stays;
        log.push_back("stay " + other.gameObject().name);
        if (onStay) onStay(other);
    }
    void OnTriggerExit(Collider& other) override {
        ++exits;
        log.push_back("exit " + other.gameObject().name);
        if (onExit) onExit(other);
    }
};

inline GameObject* MakeBox(PhysicsHarness& h, const std::string& name, const Vec3& position,
                           const Vec3& size, bool trigger = false, int layer = 0) {
    GameObject* o = h.Create(name);
    o->layer = layer;
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>(size)->SetTrigger(trigger);
    return o;
}

inline Rigidbody* MakeBall(PhysicsHarness& h, const std::string& name, const Vec3& position,
                           float radius = 0.25f, float mass = 1.0f) {
    GameObject* o = h.Create(name);
    o->transform().SetPosition(position);
    o->AddComponent<SphereCollider>(radius);
    return o->AddComponent<Rigidbody>(mass);
}

// Every body's position and rotation, one after another (x y z, then w x y z).
inline std::vector<float> Poses(const std::vector<Rigidbody*>& bodies) {
    std::vector<float> out;
    for (Rigidbody* b : bodies) {
        const Vec3 p = b->transform().position();
        const Quat q = b->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

}  // namespace rb::physics_test
