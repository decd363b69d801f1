#pragma once
// The automation console: a table of commands, each answering on its own lines.
// Tests, bots and benchmarks drive the game through it as a player would.

#include <functional>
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
bool ExpectArgs(const ConsoleCommand& cmd, ConsoleReply& reply, std::size_t min,
                std::size_t max, std::string_view usage);

}  // namespace rb
