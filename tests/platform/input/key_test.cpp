/*
 * Checks how key events become the held, down and up states that game code polls, and how keys are
 * looked up by name and scancode. Events sent between frames are queued and show after the next
 * Frame, so the tests alternate the two and compare all three states at once. The name tests need
 * no engine.
 */
#include "input_test_support.h"

namespace rb::testing {
namespace {

struct KeyTest : InputTest {
    // held, down, up of a key this frame, as "HDU" with '-' for false.
    static std::string State(Key k) {
        return std::string(Input::GetKey(k) ? "H" : "-") + (Input::GetKeyDown(k) ? "D" : "-") +
               (Input::GetKeyUp(k) ? "U" : "-");
    }
};

TEST_F(KeyTest, DownAndUpShowOnlyInTheFrameTheyHappen) {
    Send(sdl::KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c));
    Frame();
    EXPECT_EQ(State(Key::C), "HD-");
    EXPECT_TRUE(Input::anyKeyDown());
    Send(sdl::KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, /*repeat=*/true));
    Frame();
    EXPECT_EQ(State(Key::C), "H--");  // auto-repeat is no new press
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    Send(sdl::KeyEvent(SDL_KEYUP, SDL_SCANCODE_C, SDLK_c));
    Frame();
    EXPECT_EQ(State(Key::C), "--U");
    Frame();
    EXPECT_EQ(State(Key::C), "---");
    EXPECT_FALSE(Input::anyKey());
}

// A key takes at most one change per frame here and the rest wait their turn. Down, up, down
// therefore spreads over three frames, so that a quick tap is not lost to code that polls once a
// frame.
TEST_F(KeyTest, APressAndReleaseBetweenFramesIsHeldForOneFrame) {
    Send(sdl::KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Send(sdl::KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Send(sdl::KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Frame();
    EXPECT_EQ(State(Key::Space), "HD-");
    Frame();
    EXPECT_EQ(State(Key::Space), "--U");
    Frame();
    EXPECT_EQ(State(Key::Space), "HD-");  // the second press, in order
    Frame();
    EXPECT_EQ(State(Key::Space), "H--");
}

TEST_F(KeyTest, KeysArePhysicalAndKeycodesFollowTheLayout) {
    // On a French layout the key under W types 'z'.
    Send(sdl::KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_z));
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::Z));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_z));
    EXPECT_FALSE(Input::GetKey(SDLK_w));
}

// InjectKey is given no keycode, yet the key must also be found by its SDL keycode.
TEST_F(KeyTest, InjectedKeysReadLikeTypedOnes) {
    input.InjectKey(Key::LeftShift, true);
    Frame();
    EXPECT_EQ(State(Key::LeftShift), "HD-");
    EXPECT_TRUE(Input::GetKey(SDLK_LSHIFT));
    input.InjectKey(Key::LeftShift, false);
    Frame();
    EXPECT_EQ(State(Key::LeftShift), "--U");
}

TEST_F(KeyTest, LosingFocusReleasesHeldKeys) {
    Send(sdl::KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    Frame();
    // No key-up event follows, so the release has to come from the focus loss itself, and it still
    // shows as an ordinary up edge for one frame.
    Send(sdl::FocusLost());
    Frame();
    EXPECT_EQ(State(Key::W), "--U");
    EXPECT_FALSE(Input::anyKey());
}

TEST(KeyNames, NamesAndShortFormsParse) {
    struct Case {
        const char* text;
        std::optional<Key> key;
    };
    // Case, spaces and underscores make no difference, and some keys have short forms. Plain
    // "shift" names neither side and gives no key, as do the empty string and names not in the
    // table.
    const Case cases[] = {
        {"w", Key::W},
        {"W", Key::W},
        {"7", Key::Alpha7},
        {"leftshift", Key::LeftShift},
        {"Left Shift", Key::LeftShift},
        {"left_shift", Key::LeftShift},
        {"esc", Key::Escape},
        {"Esc", Key::Escape},
        {"enter", Key::Return},
        {"up", Key::UpArrow},
        {"pagedown", Key::PageDown},
        {"F12", Key::F12},
        {"", std::nullopt},
        {"f13", std::nullopt},
        {"shift", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.text), c.key) << "'" << c.text << "'";
}

// Walks the enum by number, so its values must run from 0 to kKeyCount - 1 without gaps. Two keys
// sharing a token, name or scancode would fail here, as a lookup can return just one of them.
TEST(KeyNames, EveryKeysTokenNameAndScancodeLeadBackToIt) {
    for (int i = 0; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(InfoOf(k).token), k) << InfoOf(k).token;
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
        EXPECT_EQ(KeyFromScancode(InfoOf(k).scancode), k) << KeyName(k);
    }
}

}  // namespace
}  // namespace rb::testing
