/*
 * Reads console lines, runs them against a table of named handlers and writes the answers.
 * ReadConsoleLine feeds Execute, which prints what Run collects; Run parses the line, finds the
 * handler and counts failures in errors_. That count outlives each reply.
 */
#include "app/console/console.h"

namespace rb {

// Registering a name again replaces its usage and handler.
void Console::Register(std::string name, std::string usage, Handler handler) {
    commands_[std::move(name)] = {std::move(usage), std::move(handler)};
}

bool ReadConsoleLine(std::istream& in, std::string& line) {
    line.clear();
    // The true argument stops the sentry from skipping leading whitespace, which would swallow
    // empty lines.
    std::istream::sentry ready(in, true);
    if (!ready) return false;
    std::streambuf* buffer = in.rdbuf();
    for (bool any = false;; any = true) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without its '\n' is still a line; nothing at all is the end.
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return any;
        }
        if (c == '\n') return true;
        // Using <= lets one byte past the limit in, which is how Run can tell a cut line from one
        // of exactly the limit.
        if (line.size() <= kMaxConsoleLineBytes) line.push_back(static_cast<char>(c));
    }
}

ConsoleReply Console::Run(std::string_view line) {
    ConsoleReply reply;
    if (line.size() > kMaxConsoleLineBytes) {
        reply.Error("line longer than " + std::to_string(kMaxConsoleLineBytes) + " bytes; not run");
        ++errors_;
        return reply;
    }
    auto cmd = ParseConsoleLine(line);
    if (!cmd) return reply;
    if (cmd->name == "help") {
        for (const auto& [name, entry] : commands_) reply.Line(entry.usage);
        return reply;
    }
    auto it = commands_.find(cmd->name);
    if (it == commands_.end()) {
        reply.Error("unknown command '" + cmd->name + "' (try help)");
    } else {
        it->second.handler(*cmd, reply);
    }
    // Counted once per line, however many errors the handler added.
    if (reply.failed()) ++errors_;
    return reply;
}

bool Console::Execute(std::string_view line, std::ostream& out) {
    ConsoleReply reply = Run(line);
    for (const std::string& l : reply.lines()) out << l << '\n';
    out.flush();
    return !reply.failed();
}

bool ExpectArgs(const ConsoleCommand& cmd, ConsoleReply& reply, std::size_t min, std::size_t max,
                std::string_view usage) {
    if (cmd.args.size() >= min && cmd.args.size() <= max) return true;
    reply.Error("usage: " + std::string(usage));
    return false;
}

}  // namespace rb
