/*
 * Owns the scenes and drives everything in them, one RunFrame at a time. Behaviours enter the hook
 * lists when created, become ready once live and past their first frame, and are then called by
 * index from RunHook. Work that would pull objects from under running code is put off: destroys go
 * to queues, scene loads to pendingLoad_, and removed list entries are nulled until
 * CompactBehaviours. New components wait in a batch until their whole object or scene is built.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"

namespace rb {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : routines_(*this) {
    // Engines nest: the newest becomes current, and the destructor hands back to the one before
    // it.
    previous_ = g_current;
    g_current = this;
    persistent_ = std::make_unique<Scene>(*this, "Persistent", -1);
}

Engine::~Engine() {
    // Tear the scenes down while the engine is still whole.
    if (active_) {
        for (EngineSystem* s : systems_) s->SceneUnloading(*active_);
        while (active_->rootCount() > 0) DestroyNow(*active_->root(active_->rootCount() - 1));
    }
    while (persistent_->rootCount() > 0)
        DestroyNow(*persistent_->root(persistent_->rootCount() - 1));
    active_.reset();
    routines_.Clear();
    delayed_.Clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

// --- scenes ------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    sceneDefs_.push_back({std::move(name), std::move(builder)});
}

std::string Engine::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
    return sceneDefs_[static_cast<std::size_t>(buildIndex)].name;
}

bool Engine::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < sceneDefs_.size(); ++i)
        if (sceneDefs_[i].name == name) return LoadScene(static_cast<int>(i));
    Log::Error(Cat("scene '", name, "' is not in the build"));
    return false;
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error(Cat("scene build index ", buildIndex, " is outside 0 to ", SceneCount() - 1));
        return false;
    }
    // A load asked for during a frame waits until the hooks have run; a second request in the same
    // frame replaces the first.
    if (inFrame_)
        pendingLoad_ = buildIndex;
    else
        DoLoadScene(buildIndex);
    return true;
}

void Engine::DoLoadScene(int buildIndex) {
    BusyScope busy(*this);
    const SceneDef& def = sceneDefs_[static_cast<std::size_t>(buildIndex)];
    if (active_) {
        // Systems hear of the unload while the scene's objects still exist.
        for (EngineSystem* s : systems_) s->SceneUnloading(*active_);
        while (active_->rootCount() > 0) DestroyNow(*active_->root(active_->rootCount() - 1));
        active_.reset();
    }
    active_ = std::make_unique<Scene>(*this, def.name, buildIndex);
    {
        // The batch closes before SceneLoaded is sent, so OnCreate sees the complete scene and
        // systems see objects already created.
        Batch batch(*this);
        def.build(*active_);
    }
    for (EngineSystem* s : systems_) s->SceneLoaded(*active_);
    for (auto& fn : sceneLoaded) fn(*active_);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.parent()) {
        Log::Warning(Cat("DontDestroyOnLoad: ", object.name, " is not a root; moving its root"));
        GameObject* root = &object;
        while (root->parent()) root = root->parent();
        DontDestroyOnLoad(*root);
        return;
    }
    if (&object.scene() == persistent_.get()) return;
    persistent_->AdoptRoot(object.scene().ReleaseRoot(&object));
}

// --- objects -----------------------------------------------------------------

void Engine::Destroy(GameObject* object) {
    if (!object || !object->IsAlive() || object->destroyQueued_) return;
    // Immediate only when no frame and no lifecycle work is running; otherwise the caller might be
    // a hook of the very object being freed.
    if (!inFrame_ && busy_ == 0) return DestroyNow(*object);
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->destroyQueued_) return;
    if (!inFrame_ && busy_ == 0) return DestroyComponentNow(*component);
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(component);
}

void Engine::TearDown(GameObject& object) {
    // Parents go before children. The loops use indices and reread the size, so a hook that adds
    // to these lists does not break them.
    for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->DoDestroy();
    for (std::size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
    object.Kill();
}

void Engine::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    BusyScope busy(*this);
    // Everything below hears OnDeactivate first, then OnDestroy, then goes away.
    if (object.activeInHierarchy_) object.PropagateActive(false);
    TearDown(object);
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    owned.reset();
}

void Engine::DestroyComponentNow(Component& component) {
    BusyScope busy(*this);
    component.DoDestroy();
    auto& list = component.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Engine::ProcessDestroys() {
    // Destroying may queue more (OnDestroy destroying others): drain until empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken out of the member first, since the hooks run below may add to the queue; those
        // entries are handled on the next turn of the outer loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) DestroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyNow(*o);
    }
}

GameObject* Engine::Instantiate(const Template& tmpl, GameObject* parent) {
    Scene* scene = parent ? &parent->scene() : active_.get();
    if (!scene) {
        Log::Error(Cat("cannot create ", tmpl.name, ": no scene is loaded"));
        return nullptr;
    }
    Batch batch(*this);
    GameObject* object = scene->CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(*object);
    return object;
}

GameObject* Engine::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    // Keeps the inner call's batch from being the last one. With no batch open before, the inner
    // end takes the depth from 2 to 1, and OnCreate runs only when this one ends, with the
    // position already set.
    Batch batch(*this);
    GameObject* object = Instantiate(tmpl, parent);
    if (object) object->transform().SetPositionAndRotation(position, rotation);
    return object;
}

// --- lifecycle ---------------------------------------------------------------

void Engine::QueueAwaken(Component& c) {
    c.awaitingBatch_ = true;
    batchQueue_.push_back(&c);
}

void Engine::EndBatch() {
    if (--batchDepth_ > 0) return;
    BusyScope busy(*this);
    // Components created by OnCreate below join the queue and are handled in turn.
    for (std::size_t i = 0; i < batchQueue_.size(); ++i) {
        Component* c = batchQueue_[i];
        c->awaitingBatch_ = false;
        Awaken(*c);
    }
    batchQueue_.clear();
}

void Engine::Awaken(Component& c) {
    // A batch opened and closed inside OnCreate goes through the same queue from the start, so
    // components already created must be passed over. One whose object is inactive is left
    // uncreated.
    if (c.created_ || c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    BusyScope busy(*this);
    c.DoCreate();
    // Checked again because OnCreate may have disabled the component or deactivated its object;
    // live_ may already be set if OnCreate switched it off and on.
    if (!c.destroyed_ && c.enabled_ && !c.live_ && c.owner_->activeInHierarchy_) c.DoActivate();
}

void Engine::RegisterBehaviour(Behaviour& b) {
    for (int k = 0; k < kHookKinds; ++k) {
        // items, ready and probed are parallel arrays, and the slot is the index into all three;
        // it must be updated whenever an entry moves.
        b.slots_[k] = hooks_[k].items.size();
        hooks_[k].items.push_back(&b);
        hooks_[k].ready.push_back(0);
        hooks_[k].probed.push_back(0);
    }
    b.registered_ = true;
    ++liveBehaviours_;
}

void Engine::UnregisterBehaviour(Behaviour& b) {
    for (int k = 0; k < kHookKinds; ++k) {
        if (b.slots_[k] == SIZE_MAX) continue;
        // Nulled, not erased: a RunHook pass may be under way, and erasing would shift the entries
        // after it.
        hooks_[k].items[b.slots_[k]] = nullptr;
        hooks_[k].ready[b.slots_[k]] = 0;
        hooks_[k].dirty = true;
        b.slots_[k] = SIZE_MAX;
    }
    b.registered_ = false;
    --liveBehaviours_;
}

void Engine::UpdateReady(Behaviour& b) {
    // Live alone is not enough: PerFrame must not come before OnFirstFrame.
    const std::uint8_t ready = b.live_ && b.started_ ? 1 : 0;
    for (int k = 0; k < kHookKinds; ++k)
        if (b.slots_[k] != SIZE_MAX) hooks_[k].ready[b.slots_[k]] = ready;
}

void Engine::QueueFirstFrame(Behaviour& b) {
    // Keeps to one entry per behaviour when it is switched off and on before its first frame runs.
    if (b.startQueued_) return;
    b.startQueued_ = true;
    firstFrameQueue_.push_back(&b);
}

void Engine::CompactBehaviours() {
    for (int k = 0; k < kHookKinds; ++k) {
        HookList& list = hooks_[k];
        if (!list.dirty) continue;
        list.dirty = false;
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (Behaviour* b = list.items[i]) {
                // Entries slide down in order and each behaviour learns its new slot: from A,
                // null, C, entry C moves from 2 to 1. out never passes i, so nothing unread is
                // overwritten.
                b->slots_[k] = out;
                list.items[out] = b;
                list.ready[out] = list.ready[i];
                list.probed[out] = list.probed[i];
                ++out;
            }
        list.items.resize(out);
        list.ready.resize(out);
        list.probed.resize(out);
    }
}

// --- frame -------------------------------------------------------------------

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

template <typename Hook>
void Engine::RunHook(int kind, Hook hook) {
    static constexpr std::uint8_t kSkipBits[kHookKinds] = {
        Behaviour::kSkipPerFrame, Behaviour::kSkipLate, Behaviour::kSkipPhysics};
    const std::uint8_t skipBit = kSkipBits[kind];
    HookList& list = hooks_[kind];
    // By index: behaviours created during the pass are appended and not yet started.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (!list.ready[i]) continue;
        Behaviour* b = list.items[i];
        hook(*b);
        // The first call tells whether the class overrides the hook; after that the skip bit is
        // not looked at again.
        if (list.probed[i]) continue;
        list.probed[i] = 1;
        if (b->skipHooks_ & skipBit) {
            // The default hook ran: the class does not override it.
            list.items[i] = nullptr;
            list.ready[i] = 0;
            b->slots_[kind] = SIZE_MAX;
            list.dirty = true;
        }
    }
}

void Engine::RunFirstFrames() {
    // OnFirstFrame may create behaviours that are due the same frame: drain.
    while (!firstFrameQueue_.empty()) {
        auto queue = std::move(firstFrameQueue_);
        firstFrameQueue_.clear();
        for (auto& ref : queue) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the live check, so a behaviour found inactive here can be queued
            // again by its next activation.
            b->startQueued_ = false;
            if (b->started_ || !b->live_) continue;  // re-queued when activated again
            b->started_ = true;
            // Marked ready before the hook, so that PerFrame follows in the same frame and a
            // deactivation inside OnFirstFrame still clears the flag.
            UpdateReady(*b);
            b->OnFirstFrame();
        }
    }
}

void Engine::RunPhysics() {
    // A paused game keeps the accumulated remainder for when time runs again.
    if (time_.timeScale <= 0.0f) return;
    time_.physicsAccumulator += time_.deltaTime;
    // A tiny tolerance so 0.02 s of float time is one step, not a near miss.
    while (time_.physicsAccumulator >= Time::kFixedDeltaTime - 1e-7) {
        // What is left carries over: with a 0.02 s step, 0.05 s on an empty accumulator gives two
        // steps and leaves 0.01 s.
        time_.physicsAccumulator -= Time::kFixedDeltaTime;
        RunPhysicsStep();
    }
}

void Engine::RunPhysicsStep() {
    ++time_.physicsStepCount;
    time_.inPhysicsStep = true;
    RunHook(kPhysicsHook, [](Behaviour& b) { b.PerPhysicsStep(); });
    for (EngineSystem* s : systems_) s->PhysicsStep(Time::kFixedDeltaTime);
    time_.inPhysicsStep = false;
    routines_.RunPhysicsPass();
}

void Engine::RunFrame(float unscaledDt) {
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDt;
    time_.unscaledTime += unscaledDt;
    // Capped before scaling, so one long stall cannot bring a burst of physics steps; unscaledTime
    // still takes the full length.
    time_.deltaTime = std::min(unscaledDt, Time::kMaximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    ProcessDestroys();                                           // asked for between frames
    for (EngineSystem* s : systems_) s->Input();                 // 1
    RunPhysics();                                                // 2
    RunFirstFrames();                                            // 3
    RunHook(kPerFrameHook, [](Behaviour& b) { b.PerFrame(); });  // 4
    routines_.RunFramePass();                                    // 5
    // Comes after PerFrame, so a call with zero delay made there still runs this frame.
    delayed_.Run(time_.time);
    RunHook(kLateHook, [](Behaviour& b) { b.LatePerFrame(); });  // 6
    ProcessDestroys();                                           // 7
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        // Reset before loading, so a load requested while the new scene is being built is kept and
        // runs at the end of the next frame.
        pendingLoad_.reset();
        DoLoadScene(index);
        ProcessDestroys();
    }
    // Done after the last hook pass, since moving entries during one would upset its index.
    CompactBehaviours();
    inFrame_ = false;
    for (EngineSystem* s : systems_) s->Render();  // 8
}

// --- free functions ----------------------------------------------------------

void Destroy(GameObject* object) {
    // These free functions act on the current engine; with none, destroying does nothing and
    // creating returns null.
    if (Engine* e = Engine::Current()) e->Destroy(object);
}
void Destroy(Component* component) {
    if (Engine* e = Engine::Current()) e->Destroy(component);
}
GameObject* Instantiate(const Template& tmpl, GameObject* parent) {
    Engine* e = Engine::Current();
    return e ? e->Instantiate(tmpl, parent) : nullptr;
}
GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                        GameObject* parent) {
    Engine* e = Engine::Current();
    return e ? e->Instantiate(tmpl, position, rotation, parent) : nullptr;
}
GameObject* CreateObject(std::string name, GameObject* parent) {
    Scene* s = ActiveScene();
    if (!s) {
        Log::Error(Cat("cannot create ", name, ": no scene is loaded"));
        return nullptr;
    }
    return s->CreateObject(std::move(name), parent);
}
Scene* ActiveScene() {
    Engine* e = Engine::Current();
    return e ? e->activeScene() : nullptr;
}

}  // namespace rb
