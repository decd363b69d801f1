#pragma once
// The automation console: a table of commands, each answering on its own lines.
// Tests, bots and benchmarks drive the game through it as a player would.

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/console_parser.h"

namespace rb {

// What one command answers. An error is printed as "error: ...".
class ConsoleReply {
  public:
    void Line(std::string text) { lines_.push_back(std::move(text)); }
    void Error(std::string message) {
        lines_.push_back("error: " + message);
        failed_ = true;
    }
    bool failed() const { return failed_; }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    bool failed_ = false;
};

// The longest line the console runs. A longer one is refused whole, without being
// echoed: no command needs it, and an answer quoting it would be as long again.
inline constexpr std::size_t kMaxConsoleLineBytes = 64 * 1024;

// Reads one line (without its '\n') into line; false at the end of the input. Of a
// line longer than kMaxConsoleLineBytes only the first kMaxConsoleLineBytes + 1 bytes
// are kept (enough for Run to refuse it) and the rest is skipped, so a runaway input
// never grows memory.
bool ReadConsoleLine(std::istream& in, std::string& line);

class Console {
  public:
    using Handler = std::function<void(const ConsoleCommand&, ConsoleReply&)>;

    // `usage` is shown by `help`, e.g. "frames N  run N frames".
    void Register(std::string name, std::string usage, Handler handler);

    // Runs one line; writes and flushes its answer. Returns false on an error.
    bool Execute(std::string_view line, std::ostream& out);
    // Runs one line and returns its answer lines instead of printing them.
    ConsoleReply Run(std::string_view line);

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    int errorCount() const { return errors_; }

  private:
    struct Entry {
        std::string usage;
        Handler handler;
    };
    std::map<std::string, Entry, std::less<>> commands_;
    bool quit_ = false;
    int errors_ = 0;
};

// Requires exactly `count` arguments (or between min and max), else sets an error.
bool ExpectArgs(const ConsoleCommand& cmd, ConsoleReply& reply, std::size_t min, std::size_t max,
                std::string_view usage);

}  // namespace rb
