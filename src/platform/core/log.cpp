/*
 * Sends each log line to up to three places from one shared state: stderr, an open file and a
 * bounded capture in memory. Write does the formatting and counting, and the other methods switch
 * the outputs or read the capture. The capture holds the plain text, without the level prefix.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <deque>
#include <system_error>

namespace rb {
namespace {

struct LogState {
    std::deque<LogLine> captured;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::size_t errors = 0;
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

}  // namespace

std::string FormatLogLine(const LogLine& line) {
    switch (line.level) {
        case LogLevel::Warning:
            return "[warning] " + line.text;
        case LogLevel::Error:
            return "[error] " + line.text;
        case LogLevel::Info:
            break;
    }
    return line.text;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, std::string(text)};
    if (level == LogLevel::Error) ++s.errors;
    const std::string formatted = FormatLogLine(line);
    if (s.toStderr) std::fprintf(stderr, "%s\n", formatted.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", formatted.c_str());
        // Flushed per line, so the last lines before a crash have already left the process's
        // buffer.
        std::fflush(s.file);
    }
    s.captured.push_back(std::move(line));
    // Dropping the oldest line does not lower the error count.
    if (s.captured.size() > kCaptureLimit) s.captured.pop_front();
}

void Log::SetStderr(bool enabled) {
    State().toStderr = enabled;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    CloseFile();
    std::error_code ec;
    // On failure, such as a missing file, file_size returns the largest possible value, so ec must
    // be checked too or the rename would be tried.
    if (std::filesystem::file_size(path, ec) > kFileLimit && !ec) {
        std::filesystem::path old = path;
        old += ".1";
        std::filesystem::rename(path, old, ec);
    }
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        // CloseFile has already cleared the file pointer, so this error goes to stderr and the
        // capture alone.
        Error(Cat("cannot open log file ", path.string()));
        return false;
    }
    State().file = f;
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

std::vector<LogLine> Log::TakeCaptured() {
    LogState& s = State();
    std::vector<LogLine> out(std::make_move_iterator(s.captured.begin()),
                             std::make_move_iterator(s.captured.end()));
    // Moving the lines out leaves emptied entries behind, so they still have to be removed. The
    // error count stays.
    s.captured.clear();
    return out;
}

void Log::ClearCaptured() {
    State().captured.clear();
    State().errors = 0;
}

bool Log::Contains(std::string_view text) {
    for (const LogLine& line : State().captured)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::ErrorCount() {
    return State().errors;
}

}  // namespace rb
