#pragma once
// The save-file tool behind `ridgeback save ...`, for players and for tests:
//   save show FILE    prints the record's JSON text as the game reads it
//   save write FILE   reads a JSON text on standard input and writes FILE as the game does
// Exit status 0 on success; 2, the executable's status for every failure, with a
// one-line reason on err when the file or the text is bad, or the usage line when the
// words are wrong.

#include <iosfwd>
#include <string>
#include <vector>

namespace rb {

// args are the words after "save", e.g. {"show", "car.save"}.
int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace rb
