// Feeds arbitrary bytes to the save-file loader: stream, Base64, JSON and the record.
// Whatever the bytes, loading must end in a record or in nothing, never in a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "garage/save/car_pref_data.h"
#include "garage/save/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto text = rb::DecodeSaveFile(bytes, why);
    if (!text) return 0;
    auto json = rb::ParseJsonText(*text, why);
    if (!json) return 0;
    rb::CarPrefData record;
    const bool loads = rb::FromJson(*json, record, why);
    // Dropping the keys that name no field while reading changes nothing the record
    // gets: the same record, or the same refusal.
    auto kept = rb::ParseJsonText(*text, why, &rb::IsCarPrefDataKey);
    rb::CarPrefData fromKept;
    if (!kept || rb::FromJson(*kept, fromKept, why) != loads || (loads && !(fromKept == record)))
        __builtin_trap();
    if (loads) {
        // What loads must save again to a file that loads to the same record.
        auto again = rb::EncodeSaveFile(rb::DumpJsonText(rb::ToJson(record)), why);
        if (!again) __builtin_trap();
        auto back = rb::DecodeSaveFile(*again, why);
        if (!back) __builtin_trap();
        auto backJson = rb::ParseJsonText(*back, why);
        rb::CarPrefData reloaded;
        if (!backJson || !rb::FromJson(*backJson, reloaded, why) || !(reloaded == record))
            __builtin_trap();
    }
    return 0;
}
