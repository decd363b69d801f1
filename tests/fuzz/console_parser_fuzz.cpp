// Feeds arbitrary lines to the console's parser and dispatcher: every line must give
// a command or nothing, and numbers must parse strictly or not at all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/console/console.h"
#include "app/console/console_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static rb::Console* console = [] {
        auto* c = new rb::Console();
        c->Register("pref", "pref int|str KEY",
                    [](const rb::ConsoleCommand& cmd, rb::ConsoleReply& reply) {
                        if (!rb::ExpectArgs(cmd, reply, 2, 2, "pref int|str KEY")) return;
                        reply.Line(cmd.Rest(1));
                    });
        c->Register("frames", "frames N",
                    [](const rb::ConsoleCommand& cmd, rb::ConsoleReply& reply) {
                        int n = 0;
                        if (!rb::ExpectArgs(cmd, reply, 1, 1, "frames N")) return;
                        if (!rb::ParseInt(cmd.args[0], n)) reply.Error("not a number");
                    });
        return c;
    }();
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t nl = input.find('\n', start);
        const std::string_view line =
            input.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (auto cmd = rb::ParseConsoleLine(line)) {
            if (cmd->name.empty() || cmd->args.size() != cmd->starts.size()) __builtin_trap();
            for (std::size_t i = 0; i < cmd->args.size(); ++i)
                if (cmd->Rest(i).compare(0, cmd->args[i].size(), cmd->args[i]) != 0)
                    __builtin_trap();
            for (const std::string& word : cmd->args) {
                int i = 0;
                double d = 0;
                // A word taken as a number must read back as that same number.
                if (rb::ParseInt(word, i)) {
                    int again = 0;
                    if (!rb::ParseInt(std::to_string(i), again) || again != i) __builtin_trap();
                    if (word.find_first_of(" \t\r\n") != std::string::npos) __builtin_trap();
                }
                if (rb::ParseDouble(word, d) && !(d == d)) __builtin_trap();  // never NaN
                // A float that is let through lies within its range.
                float f = 0;
                if (rb::ParseFloatIn(word, -360, 360, f) && !(f >= -360 && f <= 360))
                    __builtin_trap();
            }
        }
        console->Run(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return 0;
}
