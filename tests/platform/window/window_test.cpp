/*
 * Checks how SDL events become pause, fullscreen and quit decisions, first through the free
 * functions on hand-made events and then through a real window on the offscreen driver. The pause
 * state, the screen and display sizes and the environment are shared by the whole process, so the
 * tests put them back when done. The window test sends some events through SDL's queue and hands
 * others straight to the window.
 */
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/display.h"
#include "platform/ui/screen.h"
#include "platform/window/application_pause.h"
#include "platform/window/window_events.h"

namespace rb {
namespace {

// SDL_Event is a union, so the type must match the member filled in. The braces zero what isn't
// set here.
SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}
SDL_Event OfType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
// A nonzero `repeat` marks a key press made by holding the key down, which the fullscreen toggle
// must ignore.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST(WindowEventsTest, BackgroundAndForegroundEventsMapToThePauseState) {
    struct Case {
        const char* name;
        SDL_Event event;
        // Three answers: true pauses, false resumes, and nullopt means the event says nothing
        // about pausing, so the state must stay as it is.
        std::optional<bool> paused;
    } cases[] = {
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"minimized", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {"phone to background", OfType(SDL_APP_WILLENTERBACKGROUND), true},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), false},
        {"phone to foreground", OfType(SDL_APP_DIDENTERFOREGROUND), false},
        {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED), std::nullopt},
        {"resized", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), std::nullopt},
        {"key", Key(SDLK_a), std::nullopt},
        {"quit", OfType(SDL_QUIT), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplicationPauseChange(c.event), c.paused) << c.name;
}

TEST(WindowEventsTest, FullscreenToggleKeys) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool toggles;
    } cases[] = {
        {"F11", Key(SDLK_F11), true},
        {"Alt+Enter", Key(SDLK_RETURN, KMOD_LALT), true},
        {"right Alt+keypad Enter", Key(SDLK_KP_ENTER, KMOD_RALT), true},
        {"Enter alone", Key(SDLK_RETURN), false},
        {"held F11 repeating", Key(SDLK_F11, KMOD_NONE, 1), false},
        {"F10", Key(SDLK_F10), false},
        {"F11 released", OfType(SDL_KEYUP), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsFullscreenToggle(c.event), c.toggles) << c.name;
}

TEST(ApplicationPauseTest, ListenersHearOnlyChanges) {
    ApplicationPause::Reset();
    std::vector<bool> heard;
    const auto id = ApplicationPause::Subscribe([&](bool p) { heard.push_back(p); });
    EXPECT_TRUE(ApplicationPause::Set(true));
    EXPECT_FALSE(ApplicationPause::Set(true));  // focus lost after minimize: no news
    EXPECT_TRUE(ApplicationPause::paused());
    EXPECT_TRUE(ApplicationPause::Set(false));
    ApplicationPause::Unsubscribe(id);
    // A real change from false to true, but it comes after the unsubscribe, so the list below must
    // still end at false.
    ApplicationPause::Set(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    ApplicationPause::Reset();
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // Copies the old value before changing it, because setenv may invalidate the pointer
        // getenv gave. A nullopt records that the variable was not set at all, which differs from
        // being set but empty.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // Undone newest first, so a name set twice ends at its first value: going from A to B to C
        // saves A, then B, and the undo writes B, then A.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Resets the shared pause state on both sides of a test, so neither an earlier test nor a failed
// one leaks into the next. The sizes are put back because opening a window changes them.
struct WindowTest : ::testing::Test {
    void SetUp() override {
        Log::SetStderr(false);
        ApplicationPause::Reset();
    }
    void TearDown() override {
        ApplicationPause::Reset();
        ui::Screen::SetSize(ui::Screen::kDefaultSize);
        Display::SetSize(Display::kDefaultSize);
    }
};

TEST_F(WindowTest, WithoutADisplayOpeningSaysWhatToInstall) {
    ScopedEnv env;
    // A null value unsets the variable. With all three gone SDL has neither a chosen driver nor a
    // display to find, whatever machine the test runs on.
    env.Set("SDL_VIDEODRIVER", nullptr);
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    std::string error;
    auto w = Window::Open({}, error);
    EXPECT_EQ(w, nullptr);
    EXPECT_NE(error.find("xvfb"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(WindowTest, OffscreenWindowPumpsEveryEventToListenersAndTracksSizeAndPause) {
    // Declared before the window, so it is destroyed after it and the driver setting holds for the
    // window's whole life.
    ScopedEnv env;
    env.Set("SDL_VIDEODRIVER", "offscreen");
    WindowOptions options;
    options.width = 800;
    options.height = 450;
    options.requireDisplay = false;
    std::string error;
    auto w = Window::Open(options, error);
    // A machine without offscreen OpenGL skips the test instead of failing it.
    if (!w) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
    EXPECT_EQ(w->drawableSize(), Vec2(800, 450));
    EXPECT_EQ(ui::Screen::size(), Vec2(800, 450));
    EXPECT_EQ(Display::size(), Vec2(800, 450));

    std::vector<Uint32> first, second;
    std::vector<bool> pauses;
    ApplicationPause::Subscribe([&](bool p) { pauses.push_back(p); });
    const auto a = w->AddEventListener([&](const SDL_Event& e) { first.push_back(e.type); });
    w->AddEventListener([&](const SDL_Event& e) { second.push_back(e.type); });

    SDL_Event user = OfType(SDL_USEREVENT);
    SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event key = Key(SDLK_w);
    SDL_PushEvent(&user);
    SDL_PushEvent(&lost);
    SDL_PushEvent(&key);
    w->PumpEvents();
    // Looks for a type anywhere in the list, since SDL may queue events of its own beside the
    // three pushed here.
    auto has = [](const std::vector<Uint32>& v, Uint32 t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    EXPECT_TRUE(has(first, SDL_USEREVENT));
    EXPECT_TRUE(has(first, SDL_KEYDOWN));
    EXPECT_TRUE(has(first, SDL_WINDOWEVENT));
    // Both listeners must get the same events in the same order, including those SDL added.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(ApplicationPause::paused());
    EXPECT_EQ(pauses, (std::vector<bool>{true}));

    w->RemoveEventListener(a);
    first.clear();
    // Goes straight to the window without the queue. The removed listener must stay silent while
    // the pause state still changes to false.
    w->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(w->quitRequested());
    w->HandleEvent(OfType(SDL_QUIT));
    EXPECT_TRUE(w->quitRequested());
}

}  // namespace
}  // namespace rb
