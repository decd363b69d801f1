/*
 * Pins down how a console line travels from raw text to a reply. Parsing tests cover splitting,
 * comments and strict numbers; the console tests then register a small "ping" handler and count
 * its runs against the console's error count. Together they show that bad input is answered with
 * an error, leaves the handler's work undone and does not stop later lines.
 */
#include "app/console/console_parser.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/console/console.h"

namespace rb {
namespace {

TEST(ConsoleParserTest, WordsCommentsAndRest) {
    auto c = ParseConsoleLine("  setpref\tstr  Name   big  jeep # a comment");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "setpref");
    EXPECT_EQ(c->args, (std::vector<std::string>{"str", "Name", "big", "jeep"}));
    // Rest(2) starts at the third argument and keeps the two spaces inside it, while the blank
    // before the comment is dropped. An index past the last argument gives an empty string.
    EXPECT_EQ(c->Rest(2), "big  jeep");
    EXPECT_EQ(c->Rest(9), "");
    EXPECT_FALSE(ParseConsoleLine(""));
    EXPECT_FALSE(ParseConsoleLine("   # only a comment"));
    EXPECT_FALSE(ParseConsoleLine("\r"));
}

TEST(ConsoleParserTest, NumbersAreStrict) {
    int i = 0;
    double d = 0;
    EXPECT_TRUE(ParseInt("-2147483648", i));
    EXPECT_EQ(i, -2147483648);
    // 2147483648 is one more than a 32-bit int holds; the other words fail because the whole word
    // must be a plain decimal integer.
    for (const char* bad : {"", "2147483648", "12x", " 1", "1.5", "0x10", "--1"})
        EXPECT_FALSE(ParseInt(bad, i)) << bad;
    EXPECT_TRUE(ParseDouble("2.8", d));
    EXPECT_DOUBLE_EQ(d, 2.8);
    for (const char* bad : {"", "nan", "inf", "1e999", "2.8s"})
        EXPECT_FALSE(ParseDouble(bad, d)) << bad;
}

TEST(ConsoleParserTest, FloatsAreRangeCheckedBeforeTheyAreNarrowed) {
    struct Case {
        const char* word;
        bool ok;
        float value;
    };
    // Both bounds are inclusive. 1e300 and 3.5e38 fit a double but not a float, so narrowing them
    // first would be undefined or give infinity; 1e-300 is within range and simply becomes 0.
    const Case kCases[] = {
        {"-360", true, -360}, {"360", true, 360},  {"12.5", true, 12.5f},  {"360.001", false, 0},
        {"-361", false, 0},   {"1e300", false, 0}, {"-1e39", false, 0},    {"3.5e38", false, 0},
        {"nan", false, 0},    {"-inf", false, 0},  {"1e-300", true, 0.0f},
    };
    for (const Case& c : kCases) {
        // No accepted case expects -7, so finding it afterwards proves that nothing was written.
        float f = -7;
        EXPECT_EQ(ParseFloatIn(c.word, -360, 360, f), c.ok) << c.word;
        EXPECT_EQ(f, c.ok ? c.value : -7.0f) << c.word << ": a refused word leaves the value";
    }
}

TEST(ConsoleTest, LinesOver64KiBAreRefusedWithoutEchoingThem) {
    Console console;
    int runs = 0;
    console.Register("ping", "ping", [&](const ConsoleCommand&, ConsoleReply& r) {
        ++runs;
        r.Line("pong");
    });
    // At the limit a line still runs; one byte more and it is refused, quoted nowhere.
    const std::string longest = "ping" + std::string(kMaxConsoleLineBytes - 4, ' ');
    EXPECT_EQ(console.Run(longest).lines(), std::vector<std::string>{"pong"});
    // The first line is 4 + (limit - 3) bytes, one over the limit; the second is 1 MiB of x, which
    // would show up as "xxx" if the reply quoted it.
    for (const std::string& line :
         {"ping" + std::string(kMaxConsoleLineBytes - 3, ' '), std::string(1 << 20, 'x')}) {
        const ConsoleReply reply = console.Run(line);
        EXPECT_TRUE(reply.failed());
        ASSERT_EQ(reply.lines().size(), 1u);
        EXPECT_LT(reply.lines()[0].size(), 100u) << reply.lines()[0].substr(0, 100);
        EXPECT_EQ(reply.lines()[0].find("xxx"), std::string::npos);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(console.errorCount(), 2);
}

TEST(ConsoleTest, ReadingALongLineKeepsOnlyWhatIsNeededToRefuseIt) {
    std::istringstream in("ping\n" + std::string(4 << 20, 'x') + "\nscene\r\nlast");
    std::string line;
    std::vector<std::size_t> sizes;
    std::vector<std::string> shortLines;
    while (ReadConsoleLine(in, line)) {
        sizes.push_back(line.size());
        if (line.size() < 100) shortLines.push_back(line);
    }
    // The 4 MiB line is cut to one byte over the limit, just enough to be recognised as too long,
    // and reading resumes at the next line. "scene" counts 6 because its carriage return stays.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, kMaxConsoleLineBytes + 1, 6, 4}));
    EXPECT_EQ(shortLines, (std::vector<std::string>{"ping", "scene\r", "last"}));
    std::istringstream empty("");
    EXPECT_FALSE(ReadConsoleLine(empty, line));
    std::istringstream oneLine("a\n");
    EXPECT_TRUE(ReadConsoleLine(oneLine, line));
    EXPECT_FALSE(ReadConsoleLine(oneLine, line)) << "no empty line after the last newline";
}

TEST(ConsoleTest, UnknownCommandsAndBadArgumentsAreErrorsThatDoNotStopTheRun) {
    Console console;
    int runs = 0;
    console.Register("ping", "ping N", [&](const ConsoleCommand& c, ConsoleReply& r) {
        int n;
        // ExpectArgs fills in the error itself, so the handler only has to return.
        if (!ExpectArgs(c, r, 1, 1, "ping N")) return;
        if (!ParseInt(c.args[0], n)) return r.Error("not a number");
        ++runs;
        r.Line("pong " + c.args[0]);
    });
    EXPECT_EQ(console.Run("bogus").lines(),
              (std::vector<std::string>{"error: unknown command 'bogus' (try help)"}));
    EXPECT_TRUE(console.Run("ping").failed());
    EXPECT_TRUE(console.Run("ping x").failed());
    EXPECT_EQ(console.Run("ping 3").lines(), (std::vector<std::string>{"pong 3"}));
    EXPECT_EQ(console.errorCount(), 3);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace rb
