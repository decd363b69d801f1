/*
 * Checks the events that widgets raise, which hold two kinds of call: persistent ones, bound to a
 * target by operation name, and listeners added from code. Targets and listeners write to the
 * shared Calls() list, so one comparison shows both what ran and in which order. The failure tests
 * read the captured log as well, since a bad binding is reported there and does not stop the other
 * calls.
 */
#include "platform/ui/ui_event.h"

#include "ui_test_support.h"

namespace rb::ui::testing {
namespace {

using Strings = std::vector<std::string>;

struct UiEventTest : UiTest {};

TEST_F(UiEventTest, PersistentCallsRunFirstInOrderThenListeners) {
    UiTarget* a = MakeTarget("a");
    UiTarget* b = MakeTarget("b");
    UiEvent e;
    // Added before any persistent call, yet it must run after both of them: the kind of call
    // decides first, then the order of adding.
    e.AddListener([] { Calls().push_back("listener1"); });
    EXPECT_TRUE(e.AddPersistent(a, "Hit", 2));
    e.AddListener([] { Calls().push_back("listener2"); });
    EXPECT_TRUE(e.AddPersistent(b, "UiTarget.Ping"));
    e.Invoke();
    EXPECT_EQ(Calls(), (Strings{"a.Hit(2)", "b.Ping", "listener1", "listener2"}));
    EXPECT_EQ(e.persistentCount(), 2u);
    // Describe names the class and the stored argument; the label "a" belongs to the instance and
    // shows only in Calls().
    EXPECT_EQ(e.persistentCall(0).Describe(), "UiTarget.Hit(2)");
    EXPECT_EQ(e.persistentCall(1).Describe(), "UiTarget.Ping()");
}

TEST_F(UiEventTest, RemoveAllListenersKeepsPersistentCalls) {
    UiTarget* a = MakeTarget("a");
    UiEvent e;
    e.AddPersistent(a, "Hit", 7);
    e.AddListener([] { Calls().push_back("code"); });
    e.RemoveAllListeners();
    EXPECT_EQ(e.listenerCount(), 0u);
    EXPECT_EQ(e.persistentCount(), 1u);
    e.AddListener([] { Calls().push_back("code2"); });
    e.Invoke();
    EXPECT_EQ(Calls(), (Strings{"a.Hit(7)", "code2"}));
}

TEST_F(UiEventTest, RemoveListenerById) {
    UiEvent e;
    const auto first = e.AddListener([] { Calls().push_back("1"); });
    e.AddListener([] { Calls().push_back("2"); });
    EXPECT_TRUE(e.RemoveListener(first));
    // An id is good for one removal; a second try finds nothing and reports false.
    EXPECT_FALSE(e.RemoveListener(first));
    e.Invoke();
    EXPECT_EQ(Calls(), (Strings{"2"}));
}

TEST_F(UiEventTest, DeadTargetIsLoggedAndSkipped) {
    UiTarget* a = MakeTarget("a");
    UiTarget* b = MakeTarget("b");
    Button* button = CreateButton(*canvas, "Yes", "YES");
    button->onClick.AddPersistent(a, "Hit", 1);
    button->onClick.AddPersistent(b, "Hit", 2);
    button->onClick.AddListener([] { Calls().push_back("code"); });
    Destroy(&a->gameObject());  // outside a frame: at once
    // Cleared after the Destroy, so the error count below covers the Invoke alone.
    Log::ClearCaptured();
    button->onClick.Invoke();
    EXPECT_EQ(Calls(), (Strings{"b.Hit(2)", "code"}));
    EXPECT_EQ(Log::ErrorCount(), 1u);
    EXPECT_TRUE(Log::Contains("Canvas/Yes onClick: the target of UiTarget.Hit(1) is gone"));
}

// The failed binding is refused with false but stays in the event, so Invoke logs it a second
// time, and the count goes from 1 to 2 while Ping still runs.
TEST_F(UiEventTest, UnknownOperationIsLoggedAtBindAndOnInvoke) {
    UiTarget* a = MakeTarget("a");
    UiEvent e("onClick");
    EXPECT_FALSE(e.AddPersistent(a, "NoSuchThing", 3));
    EXPECT_TRUE(Log::Contains("no bindable operation UiTarget.NoSuchThing"));
    EXPECT_EQ(Log::ErrorCount(), 1u);
    e.AddPersistent(a, "Ping");
    e.Invoke();
    EXPECT_EQ(Calls(), (Strings{"a.Ping"}));
    EXPECT_EQ(Log::ErrorCount(), 2u);
}

TEST_F(UiEventTest, QualifiedNameMustMatchTheTargetClass) {
    UiTarget* a = MakeTarget("a");
    UiEvent e;
    // UiTarget does have a Ping, but the class part of the name must fit the target too.
    EXPECT_FALSE(e.AddPersistent(a, "MianMenu.Ping"));
    EXPECT_TRUE(Log::Contains("cannot run on"));
    e.Invoke();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UiEventTest, NullTargetIsRefused) {
    UiEvent e;
    EXPECT_FALSE(e.AddPersistent(nullptr, "Ping"));
    // Unlike an unknown operation, a call without a target is not stored.
    EXPECT_EQ(e.persistentCount(), 0u);
    EXPECT_TRUE(Log::Contains("has no target"));
}

TEST_F(UiEventTest, ChangesDuringInvokeApplyFromTheNextInvoke) {
    UiEvent e;
    e.AddListener([&] {
        Calls().push_back("first");
        // This removes the listener that is running, and the next line still reads its captured e.
        // Invoke therefore has to keep the callable alive until it returns, and to finish the list
        // it started with.
        e.RemoveAllListeners();
        e.AddListener([] { Calls().push_back("added"); });
    });
    e.AddListener([] { Calls().push_back("second"); });
    e.Invoke();
    EXPECT_EQ(Calls(), (Strings{"first", "second"}));
    Calls().clear();
    e.Invoke();
    EXPECT_EQ(Calls(), (Strings{"added"}));
}

TEST_F(UiEventTest, TypedEventsPassTheirValueToListeners) {
    UiTarget* a = MakeTarget("a");
    UiEventFloat f;
    // Hit takes an int fixed at binding, so Invoke(3.0f) still logs 5; only listeners get the 3.
    f.AddPersistent(a, "Hit", 5);  // the scene's argument, not the value
    // Appended rather than "f" + temporary, which GCC 12 at -O3 wrongly flags (-Wrestrict).
    f.AddListener([](float v) {
        Calls().push_back(std::string("f").append(std::to_string(static_cast<int>(v))));
    });
    f.Invoke(3.0f);
    UiEventBool b;
    b.AddListener([](bool v) { Calls().push_back(v ? "on" : "off"); });
    b.Invoke(true);
    UiEventString s;
    s.AddListener([](const std::string& v) { Calls().push_back("s:" + v); });
    s.Invoke("abc");
    EXPECT_EQ(Calls(), (Strings{"a.Hit(5)", "f3", "on", "s:abc"}));
}

// The event is a member of the button that its first listener destroys, at once because no frame
// is running. Invoke must therefore not read the event again afterwards, yet still reach the
// second listener.
TEST_F(UiEventTest, AWidgetDestroyedByItsOwnEventIsSafe) {
    Button* button = CreateButton(*canvas, "Yes", "YES");
    button->onClick.AddListener([button] { Destroy(&button->gameObject()); });
    button->onClick.AddListener([] { Calls().push_back("after"); });
    button->onClick.Invoke();
    EXPECT_EQ(Calls(), (Strings{"after"}));
    EXPECT_EQ(scene->Find("Yes"), nullptr);
}

}  // namespace
}  // namespace rb::ui::testing
