#include "garage/save/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace rb {
namespace {

using Json = nlohmann::ordered_json;

std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string ObjectOfKeys(std::size_t keys) {
    std::string text = "{";
    for (std::size_t i = 0; i < keys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
}

TEST(GarageSaveJsonReader, ReadsEveryTextAsTheLibraryDoes) {
    const char* kCases[] = {
        "null",
        "-12",
        "18446744073709551615",
        "2.5e3",
        R"("Gr\u00fcn \"x\"")",
        "[]",
        "{}",
        R"({"b":1,"a":[true,false,null],"c":{"d":{"e":[[1],[2,{"f":"g"}]]}}})",
        // a repeated key keeps its first place and its last value
        R"({"a":1,"b":2,"a":3})",
        R"({"a":{"x":1},"a":[2]})",
        R"([{"a":1,"a":2},{"a":3}])",
    };
    for (const char* text : kCases) {
        std::string why;
        const std::optional<Json> ours = ReadJsonText(text, kSaveJsonLimits, why);
        ASSERT_TRUE(ours) << text << ": " << why;
        const Json theirs = Json::parse(text);
        EXPECT_EQ(*ours, theirs) << text;
        // Same member order too, which == on objects does not look at.
        EXPECT_EQ(ours->dump(), theirs.dump()) << text;
    }
}

TEST(GarageSaveJsonReader, BadTextIsNothingWithTheParsersReason) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "nul", "\xFF", "{\"a\":\"\xC3\"}",
                             "{} {}", "1e400", "[1] x"}) {
        std::string why;
        EXPECT_EQ(ReadJsonText(text, kSaveJsonLimits, why), std::nullopt) << text;
        EXPECT_EQ(why.rfind("not JSON text: ", 0), 0u) << text << ": " << why;
    }
}

TEST(GarageSaveJsonReader, KeysAndDepthUpToTheLimitReadAndOneMoreIsRefused) {
    const JsonLimits limits{5, 3};
    struct Case {
        std::string text;
        bool reads;
        const char* reason;  // part of why when refused
    };
    const Case kCases[] = {
        {ObjectOfKeys(5), true, ""},
        {ObjectOfKeys(6), false, "more than 5 keys"},
        // keys count at every level and across objects, repeats included
        {R"({"a":{"b":1},"c":[{"d":1},{"e":1}]})", true, ""},
        {R"({"a":{"b":1},"c":[{"d":1},{"e":1},{"f":1}]})", false, "more than 5 keys"},
        {R"({"a":1,"a":2,"a":3,"a":4,"a":5,"a":6})", false, "more than 5 keys"},
        {Nested(3), true, ""},
        {Nested(4), false, "nested deeper than 3 levels"},
        {R"({"a":{"b":[1]}})", true, ""},
        {R"({"a":{"b":[{}]}})", false, "nested deeper than 3 levels"},
    };
    for (const Case& c : kCases) {
        std::string why;
        const std::optional<Json> json = ReadJsonText(c.text, limits, why);
        EXPECT_EQ(json.has_value(), c.reads) << c.text << ": " << why;
        if (!c.reads) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
        }
    }
}

bool KeepAOrC(std::string_view key) {
    return key == "a" || key == "c";
}

TEST(GarageSaveJsonReader, AFilterDropsTheTopObjectsOtherMembersButNotTheirChecks) {
    struct Case {
        const char* text;
        const char* kept;  // the value read, or null when refused
    };
    const Case kCases[] = {
        {R"({"a":1,"b":{"x":[1,{"y":2}]},"c":[{"b":2}],"b":3,"a":4})", R"({"a":4,"c":[{"b":2}]})"},
        {R"({"b":[],"d":"e"})", "{}"},
        {R"([{"b":1}])", R"([{"b":1}])"},  // only a top object's members are filtered
        {"7", "7"},
        // what is dropped still counts: its keys and depth, and it must be JSON
        {R"({"b":{"k1":0,"k2":0,"k3":0,"k4":0,"k5":0,"k6":0,"k7":0,"k8":0,"k9":0,"k10":0}})",
         nullptr},
        {R"({"a":1,"b":[[[[]]]]})", nullptr},
        {R"({"b":[1,}, "a":1})", nullptr},
        {R"({"b":1e400})", nullptr},
    };
    const JsonLimits limits{10, 4};
    for (const Case& c : kCases) {
        std::string why;
        const std::optional<Json> json = ReadJsonText(c.text, limits, why, &KeepAOrC);
        if (!c.kept) {
            EXPECT_EQ(json, std::nullopt) << c.text;
            EXPECT_FALSE(why.empty()) << c.text;
            continue;
        }
        ASSERT_TRUE(json) << c.text << ": " << why;
        EXPECT_EQ(json->dump(), c.kept) << c.text;
    }
}

TEST(GarageSaveJsonReader, DeepNestingIsRefusedBeforeItIsBuilt) {
    // Far past any limit: refused at the first level too many, not after a million.
    std::string why;
    EXPECT_EQ(ReadJsonText(Nested(1'000'000), kSaveJsonLimits, why), std::nullopt);
    EXPECT_NE(why.find("nested deeper than 32 levels"), std::string::npos) << why;
}

}  // namespace
}  // namespace rb
