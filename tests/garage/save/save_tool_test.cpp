/*
 * Runs the save tool's show and write commands inside the test process and checks status, output,
 * error text and the files left behind. Each test works in its own temporary folder and passes
 * arguments and standard input through one helper, which collects the result in a small struct.
 * Good files are compared with the hand-written worked example, and bad ones are built by wrapping
 * unsuitable text in an otherwise well-formed stream.
 */
#include "garage/save/save_tool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "garage/save/base64.h"
#include "garage/save/record_stream.h"
#include "save_test_support.h"

namespace rb {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

struct ToolRun {
    // Starts at a value that no test here expects, so it cannot pass for a result.
    int status = -1;
    std::string out;
    std::string err;
};

// String streams stand in for the console, so no process is started and both outputs can be
// compared exactly.
ToolRun Tool(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    ToolRun run;
    run.status = RunSaveTool(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A reason is one line: text and a single newline at the end.
void ExpectOneLine(const std::string& text, const std::string& what) {
    // Has to come first, since back() on an empty string is undefined. The assertion leaves only
    // this helper; the calling test goes on.
    ASSERT_FALSE(text.empty()) << what;
    EXPECT_EQ(text.back(), '\n') << what;
    // If the first newline is also the last character, there is exactly one line.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << what << ": " << text;
}

class GarageSaveTool : public ::testing::Test {
  protected:
    fs::path File(const std::string& name) const { return folder_.Path() / name; }
    test::TempFolder folder_;
};

TEST_F(GarageSaveTool, ShowPrintsTheRecordsJsonText) {
    WriteBytes(File("Jeep.save"), test::WorkedExampleFileBytes());
    const ToolRun run = Tool({"show", File("Jeep.save").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(test::kWorkedExampleJson) + "\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(GarageSaveTool, ShowFillsMissingKeysAsTheGameDoes) {
    // The only key is one the record does not have, so every field must come from the constructor,
    // and "extra" must not show up in the output.
    WriteBytes(File("Old.save"), *WriteStringStream(Base64Encode("{\"extra\":1}")));
    const ToolRun run = Tool({"show", File("Old.save").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(test::kConstructorJson) + "\n");
}

TEST_F(GarageSaveTool, ShowOfABadFileGivesOneLineAndStatus2) {
    // Each file fails at a different point: no file, no bytes, text that is not JSON, JSON null in
    // place of an object, and a string where a bool belongs.
    WriteBytes(File("Empty.save"), "");
    WriteBytes(File("NotJson.save"), *WriteStringStream(Base64Encode("mud")));
    WriteBytes(File("Null.save"), *WriteStringStream(Base64Encode("null")));
    WriteBytes(File("Typed.save"), *WriteStringStream(Base64Encode("{\"isroof\":\"yes\"}")));
    for (const char* name :
         {"Missing.save", "Empty.save", "NotJson.save", "Null.save", "Typed.save"}) {
        const ToolRun run = Tool({"show", File(name).string()});
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.out, "") << name;
        ExpectOneLine(run.err, name);
        // The reason has to name the file, not just the problem.
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
    }
}

TEST_F(GarageSaveTool, WriteMakesTheSameFileAsTheGame) {
    const ToolRun run =
        Tool({"write", File("Jeep.save").string()}, std::string(test::kWorkedExampleJson) + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(File("Jeep.save")), test::WorkedExampleFileBytes());
    // Only the file: no temporary left beside it.
    EXPECT_EQ(test::ListFolder(folder_.Path()), std::vector<std::string>{"Jeep.save"});
}

TEST_F(GarageSaveTool, WriteOfPartialTextStoresTheWholeRecord) {
    // Key order, spacing and the unknown "comment" key differ from the worked example, yet the
    // bytes must match it. The file therefore has to be written from the parsed record and not
    // from the input text.
    const ToolRun write = Tool({"write", File("Jeep.save").string()},
                               R"({ "selectedFrontBumpers": 2, "BodyColor": "#FF0000",
                                "WindowColor": "#1A2B3C", "isBodyColourBuy": true,
                                "unlockedFrontBumper": [2], "comment": "ignored" })");
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(ReadBytes(File("Jeep.save")), test::WorkedExampleFileBytes());
}

TEST_F(GarageSaveTool, ShowThenWriteGivesTheSameFile) {
    WriteBytes(File("A.save"), test::WorkedExampleFileBytes());
    const ToolRun show = Tool({"show", File("A.save").string()});
    ASSERT_EQ(show.status, 0);
    // The text from show, with its final newline, goes in unchanged, so write must accept that
    // newline.
    ASSERT_EQ(Tool({"write", File("B.save").string()}, show.out).status, 0);
    EXPECT_EQ(ReadBytes(File("B.save")), ReadBytes(File("A.save")));
}

TEST_F(GarageSaveTool, WriteOfBadTextGivesOneLineAndKeepsTheOldFile) {
    // The last two look almost right: 2.5 is not an integer, and "{} trailing" has text after a
    // complete object.
    const std::string kInputs[] = {
        "",           "{", "null", "[]", R"({"selectedHoods":"2"})", R"({"unlockedHoods":[1,2.5]})",
        "{} trailing"};
    // Written once and not restored between inputs, so damage done by one of them stays visible to
    // the checks that follow.
    WriteBytes(File("Jeep.save"), test::WorkedExampleFileBytes());
    for (const std::string& input : kInputs) {
        const ToolRun run = Tool({"write", File("Jeep.save").string()}, input);
        EXPECT_EQ(run.status, 2) << input;
        ExpectOneLine(run.err, input);
        EXPECT_EQ(ReadBytes(File("Jeep.save")), test::WorkedExampleFileBytes()) << input;
    }
    EXPECT_EQ(test::ListFolder(folder_.Path()), std::vector<std::string>{"Jeep.save"});
}

TEST_F(GarageSaveTool, WriteIntoAMissingFolderFails) {
    const ToolRun run = Tool({"write", File("gone/Jeep.save").string()}, "{}");
    EXPECT_EQ(run.status, 2);
    ExpectOneLine(run.err, "missing folder");
    // The tool must not create the folder on the way to failing.
    EXPECT_FALSE(fs::exists(File("gone")));
}

TEST_F(GarageSaveTool, WrongWordsPrintUsageWithStatus2) {
    // Covers no words, a missing path, one word too many, an unknown command and a command in the
    // wrong case.
    const std::vector<std::string> kArgs[] = {
        {}, {"show"}, {"write"}, {"show", "a", "b"}, {"dump", "a"}, {"Show", "a"}};
    for (const std::vector<std::string>& args : kArgs) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ExpectOneLine(run.err, "usage");
        EXPECT_EQ(run.err.rfind("usage:", 0), 0u) << run.err;
    }
}

}  // namespace
}  // namespace rb
