// The mouse as the UI's pointer, and typed text reaching the focused input field.

#include "input_test_support.h"
#include "platform/ui/input_field.h"

namespace rb::testing {
namespace {

struct PointerTest : InputTest {
    int clicks = 0;
    void SetUp() override {
        InputTest::SetUp();
        // 200x100 at the centre: screen x 540..740, y 310..410 (y up).
        ui::Button* b = ui::CreateButton(*canvas, "Btn", "B", {200, 100});
        b->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(PointerTest, TheLeftMouseButtonClicksAndOthersDoNot) {
    // Window row 300 from the top is y 419 from the bottom: above the button.
    Send(sdl::MouseMotion(600, 300));
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vec2(600, 419));
    Send(sdl::MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 600, 300));
    Send(sdl::MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 600, 300));
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0);

    Send(sdl::MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 600, 360));
    Send(sdl::MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 600, 360));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(clicks, 0);

    Send(sdl::MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 600, 360));
    Send(sdl::MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 600, 360));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(clicks, 0);  // pressed, not yet released
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AFingerTapClicksOnceEvenWithTheMouseSDLMakesUpFromIt) {
    // SDL reports a finger twice: as the finger and as a mouse made up from it.
    Send(sdl::Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    Send(sdl::MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360, SDL_TOUCH_MOUSEID));
    Send(sdl::Finger(SDL_FINGERUP, 4, 0.5f, 0.5f));
    Send(sdl::MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 640, 360, SDL_TOUCH_MOUSEID));
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerTest, AMovedFingerReleasedOffTheButtonDoesNotClick) {
    Send(sdl::Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    Frame();
    Send(sdl::Finger(SDL_FINGERMOTION, 4, 0.9f, 0.5f));
    Send(sdl::Finger(SDL_FINGERUP, 4, 0.9f, 0.5f));
    Frame();
    EXPECT_EQ(clicks, 0);
}

struct TextTest : InputTest {
    ui::InputField* field = nullptr;
    std::vector<std::string> ended;
    void SetUp() override {
        InputTest::SetUp();
        field = ui::CreateInputField(*canvas, "Hex", "######");
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    }
    // Pressed, auto-repeated `repeats` times, released.
    void Key(SDL_Scancode sc, SDL_Keycode kc, int repeats = 0) {
        Send(sdl::KeyEvent(SDL_KEYDOWN, sc, kc));
        for (int i = 0; i < repeats; ++i) Send(sdl::KeyEvent(SDL_KEYDOWN, sc, kc, true));
        Send(sdl::KeyEvent(SDL_KEYUP, sc, kc));
    }
};

TEST_F(TextTest, TypedTextGoesToTheFocusedFieldOnly) {
    Send(sdl::Text("ab"));
    Frame();
    EXPECT_EQ(field->text(), "");  // nothing focused yet
    EXPECT_EQ(Input::inputString(), "ab");

    events.SetSelectedGameObject(&field->gameObject());
    ASSERT_TRUE(field->isFocused());
    Send(sdl::Text("ff"));
    Send(sdl::Text("\xc3\xa9"));  // one two-byte character
    Frame();
    EXPECT_EQ(field->text(), "ff\xc3\xa9");
    EXPECT_EQ(Input::inputString(), "ff\xc3\xa9");

    Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, /*repeats=*/1);  // held: repeats delete too
    Frame();
    Frame();
    EXPECT_EQ(field->text(), "f");

    Key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"f"});
}

}  // namespace
}  // namespace rb::testing
