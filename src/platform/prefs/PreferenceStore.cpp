#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite";
// Marks the file as ours ("LSHT"), so another program's database dropped in
// its place is recognised as not being a save rather than misread.
constexpr std::int64_t kApplicationId = 0x4C534854;
constexpr std::int64_t kSchemaVersion = 1;

// NORMAL, chosen by measuring (bench/PrefsBench.cpp): a frame of 1000 writes
// took about 2.1 ms with FULL against 1.8 ms with NORMAL, too close to a
// frame's budget. In WAL mode NORMAL still survives any crash of the game
// with every committed frame and never corrupts the file; only a power cut
// or kernel crash may lose the last few seconds of commits.
constexpr const char* kSynchronous = "NORMAL";

// Declared before main so the settings file, loaded at start-up, finds it.
const bool g_declared = (PreferenceStore::declareSettings(), true);

struct CloseDb {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

struct SqlError {
    int code = SQLITE_OK;
    std::string message;
};

StatementPtr prepare(sqlite3* db, const char* sql, SqlError& error) {
    sqlite3_stmt* raw = nullptr;
    StatementPtr statement;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    if (rc != SQLITE_OK) {
        error = {rc, sqlite3_errmsg(db)};
        statement.reset();
    }
    return statement;
}

// Runs `sql` to the end, handing each row to `onRow`. Returns false and fills
// `error` when SQLite fails.
template <class OnRow>
bool query(sqlite3* db, const char* sql, SqlError& error, OnRow&& onRow) {
    StatementPtr statement = prepare(db, sql, error);
    if (!statement) return false;
    for (;;) {
        int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) return true;
        if (rc != SQLITE_ROW) {
            error = {rc, sqlite3_errmsg(db)};
            return false;
        }
        onRow(statement.get());
    }
}

bool execute(sqlite3* db, const char* sql, SqlError& error) {
    return query(db, sql, error, [](sqlite3_stmt*) {});
}

// Steps a prepared statement that returns no rows and makes it reusable.
int run(sqlite3* db, sqlite3_stmt* statement, SqlError& error) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) error = {rc, sqlite3_errmsg(db)};
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

// A zero-length blob must still be bound from a non-null pointer, or SQLite
// binds NULL instead of the empty key.
int bindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    return sqlite3_bind_blob(statement, index, bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size()),
                             SQLITE_STATIC);
}

std::string columnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Only these say "the file itself is bad". Anything else (locked by another
// process, out of memory, an I/O error) may pass, and moving a good save
// aside for it would lose the player's progress.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

enum class Health { Fresh, Healthy, Damaged };

struct Probe {
    Health health = Health::Fresh;
    std::string reason;  // why it is damaged
};

[[noreturn]] void fail(std::string_view what, const fs::path& file, const SqlError& error) {
    throw PreferenceStoreError(fmt::format("preference store {}: {}: {}", file.string(), what, error.message));
}

DbPtr openDatabase(const fs::path& file, int busyTimeoutMs) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
        throw PreferenceStoreError(fmt::format("cannot open the preference store {}: {}", file.string(), message));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    // Until the file is known to be good, closing must not fold the
    // write-ahead log into it: a damaged save is moved aside as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite silently opens a write-protected file read-only; every commit
    // would then fail, so refuse it now.
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        throw PreferenceStoreError(fmt::format("the preference store {} is read-only", file.string()));
    return db;
}

// Decides whether an opened file is a save we can use, reading only: a
// damaged file must reach the place it is moved to exactly as it was found.
// Fills `rows` from a healthy save.
using Rows = std::vector<std::pair<std::string, PreferenceStore::Value>>;

Probe probe(sqlite3* db, const fs::path& file, Rows& rows) {
    SqlError error;
    auto damagedOrThrow = [&](std::string_view what) -> Probe {
        if (isDamage(error.code)) return {Health::Damaged, error.message};
        fail(what, file, error);
    };

    std::vector<std::string> check;
    if (!query(db, "PRAGMA quick_check", error,
               [&](sqlite3_stmt* s) { check.push_back(columnBytes(s, 0)); }))
        return damagedOrThrow("cannot check the file");
    if (check.size() != 1 || check[0] != "ok")
        return {Health::Damaged, "integrity check failed: " + (check.empty() ? std::string("no result") : check[0])};

    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    if (!query(db, "PRAGMA application_id", error, [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int64(s, 0); }) ||
        !query(db, "PRAGMA user_version", error, [&](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); }) ||
        !query(db, "SELECT count(*) FROM sqlite_schema", error,
               [&](sqlite3_stmt* s) { objects = sqlite3_column_int64(s, 0); }))
        return damagedOrThrow("cannot read the file header");
    if (objects == 0 && applicationId == 0 && version == 0) return {Health::Fresh, {}};
    if (applicationId != kApplicationId) return {Health::Damaged, "wrong schema: not a preference store"};
    if (version != kSchemaVersion) return {Health::Damaged, fmt::format("wrong schema: unknown version {}", version)};

    std::vector<std::pair<std::string, int>> columns;
    if (!query(db, "PRAGMA table_info(prefs)", error, [&](sqlite3_stmt* s) {
            columns.emplace_back(columnBytes(s, 1), sqlite3_column_int(s, 5));
        }))
        return damagedOrThrow("cannot read the table layout");
    const std::vector<std::pair<std::string, int>> expected{{"key", 1}, {"value", 0}};
    if (columns != expected) return {Health::Damaged, "wrong schema: unexpected table layout"};

    bool ok = query(db, "SELECT key, value FROM prefs", error, [&](sqlite3_stmt* s) {
        std::string key = columnBytes(s, 0);
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                // The table's CHECK keeps integers in range; a hand-edited
                // row outside it is skipped rather than wrapped.
                std::int64_t v = sqlite3_column_int64(s, 1);
                if (v >= INT32_MIN && v <= INT32_MAX) {
                    rows.emplace_back(std::move(key), static_cast<std::int32_t>(v));
                    return;
                }
                break;
            }
            case SQLITE_BLOB:
            case SQLITE_TEXT: rows.emplace_back(std::move(key), columnBytes(s, 1)); return;
            default: break;
        }
        Log::warning("preference store {}: skipped a value of unsupported type", file.string());
    });
    if (!ok) return damagedOrThrow("cannot read the stored values");
    return {Health::Healthy, {}};
}

// Looks at the first bytes without SQLite: given a file that is not a
// database at all, SQLite would still adopt, rewrite or delete the -wal and
// -shm files beside it, and those belong with the damaged save.
std::optional<std::string> notADatabase(const fs::path& file) {
    static constexpr std::string_view kMagic("SQLite format 3\0", 16);
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec || size == 0) return std::nullopt;  // missing or empty: a fresh save
    char header[100] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;  // unreadable: SQLite reports it
    in.read(header, sizeof header);
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) || std::string_view(header, kMagic.size()) != kMagic)
        return "not an SQLite database";
    return std::nullopt;
}

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames without ever replacing an existing file, even if one appears
// between our look and the rename.
bool renameNoReplace(const fs::path& from, const fs::path& to, int& err) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    if (err != EINVAL && err != ENOSYS) return false;
    // The file system cannot rename atomically without replacing: a hard
    // link fails on an existing target just as well.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    err = errno;
    if (err != EPERM && err != ENOTSUP) return false;
    // No hard links either; we are the only writer of the data directory.
    if (pathExists(to)) {
        err = EEXIST;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
    return false;
}

// The journal files beside the save, and whether each was there before we
// opened it: SQLite creates empty ones just by looking at a WAL database.
struct Journals {
    bool wal = false;
    bool shm = false;

    static Journals of(const fs::path& file) {
        fs::path wal = file, shm = file;
        wal += "-wal";
        shm += "-shm";
        return {pathExists(wal), pathExists(shm)};
    }
};

// Moves the damaged save and the journal files it came with to the first
// free "<file>.damaged-N", so an earlier damaged save is never overwritten.
fs::path moveAside(const fs::path& file, Journals found) {
    for (int n = 1; n < 100000; ++n) {
        fs::path target = file;
        target += ".damaged-" + std::to_string(n);
        fs::path targetWal = target, targetShm = target;
        targetWal += "-wal";
        targetShm += "-shm";
        if (pathExists(target) || pathExists(targetWal) || pathExists(targetShm)) continue;
        int err = 0;
        if (!renameNoReplace(file, target, err)) {
            if (err == EEXIST) continue;
            throw PreferenceStoreError(fmt::format("the preference store {} is damaged and cannot be moved aside: {}",
                                                   file.string(), std::strerror(err)));
        }
        // The journal files belong to the damaged database: left behind, SQLite
        // would replay the old write-ahead log into the new, empty save.
        for (auto [suffix, wasThere] : {std::pair{"-wal", found.wal}, std::pair{"-shm", found.shm}}) {
            fs::path from = file, to = target;
            from += suffix;
            to += suffix;
            if (!pathExists(from)) continue;
            std::error_code ec;
            if (!wasThere) {
                fs::remove(from, ec);  // made by our own look at the file, holds nothing
            } else if (!renameNoReplace(from, to, err)) {
                if (!fs::remove(from, ec))
                    throw PreferenceStoreError(fmt::format("cannot move {} aside: {}", from.string(), std::strerror(err)));
                Log::warning("preference store: could not move {} aside, removed it", from.string());
            }
        }
        return target;
    }
    throw PreferenceStoreError(fmt::format("the preference store {} is damaged and no free name is left beside it",
                                           file.string()));
}

void createSchema(sqlite3* db, const fs::path& file) {
    SqlError error;
    // One transaction, so a crash here leaves an empty file, which reads as
    // fresh next time, rather than a table without its markers.
    const std::string sql = fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs ("
        "  key BLOB PRIMARY KEY NOT NULL,"
        "  value NOT NULL CHECK (typeof(value) = 'blob' OR"
        "    (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))"
        ") WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = {sqlite3_errcode(db), sqlite3_errmsg(db)};
        fail("cannot create the store", file, error);
    }
}

}  // namespace

struct PreferenceStore::Connection {
    Connection(DbPtr handle, const fs::path& file) : db(std::move(handle)) {
        SqlError error;
        // BEGIN IMMEDIATE takes the write lock up front, so a busy database
        // fails the commit at its start instead of half-way.
        begin = prepare(db.get(), "BEGIN IMMEDIATE", error);
        commit = prepare(db.get(), "COMMIT", error);
        rollback = prepare(db.get(), "ROLLBACK", error);
        upsert = prepare(db.get(),
                         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                         error);
        remove = prepare(db.get(), "DELETE FROM prefs WHERE key = ?1", error);
        if (!begin || !commit || !rollback || !upsert || !remove) fail("cannot prepare statements", file, error);
    }

    DbPtr db;
    // Declared after the handle so they are finalized before it closes.
    StatementPtr begin, commit, rollback, upsert, remove;
};

namespace {

std::string describe(const fs::path& path) { return path.empty() ? std::string("(in memory)") : path.string(); }

// Keys are arbitrary bytes; in a message they must not break the line or
// hide where one key ends.
std::string printable(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != ',') out += static_cast<char>(c);
        else out += fmt::format("\\x{:02x}", c);
    }
    return out;
}

}  // namespace

PreferenceStore::PreferenceStore(Token, std::unique_ptr<Connection> db, fs::path path, Cache contents)
    : db_(std::move(db)), path_(std::move(path)), cache_(std::move(contents)) {}

void PreferenceStore::declareSettings() {
    // Long enough to outlast another writer's commit or a checkpoint on a
    // slow disk; short enough that a game being quit does not look hung.
    Settings::current().declare("save.busy_timeout_ms", kDefaultBusyTimeoutMs,
                                "how long a save outside a frame waits for another process holding the save's lock, "
                                "in milliseconds (frames never wait)",
                                0, kMaxBusyTimeoutMs);
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& dataDir, int busyTimeoutMs) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir))
        throw PreferenceStoreError(fmt::format("cannot create the data directory {}: {}", dataDir.string(),
                                               ec ? ec.message() : std::string("not a directory")));
    const fs::path file = dataDir / kFileName;

    Rows rows;
    DbPtr db;
    Probe found;
    const Journals journals = Journals::of(file);
    if (auto problem = notADatabase(file)) {
        found = {Health::Damaged, *problem};
    } else {
        db = openDatabase(file, busyTimeoutMs);
        found = probe(db.get(), file, rows);
    }
    if (found.health == Health::Damaged) {
        db.reset();  // closed before its files are moved
        rows.clear();
        fs::path moved = moveAside(file, journals);
        Log::error("preference store {} is damaged ({}); moved it to {} and started from an empty store",
                   file.string(), found.reason, moved.string());
        db = openDatabase(file, busyTimeoutMs);
        found = probe(db.get(), file, rows);
        if (found.health != Health::Fresh)
            throw PreferenceStoreError(fmt::format("cannot start a new preference store at {}", file.string()));
    }

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    SqlError error;
    std::string mode;
    if (!query(db.get(), "PRAGMA journal_mode = WAL", error, [&](sqlite3_stmt* s) { mode = columnBytes(s, 0); }))
        fail("cannot set the journal mode", file, error);
    if (mode != "wal")
        Log::warning("preference store {}: write-ahead log not available (journal mode {})", file.string(), mode);
    const std::string synchronous = fmt::format("PRAGMA synchronous = {}", kSynchronous);
    if (!execute(db.get(), synchronous.c_str(), error)) fail("cannot set the sync level", file, error);
    if (found.health == Health::Fresh) createSchema(db.get(), file);

    Cache contents;
    contents.reserve(rows.size());
    for (auto& [key, value] : rows) contents.emplace(std::move(key), std::move(value));
    auto connection = std::make_unique<Connection>(std::move(db), file);
    auto store = std::make_unique<PreferenceStore>(Token{}, std::move(connection), file, std::move(contents));
    store->setBusyTimeout(busyTimeoutMs);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::openInMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK)
        throw PreferenceStoreError(fmt::format("cannot open an in-memory store: {}", sqlite3_errstr(rc)));
    sqlite3_extended_result_codes(db.get(), 1);
    createSchema(db.get(), {});
    auto connection = std::make_unique<Connection>(std::move(db), fs::path{});
    return std::make_unique<PreferenceStore>(Token{}, std::move(connection), fs::path{}, Cache{});
}

PreferenceStore::~PreferenceStore() {
    if (current_ == this) current_ = nullptr;
    try {
        if (!dirty_.empty() && !waitedInVain_) commitPending(busyTimeoutMs_);
        if (!dirty_.empty() && !lossTold_)
            Log::error("preference store {}: lost {}", describe(path_), describeUnsaved());
    } catch (...) {
        // Nothing may escape a destructor; the log line is all we could add.
    }
}

sqlite3* PreferenceStore::database() const { return db_->db.get(); }

void PreferenceStore::setBusyTimeout(int ms) { busyTimeoutMs_ = std::clamp(ms, 0, kMaxBusyTimeoutMs); }

std::vector<std::string> PreferenceStore::unsavedKeys() const {
    std::vector<std::string> keys(dirty_.begin(), dirty_.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string PreferenceStore::describeUnsaved(size_t maxKeys) const {
    if (dirty_.empty()) return {};
    const std::vector<std::string> keys = unsavedKeys();
    std::string names;
    for (size_t i = 0; i < keys.size() && i < maxKeys; ++i) names += (i ? ", " : "") + printable(keys[i]);
    if (keys.size() > maxKeys) names += fmt::format(" and {} more", keys.size() - maxKeys);
    return fmt::format("{} unsaved change(s) ({}): {}", keys.size(), names,
                       lastError_.empty() ? std::string("not written yet") : lastError_);
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    auto it = cache_.find(key);
    if (it != cache_.end())
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

bool PreferenceStore::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

std::optional<PreferenceStore::Value> PreferenceStore::value(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), value);
    } else {
        // The game rewrites unchanged values freely; they cost no disk write.
        if (const auto* old = std::get_if<std::int32_t>(&it->second); old && *old == value) return;
        it->second = value;
    }
    markDirty(key);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), std::string(value));
    } else {
        if (const auto* old = std::get_if<std::string>(&it->second); old && *old == value) return;
        it->second = std::string(value);
    }
    markDirty(key);
}

void PreferenceStore::deleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    markDirty(key);
}

void PreferenceStore::markDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    waitedInVain_ = false;
    lossTold_ = false;
    if (!inFrame_) commitPending(busyTimeoutMs_);
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> all;
    all.reserve(cache_.size());
    for (const auto& [key, value] : cache_) all.push_back({key, value});
    // std::string compares as unsigned bytes, the same order SQLite gives blobs.
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return all;
}

bool PreferenceStore::commit() { return commitPending(inFrame_ ? 0 : busyTimeoutMs_); }

bool PreferenceStore::finalCommit() {
    const bool ok = commit();
    lossTold_ = !ok;
    return ok;
}

void PreferenceStore::beginFrame() { inFrame_ = true; }

void PreferenceStore::endFrame() {
    try {
        commitPending(0);
    } catch (...) {
        // The frame loop must go on; the writes stay pending for the next frame.
    }
    inFrame_ = false;
}

bool PreferenceStore::commitPending(int busyWaitMs) {
    if (dirty_.empty()) return true;
    sqlite3* db = db_->db.get();
    sqlite3_busy_timeout(db, busyWaitMs);
    SqlError error;
    auto failed = [&](std::string_view stage) {
        if (!sqlite3_get_autocommit(db)) {
            SqlError ignored;
            run(db, db_->rollback.get(), ignored);
        }
        lastError_ = error.message;
        waitedInVain_ = busyWaitMs > 0;
        if (failedCommits_++ == 0) {
            Log::error("preference store {}: could not save {} change(s), keeping them to retry ({}: {})",
                       describe(path_), dirty_.size(), stage, error.message);
            if (listener_) listener_(false);
        }
        return false;
    };

    if (run(db, db_->begin.get(), error) != SQLITE_DONE) return failed("begin");
    // In key order the B-tree is walked once instead of hopping between pages.
    std::vector<const std::string*> order;
    order.reserve(dirty_.size());
    for (const std::string& key : dirty_) order.push_back(&key);
    std::sort(order.begin(), order.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* keyPtr : order) {
        const std::string& key = *keyPtr;
        auto it = cache_.find(key);
        sqlite3_stmt* statement = it == cache_.end() ? db_->remove.get() : db_->upsert.get();
        bindBytes(statement, 1, key);
        if (it != cache_.end()) {
            if (const auto* i = std::get_if<std::int32_t>(&it->second)) sqlite3_bind_int(statement, 2, *i);
            else bindBytes(statement, 2, std::get<std::string>(it->second));
        }
        if (run(db, statement, error) != SQLITE_DONE) return failed("write");
    }
    if (run(db, db_->commit.get(), error) != SQLITE_DONE) return failed("commit");

    dirty_.clear();
    lastError_.clear();
    waitedInVain_ = false;
    if (failedCommits_ > 0) {
        Log::info("preference store {}: saved again after {} failed attempt(s)", describe(path_), failedCommits_);
        failedCommits_ = 0;
        if (listener_) listener_(true);
    }
    return true;
}

}  // namespace engine
