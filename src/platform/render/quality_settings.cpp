#include "platform/render/quality_settings.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace rb {

namespace {

#ifdef __EMSCRIPTEN__
// In the browser the canvas fills the window at the device's pixel ratio (2 or 3 on a
// phone, so a 720p-sized page is millions of pixels) and every frame is copied once
// more to the page: the scene draws at most 640x360, 960x540 or 1280x720 worth.
constexpr int kScenePixels[] = {640 * 360, 960 * 540, 1280 * 720};
#else
constexpr int kScenePixels[] = {0, 0, 0};
#endif

// LOW fits a 2 GB phone with a Mali-class GPU at 720p: no shadows, a short far plane
// (fog hides the cut) and 3/4 of the pixels. HIGH is a desktop or a flagship phone.
constexpr std::array<QualityPreset, QualitySettings::kLevelCount> kPresets{{
    {"LOW", 0.75f, false, 0, 0.0f, 300.0f, 0, TextureQuality::Half, kScenePixels[0]},
    {"MEDIUM", 0.9f, true, 1024, 40.0f, 600.0f, 2, TextureQuality::Full, kScenePixels[1]},
    {"HIGH", 1.0f, true, 2048, 80.0f, 1200.0f, 4, TextureQuality::Full, kScenePixels[2]},
}};

struct State {
    int level = QualitySettings::kDefaultLevel;
    int nextId = 1;
    std::vector<std::pair<QualitySettings::ListenerId, QualitySettings::Listener>> listeners;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool QualitySettings::SetQualityLevel(int level) {
    if (level < 0 || level >= kLevelCount) {
        Log::Error(Cat("quality level ", level, " is outside 0 to ", kLevelCount - 1, "; keeping ",
                       S().level));
        return false;
    }
    if (level == S().level) return true;
    S().level = level;
    auto listeners = S().listeners;  // a listener may (un)subscribe
    for (auto& [id, fn] : listeners)
        if (fn) fn(level, kPresets[static_cast<std::size_t>(level)]);
    return true;
}

int QualitySettings::GetQualityLevel() {
    return S().level;
}

const QualityPreset& QualitySettings::Current() {
    return kPresets[static_cast<std::size_t>(S().level)];
}

const QualityPreset& QualitySettings::Preset(int level) {
    if (level < 0) level = 0;
    if (level >= kLevelCount) level = kLevelCount - 1;
    return kPresets[static_cast<std::size_t>(level)];
}

std::string_view QualitySettings::Name(int level) {
    if (level < 0 || level >= kLevelCount) return {};
    return kPresets[static_cast<std::size_t>(level)].name;
}

QualitySettings::ListenerId QualitySettings::Subscribe(Listener listener) {
    const ListenerId id = S().nextId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void QualitySettings::Unsubscribe(ListenerId id) {
    auto& l = S().listeners;
    std::erase_if(l, [id](const auto& entry) { return entry.first == id; });
}

void QualitySettings::Reset() {
    S().level = kDefaultLevel;
    S().listeners.clear();
}

}  // namespace rb
