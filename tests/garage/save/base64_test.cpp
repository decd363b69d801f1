#include "garage/save/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace rb {
namespace {

struct Vector {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10, plus bytes that use "+" and "/" and every padding length.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xFB\xFF", "+/8="},
    {"\xFF\xFF\xFF", "////"},
    {std::string("\0\0\0\0", 4), "AAAAAA=="},
};

TEST(GarageSaveBase64, EncodesAndDecodesKnownVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(Base64Encode(v.bytes), v.text);
        EXPECT_EQ(Base64Decode(v.text), v.bytes) << v.text;
    }
}

TEST(GarageSaveBase64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    for (std::size_t cut = 0; cut < 3; ++cut) {
        const std::string part = bytes.substr(cut);
        EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
    }
}

TEST(GarageSaveBase64, RefusesTextThatIsNotStandardBase64) {
    const std::string kBad[] = {
        "Zg",          // length not a multiple of 4
        "Zg=",         //
        "Zg===",       //
        "====",        // padding only
        "A===",        // three padding characters
        "=Zg=",        // padding in front
        "Zg==Zg==",    // padding in the middle
        "Zm9v YmFy",   // space
        "Zm9v\nYmFy",  // line break
        "-_8=",        // URL-safe alphabet
        "Zh==",        // bits under the padding are not zero
        "Zm9=",        //
        std::string("Zm9\0", 4),
        "Zm9\xC3",
    };
    for (const std::string& text : kBad) {
        EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace rb
