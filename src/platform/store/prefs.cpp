/*
 * Routes preference reads and writes to the installed store, or to an in-memory one when none is
 * installed, and tells watchers by key. Setters write first and notify after; Poll notifies when
 * the store reports a change.
 */
#include "platform/store/prefs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace rb {
namespace {

struct PrefsState {
    std::unique_ptr<SettingsStore> fallback = SettingsStore::InMemory();
    SettingsStore* current = nullptr;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

struct Watcher {
    int id;
    std::string key;
    std::function<void()> changed;
};

struct Watchers {
    std::vector<Watcher> list;
    int lastId = 0;
};

Watchers& AllWatchers() {
    static Watchers watchers;
    return watchers;
}

void Unwatch(int id) {
    // Id 0 marks a watch that holds nothing, for example one moved from; real ids start at 1.
    if (id == 0) return;
    auto& list = AllWatchers().list;
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const Watcher& w) { return w.id == id; }),
        list.end());
}

// Watches added during the round are not called in it, as the ids are gathered beforehand.
void Notify(std::string_view key) {
    // A watcher may end watches (its own or others') while it runs: go by id and skip
    // those gone meanwhile.
    std::vector<int> ids;
    for (const Watcher& w : AllWatchers().list)
        if (w.key == key) ids.push_back(w.id);
    for (int id : ids) {
        const auto& list = AllWatchers().list;
        auto it =
            std::find_if(list.begin(), list.end(), [id](const Watcher& w) { return w.id == id; });
        if (it == list.end()) continue;
        std::function<void()> changed = it->changed;  // the call may erase the entry
        if (changed) changed();
    }
}

}  // namespace

void Prefs::Use(SettingsStore* store) {
    PrefsState& s = State();
    s.current = store;
    // Going back to the fallback starts it afresh, so values written to it earlier are gone.
    if (!store) s.fallback = SettingsStore::InMemory();
}

PrefsWatch& PrefsWatch::operator=(PrefsWatch&& other) noexcept {
    if (this != &other) {
        // The watch held so far ends before the other's id is taken over, leaving exactly one
        // owner for each id.
        Unwatch(id_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

PrefsWatch::~PrefsWatch() {
    Unwatch(id_);
}

PrefsWatch Prefs::Watch(std::string_view key, std::function<void()> changed) {
    Watchers& w = AllWatchers();
    const int id = ++w.lastId;
    w.list.push_back({id, std::string(key), std::move(changed)});
    return PrefsWatch(id);
}

void Prefs::Poll() {
    if (!Store().Poll()) return;
    std::vector<std::string> keys;
    for (const Watcher& w : AllWatchers().list) keys.push_back(w.key);
    std::sort(keys.begin(), keys.end());
    // Notify reaches every watcher of a key, so with two watchers on one key a duplicate would
    // call both twice.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const std::string& key : keys) Notify(key);
}

void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
    Notify(key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    Notify(key);
}

void Prefs::SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    Store().SetInts(values);
    // Runs after all values are stored, so a watcher of one key already sees the others' new
    // values.
    for (const auto& written : values) Notify(written.first);
}

SettingsStore& Prefs::Store() {
    PrefsState& s = State();
    return s.current ? *s.current : *s.fallback;
}

}  // namespace rb
