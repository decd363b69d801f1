// The keys and pad buttons that work the UI: each one's command on a panel, one move
// per push of the stick, one press per frame, and the ring hidden by a pointer.

#include "platform/input/navigation_keys.h"

#include <string>
#include <vector>

#include "input_test_support.h"
#include "platform/ui/focus_navigator.h"

namespace rb::testing {
namespace {

constexpr SDL_JoystickID kPad = 3;

struct NavigationKeysTest : InputTest {
    ui::FocusNavigator nav{engine};
    NavigationKeys keys{engine, nav};
    std::vector<std::string> clicks;
    ui::FocusScope* scope = nullptr;

    void SetUp() override {
        InputTest::SetUp();
        GameObject& panel = ui::CreatePanel(*canvas, "Panel")->gameObject();
        scope = panel.AddComponent<ui::FocusScope>();
        // Two rows of two; Back is the panel's cancel, Prev and Next its browse.
        scope->defaultFocus = Button(panel, "A", {-200, 100});
        Button(panel, "B", {200, 100});
        Button(panel, "C", {-200, -100});
        scope->cancel = Button(panel, "Back", {200, -100});
        scope->previous = Button(panel, "Prev", {-500, -300});
        scope->next = Button(panel, "Next", {500, -300});
    }
    ui::Button* Button(GameObject& parent, const std::string& name, Vec2 at) {
        ui::Button* b = ui::CreateButton(parent, name, name, {120, 60});
        b->gameObject().GetComponent<ui::UiRect>()->anchoredPosition = at;
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::string Focused() {
        ui::Selectable* s = nav.Focused();
        return s ? s->gameObject().name : "none";
    }
    void Tap(Key key) {
        input.InjectKey(key, true);
        Frame();
        input.InjectKey(key, false);
        Frame();
    }
    void Pad(SDL_GameControllerButton button) {
        Send(sdl::PadButton(SDL_CONTROLLERBUTTONDOWN, kPad, button));
        Frame();
        Send(sdl::PadButton(SDL_CONTROLLERBUTTONUP, kPad, button));
        Frame();
    }
    void Stick(float x, float y) {
        Send(sdl::PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767)));
        Send(sdl::PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-y * 32767)));
        Frame();
    }
};

TEST_F(NavigationKeysTest, KeysMoveThePressAndGoBack) {
    Tap(Key::RightArrow);
    EXPECT_EQ(Focused(), "B");
    Tap(Key::DownArrow);
    EXPECT_EQ(Focused(), "Back");
    Tap(Key::LeftArrow);
    Tap(Key::UpArrow);
    EXPECT_EQ(Focused(), "A");
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "B");
    Tap(Key::Return);
    Tap(Key::Space);
    Tap(Key::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "B", "Back"}));
}

TEST_F(NavigationKeysTest, ThePadDoesTheSameAndItsStickMovesOncePerPush) {
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Focused(), "C");
    Pad(SDL_CONTROLLER_BUTTON_A);
    Pad(SDL_CONTROLLER_BUTTON_B);
    Pad(SDL_CONTROLLER_BUTTON_START);
    Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(clicks, (std::vector<std::string>{"C", "Back", "Back", "Prev", "Next"}));

    // Held over several frames, a push is one move; back to the middle, the next
    // push moves again.
    Stick(0, 1);
    Stick(0, 1);
    Stick(0, 0.9f);
    EXPECT_EQ(Focused(), "A");
    Stick(0, 0);
    Stick(1, 0);
    Stick(1, 0);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(NavigationKeysTest, OnePressAFrameAndAPointerHidesTheRing) {
    // The press opens another panel whose default sits where the key would land: the
    // same key does not press that one too.
    GameObject& next = ui::CreatePanel(*canvas, "Second")->gameObject();
    ui::FocusScope* second = next.AddComponent<ui::FocusScope>();
    second->defaultFocus = Button(next, "Confirm", {0, 0});
    next.SetActive(false);
    scope->defaultFocus->gameObject().GetComponent<ui::Button>()->onClick.AddListener(
        [&next] { next.SetActive(true); });
    input.InjectKey(Key::Return, true);
    input.InjectKey(Key::Escape, true);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    EXPECT_EQ(Focused(), "Confirm");

    ui::Rect ring;
    EXPECT_TRUE(nav.RingRect(ring));
    Send(sdl::MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    Frame();
    EXPECT_FALSE(nav.RingRect(ring));
}

}  // namespace
}  // namespace rb::testing
