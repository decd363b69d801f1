/*
 * Checks the writer and reader of a one-string save stream down to the byte. A stream is a fixed
 * header, a string record whose length is stored seven bits to a byte, the text, and one end byte.
 * The first test compares each part in hex and reads the text back. The last one damages a good
 * stream in many ways and expects no text, but a reason, each time.
 */
#include "garage/save/record_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace rb {
namespace {

// The cast matters where char is signed: 0x80 would be negative there, and the shifted value would
// index before kDigits.
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (!out.empty()) out += ' ';
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// The bytes before the string: header (17), string record type and id (5), length.
constexpr std::size_t kFixedHead = 22;

TEST(GarageSaveStream, LengthPrefixOfBase64Texts) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // The lengths sit on both sides of the points where the prefix grows. 1104 is 8 * 128 + 80, so
    // the low seven bits give 0x50 with the high bit set, D0, and then 08.
    const Case kCases[] = {
        {0, "00"},      {4, "04"},       {124, "7C"},      {127, "7F"},
        {128, "80 01"}, {1104, "D0 08"}, {16383, "FF 7F"}, {16384, "80 80 01"},
    };
    for (const Case& c : kCases) {
        const std::string text(c.length, 'A');
        const std::optional<std::string> stream = WriteStringStream(text);
        ASSERT_TRUE(stream);
        // n bytes print as 3n - 1 characters, so "80 01" with 5 characters gives (5 + 1) / 3 = 2.
        const std::size_t k = (c.prefix.size() + 1) / 3;
        EXPECT_EQ(stream->size(), 23 + k + c.length) << c.length;
        EXPECT_EQ(Hex(stream->substr(kFixedHead, k)), c.prefix) << c.length;
        EXPECT_EQ(Hex(stream->substr(0, kFixedHead)),
                  "00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00 06 01 00 00 00");
        EXPECT_EQ(stream->substr(kFixedHead + k, c.length), text);
        EXPECT_EQ(stream->back(), '\x0B');

        std::string why;
        EXPECT_EQ(ReadStringStream(*stream, why), text) << why;
    }
}

TEST(GarageSaveStream, VarLengthUsesFiveBytesAtMost) {
    std::string out;
    // Four bytes carry 28 bits, each with its high bit set; the 4 bits left over make 0F.
    AppendVarLength(out, 0xFFFFFFFFu);
    EXPECT_EQ(Hex(out), "FF FF FF FF 0F");
}

// The limit itself is still accepted; one byte more is not.
TEST(GarageSaveStream, WriterRefusesAStringTheReaderWouldRefuse) {
    EXPECT_TRUE(WriteStringStream(std::string(kMaxStreamStringBytes, 'A')));
    EXPECT_FALSE(WriteStringStream(std::string(kMaxStreamStringBytes + 1, 'A')));
}

// Streams a well-formed one differs from in one way; each must be refused.
TEST(GarageSaveStream, RefusesStreamsThatAreNotThreeWellFormedRecords) {
    const std::string good = *WriteStringStream("Zm9v");
    auto with = [&](std::size_t at, char byte) {
        std::string s = good;
        s[at] = byte;
        return s;
    };
    // Only the declared length is too large; four characters follow it, so the case stays small.
    std::string overLimit = good.substr(0, kFixedHead);
    AppendVarLength(overLimit, static_cast<std::uint32_t>(kMaxStreamStringBytes + 1));
    overLimit += "Zm9v\x0B";
    std::string sixByteLength = good.substr(0, kFixedHead) + "\x80\x80\x80\x80\x80\x01";

    struct Case {
        const char* what;
        std::string bytes;
    };
    // In the good stream the major version starts at offset 9, the minor at 13, the string record
    // at 17 and its id at 18.
    const Case kCases[] = {
        {"empty", ""},
        {"header cut short", good.substr(0, 10)},
        {"nothing after the header", good.substr(0, 17)},
        {"string record cut short", good.substr(0, 20)},
        {"length cut short", good.substr(0, kFixedHead) + "\x80"},
        {"length over five bytes", sixByteLength},
        {"length over 16 MiB", overLimit},
        {"string longer than the file", good.substr(0, good.size() - 3)},
        {"no message end", good.substr(0, good.size() - 1)},
        {"wrong message end", with(good.size() - 1, '\x0C')},
        {"bytes after the message end", good + "\x0B"},
        {"first record is not a header", with(0, '\x06')},
        {"unknown major version", with(9, '\x02')},
        {"unknown minor version", with(13, '\x01')},
        {"root is not a string", with(17, '\x08')},
        {"root is a class", with(17, '\x05')},
        {"string is not the root object", with(18, '\x02')},
    };
    for (const Case& c : kCases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the check.
        std::string why;
        EXPECT_EQ(ReadStringStream(c.bytes, why), std::nullopt) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

}  // namespace
}  // namespace rb
