#pragma once
// The player's save: 32-bit integers and byte strings by key, kept in SQLite
// in the data directory. Everything is cached in memory, so reads never reach
// the disk; writes made during a frame go to disk together in one transaction
// at the end of that frame, so a crash loses at most the frame in progress and
// the file is never left half-written. Writes made outside a frame (the
// `prefs` tool, set-up code) are committed at once.
//
// A commit that fails (a full disk, another process holding the database's
// lock) loses nothing while the process lives: the values stay in memory, the
// game goes on reading them, and every later commit tries them again. The
// store says they are not saved (saved(), unsavedKeys(), lastError()), so
// whoever the player is looking at can tell them.
//
// Keys and string values are arbitrary byte strings: embedded NULs, quotes and
// invalid UTF-8 are all fine, because they only ever reach SQLite as bound
// parameters.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/core/Subsystem.h"

struct sqlite3;

namespace engine {

// Thrown by PreferenceStore::open when there is no way to keep a save at the
// given place: the directory or the file cannot be created or written, or a
// damaged save cannot be moved out of the way. A damaged save by itself is
// not an error: it is moved aside and the game starts fresh.
class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore : public Subsystem {
public:
    // A key holds exactly one of these; setting the other type replaces it.
    using Value = std::variant<std::int32_t, std::string>;

    struct Entry {
        std::string key;
        Value value;
    };

    // The save in `dataDir`/prefs.sqlite, creating the directory (with its
    // parents) and the file on first use.
    // `busyTimeoutMs`: see setBusyTimeout.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dataDir,
                                                 int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // A store that lives only as long as the object (tests, and the fallback
    // when nothing was opened).
    static std::unique_ptr<PreferenceStore> openInMemory();

    // How long a commit outside a frame waits for another process holding the
    // database's lock, by default; the setting "save.busy_timeout_ms" may
    // change it (0 to kMaxBusyTimeoutMs).
    static constexpr int kDefaultBusyTimeoutMs = 2000;
    static constexpr int kMaxBusyTimeoutMs = 60000;
    // Declares "save.busy_timeout_ms" (done before main, so a settings file
    // loaded at start-up finds it).
    static void declareSettings();

    // Commits whatever is still pending; what cannot be written is named in
    // an error line.
    ~PreferenceStore() override;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store the game's Prefs calls reach. Not owned; a store that dies
    // while current clears it. Inline because every Prefs call asks for it.
    static PreferenceStore* current() { return current_; }
    static void setCurrent(PreferenceStore* store) { current_ = store; }

    // A missing key, or a key holding the other type, reads as the default.
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    std::string getString(std::string_view key, std::string_view def = "") const;
    bool hasKey(std::string_view key) const;
    // The value with its type, for tools that do not know what a key holds.
    std::optional<Value> value(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);

    // Every key in bytewise order, with its type and value.
    std::vector<Entry> entries() const;
    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

    // The open database, for the few device services that keep a table of
    // their own in the save (the scheduled notifications). Sharing this one
    // connection keeps them under the same file, the same data-directory
    // lock and the same single thread. Such a user binds every value as a
    // parameter, never touches the prefs table, and leaves no transaction
    // open when it returns: the store begins its own at each commit.
    sqlite3* database() const;

    // Writes everything pending now. Returns true when nothing is left
    // pending; on failure the writes stay queued and the next commit retries.
    // Outside a frame it waits up to the busy timeout for another process's
    // lock; inside one it never waits, because a stalled frame is worse than
    // a retry one frame later.
    bool commit();

    // The last commit of a run, by an owner that tells the user itself what
    // could not be written: like commit(), but the destructor then stays
    // silent about those same changes instead of logging them a second time.
    bool finalCommit();

    // Commits outside frames wait up to `ms` (clamped to 0 ..
    // kMaxBusyTimeoutMs) for another process holding the lock.
    void setBusyTimeout(int ms);
    int busyTimeout() const { return busyTimeoutMs_; }

    // True when every write so far is on disk. Inside a frame the frame's own
    // writes are pending until its end; between frames, false means a commit
    // failed and the values live only in memory.
    bool saved() const { return dirty_.empty(); }
    // The keys whose current value (or absence) is not on disk, sorted.
    std::vector<std::string> unsavedKeys() const;
    // Why the last commit failed ("database is locked" …); empty once one
    // succeeds.
    const std::string& lastError() const { return lastError_; }
    // For a message: "3 unsaved change(s) (KEY, KEY, KEY): why", with at
    // most `maxKeys` keys named (bytes outside printable ASCII escaped).
    // Empty when saved().
    std::string describeUnsaved(size_t maxKeys = 10) const;

    // Told when the save stops being written (the first failed commit after
    // a good one: `saved` false) and when it is written again (true). The
    // window front end shows the player a notice from it; headless runs log
    // it. Called from inside a commit: it must not write to the store.
    using SaveStateListener = std::function<void(bool saved)>;
    void setSaveStateListener(SaveStateListener listener) { listener_ = std::move(listener); }

    // Frame hooks: writes between them are committed together.
    void beginFrame() override;
    void endFrame() override;

private:
    struct Connection;  // the SQLite handle and its prepared statements

    // Hashing string_view lets reads look keys up without building a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    // Only open() and openInMemory() build stores; the token keeps the
    // constructor private in effect while make_unique can still reach it.
    struct Token {
        explicit Token() = default;
    };

public:
    PreferenceStore(Token, std::unique_ptr<Connection> db, std::filesystem::path path, Cache contents);

private:
    void markDirty(std::string_view key);
    // `busyWaitMs`: how long to wait for another process holding the save's
    // write lock. Never wait inside the frame loop: a failed commit simply
    // retries at the next frame.
    bool commitPending(int busyWaitMs);

    static inline PreferenceStore* current_ = nullptr;

    std::unique_ptr<Connection> db_;
    std::filesystem::path path_;
    Cache cache_;
    // Keys changed since the last successful commit. Their current state
    // (value or absence) is read from the cache when committing, so only the
    // last write of a frame to a key reaches the disk.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
    bool inFrame_ = false;
    // Consecutive failed commits: the first failure is logged, the rest of the
    // streak is not (a full disk would otherwise log every frame).
    int failedCommits_ = 0;
    std::string lastError_;
    int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
    // Set when a commit that waited for the lock failed and nothing was
    // written since: the destructor then does not wait a second time for
    // the same answer.
    bool waitedInVain_ = false;
    // Set by a failed finalCommit, cleared by any later write.
    bool lossTold_ = false;
    SaveStateListener listener_;
};

}  // namespace engine
