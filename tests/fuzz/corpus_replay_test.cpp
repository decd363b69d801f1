// Replays every input kept in a fuzzer's corpus through the same checks the fuzzer
// makes, in the ordinary test build: an input that once crashed stays a test here.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace rb {
namespace {

TEST(FuzzCorpusTest, EveryKeptInputRunsCleanly) {
    const std::filesystem::path dir = RB_CORPUS_DIR;
    const std::vector<std::string> names = test::ListFolder(dir);
    ASSERT_FALSE(names.empty()) << "no inputs in " << dir;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = test::ReadBytes(dir / name);
        // A failed check traps and takes the test down with the input's name above.
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0);
    }
}

}  // namespace
}  // namespace rb
