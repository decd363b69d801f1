// bench/goal_table, which turns the goal lines the benchmarks print into bench/run's
// closing table: the verdict of every goal, and the goals no benchmark reported.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

// One run of the table tool: its exit status and all it printed. RunTable fills both, and the
// tests then pick out single rows, so a change in column widths or in the lines around them breaks
// nothing.
struct Table {
    int exit = -1;
    std::string text;
    // The row of goal `name` with its columns one space apart, or empty.
    std::string Row(const std::string& name) const {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string row, word;
            while (words >> word) row += (row.empty() ? "" : " ") + word;
            // The added space makes the name match as a whole first word: "step" does not find a
            // row for "steps". The first matching row wins.
            if (row.rfind(name + " ", 0) == 0) return row;
        }
        return {};
    }
};

// Feeds `lines` to the tool as its input and passes each entry of `expected` as an argument,
// either a bare goal name or "name=reason".
Table RunTable(const std::string& lines, const std::vector<std::string>& expected = {}) {
    std::vector<std::string> argv = {RB_GOAL_TABLE};
    argv.insert(argv.end(), expected.begin(), expected.end());
    Table t;
    t.exit = rb::test::RunToEnd(argv, lines, t.text);
    return t;
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The size check must come first: for a shorter `s` the unsigned subtraction would wrap round
    // and compare would throw.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A limit ending in x bounds figure / baseline, and equality meets it: 18000 / 20000 is 0.90,
// within 0.9x. A plain limit bounds the figure itself, so 120 MB meets 150 although its ratio is
// 3.33x.
TEST(GoalTable, VerdictOfEachKindOfLimit) {
    struct Case {
        const char* line;
        const char* shown;  // figure, baseline, ratio and limit as printed
        const char* verdict;
    } cases[] = {
        {"goal\tstep\t16000\t20000\tns\t0.9x", "16.000 us 20.000 us 0.80x <= 0.9x", "met"},
        {"goal\tstep\t19000\t20000\tns\t0.9x", "19.000 us 20.000 us 0.95x <= 0.9x", "MISSED"},
        {"goal\tstep\t18000\t20000\tns\t0.9x", "18.000 us 20.000 us 0.90x <= 0.9x", "met"},
        {"goal\tstep\t5\t1000\tns\t0.1x", "5 ns 1.000 us 0.005x <= 0.1x", "met"},
        {"goal\tstep\t208\t36\tMB\t150", "208 MB 36 MB 5.78x <= 150 MB", "MISSED"},
        {"goal\tstep\t120\t36\tMB\t150", "120 MB 36 MB 3.33x <= 150 MB", "met"},
        // A baseline of nothing cannot meet a ratio.
        {"goal\tstep\t5\t0\tns\t2x", "5 ns 0 ns - <= 2x", "MISSED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Table t = RunTable(std::string(c.line) + "\n");
        // A missed goal is still a successful run; the verdict is only in the text.
        EXPECT_EQ(t.exit, 0);
        const std::string row = t.Row("step");
        EXPECT_NE(row.find(c.shown), std::string::npos) << row;
        EXPECT_TRUE(EndsWith(row, std::string(" ") + c.verdict)) << row;
    }
}

TEST(GoalTable, GoalsNotRunSayWhy) {
    // A reason can come from a goal line (peer) or an argument (wasm); a bare name (memory) gets
    // the default one. The line that is no goal line does not fail the run.
    const Table t = RunTable(
        "some benchmark output\n"
        "goal\tpeer\tnot run\tno peer game installed\n"
        "goal\tstep\t1\t2\tns\t0.9x\n",
        {"step=never shown", "wasm=no browser build", "memory"});
    EXPECT_EQ(t.exit, 0);
    EXPECT_TRUE(EndsWith(t.Row("peer"), "not run: no peer game installed")) << t.text;
    EXPECT_TRUE(EndsWith(t.Row("wasm"), "not run: no browser build")) << t.text;
    EXPECT_TRUE(EndsWith(t.Row("memory"), "not run: no benchmark reported it")) << t.text;
    // Reported, so not listed again as missing.
    EXPECT_EQ(t.text.find("never shown"), std::string::npos) << t.text;
    EXPECT_TRUE(EndsWith(t.Row("step"), "met")) << t.text;
}

TEST(GoalTable, RepeatedGoalKeepsItsLastFigure) {
    // 30 / 20 is 1.5x and would miss, 10 / 20 is 0.5x and meets, so the verdict shows which line
    // counted.
    const Table t = RunTable("goal\tstep\t30\t20\tns\t0.9x\ngoal\tstep\t10\t20\tns\t0.9x\n");
    EXPECT_TRUE(EndsWith(t.Row("step"), "met")) << t.text;
    EXPECT_EQ(t.text.find("MISSED"), std::string::npos) << t.text;
}

TEST(GoalTable, MalformedLineFailsAndKeepsTheRest) {
    // In turn: a figure that is no number, a limit that is no number, no limit at all, and a limit
    // with no digits before its x.
    for (const char* bad : {"goal\tx\tfast\t2\tns\t0.9x", "goal\tx\t1\t2\tns\tsoon",
                            "goal\tx\t1\t2\tns", "goal\tx\t1\t2\tns\tx"}) {
        SCOPED_TRACE(bad);
        // The bad line goes first, so the row for step proves that reading went on after it.
        const Table t = RunTable(std::string(bad) + "\ngoal\tstep\t1\t2\tns\t0.9x\n");
        EXPECT_EQ(t.exit, 1);
        EXPECT_TRUE(EndsWith(t.Row("step"), "met")) << t.text;
        EXPECT_TRUE(t.Row("x").empty()) << t.text;
    }
}

}  // namespace
