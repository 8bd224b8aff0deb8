#include "platform/prefs/Prefs.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine {

// Kept out of line so the common path, a current store, stays a pointer test.
PreferenceStore& Prefs::store() {
    if (PreferenceStore* s = PreferenceStore::current()) return *s;
    return fallback();
}

PreferenceStore& Prefs::fallback() {
    // Replaced (not reused) each time nothing is current, so a stale fallback
    // never leaks old values into a new run of tests.
    static std::unique_ptr<PreferenceStore> instance;
    instance = PreferenceStore::openInMemory();
    PreferenceStore::setCurrent(instance.get());
    Log::warning("no preference store is open; keeping preferences in memory for this run only");
    return *instance;
}

std::int32_t Prefs::getInt(std::string_view key) { return store().getInt(key); }
std::int32_t Prefs::getInt(std::string_view key, std::int32_t def) { return store().getInt(key, def); }
std::string Prefs::getString(std::string_view key) { return store().getString(key); }
std::string Prefs::getString(std::string_view key, std::string_view def) { return store().getString(key, def); }
void Prefs::setInt(std::string_view key, std::int32_t value) { store().setInt(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) { store().setString(key, value); }
bool Prefs::hasKey(std::string_view key) { return store().hasKey(key); }
std::optional<std::variant<std::int32_t, std::string>> Prefs::value(std::string_view key) { return store().value(key); }
void Prefs::deleteKey(std::string_view key) { store().deleteKey(key); }

}  // namespace engine
