/*
 * Keeps scheduled notifications as rows of one SQLite table in the save, or in a plain list when
 * there is no save. schedule() checks an entry, stamps it with the clock and stores it; read()
 * turns rows back into entries, and scheduled() adds a log line when that fails. Both stores
 * replace by identifier and give back the same order. Writers create the table on demand through
 * ensureTable(), while read() looks for it first and creates nothing. The store is held by plain
 * pointer, so it has to outlive the service.
 */
#include "platform/device/LocalNotifications.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine {
namespace {

// Lets every early return release its statement; one left open would keep the save's connection
// from closing properly.
struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Null means the SQL did not compile. The reason stays on the connection, so callers fetch it with
// sqlite3_errmsg before making another call there.
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so `text` need not live until the statement is
// stepped.
int bindText(sqlite3_stmt* s, int index, const std::string& text) {
    // Blobs, as the preferences keep their strings: any bytes come back as
    // they went in.
    return sqlite3_bind_blob(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The blob is asked for before its size, the order SQLite advises. SQLite returns null for a
// zero-length blob, which becomes an empty string here. The bytes belong to the statement until
// its next step, hence the copy.
std::string columnText(sqlite3_stmt* s, int column) {
    const void* data = sqlite3_column_blob(s, column);
    const int size = sqlite3_column_bytes(s, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// The primary key is what lets INSERT OR REPLACE swap out an entry with the same identifier. IF
// NOT EXISTS leaves an existing table as it is, so a column added here would not appear in older
// saves.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS scheduled_notifications ("
    "  id INTEGER PRIMARY KEY NOT NULL CHECK (id BETWEEN 0 AND 2147483647),"
    "  scheduled_at INTEGER NOT NULL,"
    "  delay_seconds INTEGER NOT NULL CHECK (delay_seconds >= 0),"
    "  title BLOB NOT NULL,"
    "  message BLOB NOT NULL,"
    "  sound INTEGER NOT NULL,"
    "  vibrate INTEGER NOT NULL,"
    "  lights INTEGER NOT NULL,"
    "  small_icon BLOB NOT NULL,"
    "  ticker BLOB NOT NULL,"
    "  color_r REAL NOT NULL, color_g REAL NOT NULL, color_b REAL NOT NULL, color_a REAL NOT NULL,"
    "  large_icon BLOB NOT NULL)";

// read() takes these columns by position, 0 to 14, so a change in their order has to be made there
// too. The sorting has to agree with sooner().
constexpr const char* kSelect =
    "SELECT id, scheduled_at, delay_seconds, title, message, sound, vibrate, lights, small_icon, ticker,"
    " color_r, color_g, color_b, color_a, large_icon FROM scheduled_notifications"
    " ORDER BY scheduled_at + delay_seconds, scheduled_at, id";

// Entries scheduled at 100 with a delay of 50 and at 120 with a delay of 30 are both due at 150;
// the one scheduled at 100 comes first. The identifier settles what is still equal.
bool sooner(const LocalNotification& a, const LocalNotification& b) {
    if (a.dueAt() != b.dueAt()) return a.dueAt() < b.dueAt();
    if (a.scheduledAt != b.scheduledAt) return a.scheduledAt < b.scheduledAt;
    return a.id < b.id;
}

std::int64_t wallClock() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

// The current store is picked once, here; a save opened later is not noticed by this service.
LocalNotifications::LocalNotifications(World&) : LocalNotifications(PreferenceStore::current()) {}

LocalNotifications::LocalNotifications(PreferenceStore* store) : store_(store), clock_(wallClock) {
    if (!store_) Log::warning("local notifications: no save is open; notifications are kept for this run only");
}

// Needs a non-null store_, which callers check first. The flag is set only on success, so a failed
// attempt is repeated by the next call.
bool LocalNotifications::ensureTable() {
    if (tableReady_) return true;
    char* message = nullptr;
    if (sqlite3_exec(store_->database(), kCreate, nullptr, nullptr, &message) != SQLITE_OK) {
        Log::error("local notifications: cannot make their table in the save: {}", message ? message : "unknown error");
        sqlite3_free(message);
        return false;
    }
    tableReady_ = true;
    return true;
}

// The table is made first if need be, since DELETE on a missing one would be an error. A failure
// is only logged, and the rows then stay.
void LocalNotifications::cancelAll() {
    if (!store_) {
        memory_.clear();
        return;
    }
    if (!ensureTable()) return;
    char* message = nullptr;
    if (sqlite3_exec(store_->database(), "DELETE FROM scheduled_notifications", nullptr, nullptr, &message) != SQLITE_OK) {
        Log::error("local notifications: cannot cancel the scheduled notifications: {}",
                   message ? message : "unknown error");
    }
    sqlite3_free(message);
}

bool LocalNotifications::schedule(LocalNotification n) {
    if (n.id < 0) {
        Log::error("local notifications: identifier {} is negative; not scheduled", n.id);
        return false;
    }
    // The upper bound is 315,360,000 seconds, which also keeps the sum in dueAt() far from
    // overflowing for any ordinary clock value.
    if (n.delay.count() < 0 || n.delay.count() > kMaxDelaySeconds) {
        Log::error("local notifications: a delay of {} s is outside 0 to {} s; not scheduled", n.delay.count(),
                   kMaxDelaySeconds);
        return false;
    }
    // Overwrites whatever the caller put there; `n` is a copy, so the caller's object is
    // unchanged.
    n.scheduledAt = clock_();
    if (!store_) {
        // Does by hand what INSERT OR REPLACE does in the table: one entry at most per identifier.
        std::erase_if(memory_, [&](const LocalNotification& m) { return m.id == n.id; });
        memory_.push_back(std::move(n));
        return true;
    }
    if (!ensureTable()) return false;
    sqlite3* db = store_->database();
    Statement s = prepare(db,
                          "INSERT OR REPLACE INTO scheduled_notifications (id, scheduled_at, delay_seconds, title, message,"
                          " sound, vibrate, lights, small_icon, ticker, color_r, color_g, color_b, color_a, large_icon)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    if (!s) {
        Log::error("local notifications: cannot prepare the write: {}", sqlite3_errmsg(db));
        return false;
    }
    sqlite3_stmt* st = s.get();
    // Parameters count from 1 but result columns from 0, so parameter 15, the large icon, is
    // column 14 in read().
    sqlite3_bind_int(st, 1, n.id);
    sqlite3_bind_int64(st, 2, n.scheduledAt);
    sqlite3_bind_int64(st, 3, n.delay.count());
    bindText(st, 4, n.title);
    bindText(st, 5, n.message);
    sqlite3_bind_int(st, 6, n.sound);
    sqlite3_bind_int(st, 7, n.vibrate);
    sqlite3_bind_int(st, 8, n.lights);
    bindText(st, 9, n.smallIcon);
    bindText(st, 10, n.ticker);
    for (int i = 0; i < 4; ++i) sqlite3_bind_double(st, 11 + i, n.smallIconColor[i]);
    bindText(st, 15, n.largeIcon);
    if (sqlite3_step(st) != SQLITE_DONE) {
        Log::error("local notifications: cannot keep notification {}: {}", n.id, sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// memory_ stays in the order of scheduling, so a copy is sorted; rows from the save arrive sorted
// by kSelect.
std::vector<LocalNotification> LocalNotifications::scheduled() const {
    if (!store_) {
        std::vector<LocalNotification> all = memory_;
        std::stable_sort(all.begin(), all.end(), sooner);
        return all;
    }
    std::string error;
    std::vector<LocalNotification> all = read(*store_, &error);
    if (!error.empty()) Log::error("local notifications: {}", error);
    return all;
}

// `error` is cleared first, so an empty string afterwards tells an empty list from a failed read.
std::vector<LocalNotification> LocalNotifications::read(const PreferenceStore& store, std::string* error) {
    std::vector<LocalNotification> all;
    if (error) error->clear();
    sqlite3* db = store.database();
    // Returns a fresh empty list, so rows read before a failure are dropped rather than passed off
    // as the whole.
    auto fail = [&](std::string why) {
        if (error) *error = "cannot read the scheduled notifications: " + why;
        return std::vector<LocalNotification>{};
    };
    // Without this lookup, kSelect would fail to compile on a save that never had the table, and
    // "nothing scheduled" would look like an error.
    Statement exists = prepare(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    if (!exists) return fail(sqlite3_errmsg(db));
    sqlite3_bind_text(exists.get(), 1, kTable, -1, SQLITE_STATIC);
    const int found = sqlite3_step(exists.get());
    if (found == SQLITE_DONE) return all;  // nothing was ever scheduled in this save
    if (found != SQLITE_ROW) return fail(sqlite3_errmsg(db));

    Statement s = prepare(db, kSelect);
    if (!s) return fail(sqlite3_errmsg(db));
    for (;;) {
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(db));
        sqlite3_stmt* st = s.get();
        LocalNotification n;
        n.id = sqlite3_column_int(st, 0);
        n.scheduledAt = sqlite3_column_int64(st, 1);
        n.delay = std::chrono::seconds(sqlite3_column_int64(st, 2));
        n.title = columnText(st, 3);
        n.message = columnText(st, 4);
        n.sound = sqlite3_column_int(st, 5) != 0;
        n.vibrate = sqlite3_column_int(st, 6) != 0;
        n.lights = sqlite3_column_int(st, 7) != 0;
        n.smallIcon = columnText(st, 8);
        n.ticker = columnText(st, 9);
        for (int i = 0; i < 4; ++i) n.smallIconColor[i] = static_cast<float>(sqlite3_column_double(st, 10 + i));
        n.largeIcon = columnText(st, 14);
        all.push_back(std::move(n));
    }
    return all;
}

}  // namespace engine
