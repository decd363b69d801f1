/*
 * Splits a console line into a name and arguments, and converts single words to numbers.
 * ParseConsoleLine records where each argument starts, and Rest relies on those offsets into the
 * stored line. The number parsers leave their output untouched on failure, so callers keep their
 * defaults.
 */
#include "app/console/console_parser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rb {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

// For `setpref str KEY some text` the starts are 8, 12, 16 and 21, so Rest(2) gives "some text".
// An index past the last argument gives an empty string.
std::string ConsoleCommand::Rest(std::size_t i) const {
    if (i >= starts.size()) return {};
    std::string rest = line.substr(starts[i]);
    while (!rest.empty() && IsBlank(rest.back())) rest.pop_back();
    return rest;
}

std::optional<ConsoleCommand> ParseConsoleLine(std::string_view text) {
    ConsoleCommand cmd;
    // Without a '#' this is npos, and substr then takes the whole text.
    const auto hash = text.find('#');
    cmd.line = std::string(text.substr(0, hash));
    const std::string& line = cmd.line;
    std::size_t i = 0;
    bool first = true;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        std::string word = line.substr(start, i - start);
        if (first) {
            cmd.name = std::move(word);
            first = false;
        } else {
            cmd.args.push_back(std::move(word));
            cmd.starts.push_back(start);
        }
    }
    if (first) return std::nullopt;
    return cmd;
}

bool ParseInt(std::string_view word, int& out) {
    if (word.empty() || word.size() > 32) return false;
    const std::string s(word);
    // strtoll would skip leading blanks by itself, so they are refused first.
    if (IsBlank(s.front())) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it; an old error would otherwise reject a
    // good number.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size()) return false;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseDouble(std::string_view word, double& out) {
    if (word.empty() || word.size() > 64) return false;
    const std::string s(word);
    if (IsBlank(s.front())) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // strtod also accepts "inf" and "nan", hence the finite check.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseFloatIn(std::string_view word, float min, float max, float& out) {
    double v = 0;
    if (!ParseDouble(word, v) || !(v >= min) || !(v <= max)) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace rb
