// Ghost files: what is saved loads back sample for sample with its gate times, a file
// of the first version still loads, the pose between samples is blended, and a file in
// any damaged shape is refused with one logged line.

#include "gameplay/ghost/ghost_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>

#include "platform/core/log.h"
#include "support/files.h"

namespace rb {
namespace {

Ghost SampleGhost(int frames) {
    Ghost g;
    g.car = 3;
    g.look = 0xCC3366FFu;
    g.gateMs = {1'200, 2'480, 3'905};
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i);
        g.samples.push_back({Vec3(t * 0.5f, 1.25f + 0.01f * t, -t), Euler(0, t * 3.0f, 0.5f * t),
                             std::sin(t * 0.1f), t * 40.0f});
    }
    return g;
}

TEST(GhostFileTest, ASavedGhostLoadsBackWithEverySampleEqual) {
    test::TempFolder dir;
    const Ghost ghost = SampleGhost(30 * 45);  // a 45-second run
    ASSERT_TRUE(SaveGhostFile(dir / "run.ghost", ghost));
    EXPECT_EQ(test::ListFolder(dir.path()), std::vector<std::string>{"run.ghost"})
        << "no temporary left";
    const std::optional<Ghost> back = LoadGhostFile(dir / "run.ghost");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->car, 3);
    EXPECT_EQ(back->look, 0xCC3366FFu);
    EXPECT_EQ(back->gateMs, ghost.gateMs);
    ASSERT_EQ(back->samples.size(), ghost.samples.size());
    for (std::size_t i = 0; i < ghost.samples.size(); ++i)
        ASSERT_EQ(back->samples[i], ghost.samples[i]) << i;
    EXPECT_EQ(
        std::filesystem::file_size(dir / "run.ghost"),
        kGhostHeaderBytes + 4 + 4 * ghost.gateMs.size() + ghost.samples.size() * kGhostSampleBytes);
}

// A ghost saved before the files kept gate times: no gate count, samples right after
// the header, version 1. It loads as it was, with no gate times to split against.
TEST(GhostFileTest, AFileOfTheFirstVersionStillLoads) {
    Ghost ghost = SampleGhost(40);
    ghost.gateMs.clear();
    std::string bytes = EncodeGhost(ghost);
    bytes.erase(kGhostHeaderBytes, 4);
    const std::uint32_t one = 1;
    std::memcpy(&bytes[4], &one, 4);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), 20);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()) + kGhostHeaderBytes,
                static_cast<uInt>(bytes.size() - kGhostHeaderBytes));
    const auto sum = static_cast<std::uint32_t>(crc);
    std::memcpy(&bytes[20], &sum, 4);
    EXPECT_EQ(GhostVersionOf(bytes), 1u);
    test::TempFolder dir;
    test::WriteBytes(dir / "old.ghost", bytes);
    Log::ClearCaptured();
    const std::optional<Ghost> back = LoadGhostFile(dir / "old.ghost");
    EXPECT_TRUE(Log::TakeCaptured().empty());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, ghost);
    // Written again, it is a file of today's version.
    EXPECT_EQ(GhostVersionOf(EncodeGhost(*back)), kGhostVersion);
}

TEST(GhostFileTest, ThePoseAtAMomentIsTheRecordedOneOrBlendedBetweenTwo) {
    Ghost g;
    g.samples = {{Vec3(0, 0, 0), Euler(0, 0, 0), -1, 0}, {Vec3(3, 0, -6), Euler(0, 90, 0), 1, 30}};
    g.samples.push_back({Vec3(3, 3, -6), Euler(0, 90, 0), 1, 60});
    EXPECT_FLOAT_EQ(g.duration(), 2.0f / kGhostRate);
    // On a sample: that sample.
    EXPECT_EQ(g.PoseAt(1.0f / kGhostRate).position, Vec3(3, 0, -6));
    // A third of the way from sample 0 to 1.
    const GhostSample s = g.PoseAt(1.0f / (3.0f * kGhostRate));
    EXPECT_NEAR(s.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(s.position.z, -2.0f, 1e-4f);
    EXPECT_NEAR(s.steer, -1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(s.wheelSpin, 10.0f, 1e-3f);
    EXPECT_NEAR(EulerAngles(s.rotation).y, 30.0f, 0.05f);
    // Before "GO!" and after the end it holds.
    EXPECT_EQ(g.PoseAt(-1).position, Vec3(0, 0, 0));
    EXPECT_EQ(g.PoseAt(100).position, Vec3(3, 3, -6));
    EXPECT_EQ(Ghost{}.PoseAt(1).position, Vec3(0));
}

TEST(GhostFileTest, EveryDamagedShapeIsIgnoredWithOneLoggedLine) {
    const std::string good = EncodeGhost(SampleGhost(20));
    auto poke = [](std::string bytes, std::size_t at, char v) {
        bytes[at] = v;
        return bytes;
    };
    auto u32 = [](std::string bytes, std::size_t at, std::uint32_t v) {
        std::memcpy(&bytes[at], &v, 4);
        return bytes;
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;  // part of the logged line
    };
    const Case cases[] = {
        {"missing", [](const auto&) {}, "no ghost"},
        {"empty", [](const auto& p) { test::WriteBytes(p, ""); }, "empty"},
        {"header cut", [&](const auto& p) { test::WriteBytes(p, good.substr(0, 10)); },
         "cut short"},
        {"samples cut",
         [&](const auto& p) { test::WriteBytes(p, good.substr(0, good.size() - 5)); }, "cut short"},
        {"trailing", [&](const auto& p) { test::WriteBytes(p, good + "x"); }, "trailing"},
        {"wrong magic", [&](const auto& p) { test::WriteBytes(p, poke(good, 0, 'X')); }, "magic"},
        {"other version", [&](const auto& p) { test::WriteBytes(p, u32(good, 4, 3)); },
         "version 3"},
        {"version 0", [&](const auto& p) { test::WriteBytes(p, u32(good, 4, 0)); }, "version 0"},
        {"huge gate count", [&](const auto& p) { test::WriteBytes(p, u32(good, 24, 0x40000000u)); },
         "gates"},
        {"gate count cut",
         [&](const auto& p) { test::WriteBytes(p, u32(good, 16, 0).substr(0, 26)); },
         "no gate count"},
        {"bad checksum",
         [&](const auto& p) {
             test::WriteBytes(p, poke(good, 40, static_cast<char>(good[40] ^ 1)));
         },
         "checksum"},
        {"huge frame count",
         [&](const auto& p) { test::WriteBytes(p, u32(good, 16, 0x7FFFFFFFu)); }, "frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        const auto path = dir / "bad.ghost";
        c.make(path);
        Log::ClearCaptured();
        EXPECT_FALSE(LoadGhostFile(path));
        const std::vector<LogLine> lines = Log::TakeCaptured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(c.why), std::string::npos) << lines[0].text;
    }
    // A checksum that is right for other contents does not pass either.
    std::string why;
    EXPECT_FALSE(ParseGhost(u32(good, 8, 4), why)) << "car index changed after the checksum";
}

}  // namespace
}  // namespace rb
