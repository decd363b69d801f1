#pragma once
// The settings store: 32-bit ints and strings by key, kept in one SQLite file.
// Reads come from memory; every write is committed to disk before it returns, so a
// kill or a power cut right after a write keeps it. Opening never fails: a damaged
// file is moved aside and replaced, and when no file can be used at all the store
// keeps values in memory for the run. Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/stored_values.h"

namespace rb {

namespace store_detail {
class SettingsDb;
}

class SettingsStore {
  public:
    // Opens (or creates) the store in file. Problems are logged, never thrown; the
    // result is always a working store (see IsPersistent()).
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
    // A store that never touches disk, for tests and tools.
    static std::unique_ptr<SettingsStore> InMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // An absent key, or one holding the other type, reads as the default.
    int GetInt(std::string_view key) const { return GetInt(key, 0); }
    int GetInt(std::string_view key, int def) const;
    std::string GetString(std::string_view key) const { return GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view def) const;

    // A key holds one value; writing the other type replaces it.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);

    // True while writes go to the file.
    bool IsPersistent() const;
    // The file asked for at open (empty for InMemory()).
    const std::filesystem::path& File() const { return file_; }

    // Checkpoints the journal into the file and closes it. Later writes are kept in
    // memory only. The destructor does this too.
    void Close();

  private:
    SettingsStore();
    void Persist(std::string_view key, const store_detail::StoredValue& value);

    std::filesystem::path file_;
    store_detail::StoredMap values_;
    std::unique_ptr<store_detail::SettingsDb> db_;
    // Memory-only after a failed open or Close(): say once that writes are not kept.
    bool reportUnsaved_ = false;
    bool reportedUnsaved_ = false;
};

}  // namespace rb
