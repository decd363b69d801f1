// The game's own screenshots of its three scenes, rendered offscreen by the real
// executable: each must be a picture (not one flat colour), must show its title
// label's text (or a HUD read-out) in its colour inside its rectangle, and must render
// with no OpenGL error (the executable exits 3 on one). The gameplay picture is taken
// a second time through an OpenGL ES 3.0 context (--gles), the path phones and browsers
// draw, and must match the core profile's. The pictures are kept in the build's
// screenshots/ folder (the README shows copies of them).

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace rb {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

Picture Load(const std::filesystem::path& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

// The mean difference of two pictures of one size, per channel, 0 to 255.
double MeanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
    return sum / static_cast<double>(a.rgb.size());
}

double Variance(const Picture& p) {
    double sum = 0, sq = 0;
    const double n = static_cast<double>(p.rgb.size());
    for (unsigned char c : p.rgb) {
        sum += c;
        sq += static_cast<double>(c) * c;
    }
    return sq / n - (sum / n) * (sum / n);
}

struct Shot {
    const char* name;
    const char* script;
    // The title label's rectangle, image pixels from the top left (the scenes place
    // them on the 1280x720 reference screen), and its colour.
    int x0, y0, x1, y1;
    int r, g, b;
    bool gles = false;
};

int PixelsNear(const Picture& p, const Shot& s, int tolerance) {
    int n = 0;
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            const unsigned char* c = p.At(x, y);
            if (std::abs(c[0] - s.r) + std::abs(c[1] - s.g) + std::abs(c[2] - s.b) <= tolerance)
                ++n;
        }
    return n;
}

TEST(ScreenshotTest, SplashGarageAndGameplayShowTheirTitles) {
    const char* gameplayScript =
        "advance 2.8\nclick StartBtn\nclick ModeSelection/Forest\nadvance 2\nclick USE_Winch\n"
        "drive 1 0.1\nadvance 3\n";
    const Shot shots[] = {
        // "RIDGEBACK" in sand.
        {"splash", "advance 0.5\n", 190, 228, 1090, 348, 217, 163, 82},
        // "GARAGE" in sand, after the splash hands over.
        {"garage", "advance 2.8\n", 340, 15, 940, 85, 217, 163, 82},
        // The forest chosen from the menu's environment choice, driving in the follow
        // view; the HUD's fuel gauge, its green fill on the dark strip at the top right.
        {"gameplay", gameplayScript, 1066, 162, 1256, 202, 140, 199, 77},
        {"gameplay-gles", gameplayScript, 1066, 162, 1256, 202, 140, 199, 77, true},
    };
    const std::filesystem::path out = RB_SCREENSHOT_DIR;
    std::filesystem::create_directories(out);
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        test::TempDir dir;
        const std::filesystem::path script = dir / "script.txt";
        std::ofstream(script) << s.script;
        const std::filesystem::path png = out / (std::string(s.name) + ".png");
        std::filesystem::remove(png);
        std::string output;
        std::vector<std::string> argv = {RB_GAME_BINARY,          "--quiet",   "--data-dir",
                                         (dir / "data").string(), "--script",  script.string(),
                                         "--screenshot",          png.string()};
        if (s.gles) argv.push_back("--gles");
        const int status = test::RunToEnd(argv, "", output);
        ASSERT_EQ(status, 0) << output;
        // The driver's own version string says which kind of context drew it.
        const std::string log = test::ReadBytes(dir / "data" / "ridgeback.log");
        EXPECT_EQ(log.find("OpenGL OpenGL ES") != std::string::npos, s.gles) << log;
        const Picture p = Load(png);
        ASSERT_EQ(p.width, 1280);
        ASSERT_EQ(p.height, 720);
        EXPECT_GT(Variance(p), 100.0) << "a flat picture";
        // Text: a good number of pixels of its colour, and not a filled box of it.
        const int near = PixelsNear(p, s, 60);
        const int area = (s.x1 - s.x0) * (s.y1 - s.y0);
        EXPECT_GT(near, 400) << "no text of the label's colour in its rectangle";
        EXPECT_LT(near, area / 2) << "the label's rectangle is one block of colour";
    }
    // Same seed and script: the ES context shows the core profile's picture.
    const Picture core = Load(out / "gameplay.png"), es = Load(out / "gameplay-gles.png");
    ASSERT_EQ(core.rgb.size(), es.rgb.size());
    EXPECT_LT(MeanDifference(core, es), 2.0);
}

}  // namespace
}  // namespace rb
