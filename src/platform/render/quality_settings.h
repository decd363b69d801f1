#pragma once
// The renderer's quality presets 0, 1, 2 (the settings screen names them "LOW",
// "MEDIUM", "HIGH"). Game code picks a level; the renderer reads Current() when it
// starts and subscribes to hear of every later change.
//
//   QualitySettings::SetQualityLevel(2);
//   auto id = QualitySettings::Subscribe([&](int level, const QualityPreset& p) { ... });

#include <functional>
#include <string_view>

namespace rb {

enum class TextureQuality {
    Full = 0,     // every mip level
    Half = 1,     // top mip level skipped
    Quarter = 2,  // top two skipped
};

struct QualityPreset {
    std::string_view name;  // "LOW", "MEDIUM", "HIGH"
    float resolutionScale;  // of the window's pixel size, for the 3D scene (UI stays sharp)
    bool shadows;           // sun shadows on or off
    int shadowResolution;   // shadow map edge in texels; 0 when shadows are off
    float shadowDistance;   // metres from the camera that cast shadows
    float drawDistance;     // camera far plane in metres
    int antiAliasing;       // MSAA samples: 0 (off), 2, 4
    TextureQuality textureQuality;
    // Most pixels the 3D scene draws (0: no limit): past it the scene target shrinks,
    // keeping its shape, and is scaled up to the screen; the UI stays sharp.
    int maxScenePixels;

    bool operator==(const QualityPreset&) const = default;
};

class QualitySettings {
  public:
    static constexpr int kLevelCount = 3;
    // The level in force before anyone sets one (the splash scene sets it at launch).
    static constexpr int kDefaultLevel = 1;

    using Listener = std::function<void(int level, const QualityPreset& preset)>;
    using ListenerId = int;

    // Applies preset `level`. A level outside 0..2 logs an error, changes nothing and
    // returns false. Listeners hear only real changes.
    static bool SetQualityLevel(int level);
    static int GetQualityLevel();
    static const QualityPreset& Current();
    // Preset `level`, clamped into 0..2.
    static const QualityPreset& Preset(int level);
    static std::string_view Name(int level);  // "" outside 0..2

    // Listeners run in subscription order on the thread that changed the level (the
    // main thread). A listener may subscribe or unsubscribe; that takes effect from the
    // next change.
    static ListenerId Subscribe(Listener listener);
    static void Unsubscribe(ListenerId id);

    // Back to kDefaultLevel without telling anyone, and no listeners; for tests and
    // engine shutdown.
    static void Reset();
};

}  // namespace rb
