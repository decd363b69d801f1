#pragma once
// The settings store as game code reaches it: one store for the whole process. The
// app opens the store in the data folder and hands it over with Use(); until then
// (and in tests and tools) a store in memory answers, so nothing ever crashes for
// want of a file.

#include <functional>
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"

namespace rb {

// A standing request to hear of every write of one key; it ends when this is
// destroyed (or reassigned), so a behaviour that keeps one hears nothing after it goes.
class PrefsWatch {
  public:
    PrefsWatch() = default;
    PrefsWatch(PrefsWatch&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    PrefsWatch& operator=(PrefsWatch&& other) noexcept;
    PrefsWatch(const PrefsWatch&) = delete;
    PrefsWatch& operator=(const PrefsWatch&) = delete;
    ~PrefsWatch();

  private:
    friend class Prefs;
    explicit PrefsWatch(int id) : id_(id) {}
    int id_ = 0;
};

class Prefs {
  public:
    // The caller keeps ownership and must call Use(nullptr) before destroying it.
    // nullptr goes back to the built-in memory store (emptied, so tests start clean).
    static void Use(SettingsStore* store);
    static SettingsStore& Store();

    static int GetInt(std::string_view key) { return Store().GetInt(key); }
    static int GetInt(std::string_view key, int def) { return Store().GetInt(key, def); }
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key) { return Store().GetString(key); }
    static std::string GetString(std::string_view key, std::string_view def) {
        return Store().GetString(key, def);
    }
    static void SetString(std::string_view key, std::string_view value);
    // All of them kept or none (see SettingsStore::SetInts).
    static void SetInts(std::initializer_list<std::pair<std::string_view, int>> values);

    // Once a frame: the store's own upkeep; when a file locked at start-up has just
    // been read, every watcher hears of it, as the values it shows may have changed.
    static void Poll();

    // `changed` runs after every write of `key` through Prefs, in the same call, so
    // whatever shows the value is up to date before anything else runs.
    [[nodiscard]] static PrefsWatch Watch(std::string_view key, std::function<void()> changed);
};

}  // namespace rb
