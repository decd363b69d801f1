// The focus the keys move: which widget each direction reaches, which panel takes the
// keys, where the focus starts and comes back to, what cancel, browse and a tip do, and
// the ring that shows it.

#include "platform/ui/focus_navigator.h"

#include "platform/ui/layout.h"
#include "ui_test_support.h"

namespace rb::ui::testing {
namespace {

struct FocusTest : UiTest {
    FocusNavigator nav{engine};

    // A full-screen panel with a scope, under the canvas.
    FocusScope* Panel(const std::string& name) {
        Image* panel = CreatePanel(*canvas, name, {0, 0, 0, 0.5f});
        return panel->gameObject().AddComponent<FocusScope>();
    }
    std::string Focused() {
        Selectable* s = nav.Focused();
        return s ? s->gameObject().name : "none";
    }
};

// Three rows: a wide row of three, a pair, and one far out on the right at the height
// of the pair's first, as a two-column screen has them.
struct GridTest : FocusTest {
    FocusScope* scope = nullptr;
    void SetUp() override {
        FocusTest::SetUp();
        scope = Panel("Screen");
        GameObject& p = scope->gameObject();
        MakeButton(p, "A", {-300, 200});
        MakeButton(p, "B", {0, 200});
        MakeButton(p, "C", {300, 200});
        MakeButton(p, "D", {-300, 0});
        MakeButton(p, "E", {-60, -250});  // closer to D than F, but well off D's line
        MakeButton(p, "F", {450, 20});
    }
};

TEST_F(GridTest, EachDirectionReachesTheWidgetInLine) {
    struct Case {
        const char* from;
        NavDirection to;
        const char* expect;
    } cases[] = {
        {"A", NavDirection::Right, "B"},
        {"B", NavDirection::Right, "C"},
        {"A", NavDirection::Down, "D"},
        {"D", NavDirection::Up, "A"},
        {"D", NavDirection::Down, "E"},
        {"F", NavDirection::Up, "C"},
        // Level with D, F wins over B and E, which are nearer but above or below.
        {"D", NavDirection::Right, "F"},
        // E overlaps B's column; D is more beside than below.
        {"B", NavDirection::Down, "E"},
        // Nothing within 45 degrees: the nearest one further round.
        {"C", NavDirection::Right, "F"},
        {"E", NavDirection::Left, "D"},
        // Nothing that way at all: the focus stays.
        {"A", NavDirection::Left, "A"},
        {"F", NavDirection::Right, "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(static_cast<int>(c.to)));
        GameObject* from = scope->gameObject().FindChild(c.from);
        ASSERT_TRUE(nav.Focus(*from->GetComponent<Selectable>()));
        nav.Move(c.to);
        EXPECT_EQ(Focused(), c.expect);
    }
}

TEST_F(GridTest, StartsOnTheDefaultElseInReadingOrderAndSkipsWhatCannotBePressed) {
    EXPECT_EQ(Focused(), "A");  // top left first
    Calls().clear();
    EXPECT_TRUE(nav.Submit());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.click"}));

    // A hidden or disabled widget is passed over, also by Tab.
    scope->gameObject().FindChild("B")->SetActive(false);
    scope->gameObject().FindChild("C")->GetComponent<Button>()->interactable = false;
    nav.Move(NavDirection::Right);
    EXPECT_EQ(Focused(), "F");
    // Reading order: A, F (higher than D), D, E.
    nav.Step(1);
    EXPECT_EQ(Focused(), "D");
    nav.Step(-1);
    nav.Step(-1);
    EXPECT_EQ(Focused(), "A");
    nav.Step(-1);
    EXPECT_EQ(Focused(), "E");  // round from the first to the last

    // The focused widget disappears: back to the default.
    scope->defaultFocus = scope->gameObject().FindChild("D")->GetComponent<Selectable>();
    scope->gameObject().FindChild("E")->SetActive(false);
    EXPECT_EQ(Focused(), "D");
}

TEST_F(FocusTest, ThePanelOnTopTakesTheKeysAndGivesThemBackWhereTheyWere) {
    FocusScope* screen = Panel("Screen");
    MakeButton(screen->gameObject(), "Left", {-200, 0});
    MakeButton(screen->gameObject(), "Right", {200, 0});
    FocusScope* dialog = Panel("Dialog");  // a later sibling: drawn above
    Button* ok = MakeButton(dialog->gameObject(), "Ok", {0, -100});
    MakeButton(dialog->gameObject(), "Cancel", {0, 100});
    dialog->defaultFocus = ok;
    dialog->gameObject().SetActive(false);

    nav.Move(NavDirection::Right);
    EXPECT_EQ(Focused(), "Right");
    dialog->gameObject().SetActive(true);
    EXPECT_EQ(nav.ActiveScope(), dialog);
    EXPECT_EQ(Focused(), "Ok");  // its default, though Cancel comes first in reading order
    Calls().clear();
    nav.Submit();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ok.click"}));
    dialog->gameObject().SetActive(false);
    EXPECT_EQ(Focused(), "Right");

    // A canvas sorted higher wins over a later one, whatever the scene order.
    GameObject* top = CreateCanvas(*scene, "Top", 5);
    GameObject* under = CreateCanvas(*scene, "Under", 0);
    FocusScope* high = top->AddComponent<FocusScope>();
    MakeButton(*top, "High", {0, 0});
    under->AddComponent<FocusScope>();
    MakeButton(*under, "Low", {0, 0});
    EXPECT_EQ(nav.ActiveScope(), high);
    EXPECT_EQ(Focused(), "High");
}

TEST_F(FocusTest, ANestedScopeKeepsItsWidgetsToItself) {
    FocusScope* screen = Panel("Screen");
    MakeButton(screen->gameObject(), "Outer", {0, 200});
    GameObject* strip = CreateUiObject(screen->gameObject(), "Strip", {800, 100});
    FocusScope* inner = strip->AddComponent<FocusScope>();
    MakeButton(*strip, "InnerA", {-100, 0});
    MakeButton(*strip, "InnerB", {100, 0});

    EXPECT_EQ(nav.ActiveScope(), inner);
    nav.Move(NavDirection::Up);  // Outer is above, but not in this scope
    EXPECT_EQ(Focused(), "InnerA");
    std::vector<std::string> names;
    for (Selectable* s : nav.Candidates(*screen)) names.push_back(s->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Outer"}));
    strip->SetActive(false);
    EXPECT_EQ(Focused(), "Outer");
}

TEST_F(FocusTest, ADefaultThatShowsLaterTakesTheFocusUnlessThePlayerMovedIt) {
    FocusScope* advert = Panel("Advert");
    MakeButton(advert->gameObject(), "Link", {0, -200});
    Button* close = MakeButton(advert->gameObject(), "Close", {500, 300});
    advert->defaultFocus = close;
    advert->cancel = close;
    close->gameObject().SetActive(false);  // the countdown runs

    EXPECT_EQ(Focused(), "Link");
    Calls().clear();
    EXPECT_FALSE(nav.Cancel());  // nothing to close with yet
    EXPECT_TRUE(Calls().empty());
    close->gameObject().SetActive(true);
    EXPECT_EQ(Focused(), "Close");
    EXPECT_TRUE(nav.Cancel());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Close.click"}));

    // Reopened, and the player moves before the close button shows: it stays put.
    advert->gameObject().SetActive(false);
    close->gameObject().SetActive(false);
    advert->gameObject().SetActive(true);
    MakeButton(advert->gameObject(), "Other", {300, -200});
    nav.Move(NavDirection::Right);
    EXPECT_EQ(Focused(), "Other");
    close->gameObject().SetActive(true);
    EXPECT_EQ(Focused(), "Other");
}

TEST_F(FocusTest, ATipClosesWithAnyKeyAndAHudTakesOnlyItsCancel) {
    FocusScope* hud = Panel("Hud");
    hud->navigable = false;
    Button* pause = MakeButton(hud->gameObject(), "Pause", {0, -300});
    MakeButton(hud->gameObject(), "Boost", {500, -200});
    hud->cancel = pause;
    FocusScope* tip = Panel("Tip");
    Button* ok = MakeButton(tip->gameObject(), "Ok", {0, 0});
    tip->cancel = ok;
    tip->anyKeyCloses = true;
    ok->onClick.AddListener([&] { tip->gameObject().SetActive(false); });

    Calls().clear();
    nav.Move(NavDirection::Left);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ok.click"}));
    EXPECT_EQ(nav.ActiveScope(), hud);

    // The driving HUD: arrows and enter are the jeep's, Esc pauses.
    Calls().clear();
    EXPECT_FALSE(nav.Move(NavDirection::Right));
    EXPECT_FALSE(nav.Submit());
    EXPECT_EQ(nav.Focused(), nullptr);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(nav.Cancel());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Pause.click"}));
}

TEST_F(FocusTest, BrowsingScreensTurnLeftAndRightIntoPreviousAndNext) {
    FocusScope* garage = Panel("Garage");
    garage->browseWithLeftRight = true;
    garage->previous = MakeButton(garage->gameObject(), "Prev", {-600, 0});
    garage->next = MakeButton(garage->gameObject(), "Next", {600, 0});
    MakeButton(garage->gameObject(), "Top", {0, 300});
    garage->defaultFocus = MakeButton(garage->gameObject(), "Drive", {400, -300});
    MakeButton(garage->gameObject(), "Equip", {100, -300});

    Calls().clear();
    nav.Move(NavDirection::Right);
    nav.Move(NavDirection::Left);
    nav.Browse(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Next.click", "Prev.click", "Next.click"}));
    EXPECT_EQ(Focused(), "Drive");
    // Up and down walk the buttons in reading order: Top, Prev, Next, Equip, Drive.
    nav.Move(NavDirection::Up);
    EXPECT_EQ(Focused(), "Equip");
    nav.Move(NavDirection::Up);
    EXPECT_EQ(Focused(), "Next");
    nav.Move(NavDirection::Down);
    nav.Move(NavDirection::Down);
    nav.Move(NavDirection::Down);
    EXPECT_EQ(Focused(), "Top");

    // At the end of the list the arrow is hidden: browsing that way does nothing.
    garage->next->gameObject().SetActive(false);
    Calls().clear();
    EXPECT_FALSE(nav.Browse(1));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(FocusTest, LeftAndRightSetAFocusedSlider) {
    FocusScope* settings = Panel("Settings");
    Slider* volume = CreateSlider(settings->gameObject(), "Volume", {300, 30});
    volume->SetMaxValue(100);
    volume->SetWholeNumbers(true);
    volume->SetValue(100);
    std::vector<float> heard;
    volume->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    MakeButton(settings->gameObject(), "Below", {0, -200});

    EXPECT_EQ(Focused(), "Volume");
    nav.Move(NavDirection::Left);
    nav.Move(NavDirection::Left);
    nav.Move(NavDirection::Right);
    EXPECT_EQ(heard, (std::vector<float>{95, 90, 95}));
    EXPECT_FALSE(nav.Submit());  // a slider takes no press
    nav.Move(NavDirection::Down);
    EXPECT_EQ(Focused(), "Below");
}

TEST_F(FocusTest, TheRingShowsAroundTheFocusOnceTheKeysAreUsed) {
    FocusScope* screen = Panel("Screen");
    MakeButton(screen->gameObject(), "A", {-200, 0}, {200, 80});
    Button* b = MakeButton(screen->gameObject(), "B", {200, 0}, {200, 80});
    nav.Update();
    Rect ring;
    EXPECT_FALSE(nav.RingRect(ring)) << "no ring before a key";

    nav.Move(NavDirection::Right);
    nav.Update();
    ASSERT_TRUE(nav.RingRect(ring));
    const Rect button = *ScreenRect(b->gameObject());
    const float grow = FocusNavigator::kRingGap + FocusNavigator::kRingWidth;
    EXPECT_FLOAT_EQ(ring.x, button.x - grow);
    EXPECT_FLOAT_EQ(ring.y, button.y - grow);
    EXPECT_FLOAT_EQ(ring.width, button.width + 2 * grow);
    EXPECT_FLOAT_EQ(ring.height, button.height + 2 * grow);
    // It takes no touch: the button under it still gets the tap.
    GameObject* hit = events.RaycastTopmost(button.center());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == &b->gameObject() || hit->IsChildOf(b->gameObject()));

    nav.SetRingShown(false);  // a pointer was used
    nav.Update();
    EXPECT_FALSE(nav.RingRect(ring));
    screen->gameObject().SetActive(false);
    nav.SetRingShown(true);
    nav.Update();
    EXPECT_FALSE(nav.RingRect(ring)) << "nothing focused, nothing drawn";
}

}  // namespace
}  // namespace rb::ui::testing
