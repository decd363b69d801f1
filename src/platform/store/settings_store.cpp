/*
 * Answers reads from a map in memory and sends writes through that map to a SettingsWriter, which
 * puts them in the file. The setters change the map through Held(), then pass the same rows to
 * Persist(); a null writer_ is what makes the store memory-only. When the file is locked at open,
 * awaitingFile_ makes Held() note what each key held before its first write. Poll(), or Close() at
 * the latest, then has TakeLateFile() join the file's rows with the run's values.
 */
#include "platform/store/settings_store.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/store/data_folder_sync.h"
#include "platform/store/move_aside.h"
#include "platform/store/settings_writer.h"

namespace rb {

using store_detail::OpenOutcome;
using store_detail::OpenResult;
using store_detail::SettingsWriter;
using store_detail::StoredRow;
using store_detail::StoredValue;

namespace {

// The backlog may count more keys than it names, so the rest become a number: keys a and b with a
// count of 5 give "a", "b" and 3 more.
std::string KeyList(const SettingsWriter::Backlog& backlog) {
    std::string text;
    for (const std::string& key : backlog.keys)
        text += Cat(text.empty() ? "" : ", ", "\"", key, "\"");
    if (backlog.count > backlog.keys.size())
        text += Cat(" and ", backlog.count - backlog.keys.size(), " more");
    return text;
}

}  // namespace

// Defined here, where SettingsWriter is a complete type; the header only declares it, and
// unique_ptr needs the full type to destroy it.
SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    Close();
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    // The constructor is private, so make_unique cannot reach it. reportUnsaved_ stays false here,
    // which keeps writes to this store out of the log.
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->file_ = file;
    // From here on, any way of ending up without a file is worth one line per run.
    store->reportUnsaved_ = true;
    if (file.empty()) {
        Log::Error("no settings file given; settings will not be kept after this run");
        return store;
    }

    auto writer = std::make_unique<SettingsWriter>(file);
    OpenResult result = writer->Open(store->values_);
    if (result.outcome == OpenOutcome::Damaged) {
        std::string why;
        const std::filesystem::path aside = MoveAside(file, kSqliteCompanions, why);
        if (aside.empty()) {
            Log::Error(Cat("settings file ", file.string(), " is unusable (", result.why,
                           ") and could not be moved aside (", why,
                           "); settings will not be kept after this run"));
            return store;
        }
        Log::Error(Cat("settings file ", file.string(), " is unusable (", result.why,
                       "); moved it to ", aside.string(), " and started with fresh settings"));
        // The same writer tries the path again now that the bad file is gone. This result goes
        // through the checks below like a first one, so a second Damaged ends in memory only and
        // nothing more is moved.
        result = writer->Open(store->values_);
    }
    if (result.outcome == OpenOutcome::Locked) {
        Log::Warning(Cat("settings file ", file.string(), " is locked by another program (",
                         result.why, "); it is read as soon as the lock goes"));
        store->awaitingFile_ = true;
        store->writer_ = std::move(writer);
        return store;
    }
    if (result.outcome != OpenOutcome::Ok) {
        Log::Error(Cat("cannot use settings file ", file.string(), " (", result.why,
                       store->values_.empty() ? "" : "; its settings are read",
                       "); settings will not be kept after this run"));
        // The local writer goes with this return, so writer_ stays null; rows already read into
        // values_ still answer reads.
        return store;
    }
    store->writer_ = std::move(writer);
    return store;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

// Call this before changing a value, since it must see the old one. A new key starts as int 0,
// which the caller then overwrites.
StoredValue& SettingsStore::Held(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), 0).first;
    if (awaitingFile_) {
        const int* before = std::get_if<int>(&it->second);
        // try_emplace keeps the first base and ignores later ones: a key absent at first and set
        // to 5, then 8, keeps base 0 while the map holds 8. A string held before also counts as 0.
        writtenBeforeRead_.try_emplace(std::string(key), before ? *before : 0);
    }
    return it->second;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    StoredValue& held = Held(key);
    held = value;
    Persist({StoredRow(std::string(key), held)});
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    StoredValue& held = Held(key);
    if (std::string* text = std::get_if<std::string>(&held)) {
        text->assign(value);  // reuses the old buffer
    } else {
        held = std::string(value);
    }
    Persist({StoredRow(std::string(key), held)});
}

void SettingsStore::SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    std::vector<StoredRow> rows;
    rows.reserve(values.size());
    for (const auto& [key, value] : values) {
        // A key listed twice ends with its last value in the map, and both rows go to the writer
        // in the same order.
        Held(key) = value;
        rows.emplace_back(std::string(key), value);
    }
    Persist(std::move(rows));
}

void SettingsStore::Persist(std::vector<StoredRow> rows) {
    if (!writer_) {
        // An empty list must not use up the single report, and front() needs a row to name.
        if (reportUnsaved_ && !reportedUnsaved_ && !rows.empty()) {
            reportedUnsaved_ = true;
            Log::Error(Cat("setting \"", rows.front().first,
                           "\" not saved: settings are in memory only this run"));
        }
        return;
    }
    writer_->Write(std::move(rows));
    ReportBacklog();
}

// Logs only when the backlog changes between empty and not empty, so calling it every frame does
// not repeat a line. Needs a non-null writer_.
void SettingsStore::ReportBacklog() {
    const SettingsWriter::Backlog backlog = writer_->Pending();
    if (backlog.count > 0 && !reportedWaiting_) {
        reportedWaiting_ = true;
        Log::Error(Cat("settings ", KeyList(backlog), " not saved to ", file_.string(), " yet (",
                       backlog.why, "); they are kept and saved as soon as the file takes them"));
    } else if (backlog.count == 0 && reportedWaiting_) {
        reportedWaiting_ = false;
        Log::Info(Cat("settings that waited are saved to ", file_.string()));
    }
    DataFolderSync::Changed();
}

// Does nothing until the writer has either a failure or rows to give. A failure resets writer_, so
// callers must test it again afterwards.
void SettingsStore::TakeLateFile() {
    if (std::optional<std::string> failure = writer_->TakeLateFailure()) {
        Log::Error(Cat("cannot use settings file ", file_.string(), " (", *failure,
                       "); settings will not be kept after this run"));
        awaitingFile_ = false;
        writtenBeforeRead_.clear();
        writer_.reset();
        return;
    }
    std::optional<store_detail::StoredMap> rows = writer_->TakeLateRows();
    if (!rows) return;
    std::size_t taken = 0;
    std::vector<StoredRow> joined;
    for (auto& [key, value] : *rows) {
        const auto written = writtenBeforeRead_.find(key);
        if (written == writtenBeforeRead_.end()) {
            // The run never wrote this key, so the file's value simply replaces whatever the map
            // holds.
            values_.insert_or_assign(key, std::move(value));
            ++taken;
            continue;
        }
        const int* stored = std::get_if<int>(&value);
        StoredValue& held = values_[key];
        const int* ours = std::get_if<int>(&held);
        // Merging needs a rule and an int on both sides; otherwise the run's value stays in the
        // map.
        if (!lateMerge_ || !stored || !ours) continue;
        // With 100 stored, base 20 and 50 now, a rule that adds the run's gain returns 100 + (50 -
        // 20) = 130, which goes into the map and back to the file.
        if (const std::optional<int> merged = lateMerge_(key, *stored, written->second, *ours)) {
            held = *merged;
            joined.emplace_back(key, held);
        }
    }
    Log::Info(Cat("settings file ", file_.string(), " is free again: read ", taken, " settings",
                  writtenBeforeRead_.empty()
                      ? std::string()
                      : Cat(" (", writtenBeforeRead_.size(), " written meanwhile: ", joined.size(),
                            " joined with the file's values, the rest keep their new values)")));
    awaitingFile_ = false;
    writtenBeforeRead_.clear();
    // In one transaction, like the writes they join.
    if (!joined.empty()) Persist(std::move(joined));
}

bool SettingsStore::Poll() {
    if (!writer_) return false;
    writer_->RetryIfDue();
    const bool awaiting = awaitingFile_;
    if (awaiting) TakeLateFile();
    // TakeLateFile() may just have dropped the writer, and ReportBacklog() uses it unchecked.
    if (writer_) ReportBacklog();
    return awaiting && !awaitingFile_;
}

std::size_t SettingsStore::PendingWrites() const {
    return writer_ ? writer_->Pending().count : 0;
}

bool SettingsStore::IsPersistent() const {
    return writer_ != nullptr;
}

// A second call returns at once, so the destructor may follow an explicit Close().
void SettingsStore::Close() {
    if (!writer_) return;
    // A file locked since start-up gets a last chance to be read, so that what this run
    // wrote joins the stored values instead of replacing them.
    writer_->StopRetries();
    if (awaitingFile_) {
        writer_->OpenLateAtExit();
        // Must come before the writer closes, because merged values are written through it.
        TakeLateFile();
        if (!writer_) return;
    }
    const SettingsWriter::Backlog left = writer_->Close();
    if (left.count > 0) {
        Log::Error(Cat("settings ", KeyList(left), " could not be saved to ", file_.string(), " (",
                       left.why, ") and are lost with this run"));
    } else if (reportedWaiting_) {
        Log::Info(Cat("settings that waited are saved to ", file_.string()));
    }
    // From here Persist() takes its memory-only path and IsPersistent() is false, while reads
    // still answer from values_.
    writer_.reset();
}

}  // namespace rb
