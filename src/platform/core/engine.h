#pragma once
// The engine: scenes, the behaviour lists and the frame loop. One engine runs at a
// time; game code reaches it through Engine::Current() and the free functions below.
//
// One frame, in this order:
//   1. input (systems' Input)                    5. routines and delayed calls due
//   2. physics steps, each 0.02 s of scaled time  6. LatePerFrame
//      (PerPhysicsStep, world step and triggers,  7. deferred destroys, then a
//      routines waiting for a physics step)          requested scene load
//   3. OnFirstFrame of behaviours not yet started 8. render (systems' Render)
//   4. PerFrame

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace rb {

// A part of the platform that takes part in the frame: input, physics, rendering.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void Input() {}
    // Simulates one physics step of dt seconds and raises trigger events.
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void SceneUnloading(Scene& /*scene*/) {}
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

using SceneBuilder = std::function<void(Scene&)>;

// A template a scene object can be created from at run time: a name and the code
// that fills in the new object (children, components, designer values).
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // --- scenes -------------------------------------------------------------
    // Scenes get build indexes in registration order.
    void RegisterScene(std::string name, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(sceneDefs_.size()); }
    std::string SceneNameAt(int buildIndex) const;
    // Requests a load at the end of the frame (or at once when no frame is running).
    // An unknown name or index logs an error and changes nothing.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    // Moves a root object to the scene that survives every load.
    void DontDestroyOnLoad(GameObject& object);
    std::vector<std::function<void(Scene&)>> sceneLoaded;  // called after each load

    // --- objects ------------------------------------------------------------
    // Destroyed at the end of the frame. Between frames it is immediate, unless a hook
    // is running (a singleton's second copy removing itself in OnCreate, say): then it
    // waits for the start of the next frame, as the hook and whoever set it off may
    // still be using the object.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Creates an object from a template, under `parent` or as a root of the active
    // scene, at a world pose.
    GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // While a batch is open, new components are created only when the outermost batch
    // closes, so scene code can wire fields before any OnCreate runs.
    class Batch {
      public:
        explicit Batch(Engine& e) : engine_(e) { ++engine_.batchDepth_; }
        ~Batch() { engine_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Engine& engine_;
    };

    // --- frame --------------------------------------------------------------
    // Runs one frame of `unscaledDt` real seconds.
    void RunFrame(float unscaledDt);
    // One physics step of 0.02 s now, as a frame runs each: the physics-step hooks, the
    // systems' step and triggers, routines waiting for a step. Benchmarks time it alone.
    void RunPhysicsStep();
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayed_; }
    bool inFrame() const { return inFrame_; }

    // Marks the engine as running hooks outside a frame (see Destroy).
    class BusyScope {
      public:
        explicit BusyScope(Engine& e) : engine_(e) { ++engine_.busy_; }
        ~BusyScope() { --engine_.busy_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        Engine& engine_;
    };

    std::size_t behaviourCount() const { return liveBehaviours_; }

  private:
    friend class Component;
    friend class Behaviour;
    friend class GameObject;

    void EndBatch();
    void Awaken(Component& c);
    void QueueAwaken(Component& c);
    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void QueueFirstFrame(Behaviour& b);
    // Call whenever a behaviour's live_ or started_ changes.
    void UpdateReady(Behaviour& b);

    void RunPhysics();
    void RunFirstFrames();
    template <typename Hook>
    void RunHook(int kind, Hook hook);
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void TearDown(GameObject& object);
    void DoLoadScene(int buildIndex);
    void CompactBehaviours();

    struct SceneDef {
        std::string name;
        SceneBuilder build;
    };
    std::vector<SceneDef> sceneDefs_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pendingLoad_;

    // One list per per-frame hook. A behaviour leaves a list for good once the hook
    // turns out not to be overridden, so idle behaviours cost nothing per frame.
    // `ready` mirrors "active, enabled and started" per entry, so the loops read only
    // these two arrays and the object whose hook they call.
    struct HookList {
        std::vector<Behaviour*> items;  // null once removed; compacted at frame end
        std::vector<std::uint8_t> ready;
        std::vector<std::uint8_t> probed;  // hook called once: we know if it is overridden
        bool dirty = false;
    };
    enum HookKind { kPerFrameHook, kLateHook, kPhysicsHook, kHookKinds };
    HookList hooks_[kHookKinds];
    std::size_t liveBehaviours_ = 0;
    std::vector<Ref<Behaviour>> firstFrameQueue_;
    std::vector<Component*> batchQueue_;
    int batchDepth_ = 0;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::vector<EngineSystem*> systems_;
    TimeState time_;
    RoutineScheduler routines_;
    DelayedCalls delayed_;
    bool inFrame_ = false;
    int busy_ = 0;
    Engine* previous_ = nullptr;
};

// Free functions for game code, acting on the current engine.
void Destroy(GameObject* object);
void Destroy(Component* component);
GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);
// A new root object in the active scene.
GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
Scene* ActiveScene();

}  // namespace rb
