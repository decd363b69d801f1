// The windowed run's screenshot mode, through the executable: the picture has the
// size asked for and comes after the script and then the extra seconds, run at 1/60 s
// a frame as the script's own `advance` runs them; every failure exits with 2.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace rb {
namespace {

// The GL drivers' thread-local blocks can trip the leak checker's exit scan in a
// sanitizer build (a crash in its tracer, not a leak); the runs go without it.
class ScreenshotRun : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::string saved;
    bool hadOptions = false;

    void SetUp() override {
        const char* asan = std::getenv("ASAN_OPTIONS");
        hadOptions = asan != nullptr;
        saved = asan ? asan : "";
        setenv("ASAN_OPTIONS", (saved + (asan ? ":" : "") + "intercept_tls_get_addr=0").c_str(), 1);
    }
    void TearDown() override {
        if (hadOptions)
            setenv("ASAN_OPTIONS", saved.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }
    std::filesystem::path Script(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir / (name + ".txt");
        std::ofstream(path) << text;
        return path;
    }
    // The exit status of a screenshot run into `png`; `answers` gets what it printed.
    int Shoot(const std::filesystem::path& script, const std::filesystem::path& png, double after,
              std::string& answers) {
        return test::RunToEnd({RB_GAME_BINARY, "--quiet", "--data-dir", (dir / "data").string(),
                               "--windowed-size", "320x180", "--script", script.string(),
                               "--screenshot", png.string(), "--after", std::to_string(after)},
                              "", answers);
    }
};

// A PNG's width and height, from its header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(png.at(at + i));
        return v;
    };
    return {word(16), word(20)};
}

TEST_F(ScreenshotRun, ThePictureHasItsSizeAndComesAfterTheScriptAndTheExtraSeconds) {
    std::string answers;
    const auto script = Script("menu", "advance 2.8\nscene\n");
    const auto empty = Script("empty", "");
    ASSERT_EQ(Shoot(script, dir / "scripted.png", 0, answers), 0) << answers;
    EXPECT_EQ(answers, "Mainmenu\n") << "the script runs before the picture";
    ASSERT_EQ(Shoot(empty, dir / "after.png", 2.8, answers), 0) << answers;
    ASSERT_EQ(Shoot(empty, dir / "first.png", 0, answers), 0) << answers;

    const std::string scripted = test::ReadBytes(dir / "scripted.png");
    const std::string after = test::ReadBytes(dir / "after.png");
    const std::string first = test::ReadBytes(dir / "first.png");
    ASSERT_GT(scripted.size(), 24u);
    EXPECT_EQ(PngSize(scripted), std::make_pair(320u, 180u));
    EXPECT_EQ(after, scripted) << "--after 2.8 runs the frames `advance 2.8` runs";
    EXPECT_NE(first, scripted) << "the splash, not the garage";

    const std::string log = test::ReadBytes(dir / "data" / "ridgeback.log");
    EXPECT_NE(log.find("screenshot " + (dir / "first.png").string() + " (320x180, "),
              std::string::npos)
        << log;
}

TEST_F(ScreenshotRun, EveryFailureExitsWith2) {
    struct Case {
        const char* what;
        std::filesystem::path script;
        std::filesystem::path png;
        bool pictureWritten;
    };
    const Case kCases[] = {
        {"a command of the script fails", Script("bad", "frames x\n"), dir / "bad.png", true},
        {"the script cannot be read", dir / "none.txt", dir / "none.png", false},
        {"the picture's folder is missing", Script("fine", "frames 1\n"),
         dir / "no" / "such" / "folder.png", false},
    };
    for (const Case& c : kCases) {
        std::string answers;
        EXPECT_EQ(Shoot(c.script, c.png, 0, answers), 2) << c.what;
        EXPECT_EQ(std::filesystem::exists(c.png), c.pictureWritten) << c.what;
    }
}

}  // namespace
}  // namespace rb
