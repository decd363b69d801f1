#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/log.h"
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
    EXPECT_EQ(std::filesystem::file_size(dir / "game.log.1"), Log::kFileLimit + 10);
    EXPECT_FALSE(Log::OpenFile(dir / "missing-folder" / "game.log"));
}

}  // namespace
}  // namespace rb
