/*
 * Turns a car's record into a JSON object and back, with both directions driven by the one list in
 * ForEachField. Overloads of ToValue and FromValue, chosen by each field's type, convert the
 * values. Reading first sorts the members by field position, then fills a copy in list order and
 * hands it over only if all the values present fit. Positions from FieldIndex must therefore match
 * the order in which ForEachField visits.
 */
#include "garage/save/car_pref_data.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/core/log.h"

namespace rb {
namespace {

using Json = nlohmann::ordered_json;

// The one list of fields: their keys and their order in the file.
template <typename Record, typename Visit>
requires std::is_same_v<std::remove_const_t<Record>, CarPrefData>
void ForEachField(Record& d, Visit&& visit) {
    // Record may be const or not, so writing and reading share these lines. A field left out here
    // is neither saved nor loaded, and one of a new type needs its own ToValue and FromValue.
    visit("selectedWheel", d.selectedWheel);
    visit("selectedSpoiler", d.selectedSpoiler);
    visit("selectedCaliper", d.selectedCaliper);
    visit("selectedWindow", d.selectedWindow);
    visit("selectedBodyColor", d.selectedBodyColor);
    visit("selectedBodyTexture", d.selectedBodyTexture);
    visit("selectedwheelTexture", d.selectedwheelTexture);
    visit("selectedRimTexture", d.selectedRimTexture);
    visit("selectedFrontBumpers", d.selectedFrontBumpers);
    visit("selectedHoods", d.selectedHoods);
    visit("selectedRearBumpers", d.selectedRearBumpers);
    visit("selectedRoofCages", d.selectedRoofCages);
    visit("selectedLight", d.selectedLight);
    visit("BodyColor", d.BodyColor);
    visit("WindowColor", d.WindowColor);
    visit("isBodyColourBuy", d.isBodyColourBuy);
    visit("isWindowColourBuy", d.isWindowColourBuy);
    visit("isTexture", d.isTexture);
    visit("carIsUnlocked", d.carIsUnlocked);
    visit("iswheel", d.iswheel);
    visit("isrim", d.isrim);
    visit("isfrontbumpers", d.isfrontbumpers);
    visit("ishood", d.ishood);
    visit("isrearbumpers", d.isrearbumpers);
    visit("isroof", d.isroof);
    visit("islight", d.islight);
    visit("unlockedWheel", d.unlockedWheel);
    visit("unlockedSpoiler", d.unlockedSpoiler);
    visit("unlockedCaliper", d.unlockedCaliper);
    visit("unlockedWindow", d.unlockedWindow);
    visit("unlockedBodyColor", d.unlockedBodyColor);
    visit("unlockedBodyTexture", d.unlockedBodyTexture);
    visit("unlockwheelTexture", d.unlockwheelTexture);
    visit("unlockedRimTexture", d.unlockedRimTexture);
    visit("unlockedFrontBumper", d.unlockedFrontBumper);
    visit("unlockedHoods", d.unlockedHoods);
    visit("unlockedRearBumpers", d.unlockedRearBumpers);
    visit("unlockedRoofCages", d.unlockedRoofCages);
    visit("unlockedLight", d.unlockedLight);
}

// Field position by key, for reading.
const std::unordered_map<std::string_view, std::size_t>& FieldIndex() {
    // Built on the first call and kept. The string_view keys point at the literals in
    // ForEachField, which live as long as the program.
    static const auto index = [] {
        std::unordered_map<std::string_view, std::size_t> keys;
        CarPrefData probe;
        // The size before insertion is the position: selectedWheel gets 0, selectedSpoiler 1. Keys
        // must be unique, since a repeat would not be inserted and later positions would fall
        // behind the counter in FromJson.
        ForEachField(probe, [&](const char* key, auto&) { keys.emplace(key, keys.size()); });
        return keys;
    }();
    return index;
}

Json ToValue(int v) {
    return v;
}
// Without this overload a bool would be promoted to int and written as 0 or 1, which reading a
// bool refuses.
Json ToValue(bool v) {
    return v;
}
Json ToValue(const std::optional<std::string>& v) {
    return v ? Json(*v) : Json(nullptr);
}
Json ToValue(const std::vector<int>& v) {
    // Made an array at once, so an empty list is written as [] and not as null.
    Json array = Json::array();
    for (int x : v) array.push_back(x);
    return array;
}

bool ReadInt(const Json& j, int& out) {
    // Tested first because is_number_integer also holds for unsigned values. Read as signed,
    // 18446744073709551615 would become -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    // Floats end up here too, so 3.0 is refused even though it is whole.
    return false;
}

bool FromValue(const Json& j, int& out, std::string& expected) {
    // Set before the check, so FromJson can name the wanted type on failure.
    expected = "a 32-bit integer";
    return ReadInt(j, out);
}

bool FromValue(const Json& j, bool& out, std::string& expected) {
    expected = "true or false";
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool FromValue(const Json& j, std::optional<std::string>& out, std::string& expected) {
    expected = "a string or null";
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool FromValue(const Json& j, std::vector<int>& out, std::string& expected) {
    expected = "an array of 32-bit integers";
    // Our lists are never null, but a null list is a valid file: read it as no purchases.
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_array()) return false;
    // Gathered aside, so one bad element fails the list without leaving out half filled.
    std::vector<int> values;
    values.reserve(j.size());
    for (const Json& element : j) {
        int v = 0;
        if (!ReadInt(element, v)) return false;
        values.push_back(v);
    }
    out = std::move(values);
    return true;
}

}  // namespace

// Uses the same index as FromJson, so a key kept by this filter is one that FromJson reads.
bool IsCarPrefDataKey(std::string_view key) {
    return FieldIndex().contains(key);
}

Json ToJson(const CarPrefData& data) {
    Json json = Json::object();
    // An ordered object keeps insertion order, so the members follow ForEachField.
    ForEachField(data, [&](const char* key, const auto& field) { json[key] = ToValue(field); });
    return json;
}

bool FromJson(const Json& json, CarPrefData& data, std::string& why) {
    if (json.is_null()) {
        why = "JSON text is null";
        return false;
    }
    if (!json.is_object()) {
        why = Cat("JSON text is ", json.type_name(), ", not an object");
        return false;
    }
    // One pass over the members, each looked up once in the field index: an ordered
    // object's own find walks its members, which made a file padded with unknown keys
    // cost its square. A key that repeats counts with its last value.
    std::vector<const Json*> found(FieldIndex().size(), nullptr);
    for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
        const auto field = FieldIndex().find(key);
        // Points into json, which outlives this call, so no value is copied here.
        if (field != FieldIndex().end()) found[field->second] = &value;
    }
    // Starting from data lets fields without a key keep their values, and a failure part way
    // spoils only the copy.
    CarPrefData read = data;
    bool ok = true;
    std::size_t index = 0;
    ForEachField(read, [&](const char* key, auto& field) {
        // The counter must advance for absent fields as well. If selectedSpoiler is missing,
        // found[1] is null and selectedCaliper still reads found[2].
        const Json* value = found[index++];
        // The visit cannot be cut short, so after a failure the remaining fields are passed over
        // and why keeps the first bad one.
        if (!ok || !value) return;
        std::string expected;
        if (!FromValue(*value, field, expected)) {
            why = Cat("\"", key, "\" holds ", value->type_name(), ", expected ", expected);
            ok = false;
        }
    });
    if (ok) data = std::move(read);
    return ok;
}

}  // namespace rb
