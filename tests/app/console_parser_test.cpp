/*
 * Feeds the parser and a one-command console both good and bad input, checking the values that
 * come back and the counts of errors and runs.
 */
#include <gtest/gtest.h>

#include "app/console/console.h"
#include "app/console/console_parser.h"

namespace rb {
namespace {

// Tabs and repeated spaces separate words equally, but Rest returns the original spacing. Lines
// with nothing but blanks, a comment or a carriage return yield no command.
TEST(ConsoleParserTest, WordsCommentsAndRest) {
    auto c = ParseConsoleLine("  setpref\tstr  Name   big  jeep # a comment");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "setpref");
    EXPECT_EQ(c->args, (std::vector<std::string>{"str", "Name", "big", "jeep"}));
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
    // Leading blanks, fractions, hex and trailing letters are refused, as is the first value above
    // the int range.
    for (const char* bad : {"", "2147483648", "12x", " 1", "1.5", "0x10", "--1"})
        EXPECT_FALSE(ParseInt(bad, i)) << bad;
    EXPECT_TRUE(ParseDouble("2.8", d));
    EXPECT_DOUBLE_EQ(d, 2.8);
    // Words that would give a non-finite double are refused, including 1e999, which overflows.
    for (const char* bad : {"", "nan", "inf", "1e999", "2.8s"}) EXPECT_FALSE(ParseDouble(bad, d)) << bad;
}

TEST(ConsoleTest, UnknownCommandsAndBadArgumentsAreErrorsThatDoNotStopTheRun) {
    Console console;
    int runs = 0;
    console.Register("ping", "ping N", [&](const ConsoleCommand& c, ConsoleReply& r) {
        int n;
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
    // The unknown name, the missing argument and "x" make three errors; only "ping 3" gets as far
    // as the run counter.
    EXPECT_EQ(console.errorCount(), 3);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace rb
