#include "app/session/game_session.h"

#include <cmath>

#include "content/content.h"
#include "garage/save/game_saver.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"
#include "shell/ads/game_container.h"
#include "shell/one_time_panel.h"
#include "shell/settings/late_settings_merge.h"

namespace rb {

namespace {
std::unique_ptr<AudioBackend> OpenAudio(const SessionOptions& options) {
    if (options.audioDevice) return OpenDeviceOrSilent();
    return std::make_unique<SilentAudioBackend>();
}

LocalAdOptions AdOptions(const SessionOptions& options) {
    LocalAdOptions ads;
    ads.fillRate = options.adFillRate;
    ads.seed = options.seed;
    return ads;
}

std::unique_ptr<SettingsStore> OpenStore(const SessionOptions& options) {
    Log::SetStderr(options.logToStderr);
    if (options.dataDir) DataFolder::SetOverride(*options.dataDir);
    if (!DataFolder::Ensure()) {
        Log::Error("the game will keep its settings in memory only for this run");
        return SettingsStore::InMemory();
    }
    if (options.logToFile) Log::OpenFile(DataFolder::File("ridgeback.log"));
    return SettingsStore::Open(DataFolder::File("settings.db"));
}
}  // namespace

GameSession::GameSession(const SessionOptions& options)
    : store_(OpenStore(options)),
      input_(engine_),
      events_(engine_),
      audio_(engine_, OpenAudio(options)),
      services_(engine_, options.servicesStatus),
      ads_(engine_, AdOptions(options)) {
    // Progress made while another program held the settings file since start-up adds
    // to what the file kept once it can be read.
    store_->SetLateMerge(MergeLateSetting);
    Prefs::Use(store_.get());
    GameSaver::SetDataFolder(DataFolder::Path());
    GameSaver::RemoveAbandonedSaves();
    Random::Seed(options.seed);
    DeviceInfo::SetCurrent(DeviceInfo::Query(options.device));
    // A run starts as a fresh process does: no pending reward, audio not paused, no
    // tip closed yet.
    GameContainer::enumset = GameContainer::Reward_By_Kelo::Simple;
    AudioListener::pause = false;
    OneTimePanel::ForgetClosed();
    AdNetwork::SetApplicationKey(options.adsKey);
    AdNetwork::Use(&ads_);
    AppServices::Use(&services_);
    MobileInputProvider::UseKeysAndPads(&driving_);
    RegisterScenes(engine_);
}

GameSession::~GameSession() {
    MobileInputProvider::UseKeysAndPads(nullptr);
    AdNetwork::Use(nullptr);
    AppServices::Use(nullptr);
    // Settings still waiting for a lock get their last chance now, while the log can
    // still say what became of them.
    store_->Close();
    Prefs::Use(nullptr);
    Log::CloseFile();
}

void GameSession::Start() {
    engine_.LoadScene(0);
}

void GameSession::Frame(float dt) {
    engine_.RunFrame(dt);
    Prefs::Poll();
}

void GameSession::Advance(double seconds) {
    // Count frames instead of summing floats, so `advance 2.8` is always 168 frames.
    const long long frames = static_cast<long long>(std::ceil(seconds * 60.0 - 1e-6));
    for (long long i = 0; i < frames; ++i) Frame(kHeadlessFrame);
}

}  // namespace rb
