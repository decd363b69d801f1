/*
 * Checks both readers of a colour string: TryParseHtmlColor reports success and fills its out
 * parameter, while ParseRecordColor hands back a colour, transparent black when the text is bad or
 * absent.
 */
#include "garage/custom/html_color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "custom_car_fixture.h"

namespace rb {
namespace {

// Gives the float a hex pair must become: 0x80 is 128 / 255, about 0.502, so not quite one half.
constexpr float B(int byte) {
    return static_cast<float>(byte) / 255.0f;
}

TEST(HtmlColor, AcceptsHashWithSixOrEightHexDigits) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#1A2B3C", {B(0x1A), B(0x2B), B(0x3C), 1}},
        {"#1a2b3c", {B(0x1A), B(0x2B), B(0x3C), 1}},
        {"#00000000", {0, 0, 0, 0}},
        {"#FFFFFF80", {1, 1, 1, B(0x80)}},
        {"#09aFbE7d", {B(0x09), B(0xAF), B(0xBE), B(0x7D)}},
    };
    for (const Case& c : cases) {
        // No case expects one half in all channels, so a parser that returned true without writing
        // would be caught.
        Color out{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_TRUE(TryParseHtmlColor(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
        EXPECT_EQ(ParseRecordColor(std::string(c.text)), c.expected) << c.text;
    }
}

TEST(HtmlColor, RejectedStringsLeaveTheColourAndReadAsTransparentBlack) {
    // Besides digit counts of 0, 5, 7 and 9, the list has spaces and a minus sign, which
    // strtol-style number reading would let through.
    const char* rejected[] = {"",           "#",        "FF0000",  "#FF000",   "#FF00000",
                              "#FF0000000", "#GG0000",  "#FF00 0", " #FF0000", "#FF0000 ",
                              "red",        "0xFF0000", "#-F0000", "##FF0000"};
    const Color before{0.5f, 0.25f, 0.75f, 1};
    for (const char* text : rejected) {
        Color out = before;
        EXPECT_FALSE(TryParseHtmlColor(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, before) << '"' << text << '"';
        EXPECT_EQ(ParseRecordColor(std::string(text)), Color::Clear()) << '"' << text << '"';
    }
    EXPECT_EQ(ParseRecordColor(std::nullopt), Color::Clear());
}

}  // namespace
}  // namespace rb
