/*
 * Carries out one list, get, set or delete on the preference store and turns the result into an
 * exit status. Set and delete change the store first and then ask whether anything is still
 * unsaved, so a failed write gives 1 even for a valid command. A missing key also gives 1, and a
 * value that is not a 32-bit integer gives 2 unless it is stored as text.
 */
#include "app/PrefsTool.h"

#include <limits>
#include <ostream>

#include "app/Escape.h"
#include "platform/core/FieldTraits.h"
#include "platform/prefs/PreferenceStore.h"

namespace app {
namespace {

// A write outside a frame has already been committed (and waited for the
// lock); what is still unsaved now is a failure to say.
int reportSaved(const engine::PreferenceStore& store, std::ostream& err) {
    if (store.saved()) return 0;
    err << "longshot: the save could not be written: " << store.describeUnsaved() << "\n";
    return 1;
}

}  // namespace

int runPrefs(engine::PreferenceStore& store, const PrefsCommand& c, std::ostream& out, std::ostream& err) {
    switch (c.action) {
        case PrefsCommand::List:
            for (const auto& e : store.entries()) {
                out << escapeBytes(e.key) << "=";
                // Integers are printed bare and text quoted, so the number 5 and the text 5 can be
                // told apart.
                if (auto* i = std::get_if<std::int32_t>(&e.value)) out << *i;
                else out << quoted(std::get<std::string>(e.value));
                out << "\n";
            }
            return 0;
        case PrefsCommand::Get: {
            auto v = store.value(c.key);
            if (!v) {
                err << "longshot: no key " << quoted(c.key) << " in the save\n";
                return 1;
            }
            // Unlike in the list, text goes out as stored, without quotes.
            if (auto* i = std::get_if<std::int32_t>(&*v)) out << *i << "\n";
            else out << std::get<std::string>(*v) << "\n";
            return 0;
        }
        case PrefsCommand::Set: {
            if (c.asString) {
                store.setString(c.key, c.value);
            } else {
                long long n;
                // Parsed wide and then range-checked, so the cast below keeps the value:
                // 2147483648 is refused and nothing is stored.
                if (!engine::text::parseInt(c.value, n) || n < std::numeric_limits<std::int32_t>::min() ||
                    n > std::numeric_limits<std::int32_t>::max()) {
                    err << "longshot: " << quoted(c.value) << " is not a 32-bit integer (add --string to store text)\n";
                    return 2;
                }
                store.setInt(c.key, static_cast<std::int32_t>(n));
            }
            return reportSaved(store, err);
        }
        case PrefsCommand::Delete:
            if (!store.hasKey(c.key)) {
                err << "longshot: no key " << quoted(c.key) << " in the save\n";
                return 1;
            }
            store.deleteKey(c.key);
            return reportSaved(store, err);
    }
    // Reached only when the action holds none of the four named values.
    return 1;
}

}  // namespace app
