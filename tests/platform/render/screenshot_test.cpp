// The game's own screenshots of its three scenes, rendered offscreen by the real
// executable: each must be a picture (not one flat colour), must show its title
// label's text (or a HUD read-out, or the keys' focus ring) in its colour inside its
// rectangle, and must render with no OpenGL error (the executable exits 3 on one). The
// gameplay picture is taken a second time through an OpenGL ES 3.0 context (--gles),
// the path phones and browsers draw, and must match the core profile's. The README's
// pictures made by the scripts in docs/screenshots are checked too. The pictures are
// kept in the build's screenshots/ folder (the README shows copies of them).

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>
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

// Of every channel of the pixels in (x0, y0)-(x1, y1), from the top left.
double VarianceIn(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0, sq = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int k = 0; k < 3; ++k) {
                const double c = p.At(x, y)[k];
                sum += c;
                sq += c * c;
            }
    const double n = 3.0 * (x1 - x0) * (y1 - y0);
    return sq / n - (sum / n) * (sum / n);
}

double Variance(const Picture& p) {
    return VarianceIn(p, 0, 0, p.width, p.height);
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

// Runs the executable on `script` with its data in `dir` and keeps its picture as
// `name`.png in the build's screenshots folder; `answers` gets what the script's
// commands printed. An empty picture (with a failure) when the run failed.
Picture Shoot(const std::string& name, const std::filesystem::path& script,
              const test::TempDir& dir, std::string& answers,
              const std::vector<std::string>& extra = {}) {
    const std::filesystem::path out = RB_SCREENSHOT_DIR;
    std::filesystem::create_directories(out);
    const std::filesystem::path png = out / (name + ".png");
    std::filesystem::remove(png);
    std::vector<std::string> argv = {RB_GAME_BINARY,          "--quiet",   "--data-dir",
                                     (dir / "data").string(), "--script",  script.string(),
                                     "--screenshot",          png.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    // The GL drivers are loaded with thread-local blocks of their own, whose
    // bookkeeping the leak checker's exit scan can trip over in a sanitizer build
    // (a crash in its tracer, not a leak); it is not needed to find our leaks, so
    // the pictures are taken without it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string before = asan ? asan : "";
    setenv("ASAN_OPTIONS", (before + (asan ? ":" : "") + "intercept_tls_get_addr=0").c_str(), 1);
    const int status = test::RunToEnd(argv, "", answers);
    if (asan)
        setenv("ASAN_OPTIONS", before.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    EXPECT_EQ(status, 0) << answers;
    Picture p = status == 0 ? Load(png) : Picture{};
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
    return p;
}

TEST(ScreenshotTest, SplashGarageGameplayAndARunShowTheirTitlesAndReadOuts) {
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
        // The garage worked by keys: down to the shop bar and up again, the focus ring
        // light yellow round DRIVE.
        {"garage_focus",
         "advance 2.8\nkey down down\nadvance 0.1\nkey down up\nadvance 0.1\n"
         "key up down\nadvance 0.1\nkey up up\nadvance 0.1\n",
         936, 591, 1240, 705, 255, 237, 115},
        // The same HUD on the snow fields: the gauge reads as well on white ground.
        {"gameplay_snow",
         "advance 2.8\nclick StartBtn\nclick ModeSelection/Snow\nadvance 2\nclick USE_Winch\n"
         "drive 1 -0.2\nadvance 3\n",
         1066, 162, 1256, 202, 140, 199, 77},
        // A checkpoint run in the forest, under way: the arrow over the jeep, the next
        // gate on the compass, and the run's clock in sand on the strip over the speed.
        {"mission",
         "advance 2.8\nclick StartBtn\nclick ModeSelection/Forest\nadvance 2\nclick USE_Winch\n"
         "place Mission_Pickers[0]/CheckPointStartF\nframes 3\nclick Yes\nadvance 5.5\n"
         "drive 1 0\nadvance 2\n",
         597, 570, 727, 618, 217, 163, 82},
        // Spray: the jeep at speed throws sand in the desert and snow on the snow
        // fields (off the dirt track there), in the colour of the ground (the fuel
        // gauge as above).
        {"spray_sand",
         "advance 2.8\nclick StartBtn\nclick ModeSelection/Sand\nadvance 2\nclick USE_Winch\n"
         "drive 1 0\nadvance 5\ndrive 1 0.6\nadvance 0.6\n",
         1066, 162, 1256, 202, 140, 199, 77},
        {"spray_snow",
         "advance 2.8\nclick StartBtn\nclick ModeSelection/Snow\nadvance 2\nclick USE_Winch\n"
         "drive 1 0.5\nadvance 1.5\ndrive 1 0\nadvance 3.5\ndrive 1 0.6\nadvance 0.6\n",
         1066, 162, 1256, 202, 140, 199, 77},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        test::TempDir dir;
        const std::filesystem::path script = dir / "script.txt";
        std::ofstream(script) << s.script;
        std::string output;
        std::vector<std::string> extra;
        if (s.gles) extra.push_back("--gles");
        const Picture p = Shoot(s.name, script, dir, output, extra);
        if (p.rgb.empty()) continue;
        // The driver's own version string says which kind of context drew it.
        const std::string log = test::ReadBytes(dir / "data" / "ridgeback.log");
        EXPECT_EQ(log.find("OpenGL OpenGL ES") != std::string::npos, s.gles) << log;
        EXPECT_GT(Variance(p), 100.0) << "a flat picture";
        // Text: a good number of pixels of its colour, and not a filled box of it.
        const int near = PixelsNear(p, s, 60);
        const int area = (s.x1 - s.x0) * (s.y1 - s.y0);
        EXPECT_GT(near, 400) << "no text of the label's colour in its rectangle";
        EXPECT_LT(near, area / 2) << "the label's rectangle is one block of colour";
    }
    // Same seed and script: the ES context shows the core profile's picture.
    const std::filesystem::path out = RB_SCREENSHOT_DIR;
    const Picture core = Load(out / "gameplay.png"), es = Load(out / "gameplay-gles.png");
    ASSERT_EQ(core.rgb.size(), es.rgb.size());
    EXPECT_LT(MeanDifference(core, es), 2.0);
}

// The showroom floor left of the turntable, clear of the car and every panel, at each
// graphics quality (the device classes that pick them): one even grey, with no shadow
// laid across it by anything over the floor and no speckle of a floor shadowing itself.
TEST(ScreenshotTest, TheGarageFloorIsEvenAtEveryQuality) {
    const struct {
        const char* name;
        const char* memory;
        const char* gpuMemory;
    } qualities[] = {{"garage-low", "500", "0"},
                     {"garage-medium", "2000", "1200"},
                     {"garage-high", "4000", "2000"}};
    for (const auto& q : qualities) {
        SCOPED_TRACE(q.name);
        test::TempDir dir;
        const std::filesystem::path script = dir / "script.txt";
        std::ofstream(script) << "advance 2.8\n";
        std::string answers;
        const Picture p = Shoot(q.name, script, dir, answers,
                                {"--device-memory", q.memory, "--device-gpu-memory", q.gpuMemory});
        if (p.rgb.empty()) continue;
        std::vector<int> floor;
        for (int y = 360; y < 500; ++y)
            for (int x = 10; x < 180; ++x) {
                const unsigned char* c = p.At(x, y);
                floor.push_back(c[0] + c[1] + c[2]);
            }
        std::sort(floor.begin(), floor.end());
        const int median = floor[floor.size() / 2];
        EXPECT_GT(median, 150) << "no lit floor there";
        EXPECT_GT(floor.front(), median * 0.9) << "dark marks on the floor";
    }
}

// The README's pictures that come from the scripts beside them in docs/screenshots.
struct ScriptedShot {
    const char* name;
    std::function<void(const Picture&, const std::string& answers)> check;
};

// Takes each shot from its script in docs/screenshots, as the README says to, and
// runs its check on the picture.
void TakeDocsShots(std::span<const ScriptedShot> shots) {
    for (const ScriptedShot& s : shots) {
        SCOPED_TRACE(s.name);
        const std::filesystem::path script =
            std::filesystem::path(RB_DOCS_SCREENSHOTS) / (std::string(s.name) + ".txt");
        ASSERT_TRUE(std::filesystem::exists(script)) << script;
        test::TempDir dir;
        std::string answers;
        const Picture p = Shoot(s.name, script, dir, answers, {"--after", "0.1"});
        if (p.rgb.empty()) continue;
        s.check(p, answers);
    }
}

// The last line a script's commands answered.
std::string LastAnswer(const std::string& answers) {
    const std::string trimmed = answers.substr(0, answers.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

// The share of the pixels in (x0, y0)-(x1, y1), from the top left, that `is` picks.
template <typename Pick>
double ShareIn(const Picture& p, int x0, int y0, int x1, int y1, Pick&& is) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += is(p.At(x, y)) ? 1 : 0;
    return static_cast<double>(n) / ((x1 - x0) * (y1 - y0));
}

// Pixels of the body's red in a rectangle (x0, y0)-(x1, y1), from the top left.
double RedShare(const Picture& p, int x0, int y0, int x1, int y1) {
    return ShareIn(p, x0, y0, x1, y1,
                   [](const unsigned char* c) { return c[0] > c[1] + 60 && c[0] > c[2] + 60; });
}

TEST(ScreenshotTest, TheDocsScriptsShowTheFirstPersonViewAndAWinPanel) {
    const ScriptedShot shots[] = {
        // From the driver's seat: through the windscreen the sky and the forest, not
        // the inside of the car's red body.
        {"firstperson",
         [](const Picture& p, const std::string& answers) {
             EXPECT_NE(answers.find("FirstPerson"), std::string::npos) << answers;
             EXPECT_LT(RedShare(p, 300, 140, 1000, 300), 0.05) << "the body covers the view";
             EXPECT_GT(VarianceIn(p, 300, 140, 1000, 300), 100.0) << "one flat colour ahead";
         }},
        // A won checkpoint run: the panel's title in white.
        {"win",
         [](const Picture& p, const std::string&) {
             const Shot title{"win", "", 400, 195, 880, 245, 255, 255, 255};
             const int near = PixelsNear(p, title, 60);
             EXPECT_GT(near, 400) << "no title on the win panel";
             EXPECT_LT(near, (880 - 400) * (245 - 195) / 2);
         }},
    };
    TakeDocsShots(shots);
}

// The world the README shows: a forest track ahead of the jeep, and a stunt level's
// jump with the jeep in the air over it.
TEST(ScreenshotTest, TheDocsScriptsShowATrackAndAJumpInFlight) {
    // The dirt of the track, browner than the grass beside it.
    auto dirt = [](const unsigned char* c) {
        return c[0] > c[2] + 25 && c[1] > c[2] + 10 && c[0] + 10 > c[1];
    };
    const ScriptedShot shots[] = {
        {"tracks",
         [&](const Picture& p, const std::string&) {
             // Below and beside the jeep, the way it drives on.
             EXPECT_GT(ShareIn(p, 420, 480, 860, 620, dirt), 0.5) << "no track under the jeep";
         }},
        {"stuntjump",
         [](const Picture& p, const std::string& answers) {
             // The script's last answer is `jeep`: x y z ... with the arena floor at 0.
             std::istringstream in(LastAnswer(answers));
             float x = 0, y = 0;
             in >> x >> y;
             EXPECT_GT(y, 3.0f) << "the jeep is not in the air: " << answers;
             EXPECT_GT(Variance(p), 100.0);
         }},
    };
    TakeDocsShots(shots);
}

// Each environment's tracks seen as a player drives them: the jeep under way in the
// middle of the follow view, under a lit sky; and the stunt park from the drone over it.
TEST(ScreenshotTest, TheDocsScriptsShowEveryEnvironmentOnItsTracksAndTheStuntPark) {
    auto brightness = [](const Picture& p, int x0, int y0, int x1, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* c = p.At(x, y);
                sum += (c[0] + c[1] + c[2]) / 3.0;
            }
        return sum / ((x1 - x0) * (y1 - y0));
    };
    auto onItsTrack = [&](const Picture& p, const std::string& answers) {
        EXPECT_GT(RedShare(p, 520, 300, 760, 480), 0.15) << "no jeep ahead of the camera";
        // Over the land, between the HUD's top buttons: a dark frame or a missing sky.
        EXPECT_GT(brightness(p, 300, 0, 1000, 100), 120.0) << "no lit sky";
        // The script's last answer is `jeep`: x y z heading speed ...
        std::istringstream in(LastAnswer(answers));
        float x = 0, y = 0, z = 0, heading = 0, speed = 0;
        in >> x >> y >> z >> heading >> speed;
        EXPECT_GT(speed, 5.0f) << "the jeep is not under way: " << answers;
    };
    const ScriptedShot shots[] = {
        {"tracks_sand", onItsTrack},
        {"tracks_snow", onItsTrack},
        {"tracks_stunt", onItsTrack},
        {"stuntpark",
         [&](const Picture& p, const std::string& answers) {
             EXPECT_NE(answers.find("DroneLook"), std::string::npos) << answers;
             EXPECT_GT(brightness(p, 300, 0, 1000, 100), 120.0) << "no lit sky";
             // The yellow of the kickers' stripes, in the view between the HUD's edges
             // (the open maps show a sixth as much of anything like it).
             auto stripe = [](const unsigned char* c) {
                 return c[0] > 150 && c[1] > 100 && c[2] < 80 && c[0] - c[2] > 100;
             };
             EXPECT_GT(ShareIn(p, 300, 160, 930, 560, stripe), 1.0 / 250) << "no ramps in view";
             EXPECT_GT(VarianceIn(p, 300, 160, 930, 560), 100.0) << "one flat colour";
         }},
    };
    TakeDocsShots(shots);
}

// The README's ghost picture: a REPLAY with the best run's see-through ghost beside the
// jeep. The same script with ghosts switched off draws the same frame but for the
// ghost, so what differs between the two is the ghost: a good patch of the picture,
// but not the whole view.
TEST(ScreenshotTest, TheDocsGhostPictureShowsTheGhostBesideTheJeep) {
    const std::filesystem::path docs = std::filesystem::path(RB_DOCS_SCREENSHOTS) / "ghost.txt";
    const std::string script = test::ReadBytes(docs);
    ASSERT_FALSE(script.empty()) << docs;
    test::TempDir on, off;
    std::string withGhost, without;
    const Picture shown = Shoot("ghost", docs, on, withGhost, {"--after", "0.1"});
    const std::filesystem::path offScript = off / "ghost_off.txt";
    std::ofstream(offScript) << "setpref int Ghosts 0\n" << script;
    const Picture hidden = Shoot("ghost-off", offScript, off, without, {"--after", "0.1"});
    if (shown.rgb.empty() || hidden.rgb.empty()) return;
    // The script ends with `ghost`: FRAMES CAR, and none with ghosts off.
    std::istringstream in(LastAnswer(withGhost));
    int frames = 0, car = -1;
    in >> frames >> car;
    EXPECT_GT(frames, 30) << withGhost;
    EXPECT_EQ(car, 0) << withGhost;
    EXPECT_EQ(LastAnswer(without), "none") << without;
    int ghostly = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const unsigned char* a = shown.At(x, y);
            const unsigned char* b = hidden.At(x, y);
            const int change =
                std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            if (change > 45) ++ghostly;
        }
    const int total = shown.width * shown.height;
    EXPECT_GT(ghostly, total / 50) << "no ghost to be seen";
    EXPECT_LT(ghostly, total / 3) << "the ghost fills the view instead of driving beside the jeep";
}

// The forest's ford with the jeep driving through it, and the dark marks a handbrake
// turn leaves on the grass.
TEST(ScreenshotTest, TheDocsScriptsShowAFordAndTyreMarks) {
    // The water's blue-green, and what is darker than any lit grass or dirt.
    auto water = [](const unsigned char* c) { return c[2] > c[0] + 20 && c[1] > c[0] + 5; };
    auto dark = [](const unsigned char* c) { return c[0] + c[1] + c[2] < 150; };
    const ScriptedShot shots[] = {
        {"ford",
         [&](const Picture& p, const std::string& answers) {
             EXPECT_GT(ShareIn(p, 0, 380, 500, 470, water), 0.5) << "no water round the jeep";
             EXPECT_LT(ShareIn(p, 0, 230, 500, 330, water), 0.1) << "water over the grass";
             // The script's last answer is `jeep`: x y z heading speed ...
             std::istringstream in(LastAnswer(answers));
             float x = 0, y = 0, z = 0, heading = 0, speed = 0;
             in >> x >> y >> z >> heading >> speed;
             EXPECT_GT(speed, 1.5f) << "the jeep drives through it: " << answers;
         }},
        {"tyremarks",
         [&](const Picture& p, const std::string&) {
             // The jeep's own shadow darkens about a tenth of the ground here.
             EXPECT_GT(ShareIn(p, 450, 480, 950, 700, dark), 0.14) << "no marks on the grass";
         }},
    };
    TakeDocsShots(shots);
}

}  // namespace
}  // namespace rb
