#include "garage/save/json_reader.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace rb {
namespace {

using Json = nlohmann::ordered_json;

// Builds the value from the parser's events. Objects are filled through their vector
// directly, with a hash of their keys beside them, instead of through the ordered
// object's own insert, which searches the members one by one. Members of the top
// object that the filter does not keep are read past without being built.
class LinearBuilder final : public nlohmann::json_sax<Json> {
  public:
    LinearBuilder(Json& root, const JsonLimits& limits, JsonKeyFilter keep, std::string& why)
        : root_(root), limits_(limits), keep_(keep), why_(why) {}

    bool null() override { return Value(nullptr); }
    bool boolean(bool v) override { return Value(v); }
    bool number_integer(number_integer_t v) override { return Value(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value(v); }
    bool number_float(number_float_t v, const string_t&) override { return Value(v); }
    bool string(string_t& v) override { return Value(std::move(v)); }
    bool binary(binary_t& v) override { return Value(Json::binary(std::move(v))); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        if (++keys_ > limits_.maxKeys) {
            why_ = Cat("JSON text has more than ", limits_.maxKeys, " keys");
            return false;
        }
        if (skipDepth_ > 0) return true;
        if (keep_ && open_.size() == 1 && !keep_(name)) {
            skipNext_ = true;
            return true;
        }
        Open_& open = open_.back();
        auto& members =
            static_cast<Json::object_t::Container&>(open.value->get_ref<Json::object_t&>());
        const auto [at, added] = open.index.try_emplace(name, members.size());
        if (added) members.emplace_back(std::move(name), nullptr);
        slot_ = &members[at->second].second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        why_ = Cat("not JSON text: ", e.what());
        return false;
    }

  private:
    struct Open_ {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;  // objects only
    };

    // Where the next value goes: the root, the end of the open array, or the slot of
    // the object key just read. Pointers stay valid: a container does not grow while a
    // value inside it is open.
    template <typename V>
    Json* Put(V&& v) {
        if (open_.empty()) {
            root_ = Json(std::forward<V>(v));
            return &root_;
        }
        Json& top = *open_.back().value;
        if (top.is_array()) {
            auto& items = top.get_ref<Json::array_t&>();
            items.emplace_back(std::forward<V>(v));
            return &items.back();
        }
        *slot_ = Json(std::forward<V>(v));
        return slot_;
    }

    template <typename V>
    bool Value(V&& v) {
        if (skipNext_ || skipDepth_ > 0) {
            skipNext_ = false;
            return true;
        }
        Put(std::forward<V>(v));
        return true;
    }

    bool Open(Json&& empty) {
        if (open_.size() + skipDepth_ >= limits_.maxDepth) {
            why_ = Cat("JSON text is nested deeper than ", limits_.maxDepth, " levels");
            return false;
        }
        if (skipNext_ || skipDepth_ > 0) {
            skipNext_ = false;
            ++skipDepth_;
            return true;
        }
        Json* value = Put(std::move(empty));
        open_.push_back({value, {}});
        return true;
    }

    bool Close() {
        if (skipDepth_ > 0) {
            --skipDepth_;
        } else {
            open_.pop_back();
        }
        return true;
    }

    Json& root_;
    const JsonLimits& limits_;
    JsonKeyFilter keep_;
    std::string& why_;
    std::vector<Open_> open_;
    Json* slot_ = nullptr;
    std::size_t keys_ = 0;
    bool skipNext_ = false;      // the value of a top key not kept comes next
    std::size_t skipDepth_ = 0;  // containers open inside a value being skipped
};

}  // namespace

std::optional<Json> ReadJsonText(std::string_view text, const JsonLimits& limits, std::string& why,
                                 JsonKeyFilter keep) {
    Json root;
    LinearBuilder builder(root, limits, keep, why);
    // Errors come back through parse_error; the catch is for anything the library
    // still throws (allocation aside), so a bad file never ends the game.
    try {
        if (!Json::sax_parse(text, &builder)) return std::nullopt;
    } catch (const Json::exception& e) {
        why = Cat("not JSON text: ", e.what());
        return std::nullopt;
    }
    return root;
}

}  // namespace rb
