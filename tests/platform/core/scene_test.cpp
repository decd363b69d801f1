/*
 * Tests scene loading, handles to objects that may be gone, lookup by path, parenting, cached
 * world poses and templates. The fixture registers "First" as scene 0 and "Second" as scene 1, and
 * each test loads what it needs. A load asked for between frames takes effect at once, while one
 * asked for during a frame waits for the end of it. The static handles outlive the scenes, so
 * several tests rely on a handle reading as empty once its object is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace rb {
namespace {

// A singleton in the style the game uses: first live instance registers.
struct Manager : Behaviour {
    RB_CLASS(Manager)
    static inline Ref<Manager> Instance;
    void OnCreate() override {
        // A handle to a destroyed manager reads as empty, so the next scene's manager can take the
        // slot, while a second live one leaves it as it is.
        if (!Instance) Instance = this;
    }
};

// A lower part's interface that a later part's behaviour implements and registers
// behind, as the game's receivers do. The interface comes second, so its pointer is
// not the object's.
struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greet() const = 0;
    // Being static, this handle outlasts the scene that holds the host, so it has to turn empty by
    // itself when the host goes.
    static inline Ref<Greeter> registered;
};
struct Host : Behaviour, Greeter {
    RB_CLASS(Host)
    int Greet() const override { return 42; }
    // There is no check for an earlier host: the latest one created takes the slot. The conversion
    // to Greeter also shifts the pointer to the second base.
    void OnCreate() override { Greeter::registered = this; }
};

struct Survivor : Behaviour {
    int loads = 0;
};

struct SceneTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        engine.RegisterScene("First", [](Scene& s) {
            s.CreateObject("Manager")->AddComponent<Manager>();
            GameObject* ui = s.CreateObject("Canvas");
            // Two buttons share a name under different parents, so a lookup by name alone finds
            // both and the parent's name is needed to tell them apart.
            s.CreateObject("Button", s.CreateObject("Panel", ui));
            s.CreateObject("Button", s.CreateObject("Other", ui));
        });
        engine.RegisterScene("Second", [](Scene& s) { s.CreateObject("Empty"); });
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
};

TEST_F(SceneTest, AnInterfaceHandleCallsItsObjectAndGoesWithIt) {
    engine.RegisterScene("Hosted", [](Scene& s) { s.CreateObject("Host")->AddComponent<Host>(); });
    engine.LoadScene("Hosted");
    Frame();
    const Host* host = engine.activeScene()->Find("Host")->GetComponent<Host>();
    ASSERT_TRUE(Greeter::registered);
    // Compared as Greeter pointers, since the handle must give the address of the interface part
    // and not that of the whole object.
    EXPECT_EQ(Greeter::registered.get(), static_cast<const Greeter*>(host));
    EXPECT_EQ(Greeter::registered->Greet(), 42);
    engine.LoadScene("Second");
    EXPECT_FALSE(Greeter::registered);
    // The handle's get must also return null; a kept address would point into freed memory.
    EXPECT_EQ(Greeter::registered.get(), nullptr);
}

TEST_F(SceneTest, DestroyedSingletonReadsAsAbsentAfterLoad) {
    engine.LoadScene("First");
    Frame();
    ASSERT_TRUE(Manager::Instance);
    Manager* first = Manager::Instance.get();
    engine.LoadScene("Second");
    EXPECT_FALSE(Manager::Instance);
    engine.LoadScene(0);
    // The fresh instance registers because the old one counts as absent.
    ASSERT_TRUE(Manager::Instance);
    // Compared with the manager found in the new scene and not with the old address, which the
    // allocator may hand out again.
    EXPECT_EQ(engine.activeScene()->Find("Manager")->GetComponent<Manager>(),
              Manager::Instance.get());
    (void)first;
}

TEST_F(SceneTest, SurvivorIsKeptAcrossLoads) {
    engine.LoadScene("First");
    GameObject* keeper = engine.activeScene()->CreateObject("Keeper");
    Ref<Survivor> survivor = keeper->AddComponent<Survivor>();
    // This must come before the next load, which would otherwise destroy the object with its
    // scene.
    engine.DontDestroyOnLoad(*keeper);
    engine.LoadScene("Second");
    engine.LoadScene("First");
    ASSERT_TRUE(survivor);
    EXPECT_EQ(&survivor->gameObject().scene(), &engine.persistentScene());
    // The keeper now lives in the persistent scene, and a search of the active scene does not
    // reach there.
    EXPECT_EQ(engine.activeScene()->Find("Keeper"), nullptr);
}

TEST_F(SceneTest, LoadDuringFrameHappensAtItsEnd) {
    struct Loader : Behaviour {
        bool sceneStillHereAfterCall = false;
        void PerFrame() override {
            // The load is put off because the behaviour now running belongs to the scene that
            // would be torn down; on the next line the old scene is still active.
            Engine::Current()->LoadScene("Second");
            sceneStillHereAfterCall = ActiveScene()->name() == "First";
        }
    };
    engine.LoadScene("First");
    // Held by a handle and not a plain pointer, because the object is destroyed during the frame
    // and the last check asks whether it is gone.
    Ref<Loader> loader = engine.activeScene()->CreateObject("L")->AddComponent<Loader>();
    Frame();
    EXPECT_EQ(engine.activeScene()->name(), "Second");
    EXPECT_FALSE(loader);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
    engine.LoadScene("First");
    Log::ClearCaptured();
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    // The fixture registers two scenes, so valid indexes are 0 and 1; 7 and -1 miss on either
    // side.
    EXPECT_FALSE(engine.LoadScene(7));
    EXPECT_FALSE(engine.LoadScene(-1));
    // Each refusal logs one error, and the scene already loaded stays active.
    EXPECT_EQ(Log::ErrorCount(), 3u);
    EXPECT_EQ(engine.activeScene()->name(), "First");
}

TEST_F(SceneTest, FindByPathSuffix) {
    engine.LoadScene("First");
    Scene& s = *engine.activeScene();
    EXPECT_EQ(s.FindAll("Button").size(), 2u);
    ASSERT_EQ(s.FindAll("Panel/Button").size(), 1u);
    // The path given may be just the tail of the full one, matched by whole names from the end.
    EXPECT_EQ(s.FindAll("Panel/Button")[0]->Path(), "Canvas/Panel/Button");
    EXPECT_EQ(s.FindAll("Canvas/Other/Button").size(), 1u);
    EXPECT_TRUE(s.FindAll("Nope/Button").empty());
    // An empty path matches nothing, not every object.
    EXPECT_TRUE(s.FindAll("").empty());
}

TEST_F(SceneTest, ReparentingKeepsWorldPoseAndActiveState) {
    engine.LoadScene("Second");
    Scene& s = *engine.activeScene();
    GameObject* a = s.CreateObject("A");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    GameObject* b = s.CreateObject("B");
    b->transform().SetPosition({1, 2, 3});
    // Without a second argument the world pose is kept, so the local pose is reworked against a
    // parent that is both moved and turned. Passing false, as a later test does, keeps the local
    // pose instead.
    b->SetParent(a);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(b->transform().position().z, 3, 1e-4);
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    b->SetParent(nullptr);
    // The child's own flag was never cleared: it was inactive through its parent, so leaving that
    // parent makes it active again.
    EXPECT_TRUE(b->activeInHierarchy());
    a->SetParent(b);
    b->SetParent(a);  // a cycle: refused
    // The refused call leaves the link as it was, and b had been made a root above.
    EXPECT_EQ(b->parent(), nullptr);
}

// A world pose read once is kept; every way a pose or a parent link can change must
// show in the next read, down the whole chain, against one worked out afresh, and
// must move the leaf's change stamp and tell its listener once.
TEST_F(SceneTest, WorldMatrixFollowsEveryChangeAboveIt) {
    engine.LoadScene("Second");
    Scene& s = *engine.activeScene();
    GameObject* top = s.CreateObject("Top");
    GameObject* mid = s.CreateObject("Mid", top);
    GameObject* leaf = s.CreateObject("Leaf", mid);
    GameObject* other = s.CreateObject("Other");
    other->transform().SetPosition({0, 0, 50});
    leaf->transform().SetLocalPosition({1, 0, 0});
    // The leaf's matrix from its chain's local poses, without any kept result.
    auto fresh = [&] {
        Mat4 m(1.0f);
        // Each step multiplies the parent's matrix on the left, so the result is top * mid * leaf
        // and a point goes through the leaf's pose first.
        for (const GameObject* o = leaf; o; o = o->parent()) {
            const Transform& t = o->transform();
            m = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                glm::scale(Mat4(1.0f), t.localScale()) * m;
        }
        return m;
    };
    // The changes build on each other and their order matters: "other moved" reaches the leaf
    // because the step before put mid under other, and the last step runs with mid as a root.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"top moved",
         [&] {
             top->transform().SetLocalPosition({5, 0, 0});
         }},
        {"top turned",
         [&] {
             top->transform().SetEulerAngles({0, 90, 0});
         }},
        {"mid scaled",
         [&] {
             mid->transform().SetLocalScale({2, 2, 2});
         }},
        {"mid placed in the world",
         [&] {
             mid->transform().SetPosition({0, 3, 0});
         }},
        {"mid turned locally",
         [&] {
             mid->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"mid moved under other", [&] { mid->SetParent(other, false); }},
        {"other moved",
         [&] {
             other->transform().Translate({0, 1, 0});
         }},
        {"mid made a root", [&] { mid->SetParent(nullptr, false); }},
        {"leaf moved",
         [&] {
             leaf->transform().SetLocalPosition({0, 0, 4});
         }},
    };
    struct Counter final : TransformListener {
        int told = 0;
        void WorldPoseChanged() override { ++told; }
    } listener;
    leaf->transform().AddListener(&listener);
    Quat turn(1, 0, 0, 0);
    Vec3 scale(1);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Taken before the change, to be compared after it; any different value counts, as the
        // stamp is not expected to rise by a set amount.
        const std::uint64_t stamp = leaf->transform().changeStamp();  // kept from here
        listener.told = 0;
        change();
        const Mat4 kept = leaf->transform().localToWorld(), want = fresh();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(kept[c][r], want[c][r], 1e-4) << c << r;
        const Vec3 at = leaf->transform().position(), atWant = Vec3(want[3]);
        EXPECT_NEAR(glm::length(at - atWant), 0, 1e-4);
        turn = Quat(1, 0, 0, 0);
        scale = Vec3(1);
        for (const GameObject* o = leaf; o; o = o->parent()) {
            // Parents go on the left here too, as in the matrix. The scales are simply multiplied
            // per axis, which agrees with the matrix here because the one scale used, 2 on mid, is
            // uniform.
            turn = o->transform().localRotation() * turn;
            scale *= o->transform().localScale();
        }
        EXPECT_NEAR(std::abs(glm::dot(leaf->transform().rotation(), turn)), 1, 1e-5);
        EXPECT_NEAR(glm::length(leaf->transform().lossyScale() - scale), 0, 1e-5);
        EXPECT_NE(leaf->transform().changeStamp(), stamp);
        // Exactly one call is due for each change, even though the leaf may sit two levels below
        // it.
        EXPECT_EQ(listener.told, 1);
    }
    // A change beside the chain leaves the leaf's kept pose standing.
    const std::uint64_t stamp = leaf->transform().changeStamp();
    listener.told = 0;
    // Mid has left this object by now, so nothing in the leaf's chain hangs on it.
    other->transform().SetPosition({9, 9, 9});
    EXPECT_EQ(leaf->transform().changeStamp(), stamp);
    EXPECT_EQ(listener.told, 0);
    // The listener is a local, while the leaf lives on in the fixture's engine; left registered,
    // it would be a dangling pointer.
    leaf->transform().RemoveListener(&listener);
}

TEST_F(SceneTest, TemplateCreatesWiredObjectAtPose) {
    engine.LoadScene("Second");
    struct Part : Behaviour {
        Vec3 seenAt{};
        // Reading the position here checks the order: the object must be placed before its
        // behaviours are created, or this would see the origin.
        void OnCreate() override { seenAt = transform().position(); }
    };
    Template tmpl{"Crate", [](GameObject& o) {
                      o.AddComponent<Part>();
                      o.tag = "MistoryBox";
                  }};
    GameObject* made = engine.Instantiate(tmpl, Vec3(4, 5, 6), Identity());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->tag, "MistoryBox");
    EXPECT_EQ(made->GetComponent<Part>()->seenAt, Vec3(4, 5, 6));
}

}  // namespace
}  // namespace rb
