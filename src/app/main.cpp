// ridgeback: the game's executable. See --help.

#include <getopt.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/commands.h"
#include "app/console/console.h"
#include "app/console/console_parser.h"
#include "app/session/game_session.h"
#include "app/windowed/windowed_run.h"
#include "garage/save/save_tool.h"
#include "platform/input/key_bindings.h"

namespace {

// A raw string, so line breaks and quotes print as typed. Its figures are written by hand: the 64
// KiB limit, for one, has to follow kMaxConsoleLineBytes.
constexpr const char* kUsage = R"(Usage: ridgeback [OPTIONS]
       ridgeback save show FILE     print a car save file's record as JSON
       ridgeback save write FILE    write a car save file from JSON on standard input

Ridgeback, an off-road jeep game.

Without --headless the game opens a 1280x720 window (F11 or Alt+Enter: full screen).

Options:
  --headless             run without a window: the null renderer and silent audio,
                         driven by console commands (see below)
  --script FILE          read console commands from FILE instead of standard input
                         (with a window: run them before the first frame)
  --screenshot FILE.png  render offscreen (no display needed), run the script, then
                         write one frame as a PNG and exit
  --after SECONDS        with --screenshot: run this long after the script first
  --windowed-size WxH    the window's size in pixels (default 1280x720)
  --fullscreen           start in full screen
  --gles                 draw through an OpenGL ES 3.0 context, as phones and browsers do
  --data-dir DIR         keep settings, save files and the log in DIR
                         (default: $XDG_DATA_HOME/ridgeback or ~/.local/share/ridgeback)
  --seed N               seed of the game's random source (default 1); the same seed
                         and commands give the same run
  --device-memory MB     pretend the device has MB of system memory
  --device-gpu-memory MB pretend the device has MB of graphics memory
  --device-cpus N        pretend the device has N processors
  --ads-key KEY          the advertising network's application key (9 characters)
  --quiet                do not copy log lines to standard error
  --sound                play through the sound device in headless and screenshot runs
                         too (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=F writes the mix to F)
  -h, --help             show this help

Console commands (one per line of at most 64 KiB, '#' starts a comment; `help` lists
them all):
  frames N | advance SECONDS        run frames of 1/60 s
  scene                             the active scene's name
  click NAME | active NAME | text NAME
                                    press a button, ask if an object is active, read a label
  call Class.Operation [INT]        run a button operation
  pref int|str KEY | setpref int|str KEY VALUE
  jeep | drive THROTTLE STEER [BRAKE] | place NAME
                                    the jeep's x y z heading speed fuel gear; hold its
                                    inputs (-1..1); put it on the ground at an object,
                                    upright, at rest
  car save NAME N | car load NAME   write or read car NAME's save file
  key NAME down|up | touch X Y      press a key; tap screen pixel X, Y (from the bottom left)
  camera | winch                    the camera's mode and position; the winch's armed placed
                                    distance
  axis NAME                         print an input axis (Horizontal, Vertical, ...)
  ads fill 0|1 | ads ready | ads close
                                    advert loads fail (as they all do headless until
                                    `ads fill 1`) or succeed; ready flags (interstitial
                                    rewarded, e.g. "1 0"); close the advert
  timescale | log | quit

Exit status: 0 on success; 2 on every failure, with a line on standard error (or the
log) saying why: wrong options, a script that cannot be read, any console command
that failed, no window, OpenGL errors in a screenshot, and for `save show` / `save
write` a missing or unreadable file, text that is not a save's JSON, a failed write.
)";

// What the command line asked for. ParseFlags fills it, then main hands session and windowed to
// the windowed run, or the whole struct to RunConsole. Options that are not given keep the
// defaults set here and in the two nested structs.
struct Flags {
    bool headless = false;
    bool sound = false;
    std::optional<std::string> script;
    rb::SessionOptions session;
    rb::WindowedOptions windowed;
};

// "1280x720" into width and height, each 64 to 16384.
bool ParseSize(const std::string& text, int& w, int& h) {
    // For "1280x720" x is 4, so the halves are "1280" and "720". In "1280x" the second half is
    // empty and ParseInt refuses it; in "1280x720x2" it is "720x2", refused because the whole word
    // must be a number. w and h may already be overwritten when this returns false, so a caller
    // must not go on with them.
    const auto x = text.find('x');
    return x != std::string::npos && rb::ParseInt(text.substr(0, x), w) &&
           rb::ParseInt(text.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

bool ParsePositive(const char* text, int& out) {
    // Zero passes; only negative numbers and words that are not an int are refused.
    return rb::ParseInt(text, out) && out >= 0;
}

// Returns the exit code to stop with, or nothing to go on.
std::optional<int> ParseFlags(int argc, char** argv, Flags& flags) {
    // Codes for the long options start at 1000 and 2000, clear of the character codes 'H' and 'h'
    // used in the same switch. Each new option needs a code here, a row in kOptions, a case below
    // and a line in kUsage.
    enum { kScript = 1000, kDataDir, kSeed, kMem, kGpu, kCpus, kQuiet, kAdsKey, kSound };
    enum { kScreenshot = 2000, kAfter, kWindowSize, kFullscreen, kGles };
    // getopt_long finds the end of the table by the all-zero row, so that row must stay last. A
    // null flag pointer makes it return the fourth column, which is what the switch tests.
    static const option kOptions[] = {
        {"headless", no_argument, nullptr, 'H'},
        {"script", required_argument, nullptr, kScript},
        {"data-dir", required_argument, nullptr, kDataDir},
        {"seed", required_argument, nullptr, kSeed},
        {"device-memory", required_argument, nullptr, kMem},
        {"device-gpu-memory", required_argument, nullptr, kGpu},
        {"device-cpus", required_argument, nullptr, kCpus},
        {"quiet", no_argument, nullptr, kQuiet},
        {"sound", no_argument, nullptr, kSound},
        {"ads-key", required_argument, nullptr, kAdsKey},
        {"screenshot", required_argument, nullptr, kScreenshot},
        {"after", required_argument, nullptr, kAfter},
        {"windowed-size", required_argument, nullptr, kWindowSize},
        {"fullscreen", no_argument, nullptr, kFullscreen},
        {"gles", no_argument, nullptr, kGles},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    // An int, because it has to hold both -1, the end of the options, and codes above 1000.
    int c;
    while ((c = getopt_long(argc, argv, "h", kOptions, nullptr)) != -1) {
        int n = 0;
        double seed = 0;
        switch (c) {
            case 'H':
                flags.headless = true;
                break;
            case kScript:
                flags.script = optarg;
                break;
            case kDataDir:
                flags.session.dataDir = optarg;
                break;
            case kSeed:
                // The upper bound sits just under 2^64, about 1.845e19, because casting a double
                // beyond the range of uint64_t is undefined. ParseDouble has already refused
                // infinities and NaN, so these two comparisons cover what is left.
                if (!rb::ParseDouble(optarg, seed) || seed < 0 || seed > 1.8e19) {
                    std::fprintf(stderr, "ridgeback: --seed needs a whole number\n");
                    return 2;
                }
                flags.session.seed = static_cast<std::uint64_t>(seed);
                break;
            case kMem:
            case kGpu:
            case kCpus:
                if (!ParsePositive(optarg, n)) {
                    std::fprintf(stderr, "ridgeback: %s needs a whole number, not '%s'\n",
                                 argv[optind - 1], optarg);
                    return 2;
                }
                // The three options share one parse and one message; c still tells which field the
                // number belongs to.
                if (c == kMem) flags.session.device.systemMemoryMB = n;
                if (c == kGpu) flags.session.device.graphicsMemoryMB = n;
                if (c == kCpus) flags.session.device.processorCount = n;
                break;
            case kQuiet:
                flags.session.logToStderr = false;
                break;
            case kSound:
                flags.sound = true;
                break;
            case kAdsKey:
                // The length is checked here so that a bad key stops the program before a session
                // is built with it.
                if (std::string(optarg).size() != rb::LocalAdNetwork::kKeyLength) {
                    std::fprintf(stderr, "ridgeback: --ads-key needs %zu characters, not '%s'\n",
                                 rb::LocalAdNetwork::kKeyLength, optarg);
                    return 2;
                }
                flags.session.adsKey = optarg;
                break;
            case kScreenshot:
                flags.windowed.screenshot = optarg;
                break;
            case kAfter:
                // Parses straight into the option. A refused value may already be stored there,
                // which does no harm because the program stops with 2.
                if (!rb::ParseDouble(optarg, flags.windowed.after) || flags.windowed.after < 0 ||
                    flags.windowed.after > 100'000) {
                    std::fprintf(stderr, "ridgeback: --after needs seconds from 0 to 100000\n");
                    return 2;
                }
                break;
            case kWindowSize:
                if (!ParseSize(optarg, flags.windowed.width, flags.windowed.height)) {
                    std::fprintf(stderr, "ridgeback: --windowed-size needs WxH, e.g. 1280x720\n");
                    return 2;
                }
                break;
            case kFullscreen:
                flags.windowed.fullscreen = true;
                break;
            case kGles:
                flags.windowed.gles = true;
                break;
            case 'h':
                // Help ends parsing at once, so the order of options matters: `--help --seed x`
                // prints this and returns 0, while `--seed x --help` fails on the seed first. The
                // empty line separates the usage from the list of controls.
                std::fputs(kUsage, stdout);
                std::fputs("\n", stdout);
                std::fputs(rb::ControlsHelp().c_str(), stdout);
                return 0;
            default:
                // getopt_long has already printed what was wrong with the option, so this only
                // adds the hint.
                std::fputs("Try 'ridgeback --help'.\n", stderr);
                return 2;
        }
    }
    // A player's run has sound and adverts; scripts and screenshots get neither
    // unless they ask (`ads fill 1`), so no advert stops their time by surprise.
    const bool playing = !flags.headless && !flags.windowed.screenshot;
    // With `--screenshot a.png --sound`, playing is false but the sound device is still opened,
    // and adFillRate keeps its default. With no options at all, playing is true and both are set.
    flags.session.audioDevice = playing || flags.sound;
    if (playing) flags.session.adFillRate = 0.9;
    // The windowed run receives only the session and windowed options, so the script has to be
    // copied into the latter.
    flags.windowed.script = flags.script;
    // Tested after the loop because the two options may come in either order.
    if (flags.headless && flags.windowed.screenshot) {
        std::fputs("ridgeback: --screenshot needs the renderer; drop --headless\n", stderr);
        return 2;
    }
    // optind now points at the first word that is not an option. `ridgeback --quiet save show F`
    // ends here, since main looks for `save` only as the very first argument.
    if (optind < argc) {
        std::fprintf(stderr, "ridgeback: unexpected argument '%s'. Try 'ridgeback --help'.\n",
                     argv[optind]);
        return 2;
    }
    // An empty result means carry on. Help returns a held 0 instead, which is a different thing
    // from no value.
    return std::nullopt;
}

// Every console command, for the console and for scripts run with a window.
void RegisterCommands(rb::Console& console, rb::GameSession& session) {
    // All groups share one table, where a later registration replaces an earlier one of the same
    // name, so names must differ between groups.
    rb::RegisterCoreCommands(console, session);
    rb::RegisterAdsCommands(console, session);
    rb::RegisterInputCommands(console, session);
    rb::RegisterVehicleCommands(console, session);
    rb::RegisterControlsCommands(console, session);
}

// Runs the game without a window, one console line at a time, from the script or standard input. A
// failed command does not end the run: if the second of three lines fails, the third still runs
// and the exit code is 2.
int RunConsole(const Flags& flags) {
    std::ifstream scriptFile;
    if (flags.script) {
        scriptFile.open(*flags.script);
        // Checked before the session exists, so an unreadable script ends the run before any
        // settings or log file is opened.
        if (!scriptFile) {
            std::fprintf(stderr, "ridgeback: cannot read script %s\n", flags.script->c_str());
            return 2;
        }
    }
    // input only refers to scriptFile, which is why the file is declared at the top of the
    // function and not inside the if.
    std::istream& input = flags.script ? static_cast<std::istream&>(scriptFile) : std::cin;

    // Built before the console and therefore destroyed after it, since registered handlers hold a
    // reference to this session.
    rb::GameSession session(flags.session);
    rb::Console console;
    RegisterCommands(console, session);
    // Loads the first scene, so even the first command finds a scene to act on.
    session.Start();
    std::string line;
    // The quit test comes first, so that after a quit the loop does not wait on standard input for
    // another line.
    while (!console.quitRequested() && rb::ReadConsoleLine(input, line))
        console.Execute(line, std::cout);
    return console.errorCount() > 0 ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Handled ahead of the option parser, which would refuse these words as unexpected arguments.
    // No session is created on this path. The argc test also keeps argv + 2 within the array: a
    // bare `ridgeback save` passes an empty list.
    if (argc >= 2 && std::string(argv[1]) == "save") {
        std::vector<std::string> args(argv + 2, argv + argc);
        return rb::RunSaveTool(args, std::cin, std::cout, std::cerr);
    }
    Flags flags;
    // Tests whether a code is present, not its value, so the 0 from --help stops the program as
    // well.
    if (auto exitCode = ParseFlags(argc, argv, flags)) return *exitCode;
    // RegisterCommands is passed along so that scripts run with a window get the same commands as
    // RunConsole.
    if (!flags.headless) return rb::RunWindowed(flags.session, flags.windowed, RegisterCommands);
    return RunConsole(flags);
}
