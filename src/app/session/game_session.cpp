#include "app/session/game_session.h"

#include <cmath>

#include "content/content.h"
#include "garage/save/game_saver.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"

namespace rb {

namespace {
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
    : store_(OpenStore(options)), input_(engine_), events_(engine_) {
    Prefs::Use(store_.get());
    GameSaver::SetDataFolder(DataFolder::Path());
    Random::Seed(options.seed);
    DeviceInfo::SetCurrent(DeviceInfo::Query(options.device));
    RegisterScenes(engine_);
}

GameSession::~GameSession() {
    Prefs::Use(nullptr);
    Log::CloseFile();
}

void GameSession::Start() { engine_.LoadScene(0); }

void GameSession::Frame(float dt) { engine_.RunFrame(dt); }

void GameSession::Advance(double seconds) {
    // Count frames instead of summing floats, so `advance 2.8` is always 168 frames.
    const long long frames = static_cast<long long>(std::ceil(seconds * 60.0 - 1e-6));
    for (long long i = 0; i < frames; ++i) Frame(kHeadlessFrame);
}

}  // namespace rb
