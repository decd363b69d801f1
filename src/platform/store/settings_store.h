#pragma once
// The settings store: 32-bit ints and strings by key, kept in one SQLite file.
// Reads come from memory; every write is committed to disk before it returns, so a
// kill or a power cut right after a write keeps it, unless another process holds the
// file's lock: then the write waits in memory (it is never dropped, and the game is
// never held up) and is committed as soon as the lock goes. Opening never fails: a
// damaged file is moved aside and replaced, a locked one is read once the lock goes,
// a read-only one is read and left alone, and when no file can be used at all the
// store keeps values in memory for the run. Main thread only.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/store/stored_values.h"

namespace rb {

namespace store_detail {
class SettingsWriter;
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
    // Several ints as one write: after a kill or a power cut either all of them are
    // kept or none is (a purchase: the coins and what they bought).
    void SetInts(std::initializer_list<std::pair<std::string_view, int>> values);

    // How an int key that this run wrote before a file locked at start-up could be
    // read joins the file's value when it arrives: `stored` is the file's value, `base`
    // what the run held before its first write of the key, `ours` what it holds now.
    // Without a rule, or when the rule gives nothing, the run's value stands.
    using LateMerge =
        std::function<std::optional<int>(std::string_view key, int stored, int base, int ours)>;
    void SetLateMerge(LateMerge merge) { lateMerge_ = std::move(merge); }

    // Once a frame: takes in a file that was locked at start-up once it could be read,
    // and says in the log when waiting writes went through. True when the file's values
    // arrived in this call (anything shown from the store may have changed).
    bool Poll();
    // Writes not yet in the file because it was locked or refused them.
    std::size_t PendingWrites() const;

    // True while writes go to the file (or wait for its lock).
    bool IsPersistent() const;
    // The file asked for at open (empty for InMemory()).
    const std::filesystem::path& File() const { return file_; }

    // Checkpoints the journal into the file and closes it. Later writes are kept in
    // memory only. The destructor does this too.
    void Close();

  private:
    SettingsStore();
    store_detail::StoredValue& Held(std::string_view key);
    void Persist(std::vector<store_detail::StoredRow> rows);
    void ReportBacklog();
    void TakeLateFile();

    std::filesystem::path file_;
    store_detail::StoredMap values_;
    std::unique_ptr<store_detail::SettingsWriter> writer_;
    // Memory-only after a failed open or Close(): say once that writes are not kept.
    bool reportUnsaved_ = false;
    bool reportedUnsaved_ = false;
    // Said once per spell of waiting, and once when it is over.
    bool reportedWaiting_ = false;
    // The file was locked at open: keys this run wrote before it could be read, with
    // the value each held before that first write, are joined with the file's rows by
    // lateMerge_ when they arrive (the run's values stand otherwise).
    bool awaitingFile_ = false;
    std::unordered_map<std::string, int> writtenBeforeRead_;
    LateMerge lateMerge_;
};

}  // namespace rb
