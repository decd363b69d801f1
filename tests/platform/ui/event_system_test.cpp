/*
 * Drives the event system with clicks from code and with queued pointer input, then compares what
 * the handlers logged. Click acts on a given object and returns a result with an error text, while
 * PointerDown, PointerMove and PointerUp queue input that DispatchPending or a frame delivers
 * through hit testing. Handlers append to the list behind Calls(), so one comparison covers both
 * which handlers ran and their order. The groups go from clicks through hit testing to whole
 * pointer sequences with drags, selection and tints.
 */
#include "platform/ui/event_system.h"

#include "platform/ui/event_trigger.h"
#include "platform/ui/raycast.h"
#include "ui_test_support.h"

namespace rb::ui::testing {
namespace {

using Strings = std::vector<std::string>;

// Records every pointer event it gets.
class PointerRecorder : public Behaviour,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
    RB_CLASS(PointerRecorder)
  public:
    std::string label = "r";
    std::vector<Vec2> dragDeltas;
    void OnPointerDown(PointerEventData&) override { Calls().push_back(label + ".down"); }
    void OnPointerUp(PointerEventData&) override { Calls().push_back(label + ".up"); }
    void OnPointerClick(PointerEventData&) override { Calls().push_back(label + ".click"); }
    void OnBeginDrag(PointerEventData&) override { Calls().push_back(label + ".begin"); }
    void OnDrag(PointerEventData& e) override {
        Calls().push_back(label + ".drag");
        // Kept apart from the log because the deltas show which position each drag step is
        // measured from.
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { Calls().push_back(label + ".end"); }
};

// Only drags, like a scrolling area or the camera's drag region.
class DragOnly : public Behaviour,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
  public:
    // Having no press or click handler, this area leaves a press on a child button to that button
    // until a drag begins.
    void OnBeginDrag(PointerEventData&) override { Calls().push_back("area.begin"); }
    void OnDrag(PointerEventData&) override { Calls().push_back("area.drag"); }
    void OnEndDrag(PointerEventData&) override { Calls().push_back("area.end"); }
};

// Pointer calls take screen pixels with the origin at the lower left, while canvas positions count
// from the centre, so At adds half of 1280x720. It holds for that screen size alone; the test that
// resizes the screen passes pixels directly.
struct EventSystemTest : UiTest {
    // Screen point of a canvas position (1280x720 screen: canvas units are pixels).
    static Vec2 At(Vec2 canvasPos) { return canvasPos + Vec2(640, 360); }
    void Tap(Vec2 screen) {
        events.PointerDown(0, screen);
        events.PointerUp(0, screen);
        // Delivers both at once without running a frame, so a scene load in a listener also takes
        // effect at once.
        events.DispatchPending();
    }
};

// --- Click ------------------------------------------------------------------

TEST_F(EventSystemTest, ClickRunsTheButtonsListeners) {
    Button* b = MakeButton(*canvas, "Garage_StartBtn", {0, 0});
    UiTarget* menu = MakeTarget("menu");
    // The call bound here is logged ahead of the button's own entry, and the click also selects
    // the button.
    b->onClick.AddPersistent(menu, "Hit", 2);
    const UiResult r = events.Click(b->gameObject());
    EXPECT_TRUE(r) << r.error;
    EXPECT_EQ(Calls(), (Strings{"menu.Hit(2)", "Garage_StartBtn.click"}));
    EXPECT_EQ(events.currentSelectedGameObject(), &b->gameObject());
}

TEST_F(EventSystemTest, ClickOnAnInactiveButtonDoesNothing) {
    GameObject* infoPanel = &CreatePanel(*canvas, "Info_Panel")->gameObject();
    Button* b = MakeButton(*infoPanel, "Yes", {0, 0});
    // The button itself stays active; its parent being off is enough to refuse the click.
    infoPanel->SetActive(false);
    const UiResult r = events.Click(b->gameObject());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "'Canvas/Info_Panel/Yes' is not active in the hierarchy");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventSystemTest, ClickOnANonInteractableButtonDoesNothing) {
    Button* b = MakeButton(*canvas, "Nos", {0, 0});
    b->interactable = false;
    const UiResult r = events.Click(b->gameObject());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "'Canvas/Nos' is not interactable");
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, ClickWithoutAHandlerFails) {
    Image* panel = CreatePanel(*canvas, "Loading_Panel");
    const UiResult r = events.Click(panel->gameObject());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "nothing on 'Canvas/Loading_Panel' or its parents takes a click");
}

TEST_F(EventSystemTest, ADisabledButtonIsNoHandler) {
    Button* b = MakeButton(*canvas, "Yes", {0, 0});
    // Switches the component off while its object stays active, so the refusal comes from the
    // button and not from the hierarchy.
    b->SetEnabled(false);
    EXPECT_FALSE(events.Click(b->gameObject()));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventSystemTest, ClickBubblesFromALabelToItsButton) {
    Button* b = MakeButton(*canvas, "Yes", {0, 0});
    GameObject* label = b->gameObject().FindChild("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(events.Click(*label));
    EXPECT_EQ(Calls(), (Strings{"Yes.click"}));
}

TEST_F(EventSystemTest, ClickBubblesToTheNearestHandlerOnly) {
    Button* outer = MakeButton(*canvas, "Outer", {0, 0}, {300, 300});
    Button* inner = MakeButton(outer->gameObject(), "Inner", {0, 0});
    // Both buttons are ancestors of this label; the search stops at Inner, so Outer logs nothing.
    EXPECT_TRUE(events.Click(*inner->gameObject().FindChild("Text")));
    EXPECT_EQ(Calls(), (Strings{"Inner.click"}));
}

TEST_F(EventSystemTest, ClickSwallowedByAPressHandlerReportsIt) {
    Button* b = MakeButton(*canvas, "Yes", {0, 0});
    GameObject* icon = &CreateImage(b->gameObject(), "Icon")->gameObject();
    // A pointer-down handler that takes no click, between the icon and the button.
    class PressOnly : public Behaviour, public PointerDownHandler, public PointerUpHandler {
      public:
        void OnPointerDown(PointerEventData&) override { Calls().push_back("press.down"); }
        void OnPointerUp(PointerEventData&) override { Calls().push_back("press.up"); }
    };
    // The press stops at this handler on the icon, so the button above does not get it and no
    // click follows, though the release still arrives.
    icon->AddComponent<PressOnly>();
    const UiResult r = events.Click(*icon);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "the press went to 'Canvas/Yes/Icon', which takes no click");
    EXPECT_EQ(Calls(), (Strings{"press.down", "press.up"}));
}

TEST_F(EventSystemTest, EventTriggerRunsScenePointerEvents) {
    Image* area = CreateImage(*canvas, "Gas");
    UiTarget* t = MakeTarget("ctl");
    // Only press and release calls are bound, yet the click succeeds: the trigger counts as taking
    // the click, unlike the press handler in the test above.
    auto* trigger = area->gameObject().AddComponent<EventTrigger>();
    trigger->onPointerDown.AddPersistent(t, "Hit", 1);
    trigger->onPointerUp.AddPersistent(t, "Hit", 0);
    EXPECT_TRUE(events.Click(area->gameObject()));
    EXPECT_EQ(Calls(), (Strings{"ctl.Hit(1)", "ctl.Hit(0)"}));
}

TEST_F(EventSystemTest, AClickThatLoadsASceneIsSafe) {
    engine.RegisterScene("Other", [](Scene& s) { CreateCanvas(s, "Canvas"); });
    Button* b = MakeButton(*canvas, "Home", {0, 0});
    b->onClick.AddListener([this] { engine.LoadScene("Other"); });  // outside a frame: at once
    // Runs after the scene holding the button has been replaced, so the event has to finish its
    // listener list even though another scene is active by then.
    b->onClick.AddListener([] { Calls().push_back("after"); });
    EXPECT_TRUE(events.Click(b->gameObject()));
    EXPECT_EQ(engine.activeScene()->name(), "Other");
    EXPECT_EQ(Calls(), (Strings{"Home.click", "after"}));
}

TEST_F(EventSystemTest, ATapThatLoadsASceneDropsThePointers) {
    engine.RegisterScene("Other", [](Scene& s) {
        GameObject* c = CreateCanvas(s, "Canvas");
        // Lies under the same point as Home, so the last tap shows that pointer 0 works again in
        // the new scene.
        Button* b = CreateButton(*c, "Again", "AGAIN", {100, 100});
        b->onClick.AddListener([] { Calls().push_back("Again.click"); });
    });
    Button* b = MakeButton(*canvas, "Home", {0, 0});
    b->onClick.AddListener([this] { engine.LoadScene("Other"); });  // at once: no frame runs
    events.PointerDown(0, At({0, 0}));
    events.PointerUp(0, At({0, 0}));
    events.PointerDown(1, At({0, 0}));  // dropped with the old scene
    events.DispatchPending();
    EXPECT_EQ(engine.activeScene()->name(), "Other");
    EXPECT_EQ(events.PressedPointer(1), nullptr);
    Tap(At({0, 0}));
    EXPECT_EQ(Calls(), (Strings{"Home.click", "Again.click"}));
}

// --- hit testing ---------------------------------------------------------------

TEST_F(EventSystemTest, TheTopmostWidgetTakesThePointer) {
    MakeButton(*canvas, "Below", {0, 0});
    MakeButton(*canvas, "Above", {30, 0});  // later sibling: drawn on top
    // Above's centre is 10 units from the first tap and 70 from the second, which its width does
    // not reach.
    Tap(At({20, 0}));                       // where both overlap
    Tap(At({-40, 0}));                      // only Below
    EXPECT_EQ(Calls(), (Strings{"Above.click", "Below.click"}));
    EXPECT_EQ(events.RaycastTopmost(At({500, 300})), nullptr);
}

TEST_F(EventSystemTest, ChildrenAreAboveTheirParents) {
    Button* outer = MakeButton(*canvas, "Outer", {0, 0}, {300, 300});
    MakeButton(outer->gameObject(), "Inner", {0, 0});
    Tap(At({0, 0}));
    Tap(At({120, 0}));
    EXPECT_EQ(Calls(), (Strings{"Inner.click", "Outer.click"}));
}

TEST_F(EventSystemTest, NonRaycastTargetsAndInactiveWidgetsAreSeenThrough) {
    MakeButton(*canvas, "Below", {0, 0});
    Image* glow = CreateImage(*canvas, "Glow", {200, 200});
    // Glow covers the point and is drawn later, yet the tap must reach Below.
    glow->raycastTarget = false;
    Tap(At({0, 0}));
    Button* cover = MakeButton(*canvas, "Cover", {0, 0});
    cover->gameObject().SetActive(false);
    Tap(At({0, 0}));
    cover->gameObject().SetActive(true);
    Tap(At({0, 0}));
    cover->gameObject().GetComponent<Image>()->SetEnabled(false);
    // The label is a graphic of its own, so with the image alone disabled a tap could land on it
    // and bubble up to Cover.
    cover->gameObject().FindChild("Text")->SetActive(false);
    Tap(At({0, 0}));
    EXPECT_EQ(Calls(), (Strings{"Below.click", "Below.click", "Cover.click", "Below.click"}));
}

TEST_F(EventSystemTest, HigherCanvasesAreOnTop) {
    GameObject* overlay = CreateCanvas(*scene, "Overlay", 5);
    MakeButton(*overlay, "Front", {0, 0});
    MakeButton(*canvas, "Back", {0, 0});  // later in the scene, lower canvas
    Tap(At({0, 0}));
    // Disabling the Canvas component takes its widgets out of hit testing while their objects stay
    // active.
    overlay->GetComponent<Canvas>()->SetEnabled(false);
    Tap(At({0, 0}));
    EXPECT_EQ(Calls(), (Strings{"Front.click", "Back.click"}));
}

TEST_F(EventSystemTest, HitTestingUsesTheLaidOutRectangles) {
    Screen::SetSize({2400, 1080});  // 20:9, 1.5 pixels per unit
    Button* pause = MakeButton(*canvas, "Pause", {0, 0}, {100, 50});
    UiRect* r = pause->gameObject().GetComponent<UiRect>();
    r->SetAnchor({1, 1});
    r->pivot = {1, 1};
    // At 1.5 pixels per unit the 100x50 button is 150x75 pixels and the 20 unit margin is 30, so
    // the top-right corner lies at 2400 - 30 = 2370 and 1080 - 30 = 1050.
    r->anchoredPosition = {-20, -20};
    // Screen rectangle (2220, 975) to (2370, 1050).
    EXPECT_EQ(events.RaycastTopmost({2219, 1000}), nullptr);
    EXPECT_NE(events.RaycastTopmost({2221, 1000}), nullptr);
    Tap({2369, 1049});
    Tap({2369, 1051});
    EXPECT_EQ(Calls(), (Strings{"Pause.click"}));
}

TEST_F(EventSystemTest, DrawOrderListsGraphicsBackToFront) {
    Button* b = MakeButton(*canvas, "Yes", {0, 0});
    CreatePanel(*canvas, "Top");
    const std::vector<DrawItem> items = CollectDrawItems(UiScenes(), Screen::size());
    // The button gives two items, its image and its label, and the panel one; the canvas object
    // adds none.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(&items[0].graphic->gameObject(), &b->gameObject());
    EXPECT_EQ(items[1].graphic->gameObject().name, "Text");
    EXPECT_EQ(items[2].graphic->gameObject().name, "Top");
    EXPECT_EQ(items[2].screenRect, (Rect{0, 0, 1280, 720}));
}

// --- pointer sequences -----------------------------------------------------------

TEST_F(EventSystemTest, PointerInputIsDispatchedInTheInputStage) {
    MakeButton(*canvas, "Yes", {0, 0});
    events.PointerDown(0, At({0, 0}));
    events.PointerUp(0, At({0, 0}));
    // Queueing alone must not reach a handler; the input waits for the frame.
    EXPECT_TRUE(Calls().empty());
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Yes.click"}));
}

TEST_F(EventSystemTest, ReleasingOutsideTheButtonIsNoClick) {
    MakeButton(*canvas, "Yes", {0, 0});
    events.PointerDown(0, At({0, 0}));
    // The release lands 300 units from the button, where there is no widget, so press and release
    // targets differ.
    events.PointerUp(0, At({300, 0}));
    events.DispatchPending();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventSystemTest, DragSequenceAfterTheThreshold) {
    Image* wheel = CreateImage(*canvas, "Wheel", {200, 200});
    auto* rec = wheel->gameObject().AddComponent<PointerRecorder>();
    events.PointerDown(3, At({0, 0}));
    events.PointerMove(3, At({5, 0}));   // under the 10 pixel threshold
    events.PointerMove(3, At({12, 0}));  // beyond it: begin and drag
    events.PointerMove(3, At({20, 4}));
    events.PointerUp(3, At({20, 4}));
    events.DispatchPending();
    // Press and drag target are the same object, so the click still follows.
    EXPECT_EQ(Calls(),
              (Strings{"r.down", "r.begin", "r.drag", "r.drag", "r.up", "r.click", "r.end"}));
    // Each delta runs from the previous pointer position, not from the press: 12 - 5 = 7, although
    // the move to 5 raised no drag event, then (20, 4) - (12, 0) = (8, 4).
    EXPECT_EQ(rec->dragDeltas, (std::vector<Vec2>{{7, 0}, {8, 4}}));
    EXPECT_EQ(events.PressedPointer(3), nullptr);
}

TEST_F(EventSystemTest, DraggingAParentCancelsTheButtonPress) {
    Image* area = CreatePanel(*canvas, "Roam_MobileUIDrag");
    area->gameObject().AddComponent<DragOnly>();
    MakeButton(area->gameObject(), "Yes", {0, 0});
    events.PointerDown(0, At({0, 0}));
    events.PointerMove(0, At({30, 0}));
    // Still over the button, which reaches at least 40 units from its centre (see the topmost
    // widget test), so the missing click comes from the drag having gone to the parent.
    events.PointerUp(0, At({30, 0}));
    events.DispatchPending();
    EXPECT_EQ(Calls(), (Strings{"area.begin", "area.drag", "area.end"}));
}

TEST_F(EventSystemTest, SliderFollowsThePointerWithoutThreshold) {
    Slider* s = CreateSlider(*canvas, "hueslider", {200, 20});  // x from 540 to 740
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    events.PointerDown(0, {590, 360});
    events.PointerMove(0, {592, 360});  // 2 pixels: a slider drags at once
    events.PointerMove(0, {690, 360});
    events.PointerMove(0, {900, 360});  // past the end: clamped
    events.PointerUp(0, {900, 360});
    events.DispatchPending();
    // The press sets a value by itself and each of the three moves another; the release adds none.
    ASSERT_EQ(values.size(), 4u);
    // The value is the share of the 200 pixels passed: (590 - 540) / 200 = 0.25, then 52 / 200 =
    // 0.26 and 150 / 200 = 0.75.
    EXPECT_NEAR(values[0], 0.25f, 1e-5f);
    EXPECT_NEAR(values[1], 0.26f, 1e-5f);
    EXPECT_NEAR(values[2], 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(values[3], 1);
}

TEST_F(EventSystemTest, TwoFingersAreIndependent) {
    MakeButton(*canvas, "Left", {-300, 0});
    MakeButton(*canvas, "Right", {300, 0});
    events.PointerDown(0, At({-300, 0}));
    events.PointerDown(1, At({300, 0}));
    // Released in the opposite order to the presses, so the log shows that each click belongs to
    // its own pointer's release.
    events.PointerUp(1, At({300, 0}));
    events.PointerUp(0, At({-300, 0}));
    events.DispatchPending();
    EXPECT_EQ(Calls(), (Strings{"Right.click", "Left.click"}));
}

TEST_F(EventSystemTest, SelectionFollowsPresses) {
    Button* a = MakeButton(*canvas, "A", {-300, 0});
    Button* b = MakeButton(*canvas, "B", {300, 0});
    Tap(At({-300, 0}));
    EXPECT_EQ(events.currentSelectedGameObject(), &a->gameObject());
    EXPECT_TRUE(a->isSelected());
    Tap(At({300, 0}));
    EXPECT_EQ(events.currentSelectedGameObject(), &b->gameObject());
    EXPECT_FALSE(a->isSelected());
    // A press on empty space clears the selection rather than leaving the last button selected.
    Tap(At({0, 300}));  // nothing there
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(b->isSelected());
}

TEST_F(EventSystemTest, PressedStateShowsInTheTint) {
    Button* b = MakeButton(*canvas, "Yes", {0, 0});
    events.PointerDown(0, At({0, 0}));
    events.DispatchPending();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->CurrentTint(), b->colors.pressedColor);
    events.PointerUp(0, At({0, 0}));
    events.DispatchPending();
    // The press selected the button, so after the release it shows the selected colour, not the
    // normal one.
    EXPECT_EQ(b->CurrentTint(), b->colors.selectedColor);
    // The disabled colour takes precedence over the selected one.
    b->interactable = false;
    EXPECT_EQ(b->CurrentTint(), b->colors.disabledColor);
}

TEST_F(EventSystemTest, PointerOverUi) {
    MakeButton(*canvas, "Yes", {0, 0});
    // No press is made: hovering with the mouse pointer id is enough.
    events.PointerMove(PointerEventData::kMousePointerId, At({0, 0}));
    events.DispatchPending();
    EXPECT_TRUE(events.IsPointerOverGameObject());
    events.PointerMove(PointerEventData::kMousePointerId, At({400, 0}));
    events.DispatchPending();
    EXPECT_FALSE(events.IsPointerOverGameObject());
}

}  // namespace
}  // namespace rb::ui::testing
