#pragma once
// One run of the game: the engine with its scenes, the settings store in the data
// folder, the UI event system and the device. main() and the tests both start the
// game through this, so a test runs exactly what a player runs.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/session/device_driving.h"
#include "platform/ads/local_ad_network.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/device/device_info.h"
#include "platform/input/input_system.h"
#include "platform/input/navigation_keys.h"
#include "platform/physics/physics_world.h"
#include "platform/services/local_app_services.h"
#include "platform/store/settings_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"

namespace rb {

struct SessionOptions {
    std::optional<std::filesystem::path> dataDir;  // default: the user's data folder
    std::uint64_t seed = 1;
    DeviceOverrides device;
    bool logToStderr = true;
    bool logToFile = true;
    // The sound device (silent when it cannot be opened), or silence from the start as
    // headless runs and tests have it.
    bool audioDevice = false;
    // The advertising network's application key: nine characters.
    std::string adsKey = "rbhouse01";
    // Share of advert loads that succeed; none unless the run asks for adverts.
    double adFillRate = 0;
    DependencyStatus servicesStatus = DependencyStatus::Available;
};

class GameSession {
  public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the first scene of the build.
    void Start();
    // Runs one frame of dt real seconds.
    void Frame(float dt = kHeadlessFrame);
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Advance(double seconds);

    Engine& engine() { return engine_; }
    SettingsStore& store() { return *store_; }
    // Touches, keys, mouse and pads; the window forwards its SDL events here.
    InputSystem& input() { return input_; }
    PhysicsWorld& physics() { return physics_; }
    ui::EventSystem& events() { return events_; }
    AudioSystem& audio() { return audio_; }
    LocalAdNetwork& ads() { return ads_; }
    LocalAppServices& services() { return services_; }
    ui::FocusNavigator& navigator() { return navigator_; }

  private:
    std::unique_ptr<SettingsStore> store_;
    Engine engine_;
    // Right after the engine: it lives no longer than the engine.
    PhysicsWorld physics_{engine_};
    // Before the UI event system, so a frame's touches reach the UI in that frame.
    InputSystem input_;
    ui::EventSystem events_;
    AudioSystem audio_;
    LocalAppServices services_;
    LocalAdNetwork ads_;
    // Last in the input stage: the keys work the UI as this frame's adverts and panels
    // stand.
    ui::FocusNavigator navigator_{engine_};
    NavigationKeys navigationKeys_{engine_, navigator_};
    // The keys and pads the vehicle package drives with during this session.
    DeviceDriving driving_;
};

}  // namespace rb
