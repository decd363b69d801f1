// What a player hears on a forest drive: the keys-only run to a won checkpoint,
// recorded from the mix. It is loud enough to hear (peaks near -3 dBFS), never clips,
// and the engine leads the jeep's steady sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "controls/feedback/drive_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

float Decibels(float level) {
    return 20.0f * std::log10(std::max(level, 1e-9f));
}

// The clip's own loudness (RMS) times the source's volume: what it adds to the mix.
float Level(const AudioSource* s) {
    if (!s || !s->clip || !s->isPlaying()) return 0;
    double sum = 0;
    const std::size_t n = s->clip->samples();
    for (std::size_t i = 0; i < n; ++i) {
        const float v = s->clip->SampleAt(static_cast<double>(i), true);
        sum += v * v;
    }
    return n ? s->volume * static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

class DriveMixTest : public test::GameFixture {};

TEST_F(DriveMixTest, AForestDrivePeaksNearMinusThreeWithoutClippingAndTheEngineLeads) {
    std::ifstream in(RB_KEYS_ONLY_SCRIPT);
    ASSERT_TRUE(in) << RB_KEYS_ONLY_SCRIPT;
    StartGame();
    std::vector<float> drive;
    float engine = 0, tyres = 0, wind = 0;
    int heard = 0;
    bool driving = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "key w down") {
            session->audio().Record(&drive);
            driving = true;
        }
        if (line.rfind("advance", 0) == 0 && driving) {
            // Steady driving: the sources' levels every tenth of a second of it.
            const double seconds = std::stod(line.substr(8));
            for (double t = 0; t < seconds; t += 0.1) {
                Do("advance 0.1");
                VehicleController* vc = VehicleManager::ActiveVehicle();
                const DriveSounds* s = vc ? vc->gameObject().GetComponent<DriveSounds>() : nullptr;
                if (!s) continue;
                engine += Level(s->engine());
                tyres += Level(s->tyres());
                wind += Level(s->wind());
                ++heard;
            }
            continue;
        }
        Do(line);
    }
    session->audio().Record(nullptr);
    ASSERT_EQ(Cmd("active CpWinPanel"), "1") << "the run was won";
    ASSERT_GT(heard, 50);
    ASSERT_GT(drive.size(), 48000u * 5);

    float peak = 0;
    double sum = 0;
    for (float v : drive) {
        peak = std::max(peak, std::fabs(v));
        sum += static_cast<double>(v) * v;
    }
    const float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(drive.size())));
    const float frames = static_cast<float>(heard);
    std::printf("forest drive: peak %.1f dBFS, RMS %.1f dBFS; engine %.1f, tyres %.1f, wind %.1f\n",
                Decibels(peak), Decibels(rms), Decibels(engine / frames), Decibels(tyres / frames),
                Decibels(wind / frames));
    EXPECT_GT(Decibels(peak), -5.0f) << "loud enough to hear";
    EXPECT_LT(Decibels(peak), -1.0f) << "with headroom";
    EXPECT_LT(peak, 0.999f) << "never clipped";
    EXPECT_GT(Decibels(rms), -20.0f);
    EXPECT_GT(engine, tyres) << "the engine is the loudest steady sound";
    EXPECT_GT(engine, wind);
}

}  // namespace
}  // namespace rb
