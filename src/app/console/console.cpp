#include "app/console/console.h"

namespace rb {

void Console::Register(std::string name, std::string usage, Handler handler) {
    commands_[std::move(name)] = {std::move(usage), std::move(handler)};
}

ConsoleReply Console::Run(std::string_view line) {
    ConsoleReply reply;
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
    if (reply.failed()) ++errors_;
    return reply;
}

bool Console::Execute(std::string_view line, std::ostream& out) {
    ConsoleReply reply = Run(line);
    for (const std::string& l : reply.lines()) out << l << '\n';
    out.flush();
    return !reply.failed();
}

bool ExpectArgs(const ConsoleCommand& cmd, ConsoleReply& reply, std::size_t min,
                std::size_t max, std::string_view usage) {
    if (cmd.args.size() >= min && cmd.args.size() <= max) return true;
    reply.Error("usage: " + std::string(usage));
    return false;
}

}  // namespace rb
