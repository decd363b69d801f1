#pragma once
// Shared by the save tests: the worked example and constructor record as the file
// format fixes them (written out by hand, not produced by our code), a fresh temporary
// folder per test, file helpers and the log lines a call produced.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "garage/save/car_pref_data.h"
#include "platform/core/log.h"
#include "support/files.h"

namespace rb::test {

// The worked example: constructor values except BodyColor #FF0000, WindowColor
// #1A2B3C, isBodyColourBuy true, selectedFrontBumpers 2, unlockedFrontBumper {2}.
extern const std::string_view kWorkedExampleJson;    // 826 bytes
extern const std::string_view kWorkedExampleBase64;  // 1,104 characters
extern const std::string_view kConstructorJson;      // 816 bytes
CarPrefData WorkedExampleRecord();
// The whole 1,129-byte file: the 24 bytes of header, string record and length,
// the Base64 text, and the message end.
std::string WorkedExampleFileBytes();

}  // namespace rb::test
