#include "platform/store/prefs.h"

#include <memory>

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

}  // namespace

void Prefs::Use(SettingsStore* store) {
    PrefsState& s = State();
    s.current = store;
    if (!store) s.fallback = SettingsStore::InMemory();
}

SettingsStore& Prefs::Store() {
    PrefsState& s = State();
    return s.current ? *s.current : *s.fallback;
}

}  // namespace rb
