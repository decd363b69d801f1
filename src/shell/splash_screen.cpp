/*
 * Fixes the graphics quality on the first frame, then hands over to a routine that shows a tip and
 * loads the menu.
 */
#include "shell/splash_screen.h"

#include "platform/core/engine.h"
#include "platform/device/device_info.h"
#include "platform/render/quality_settings.h"
#include "platform/store/prefs.h"
#include "shell/device_class.h"

namespace rb {

void SplashScreen::OnFirstFrame() {
    const DeviceInfo& device = DeviceInfo::Current();
    // The processor count goes in as a callable, so it is read only if the classifier calls it.
    const DeviceClass cls = ClassifyDevice(device.systemMemoryMB, device.graphicsMemoryMB,
                                           [&] { return device.processorCount; });
    // Written on every launch: the device decides, whatever was picked last time.
    Prefs::SetInt("QualityIndex", cls.qualityIndex);
    QualitySettings::SetQualityLevel(cls.qualityLevel);
    StartRoutine(StartLoading(), "StartLoading");
}

std::string SplashScreen::RandomWord() {
    return DrawTip(Info.Check_Reward);
}

Routine SplashScreen::StartLoading() {
    co_await Wait(1.0f);
    if (text) text->text = RandomWord();
    // With the first wait this makes 1.0 + 1.7 = 2.7 seconds before the menu loads.
    co_await Wait(1.7f);
    Engine::Current()->LoadScene("Mainmenu");
}

}  // namespace rb
