#pragma once
// The platform log. Every line goes to an in-memory capture (read by tests and the
// console's `log` command), to stderr unless silenced, and to a log file once one is
// opened in the data folder.

#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Builds a string from any streamable parts: Cat("coins ", 3500) == "coins 3500".
template <typename... Parts>
std::string Cat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetStderr(bool enabled);
    // Appends to the file; returns false (and logs why) when it cannot be opened. A file
    // grown past kFileLimit is first moved to "<path>.1" (replacing an older one), so
    // the log never fills a phone.
    static bool OpenFile(const std::filesystem::path& path);
    static constexpr std::uintmax_t kFileLimit = 1u << 20;
    static void CloseFile();

    // Lines captured since the last TakeCaptured(). The capture keeps at most
    // kCaptureLimit lines so a long run cannot grow it without bound.
    static std::vector<LogLine> TakeCaptured();
    static void ClearCaptured();
    // True if any captured line (not yet taken) contains the text.
    static bool Contains(std::string_view text);
    static std::size_t ErrorCount();  // errors logged since start (or ClearCaptured)

    static constexpr std::size_t kCaptureLimit = 20000;
};

// "[error] text" / "[warning] text" / "text": how lines look in the file and the console.
std::string FormatLogLine(const LogLine& line);

}  // namespace rb
