/*
 * Pins down the JSON form of a car record and what reading it back accepts. Writing runs from the
 * record through ToJson and DumpJsonText; reading runs through ParseJsonText and FromJson, which
 * lays the keys it finds over a record the caller supplies. The shared fixture texts are used in
 * both directions, so a changed key or value form shows up as a byte difference. Bad input has to
 * come back as a failed result with a reason, leaving the caller's record as it was.
 */
#include "garage/save/car_pref_data.h"

#include <gtest/gtest.h>

#include <climits>

#include "garage/save/save_file.h"
#include "save_test_support.h"

namespace rb {
namespace {

using test::kConstructorJson;
using test::kWorkedExampleJson;

// Text that does not parse is recorded as a failure without ending the test: the && keeps FromJson
// away from the empty optional, ok comes back false and the record still has its constructor
// values. Check ok and why in a later statement, since the call sets them.
CarPrefData FromText(std::string_view text, bool& ok, std::string& why) {
    CarPrefData d;
    std::string parseWhy;
    const auto json = ParseJsonText(text, parseWhy);
    EXPECT_TRUE(json) << text << ": " << parseWhy;
    ok = json && FromJson(*json, d, why);
    return d;
}

TEST(GarageSaveRecord, ConstructorRecordIsThe816ByteText) {
    // Asserting the length first stops the test on an edited fixture text. 816 is a multiple of 3,
    // so its Base64 form is 272 * 4 = 1088 characters without padding.
    ASSERT_EQ(kConstructorJson.size(), 816u);
    EXPECT_EQ(DumpJsonText(ToJson(CarPrefData{})), kConstructorJson);
}

TEST(GarageSaveRecord, WorkedExampleIsThe826ByteText) {
    ASSERT_EQ(kWorkedExampleJson.size(), 826u);
    EXPECT_EQ(DumpJsonText(ToJson(test::WorkedExampleRecord())), kWorkedExampleJson);
}

TEST(GarageSaveRecord, WorkedExampleTextReadsBackAsTheRecord) {
    bool ok = false;
    std::string why;
    EXPECT_EQ(FromText(kWorkedExampleJson, ok, why), test::WorkedExampleRecord());
    EXPECT_TRUE(ok) << why;
}

TEST(GarageSaveRecord, ValueFormsOfIntsListsAndStrings) {
    CarPrefData d;
    d.selectedWheel = INT_MIN;
    d.selectedSpoiler = INT_MAX;
    d.unlockedHoods = {3, -1, 3, 0};
    d.BodyColor = "Gr\xC3\xBCn \"x\" \\ \n\x01";
    d.WindowColor = "";
    const std::string text = DumpJsonText(ToJson(d));
    // The comma closing each searched piece proves that the value ends there; without it a longer
    // number would match too.
    EXPECT_NE(text.find(R"("selectedWheel":-2147483648,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("selectedSpoiler":2147483647,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("unlockedHoods":[3,-1,3,0],)"), std::string::npos) << text;
    // UTF-8 stays as is; quote, reverse solidus and control characters are escaped.
    EXPECT_NE(text.find("\"BodyColor\":\"Gr\xC3\xBCn \\\"x\\\" \\\\ \\n\\u0001\","),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("WindowColor":"",)"), std::string::npos) << text;
}

// The library's dump throws on invalid UTF-8 by default. Here the lone 0xFF has to become U+FFFD,
// the bytes EF BF BD.
TEST(GarageSaveRecord, TextThatIsNotUtf8IsReplacedInsteadOfThrowing) {
    CarPrefData d;
    d.BodyColor = "#FF\xFF";
    const std::string text = DumpJsonText(ToJson(d));
    EXPECT_NE(text.find("\"BodyColor\":\"#FF\xEF\xBF\xBD\""), std::string::npos) << text;
}

TEST(GarageSaveRecord, MissingKeysKeepConstructorValuesAndUnknownKeysAreIgnored) {
    bool ok = false;
    std::string why;
    // Keys match exactly: SelectedSpoiler with a capital and unlockedHoods_ with an underscore
    // count as unknown, so neither value may reach the record.
    const CarPrefData d = FromText(
        R"({"selectedWheel":4,"SelectedSpoiler":9,"turbo":{"a":[1]},"BodyColor":"#00FF00",)"
        R"("unlockedHoods_":[5],"unlockedLight":[1,1]})",
        ok, why);
    ASSERT_TRUE(ok) << why;
    CarPrefData expected;
    expected.selectedWheel = 4;
    expected.BodyColor = "#00FF00";
    expected.unlockedLight = {1, 1};
    EXPECT_EQ(d, expected);
    // Spelled out because expected would silently follow a change of the constructor's values.
    EXPECT_EQ(d.selectedSpoiler, -1);
    EXPECT_TRUE(d.unlockedHoods.empty());
}

TEST(GarageSaveRecord, EmptyObjectIsTheConstructorRecord) {
    bool ok = false;
    std::string why;
    EXPECT_EQ(FromText("{}", ok, why), CarPrefData{});
    EXPECT_TRUE(ok) << why;
}

TEST(GarageSaveRecord, AcceptedEdgeValues) {
    struct Case {
        const char* text;
        void (*change)(CarPrefData&);
    };
    // Null empties a colour or a list, while "" stays a present, empty colour. Starting from the
    // worked example also shows that fields the text does not name are left alone.
    const Case kCases[] = {
        {R"({"selectedWheel":2147483647,"selectedCaliper":-2147483648})",
         [](CarPrefData& d) {
             d.selectedWheel = INT_MAX;
             d.selectedCaliper = INT_MIN;
         }},
        {R"({"BodyColor":null,"WindowColor":null})",
         [](CarPrefData& d) {
             d.BodyColor.reset();
             d.WindowColor.reset();
         }},
        {R"({"BodyColor":"","WindowColor":"#ABCDEF"})",
         [](CarPrefData& d) {
             d.BodyColor = "";
             d.WindowColor = "#ABCDEF";
         }},
        {R"({"unlockedFrontBumper":null})", [](CarPrefData& d) { d.unlockedFrontBumper.clear(); }},
        {R"({"unlockedFrontBumper":[]})", [](CarPrefData& d) { d.unlockedFrontBumper.clear(); }},
    };
    for (const Case& c : kCases) {
        CarPrefData d = test::WorkedExampleRecord();
        CarPrefData expected = d;
        c.change(expected);
        std::string why;
        ASSERT_TRUE(FromJson(nlohmann::ordered_json::parse(c.text), d, why)) << c.text << why;
        EXPECT_EQ(d, expected) << c.text;
    }
}

// Ints must be written as integers within int's range: 1.0 and 1e3 are floating point to the
// library and fail although their values are whole. The large numbers catch a plain cast, which
// would typically turn 4294967296 into 0 and 18446744073709551615 into -1. Null, accepted for
// colours and lists, is refused for ints and bools.
TEST(GarageSaveRecord, ValuesOfTheWrongTypeFailAndLeaveTheRecordAlone) {
    const char* kCases[] = {
        "null",
        "[]",
        "3",
        R"("text")",
        R"({"selectedWheel":"3"})",
        R"({"selectedWheel":1.5})",
        R"({"selectedWheel":1.0})",
        R"({"selectedWheel":1e3})",
        R"({"selectedWheel":2147483648})",
        R"({"selectedWheel":-2147483649})",
        R"({"selectedWheel":18446744073709551615})",
        R"({"selectedWheel":null})",
        R"({"selectedWheel":true})",
        R"({"isTexture":1})",
        R"({"isTexture":"true"})",
        R"({"isTexture":null})",
        R"({"BodyColor":5})",
        R"({"WindowColor":false})",
        R"({"BodyColor":["#FF0000"]})",
        R"({"unlockedHoods":5})",
        R"({"unlockedHoods":{}})",
        R"({"unlockedHoods":"1,2"})",
        R"({"unlockedHoods":[1,"2"]})",
        R"({"unlockedHoods":[1.5]})",
        R"({"unlockedHoods":[null]})",
        R"({"unlockedHoods":[[1]]})",
        R"({"unlockedHoods":[4294967296]})",
        // an early valid key must not be applied when a later one fails
        R"({"selectedWheel":7,"unlockedLight":[true]})",
    };
    const CarPrefData before = test::WorkedExampleRecord();
    for (const char* text : kCases) {
        CarPrefData d = before;
        std::string why;
        EXPECT_FALSE(FromJson(nlohmann::ordered_json::parse(text), d, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
        EXPECT_EQ(d, before) << text;
    }
}

// The library's parse throws by default, so the error has to be turned into an empty result and a
// reason. "{} {}" checks that text after a complete value is refused as well.
TEST(GarageSaveRecord, ParseJsonTextNeverThrows) {
    const char* kCases[] = {"",     "{", "{\"a\":}", "nul", "\xFF", "{\"BodyColor\":\"\xC3\"}",
                            "{} {}"};
    for (const char* text : kCases) {
        std::string why;
        EXPECT_EQ(ParseJsonText(text, why), std::nullopt) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}  // namespace
}  // namespace rb
