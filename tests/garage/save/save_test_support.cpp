/*
 * Holds the fixed data that the save tests compare against: two records as JSON text, one of them
 * also as Base64, as a record object and as complete file bytes. The forms of the worked example
 * describe the same record, so a change to one has to be carried through the others, including the
 * length bytes in the file header. The file bytes are put together from the Base64 text at each
 * call.
 */
#include "save_test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace rb::test {

// The adjacent literals join with no line breaks between them, and tests compare the whole text,
// so key order, spelling and the absence of spaces all count. A const at namespace scope is local
// to its file by default; the extern declaration in the included header is what lets other files
// link to it.
const std::string_view kWorkedExampleJson =
    R"({"selectedWheel":0,"selectedSpoiler":-1,"selectedCaliper":0,"selectedWindow":0,)"
    R"("selectedBodyColor":-1,"selectedBodyTexture":0,"selectedwheelTexture":0,)"
    R"("selectedRimTexture":0,"selectedFrontBumpers":2,"selectedHoods":0,)"
    R"("selectedRearBumpers":0,"selectedRoofCages":0,"selectedLight":0,)"
    R"("BodyColor":"#FF0000","WindowColor":"#1A2B3C","isBodyColourBuy":true,)"
    R"("isWindowColourBuy":false,"isTexture":false,"carIsUnlocked":false,"iswheel":false,)"
    R"("isrim":false,"isfrontbumpers":false,"ishood":false,"isrearbumpers":false,)"
    R"("isroof":false,"islight":false,"unlockedWheel":[],"unlockedSpoiler":[],)"
    R"("unlockedCaliper":[],"unlockedWindow":[],"unlockedBodyColor":[],)"
    R"("unlockedBodyTexture":[],"unlockwheelTexture":[],"unlockedRimTexture":[],)"
    R"("unlockedFrontBumper":[2],"unlockedHoods":[],"unlockedRearBumpers":[],)"
    R"("unlockedRoofCages":[],"unlockedLight":[]})";

// Encoded with a stock Base64 encoder, not ours.
const std::string_view kWorkedExampleBase64 =
    "eyJzZWxlY3RlZFdoZWVsIjowLCJzZWxlY3RlZFNwb2lsZXIiOi0xLCJzZWxlY3RlZENhbGlwZXIiOjAsInNlbGVjdGVkV2"
    "lu"
    "ZG93IjowLCJzZWxlY3RlZEJvZHlDb2xvciI6LTEsInNlbGVjdGVkQm9keVRleHR1cmUiOjAsInNlbGVjdGVkd2hlZWxUZX"
    "h0"
    "dXJlIjowLCJzZWxlY3RlZFJpbVRleHR1cmUiOjAsInNlbGVjdGVkRnJvbnRCdW1wZXJzIjoyLCJzZWxlY3RlZEhvb2RzIj"
    "ow"
    "LCJzZWxlY3RlZFJlYXJCdW1wZXJzIjowLCJzZWxlY3RlZFJvb2ZDYWdlcyI6MCwic2VsZWN0ZWRMaWdodCI6MCwiQm9keU"
    "Nv"
    "bG9yIjoiI0ZGMDAwMCIsIldpbmRvd0NvbG9yIjoiIzFBMkIzQyIsImlzQm9keUNvbG91ckJ1eSI6dHJ1ZSwiaXNXaW5kb3"
    "dD"
    "b2xvdXJCdXkiOmZhbHNlLCJpc1RleHR1cmUiOmZhbHNlLCJjYXJJc1VubG9ja2VkIjpmYWxzZSwiaXN3aGVlbCI6ZmFsc2"
    "Us"
    "ImlzcmltIjpmYWxzZSwiaXNmcm9udGJ1bXBlcnMiOmZhbHNlLCJpc2hvb2QiOmZhbHNlLCJpc3JlYXJidW1wZXJzIjpmYW"
    "xz"
    "ZSwiaXNyb29mIjpmYWxzZSwiaXNsaWdodCI6ZmFsc2UsInVubG9ja2VkV2hlZWwiOltdLCJ1bmxvY2tlZFNwb2lsZXIiOl"
    "td"
    "LCJ1bmxvY2tlZENhbGlwZXIiOltdLCJ1bmxvY2tlZFdpbmRvdyI6W10sInVubG9ja2VkQm9keUNvbG9yIjpbXSwidW5sb2"
    "Nr"
    "ZWRCb2R5VGV4dHVyZSI6W10sInVubG9ja3doZWVsVGV4dHVyZSI6W10sInVubG9ja2VkUmltVGV4dHVyZSI6W10sInVubG"
    "9j"
    "a2VkRnJvbnRCdW1wZXIiOlsyXSwidW5sb2NrZWRIb29kcyI6W10sInVubG9ja2VkUmVhckJ1bXBlcnMiOltdLCJ1bmxvY2"
    "tl"
    "ZFJvb2ZDYWdlcyI6W10sInVubG9ja2VkTGlnaHQiOltdfQ==";

// Ten bytes shorter than the worked example: each null saves five against a quoted colour, the
// empty unlockedFrontBumper saves one, and false costs one more than true.
const std::string_view kConstructorJson =
    R"({"selectedWheel":0,"selectedSpoiler":-1,"selectedCaliper":0,"selectedWindow":0,)"
    R"("selectedBodyColor":-1,"selectedBodyTexture":0,"selectedwheelTexture":0,)"
    R"("selectedRimTexture":0,"selectedFrontBumpers":0,"selectedHoods":0,)"
    R"("selectedRearBumpers":0,"selectedRoofCages":0,"selectedLight":0,)"
    R"("BodyColor":null,"WindowColor":null,"isBodyColourBuy":false,)"
    R"("isWindowColourBuy":false,"isTexture":false,"carIsUnlocked":false,"iswheel":false,)"
    R"("isrim":false,"isfrontbumpers":false,"ishood":false,"isrearbumpers":false,)"
    R"("isroof":false,"islight":false,"unlockedWheel":[],"unlockedSpoiler":[],)"
    R"("unlockedCaliper":[],"unlockedWindow":[],"unlockedBodyColor":[],)"
    R"("unlockedBodyTexture":[],"unlockwheelTexture":[],"unlockedRimTexture":[],)"
    R"("unlockedFrontBumper":[],"unlockedHoods":[],"unlockedRearBumpers":[],)"
    R"("unlockedRoofCages":[],"unlockedLight":[]})";

// Sets just the fields that differ from the constructor's values; the rest rely on CarPrefData's
// defaults matching kConstructorJson.
CarPrefData WorkedExampleRecord() {
    CarPrefData d;
    d.BodyColor = "#FF0000";
    d.WindowColor = "#1A2B3C";
    d.isBodyColourBuy = true;
    d.selectedFrontBumpers = 2;
    d.unlockedFrontBumper = {2};
    return d;
}

std::string WorkedExampleFileBytes() {
    // The last two bytes are the text length: 0xD0 gives 80, 0x08 gives 8 * 128 = 1024, together
    // 1104. They must change if the Base64 text changes length. The array is unsigned because 0xFF
    // and 0xD0 would be narrowing errors where char is signed.
    static constexpr unsigned char kHead[24] = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0xD0, 0x08};
    // The size is passed explicitly because the first byte is zero; read as a C string, the head
    // would come out empty.
    std::string bytes(reinterpret_cast<const char*>(kHead), sizeof kHead);
    bytes += kWorkedExampleBase64;
    bytes += '\x0B';
    return bytes;
}

}  // namespace rb::test
