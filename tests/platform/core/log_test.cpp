/*
 * Checks that log lines reach the in-memory capture and the open file, that an oversized file is
 * moved aside on open, and that a repeated failure is boiled down to a few lines. The log is
 * static state shared by the tests, so those that read captured lines clear them first. The file
 * is read back after CloseFile.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log_summary.h"
#include "support/files.h"

namespace rb {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogTest, LinesReachCaptureAndFileWithTheirLevel) {
    test::TempDir dir;
    Log::SetStderr(false);
    Log::ClearCaptured();
    ASSERT_TRUE(Log::OpenFile(dir / "game.log"));
    Log::Info("LEVEL CP");
    Log::Error(Cat("bad index ", 7));
    Log::CloseFile();
    EXPECT_EQ(ReadAll(dir / "game.log"), "LEVEL CP\n[error] bad index 7\n");
    EXPECT_EQ(Log::ErrorCount(), 1u);
    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    // The first take emptied the buffer, so a second one finds nothing.
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST(LogTest, BigFileIsRotatedOnOpen) {
    test::TempDir dir;
    Log::SetStderr(false);
    {
        std::ofstream big(dir / "game.log");
        big << std::string(Log::kFileLimit + 10, 'x');
    }
    ASSERT_TRUE(Log::OpenFile(dir / "game.log"));
    Log::Info("fresh");
    Log::CloseFile();
    EXPECT_EQ(ReadAll(dir / "game.log"), "fresh\n");
    // The old content is moved whole to the .1 file: its size still carries the 10 bytes over the
    // limit.
    EXPECT_EQ(std::filesystem::file_size(dir / "game.log.1"), Log::kFileLimit + 10);
    EXPECT_FALSE(Log::OpenFile(dir / "missing-folder" / "game.log"));
}

}  // namespace
}  // namespace rb

namespace rb {
namespace {

// A retry every 2.5 s for two and a half minutes: the first failure in full, then one
// summary a minute; after a success the next failure is said in full again.
TEST(LogSummary, SaysTheFirstTimeThenAtMostOneLineAMinute) {
    Log::SetStderr(false);
    Log::ClearCaptured();
    LogSummary failures{"InterstitialOnAdLoadFailed"};
    // Of these 61 calls the one at 0 s is said in full; those from 2.5 to 60 s make 24, as do
    // those up to 120 s. The 12 after that are still unsaid when Reset drops them.
    for (double t = 0; t <= 150; t += 2.5) failures.Happened(t);
    failures.Reset();
    failures.Happened(151);
    std::vector<std::string> lines;
    for (const LogLine& l : Log::TakeCaptured()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "InterstitialOnAdLoadFailed",
                         "InterstitialOnAdLoadFailed: 24 more times in the last 60 s",
                         "InterstitialOnAdLoadFailed: 24 more times in the last 60 s",
                         "InterstitialOnAdLoadFailed",
                     }));
}

}  // namespace
}  // namespace rb
