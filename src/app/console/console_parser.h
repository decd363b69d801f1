#pragma once
// Turns one line of console input into a command name and its words.
// '#' starts a comment; words are separated by spaces or tabs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

struct ConsoleCommand {
    std::string name;
    std::vector<std::string> args;
    // The raw text from argument i to the end of the line (spaces kept), for values
    // that may hold spaces, such as `setpref str KEY some text`.
    std::string Rest(std::size_t i) const;

    std::string line;                 // the line without its comment
    std::vector<std::size_t> starts;  // offset of each argument in `line`
};

// Empty when the line holds only blanks or a comment.
std::optional<ConsoleCommand> ParseConsoleLine(std::string_view line);

// Strict number parsing: the whole word, no blanks, within range, finite.
bool ParseInt(std::string_view word, int& out);
bool ParseDouble(std::string_view word, double& out);
// A number from min to max, checked before it is narrowed: a word beyond a float's
// range (1e300) never becomes an infinity in the game's state.
bool ParseFloatIn(std::string_view word, float min, float max, float& out);

}  // namespace rb
