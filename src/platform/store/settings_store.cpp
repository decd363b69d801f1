#include "platform/store/settings_store.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/settings_db.h"

namespace rb {

using store_detail::OpenOutcome;
using store_detail::OpenResult;
using store_detail::SettingsDb;
using store_detail::StoredValue;

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    Close();
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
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

    auto db = std::make_unique<SettingsDb>();
    OpenResult result = db->Open(file, store->values_);
    if (result.outcome == OpenOutcome::Damaged) {
        std::string why;
        const std::filesystem::path aside = store_detail::MoveAside(file, why);
        if (aside.empty()) {
            Log::Error(Cat("settings file ", file.string(), " is unusable (", result.why,
                           ") and could not be moved aside (", why,
                           "); settings will not be kept after this run"));
            return store;
        }
        Log::Error(Cat("settings file ", file.string(), " is unusable (", result.why,
                       "); moved it to ", aside.string(), " and started with fresh settings"));
        result = db->Open(file, store->values_);
    }
    if (result.outcome != OpenOutcome::Ok) {
        Log::Error(Cat("cannot use settings file ", file.string(), " (", result.why,
                       "); settings will not be kept after this run"));
        return store;
    }
    store->db_ = std::move(db);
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

void SettingsStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), value).first;
    } else {
        it->second = value;
    }
    Persist(key, it->second);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::string(value)).first;
    } else if (std::string* held = std::get_if<std::string>(&it->second)) {
        held->assign(value);  // reuses the old buffer
    } else {
        it->second = std::string(value);
    }
    Persist(key, it->second);
}

void SettingsStore::Persist(std::string_view key, const StoredValue& value) {
    if (!db_) {
        if (reportUnsaved_ && !reportedUnsaved_) {
            reportedUnsaved_ = true;
            Log::Error(
                Cat("setting \"", key, "\" not saved: settings are in memory only this run"));
        }
        return;
    }
    std::string why;
    if (!db_->Write(key, value, why)) {
        Log::Error(Cat("cannot save setting \"", key, "\" to ", file_.string(), ": ", why,
                       "; it holds its new value until the game closes"));
    }
}

bool SettingsStore::IsPersistent() const {
    return db_ != nullptr;
}

void SettingsStore::Close() {
    if (!db_) return;
    db_->Close();
    db_.reset();
}

}  // namespace rb
