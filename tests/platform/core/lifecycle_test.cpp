/*
 * Checks when the engine calls a behaviour's hooks and when objects really go away. Recorder
 * writes its hooks into a shared list, which the tests compare with the expected order after
 * running frames. Creating a component outside a batch runs its first hooks before AddComponent
 * returns; inside an Engine::Batch they wait until the batch ends. Destruction waits for the end
 * of a frame, so objects destroyed between frames last until the next one has run. The last test
 * ties physics steps to the time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace rb {
namespace {

// Global because the hooks outlive any one call of a test; SetUp empties it, so a test does not
// see the events of the one before.
std::vector<std::string> g_events;

// Writes down create, activate, first frame, deactivate and destroy each time they happen, but the
// per-frame hooks just the first time, so the list stays short however many frames run. The
// counters hold the full numbers.
class Recorder : public Behaviour {
    RB_CLASS(Recorder)
  public:
    std::string tagName = "r";
    int frames = 0, lates = 0, steps = 0;

  protected:
    void OnCreate() override { g_events.push_back(tagName + ".create"); }
    void OnActivate() override { g_events.push_back(tagName + ".activate"); }
    void OnFirstFrame() override { g_events.push_back(tagName + ".first"); }
    void PerFrame() override {
        if (frames++ == 0) g_events.push_back(tagName + ".frame");
    }
    void LatePerFrame() override {
        if (lates++ == 0) g_events.push_back(tagName + ".late");
    }
    void PerPhysicsStep() override { ++steps; }
    void OnDeactivate() override { g_events.push_back(tagName + ".deactivate"); }
    void OnDestroy() override { g_events.push_back(tagName + ".destroy"); }
};

// Overrides no hook at all, so it stands for a behaviour with nothing to be called.
class Idle : public Behaviour {};

struct LifecycleTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        g_events.clear();
        engine.RegisterScene("Test", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.activeScene();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossTheFrame) {
    auto* r = scene->CreateObject("A")->AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.create", "r.activate"}));
    Frame();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"r.create", "r.activate", "r.first", "r.frame", "r.late"}));
    g_events.clear();
    r->gameObject().SetActive(false);
    r->gameObject().SetActive(true);
    Frame();
    // Re-activation does not repeat OnCreate or OnFirstFrame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.deactivate", "r.activate"}));
    // The second frame shows up here and not in the list, which records just the first one.
    EXPECT_EQ(r->frames, 2);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    GameObject* parent = scene->CreateObject("Parent");
    // Switched off before the child is added: the child's own flag is on, but an inactive parent
    // is enough to hold back its creation.
    parent->SetActive(false);
    auto* r = scene->CreateObject("Child", parent)->AddComponent<Recorder>();
    Frame(3);
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(r->gameObject().activeInHierarchy());
    EXPECT_EQ(r->frames, 0);
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"r.create", "r.activate", "r.first", "r.frame", "r.late"}));
}

TEST_F(LifecycleTest, BatchDefersCreateUntilFieldsAreWired) {
    struct Reader : Behaviour {
        Ref<GameObject> target;
        bool sawTarget = false;
        void OnCreate() override { sawTarget = static_cast<bool>(target); }
    };
    Reader* reader = nullptr;
    {
        // The hooks run when this scope closes. Without it OnCreate would run inside AddComponent,
        // before target is assigned, and would see an empty reference.
        Engine::Batch batch(engine);
        GameObject* a = scene->CreateObject("A");
        reader = a->AddComponent<Reader>();
        reader->target = scene->CreateObject("B");  // wired after AddComponent
    }
    EXPECT_TRUE(reader->sawTarget);
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotActivated) {
    GameObject* o = scene->CreateObject("A");
    Recorder* r = nullptr;
    {
        // The batch gives SetEnabled(false) time to act; otherwise the component would already be
        // activated when AddComponent returned.
        Engine::Batch batch(engine);
        r = o->AddComponent<Recorder>();
        r->SetEnabled(false);
    }
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.create"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"r.create", "r.activate", "r.first", "r.frame", "r.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        bool victimAliveAfterDestroy = false;
        void PerFrame() override {
            // The reference turns false once the victim is gone, so later frames do not destroy it
            // again.
            if (!victim) return;
            Destroy(victim.get());
            // Read straight after Destroy: the victim is still there for the rest of the frame.
            victimAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto* victim = scene->CreateObject("Victim")->AddComponent<Recorder>();
    victim->tagName = "v";
    Ref<Recorder> victimRef = victim;
    // The tag is set after creation, so this child's first hooks are listed under the default r;
    // just the later ones carry c.
    scene->CreateObject("Child", &victim->gameObject())->AddComponent<Recorder>()->tagName = "c";
    auto* killer = scene->CreateObject("Killer")->AddComponent<Killer>();
    killer->victim = &victim->gameObject();
    Frame();
    EXPECT_TRUE(killer->victimAliveAfterDestroy);
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(scene->Find("Victim"), nullptr);
    // Deactivation for the whole subtree before any OnDestroy.
    std::vector<std::string> tail(g_events.end() - 4, g_events.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"v.deactivate", "c.deactivate", "v.destroy", "c.destroy"}));
}

TEST_F(LifecycleTest, DestroyBetweenFramesWaitsForTheNextFrame) {
    // A singleton's second copy removes itself as it is created; the object must live
    // until the hooks and the caller that created it are done with it.
    struct SelfRemover : Behaviour {
        bool wholeObject = true;
        void OnCreate() override {
            if (wholeObject)
                Destroy(&gameObject());
            else
                Destroy(this);
        }
    };
    Ref<GameObject> first = scene->CreateObject("First");
    // No batch here, so OnCreate runs inside AddComponent with wholeObject still true and the
    // object destroys itself during the call.
    Ref<SelfRemover> whole = first->AddComponent<SelfRemover>();
    GameObject* second = scene->CreateObject("Second");
    Ref<SelfRemover> self;
    {
        // Delays OnCreate until wholeObject is false, so that the component removes itself and
        // leaves its object alone.
        Engine::Batch batch(engine);
        self = second->AddComponent<SelfRemover>();
        self->wholeObject = false;
    }
    EXPECT_TRUE(whole);  // still usable by whoever created it
    EXPECT_TRUE(self);
    Frame();
    EXPECT_FALSE(first);
    EXPECT_FALSE(whole);
    EXPECT_FALSE(self);
    EXPECT_TRUE(scene->Find("Second"));
    EXPECT_EQ(second->GetComponent<SelfRemover>(), nullptr);
}

TEST_F(LifecycleTest, HooksAClassDoesNotOverrideAreSkipped) {
    for (int i = 0; i < 10; ++i) scene->CreateObject("Idle")->AddComponent<Idle>();
    auto* r = scene->CreateObject("R")->AddComponent<Recorder>();
    Frame(5);
    EXPECT_EQ(r->frames, 5);
    EXPECT_EQ(r->lates, 5);
    // The ten idle behaviours and the recorder all count, though the idle ones have no hooks to
    // run.
    EXPECT_EQ(engine.behaviourCount(), 11u);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    auto* r = scene->CreateObject("R")->AddComponent<Recorder>();
    Frame(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(r->steps, 50);
    // At half speed one real second is 0.5 s of game time, so 25 steps join the 50. At scale 0
    // none are added.
    Time::SetTimeScale(0.5f);
    Frame(60);
    EXPECT_EQ(r->steps, 75);
    Time::SetTimeScale(0.0f);
    Frame(60);
    EXPECT_EQ(r->steps, 75);
    Time::SetTimeScale(-1.0f);  // refused
    // The refused value leaves the scale as it was, at 0.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace rb
