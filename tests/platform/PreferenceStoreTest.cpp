/*
 * Tests a key-value preference store kept in an SQLite file, mostly by writing through the store
 * and then checking from outside: with a reopened store, the raw bytes of the file, or a second
 * SQLite connection. The cases cover values across restarts, writes grouped between beginFrame and
 * endFrame, commits blocked by a lock or a full disk, damaged files moved aside, and a writer
 * process killed while it runs. The last ones cover the static Prefs facade, which goes through a
 * process-wide current store, and the choice of data directory. Scopes and reset() calls matter
 * here: they close a store before its file is reopened or the process forks, so what is read next
 * comes from disk and not from memory.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"
#include "support/EnvVar.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh directory per test, removed with everything in it.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a mutable
        // string, and path_ is taken from it only after the call.
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps remove_all from throwing out of a destructor; a directory
        // that cannot be removed is simply left behind.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // Must match the name the store gives its own file, which ValuesSurviveARestart checks. If the
    // two differed, RawDb would create an empty database under this name and look at that instead
    // of the save.
    fs::path file() const { return path_ / "prefs.sqlite"; }

private:
    fs::path path_;
};

// A file that is missing or cannot be opened reads as an empty string, not as an error.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second, independent connection to the save: what another process (or
// the disk after a crash) sees.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        sqlite3* raw = nullptr;
        // SQLITE_OPEN_CREATE lets the damage cases build a foreign database in a directory that
        // holds no save yet.
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // db_ takes the handle before rc is checked, because SQLite usually hands one back even
        // when opening fails, and it must still be closed. The throw below then releases it
        // through the member's destructor.
        db_.reset(raw);
        if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
    }

    // Runs one or more statements separated by semicolons, stops at the first that fails and
    // returns the SQLite result code. Callers that need a lock have to check it.
    int exec(const std::string& sql) { return sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr); }

    // Leaves the write-ahead log beside the file on close, as a crash would.
    void keepLogOnClose() { sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    // The value under `key` as its text ("5", or the string), if the row exists.
    std::optional<std::string> find(std::string_view key) {
        sqlite3_stmt* raw = nullptr;
        // A statement that cannot be prepared, for instance because there is no prefs table, gives
        // nullopt just like a missing row.
        if (sqlite3_prepare_v2(db_.get(), "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &raw, nullptr) !=
            SQLITE_OK)
            return std::nullopt;
        std::unique_ptr<sqlite3_stmt, Finalize> statement(raw);
        // The key is bound as a blob because SQLite never finds a blob equal to a text value, so a
        // text binding would miss the store's rows. An empty string_view may have a null data
        // pointer, which would bind NULL and match nothing; the "" literal gives a non-null
        // pointer with length 0.
        sqlite3_bind_blob(raw, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        // The length comes from SQLite and not from a terminator, so values with NUL bytes stay
        // whole. The text belongs to the statement and has to be copied before the statement is
        // finalized.
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
    }

    // Returns the first column of the first row as text. On failure it returns SQLite's error
    // message in place of the value, so a failed EXPECT_EQ shows the reason.
    std::string single(const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_.get());
        std::unique_ptr<sqlite3_stmt, Finalize> statement(raw);
        if (sqlite3_step(raw) != SQLITE_ROW) return sqlite3_errmsg(db_.get());
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        return text ? text : "";
    }

private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    std::unique_ptr<sqlite3, Close> db_;
};

TEST(PreferenceStoreTest, ValuesSurviveARestart) {
    TempDir dir;
    // Neither level exists yet, so open has to create both directories.
    const fs::path dataDir = dir.path() / "nested" / "longshot";
    {
        auto store = PreferenceStore::open(dataDir);
        EXPECT_EQ(store->path(), dataDir / "prefs.sqlite");
        store->setInt("STORECOINS", 1500);
        store->setString("IsPlayingSound", "false");
        store->setInt("LEVELSUNLOCK", 3);
        store->setInt("LEVELSUNLOCK", 4);
        store->setInt("Help", 1);
        store->deleteKey("Help");
        store->setInt("Negative", INT32_MIN);
        // Written in a frame that never ended: closing the store still saves it.
        store->beginFrame();
        store->setString("Gunsunlocked", "1000");
    }
    auto store = PreferenceStore::open(dataDir);
    EXPECT_EQ(store->getInt("STORECOINS"), 1500);
    EXPECT_EQ(store->getString("IsPlayingSound"), "false");
    EXPECT_EQ(store->getInt("LEVELSUNLOCK"), 4);
    EXPECT_FALSE(store->hasKey("Help"));
    EXPECT_EQ(store->getInt("Negative"), INT32_MIN);
    EXPECT_EQ(store->getString("Gunsunlocked"), "1000");

    std::vector<std::string> keys;
    for (const auto& e : store->entries()) keys.push_back(e.key);
    // entries() comes back sorted by key and not in the order of writing: STORECOINS was set first
    // and is last here.
    EXPECT_EQ(keys, (std::vector<std::string>{"Gunsunlocked", "IsPlayingSound", "LEVELSUNLOCK", "Negative",
                                              "STORECOINS"}));
}

TEST(PreferenceStoreTest, EachKeyHoldsOneValueOfOneType) {
    TempDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("a", 7);
        store->setString("a", "seven");  // replaces the integer
        store->setString("b", "12");
        store->setInt("b", 12);  // replaces the string
        store->setString("empty", "");
    }
    auto store = PreferenceStore::open(dir.path());
    struct Case {
        const char* key;
        std::int32_t asInt;  // read with default -1
        std::string asString;  // read with default "none"
        bool present;
    };
    // Reading a key as the wrong type gives the caller's default and converts nothing: "b" holds
    // the integer 12, so getString returns "none" and not "12", while hasKey is still true. An
    // empty string is a stored value, distinct from a missing key.
    const Case cases[] = {
        {"a", -1, "seven", true},
        {"b", 12, "none", true},
        {"empty", -1, "", true},
        {"missing", -1, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->getString(c.key, "none"), c.asString);
        EXPECT_EQ(store->hasKey(c.key), c.present);
    }
    // Defaults of the reads without one.
    EXPECT_EQ(store->getInt("a"), 0);
    EXPECT_EQ(store->getString("b"), "");
    EXPECT_EQ(store->value("a"), PreferenceStore::Value("seven"s));
    EXPECT_EQ(store->value("b"), PreferenceStore::Value(12));
    EXPECT_EQ(store->value("missing"), std::nullopt);
}

TEST(PreferenceStoreTest, AnyByteStringIsAKeyAndAValue) {
    // Two entries are used by index further down: keys[1] is the one with the NUL byte and keys[5]
    // the one starting with 0xff. Inserting or reordering entries means changing those uses.
    const std::vector<std::string> keys{
        "'; DROP TABLE prefs; --",
        "a\0b"s,
        "a",  // must stay apart from "a\0b"
        "",
        std::string(1024, 'k'),
        "\xff\xfe not utf-8 \xc3\x28",
        "\"quoted\" and 'single'",
        "%s %n ?1 :name",
    };
    TempDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        for (size_t i = 0; i < keys.size(); ++i) store->setString(keys[i], "value:" + keys[i]);
        store->setInt("int:"s + keys[1], 42);
    }
    auto store = PreferenceStore::open(dir.path());
    for (const auto& key : keys) {
        SCOPED_TRACE(testing::PrintToString(key));
        EXPECT_TRUE(store->hasKey(key));
        EXPECT_EQ(store->getString(key), "value:" + key);
    }
    EXPECT_EQ(store->getInt("int:"s + keys[1]), 42);
    // Eight string keys and one integer key make nine entries; fewer would mean that two keys had
    // been merged.
    EXPECT_EQ(store->entries().size(), keys.size() + 1);

    // Ordered by unsigned bytes: the empty key first, the 0xff key last.
    auto entries = store->entries();
    EXPECT_EQ(entries.front().key, "");
    // A comparison of signed chars would take 0xff as -1 and sort this key ahead of the letters.
    EXPECT_EQ(entries.back().key, keys[5]);

    RawDb raw(dir.file());
    // Counted on a separate connection: the table still exists, so the key that looks like SQL was
    // stored as data and not run.
    EXPECT_EQ(raw.single("SELECT count(*) FROM prefs"), std::to_string(keys.size() + 1));
}

TEST(PreferenceStoreTest, FrameWritesReachTheDiskTogetherAtEndOfFrame) {
    TempDir dir;
    auto store = PreferenceStore::open(dir.path());
    store->setInt("old", 1);
    // This connection stays open beside the store's, so each find shows what is committed at that
    // moment, not what the store holds in memory.
    RawDb raw(dir.file());
    ASSERT_EQ(raw.find("old"), "1");  // outside a frame: saved at once

    store->beginFrame();
    store->setInt("coins", 10);
    store->setString("name", "x");
    store->deleteKey("old");
    store->setInt("coins", 20);
    EXPECT_EQ(store->getInt("coins"), 20);  // the game sees its own writes
    // Until endFrame the other connection sees the state from before the frame: no coins, no name,
    // and old still there although it is already deleted in the store.
    EXPECT_EQ(raw.find("coins"), std::nullopt);
    EXPECT_EQ(raw.find("name"), std::nullopt);
    EXPECT_EQ(raw.find("old"), "1");
    store->endFrame();
    // Two writes to coins in one frame leave only the last one, 20, and the deletion arrives in
    // the same commit.
    EXPECT_EQ(raw.find("coins"), "20");
    EXPECT_EQ(raw.find("name"), "x");
    EXPECT_EQ(raw.find("old"), std::nullopt);

    // Once the frame has ended, each write and each deletion is committed at once again.
    store->setString("tool", "set");
    EXPECT_EQ(raw.find("tool"), "set");
    store->deleteKey("tool");
    EXPECT_EQ(raw.find("tool"), std::nullopt);

    // An explicit commit inside a frame saves early.
    store->beginFrame();
    store->setInt("early", 1);
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(raw.find("early"), "1");
    store->endFrame();
}

TEST(PreferenceStoreTest, FailedCommitKeepsTheWritesAndRetries) {
    TempDir dir;
    LogCapture log;
    {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("gone", 1);
        std::vector<bool> told;
        // The listener is called when the state changes: false at the first failed save, true when
        // a later one succeeds.
        store->setSaveStateListener([&](bool saved) { told.push_back(saved); });
        RawDb other(dir.file());
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another process holds the write lock

        // The frames write 100, 101 and 102 to coins, and the second also deletes gone. All three
        // commits fail, and endFrame must not let that out as an exception.
        for (int frame = 0; frame < 3; ++frame) {
            store->beginFrame();
            store->setInt("coins", 100 + frame);
            if (frame == 1) store->deleteKey("gone");
            EXPECT_NO_THROW(store->endFrame());
        }
        EXPECT_EQ(store->getInt("coins"), 102);  // the game plays on with what it wrote
        EXPECT_FALSE(store->hasKey("gone"));
        EXPECT_FALSE(store->saved());
        // Four changes over three frames leave two unsaved keys, since a later write to a key
        // replaces the earlier one. A deletion counts as an unsaved change too, and the list is
        // sorted.
        EXPECT_EQ(store->unsavedKeys(), (std::vector<std::string>{"coins", "gone"}));
        EXPECT_NE(store->lastError().find("locked"), std::string::npos) << store->lastError();
        EXPECT_EQ(store->describeUnsaved(), "2 unsaved change(s) (coins, gone): " + store->lastError());
        EXPECT_EQ(told, std::vector<bool>{false});  // once for the streak, not once a frame
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Error, "could not save"));

        // Ending this transaction frees the write lock, and it also lets this connection see
        // commits made after its transaction began.
        ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
        store->beginFrame();
        store->endFrame();  // nothing new written: the retry alone saves it
        EXPECT_EQ(other.find("coins"), "102");
        EXPECT_EQ(other.find("gone"), std::nullopt);
        EXPECT_TRUE(store->saved());
        EXPECT_TRUE(store->unsavedKeys().empty());
        EXPECT_EQ(store->lastError(), "");
        EXPECT_EQ(told, (std::vector<bool>{false, true}));
        EXPECT_TRUE(log.contains(LogLevel::Log, "saved again"));
    }
    // The value is read once more through a new store, after the first one is closed.
    EXPECT_EQ(PreferenceStore::open(dir.path())->getInt("coins"), 102);
}

// Lowers this process's file-size limit for one scope: writes past it fail
// with EFBIG, as writes to a full disk fail, instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write that
        // passes the limit returns an error that SQLite can report.
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        // Only the soft limit is lowered. The hard limit stays as it was, which is what allows the
        // destructor to raise the soft one again without privileges.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit is restored before the signal handler, so at no moment is the low limit combined
    // with an action that could end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST(PreferenceStoreTest, ADiskThatFillsUpMidCommitLosesNothingAndSavesOnceThereIsRoom) {
    TempDir dir;
    auto store = PreferenceStore::open(dir.path());
    store->setInt("coins", 1);
    // At 256 KiB this value cannot fit in a file limited to 64 KiB, so the commit runs out of room
    // after it has begun writing.
    const std::string big(256 * 1024, 'x');
    {
        FileSizeLimit full(64 * 1024);
        store->beginFrame();
        store->setInt("coins", 2);
        store->setString("big", big);
        store->endFrame();
        EXPECT_FALSE(store->saved());
        // coins alone would have fitted, but a commit is all or nothing, so it stays unsaved
        // together with big.
        EXPECT_EQ(store->unsavedKeys(), (std::vector<std::string>{"big", "coins"}));
        EXPECT_FALSE(store->lastError().empty());
        EXPECT_FALSE(store->commit());  // still no room
        EXPECT_EQ(store->getInt("coins"), 2);
        EXPECT_EQ(store->getString("big"), big);
    }
    {
        RawDb raw(dir.file());
        EXPECT_EQ(raw.find("coins"), "1");  // the failed commit left nothing half-written
        EXPECT_EQ(raw.find("big"), std::nullopt);
    }
    // The scope of FileSizeLimit has ended and there is room again. No value is set anew; the
    // commit writes what the store had kept.
    EXPECT_TRUE(store->commit());
    EXPECT_TRUE(store->saved());
    store.reset();
    auto reopened = PreferenceStore::open(dir.path());
    EXPECT_EQ(reopened->getInt("coins"), 2);
    EXPECT_EQ(reopened->getString("big"), big);
}

TEST(PreferenceStoreTest, ACommitWaitsTheBusyTimeoutOutsideFramesAndNeverInside) {
    using Clock = std::chrono::steady_clock;
    TempDir dir;
    auto store = PreferenceStore::open(dir.path());
    RawDb other(dir.file());
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);

    // The bound is honoured: the wait takes the whole timeout, then gives up.
    store->setBusyTimeout(300);
    const auto before = Clock::now();
    store->setInt("coins", 5);  // outside a frame: committed at once
    const auto waited = Clock::now() - before;
    EXPECT_FALSE(store->saved());
    // The lower bound shows that the store really waited. The upper bound is generous, so that a
    // slow machine does not fail the test.
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::milliseconds(5000));

    // Inside a frame a long timeout must not stall the frame loop.
    store->setBusyTimeout(20000);
    const auto frameStart = Clock::now();
    store->beginFrame();
    store->setInt("coins", 6);
    EXPECT_FALSE(store->commit());
    store->endFrame();
    // With the timeout at 20 seconds, a single wait in either commit() or endFrame() would go far
    // past this bound.
    EXPECT_LT(Clock::now() - frameStart, std::chrono::milliseconds(5000));
    EXPECT_FALSE(store->saved());

    struct Case {
        int asked, kept;
    };
    // Values outside the range are clamped, not refused: -5 becomes 0, and one more than the
    // maximum becomes the maximum.
    for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{1500, 1500}, Case{PreferenceStore::kMaxBusyTimeoutMs + 1,
                                                                           PreferenceStore::kMaxBusyTimeoutMs}}) {
        store->setBusyTimeout(c.asked);
        EXPECT_EQ(store->busyTimeout(), c.kept) << c.asked;
    }
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    EXPECT_TRUE(store->commit());
    // Both 5 and 6 failed to commit under the lock; only the later value is left to be saved.
    EXPECT_EQ(other.find("coins"), "6");
}

TEST(PreferenceStoreTest, ACommitWaitingForAnotherProcessGoesThroughWhenItLetsGo) {
    TempDir dir;
    // The temporary store creates the prefs table that the child inserts into, and is closed at
    // the end of this statement, before the fork.
    PreferenceStore::open(dir.path())->setInt("coins", 1);
    // Two one-way channels: held carries the child's report that it has the lock, release carries
    // the parent's word to let go. The blocking reads on them fix the order of steps without
    // sleeps.
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips destructors. A normal return would run its copy
    // of dir's destructor and delete the directory the parent is still using.
    if (child == 0) {
        // Another process holds the lock until the test tells it to let go.
        RawDb other(dir.file());
        char c = other.exec("BEGIN IMMEDIATE") == SQLITE_OK ? 'h' : 'x';
        if (::write(held[1], &c, 1) != 1 || ::read(release[0], &c, 1) != 1) ::_exit(1);
        // A single exec adds the row and commits, and the commit is what gives up the lock. The
        // key is a blob literal because find, which looks this row up at the end of the test,
        // compares blobs.
        other.exec("INSERT INTO prefs VALUES (x'6f74686572', 7); COMMIT");
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    ASSERT_EQ(c, 'h');
    // Opened only now: a connection must not be open across the fork.
    auto store = PreferenceStore::open(dir.path(), 30000);
    store->beginFrame();
    store->setInt("coins", 9);
    store->endFrame();  // a frame does not wait
    EXPECT_FALSE(store->saved());
    // Let go: the child commits and ends while we may already be waiting.
    ASSERT_EQ(::write(release[1], "r", 1), 1);
    // Outside a frame the commit may wait, so it succeeds whether the child has already finished
    // or is still committing.
    EXPECT_TRUE(store->commit()) << store->lastError();
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {held[0], held[1], release[0], release[1]}) ::close(fd);
    RawDb raw(dir.file());
    EXPECT_EQ(raw.find("coins"), "9");
    EXPECT_EQ(raw.find("other"), "7");  // the other writer's commit stands beside ours
}

TEST(PreferenceStoreTest, WhatCannotBeWrittenAtCloseIsNamedInTheLog) {
    TempDir dir;
    LogCapture log;
    {
        auto store = PreferenceStore::open(dir.path());
        // The short timeout keeps the commit attempts outside a frame, such as the one at close,
        // from slowing the test.
        store->setBusyTimeout(10);
        RawDb other(dir.file());
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        store->beginFrame();
        for (int i = 0; i < 12; ++i) store->setInt("key" + std::to_string(100 + i), i);
        store->setInt("line\nbreak", 1);
        store->endFrame();
        // The store is closed while the other connection still holds the lock, so its last attempt
        // to save has to fail.
        store.reset();
    }
    const auto it = std::find_if(log.lines().begin(), log.lines().end(),
                                 [](const LogLine& l) { return l.text.find("lost") != std::string::npos; });
    ASSERT_NE(it, log.lines().end());
    EXPECT_EQ(it->level, LogLevel::Error);
    // Twelve numbered keys and one more make 13. Ten are named and the other 3 only counted, which
    // bounds the length of the line. The numbers start at 100 so that sorting by bytes is also
    // sorting by number.
    EXPECT_NE(it->text.find("13 unsaved change(s) (key100, key101,"), std::string::npos) << it->text;
    EXPECT_NE(it->text.find("and 3 more"), std::string::npos) << it->text;
    EXPECT_EQ(it->text.find('\n'), std::string::npos) << "a key cannot break the line";

    // An owner that reports the loss itself gets no second line for it.
    log.clear();
    {
        auto store = PreferenceStore::open(dir.path());
        store->setBusyTimeout(10);
        RawDb other(dir.file());
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        store->beginFrame();
        store->setInt("told", 1);
        store->endFrame();
        // A failed finalCommit leaves the unsaved keys in the store, so the caller can still name
        // them in its own report.
        EXPECT_FALSE(store->finalCommit());
        EXPECT_EQ(store->unsavedKeys(), std::vector<std::string>{"told"});
    }
    EXPECT_FALSE(log.contains("lost"));
}

// --- damaged saves -----------------------------------------------------------

// A real save with enough rows to span several pages.
void writeHealthyStore(const fs::path& dataDir) {
    auto store = PreferenceStore::open(dataDir);
    // One frame turns 400 inserts into one commit. The values alone take 40,000 bytes, well over
    // the three pages wreckThirdPage needs with SQLite's usual 4096-byte pages.
    store->beginFrame();
    for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
    store->endFrame();
}

// Wrecks the header of the third page: the file still opens, only the
// integrity check finds the damage.
void wreckThirdPage(const fs::path& file) {
    size_t pageSize = 0;
    {
        // The probe is closed before the file is read and rewritten, so no connection is open
        // while the bytes change under it.
        RawDb probe(file);
        pageSize = std::stoul(probe.single("PRAGMA page_size"));
    }
    std::string bytes = readBytes(file);
    ASSERT_GT(bytes.size(), 3 * pageSize);
    // SQLite counts pages from 1, so page 3 starts at 2 * pageSize: with 4096-byte pages, bytes
    // 8192 to 8203 are overwritten. The first page with the file header stays intact.
    for (size_t i = 0; i < 12; ++i) bytes[2 * pageSize + i] = '\xee';
    writeBytes(file, bytes);
}

struct DamageCase {
    const char* name;
    void (*make)(const TempDir&);
};

// Three kinds of damage: bytes that are no database, real saves that were cut or overwritten, and
// valid SQLite databases whose tables are not the store's. The last kind is moved aside as well,
// not extended with a prefs table.
const DamageCase kDamage[] = {
    {"garbage bytes",
     [](const TempDir& d) {
         std::string bytes;
         // 131 is odd, so the sequence 7, 138, 13 and so on passes through all 256 byte values
         // before it repeats, and it is the same on each run.
         for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
         writeBytes(d.file(), bytes);
     }},
    {"short text file", [](const TempDir& d) { writeBytes(d.file(), "my save\n"); }},
    {"garbage with journal files",
     [](const TempDir& d) {
         writeBytes(d.file(), std::string(4096, '\x5a'));
         writeBytes(d.path() / "prefs.sqlite-wal", "old log");
         writeBytes(d.path() / "prefs.sqlite-shm", "old index");
     }},
    {"truncated database",
     [](const TempDir& d) {
         writeHealthyStore(d.path());
         // The first half still begins with a valid header, but pages that the header and the tree
         // refer to are gone.
         fs::resize_file(d.file(), fs::file_size(d.file()) / 2);
     }},
    {"corrupted page",
     [](const TempDir& d) {
         writeHealthyStore(d.path());
         wreckThirdPage(d.file());
     }},
    {"corrupted page with write-ahead log",
     [](const TempDir& d) {
         writeHealthyStore(d.path());
         {
             RawDb raw(d.file());
             raw.keepLogOnClose();
             // Written after keepLogOnClose, so this row is still in the -wal file when the
             // connection closes. That gives the store a log to move along with the database.
             raw.exec("INSERT INTO prefs VALUES (x'7a7a', 1)");
         }
         // Folding this log into the file on close would change the damaged
         // file before it is moved.
         ASSERT_GT(fs::file_size(d.path() / "prefs.sqlite-wal"), 0u);
         wreckThirdPage(d.file());
     }},
    {"table with another layout",
     [](const TempDir& d) {
         RawDb raw(d.file());
         // The table has the name the store uses but other columns, so a check for the name alone
         // would accept it.
         raw.exec("CREATE TABLE prefs (a, b, c); INSERT INTO prefs VALUES (1, 2, 3)");
     }},
    {"another program's database",
     [](const TempDir& d) {
         RawDb raw(d.file());
         raw.exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1)");
     }},
};

class DamagedStoreTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheGameStartsFresh) {
    TempDir dir;
    GetParam().make(dir);
    // Taken before open, as the reference for the moved file, which has to match it byte for byte.
    const std::string original = readBytes(dir.file());
    const bool hadWal = fs::exists(dir.path() / "prefs.sqlite-wal");
    const std::string wal = hadWal ? readBytes(dir.path() / "prefs.sqlite-wal") : "";
    // Only the presence of this file is compared. It is SQLite's index over the log, which
    // connections rebuild, so its content may change.
    const bool hadShm = fs::exists(dir.path() / "prefs.sqlite-shm");
    const fs::path moved = dir.path() / "prefs.sqlite.damaged-1";

    LogCapture log;
    std::unique_ptr<PreferenceStore> store;
    ASSERT_NO_THROW(store = PreferenceStore::open(dir.path()));
    EXPECT_TRUE(log.contains(LogLevel::Error, moved.string())) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(readBytes(moved), original);
    // The journal files go with it, and none is left to be replayed into the new save.
    EXPECT_EQ(fs::exists(dir.path() / "prefs.sqlite.damaged-1-wal"), hadWal);
    if (hadWal) {
        // The number comes before the -wal suffix because SQLite finds a log by appending -wal to
        // the database's name. Under these names the moved save and its log still belong together.
        EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite.damaged-1-wal"), wal);
    }
    EXPECT_EQ(fs::exists(dir.path() / "prefs.sqlite.damaged-1-shm"), hadShm);

    // The new save works and is not taken for damaged next time.
    store->setInt("STORECOINS", 5);
    store.reset();
    log.clear();
    EXPECT_EQ(PreferenceStore::open(dir.path())->getInt("STORECOINS"), 5);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and the names must differ: "corrupted page" becomes
                             // corrupted_page. The cast matters because isalnum is undefined for
                             // negative char values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(PreferenceStoreTest, AMovedAsideSaveIsNeverOverwritten) {
    TempDir dir;
    LogCapture log;
    // The three rounds use different letters, so the checks can tell which save ended up under
    // which number.
    writeBytes(dir.file(), std::string(2048, 'A'));
    PreferenceStore::open(dir.path());
    // The previous open left a new save under this name; overwriting it makes a second damaged
    // file while damaged-1 already exists.
    writeBytes(dir.file(), std::string(2048, 'B'));
    PreferenceStore::open(dir.path());
    // A name is skipped when anything of that name is in the way, journal files included.
    writeBytes(dir.path() / "prefs.sqlite.damaged-3-wal", "unrelated");
    writeBytes(dir.file(), std::string(2048, 'C'));
    PreferenceStore::open(dir.path());

    EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite.damaged-1"), std::string(2048, 'A'));
    EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite.damaged-2"), std::string(2048, 'B'));
    EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite.damaged-3-wal"), "unrelated");
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite.damaged-3"));
    // Number 3 is passed over because of the unrelated -wal file, which would otherwise sit beside
    // the moved database as if it were its log.
    EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite.damaged-4"), std::string(2048, 'C'));
    EXPECT_TRUE(log.contains(LogLevel::Error, "prefs.sqlite.damaged-4"));
}

TEST(PreferenceStoreTest, AnEmptyFileIsAFreshSaveNotADamagedOne) {
    TempDir dir;
    // To SQLite a file of zero bytes is a valid database without tables, so there is nothing to
    // move aside.
    writeBytes(dir.file(), "");
    LogCapture log;
    auto store = PreferenceStore::open(dir.path());
    store->setInt("a", 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite.damaged-1"));
}

TEST(PreferenceStoreTest, OpenThrowsOnlyWhenNoSaveCanBeMade) {
    TempDir dir;
    writeBytes(dir.path() / "plainfile", "x");
    // The parent is a regular file, so the directory cannot be created whatever the user's rights.
    // A test based on permissions would behave differently for root.
    const fs::path impossible = dir.path() / "plainfile" / "longshot";
    try {
        PreferenceStore::open(impossible);
        FAIL() << "expected PreferenceStoreError";
    } catch (const PreferenceStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(impossible.string()), std::string::npos) << e.what();
    }
}

// --- crash safety ------------------------------------------------------------

std::string frameKey(int frame, const char* part) { return "frame" + std::to_string(frame) + "." + part; }

// Enough keys per frame that a kill often lands inside a commit.
constexpr int kExtraKeys = 20;

// The game's side of the crash test: frame after frame of writes, each
// reported once committed. Runs in a child process until it is killed.
[[noreturn]] void writeFramesForever(const fs::path& dataDir, int reportFd) {
    try {
        auto store = PreferenceStore::open(dataDir);
        // Continues after the last saved frame: a new save has no "frame" key, reads 0 and starts
        // at 1, and after a kill the numbering goes on without a gap.
        for (std::int32_t frame = store->getInt("frame") + 1;; ++frame) {
            store->beginFrame();
            store->setInt(frameKey(frame, "number"), frame);
            store->setString(frameKey(frame, "text"), "text of frame " + std::to_string(frame));
            for (int i = 0; i < kExtraKeys; ++i) store->setInt(frameKey(frame, "extra") + std::to_string(i), i);
            store->setString(frameKey(frame, "scratch"), "only the last frame keeps this");
            // Each frame adds its own scratch key and deletes the one before. If a commit were
            // applied in part, there could be two scratch keys or none.
            store->deleteKey(frameKey(frame - 1, "scratch"));
            store->setString("last", "frame " + std::to_string(frame));
            store->setInt("frame", frame);
            store->endFrame();
            // The number is sent only after endFrame, so the parent may expect each frame it hears
            // of to be on disk.
            if (::write(reportFd, &frame, sizeof frame) != sizeof frame) break;
        }
    } catch (...) {
    }
    ::_exit(1);
}

// A pipe may deliver fewer bytes than asked for, so this reads until the whole number is there. It
// returns false at end of file or on an error, and frame may then be partly overwritten.
bool readFrame(int fd, std::int32_t& frame) {
    char* out = reinterpret_cast<char*>(&frame);
    size_t got = 0;
    while (got < sizeof frame) {
        ssize_t n = ::read(fd, out + got, sizeof frame - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(PreferenceStoreCrashTest, KillMidStreamKeepsEveryCommittedFrame) {
    TempDir dir;
    std::int32_t lastReported = 0;
    // Several kills in a row, each restart recovering from the previous crash.
    // The parent notices a report at once; a busy pause of a different length
    // each round moves the kill to different points of the next frame.
    const long pauses[] = {0, 20'000, 200'000, 1'000'000, 5'000'000};
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeFramesForever(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        int reports = 0;
        std::int32_t frame = 0;
        // The parent has closed its copy of the write end, so readFrame meets end of file once the
        // child is dead. With that copy open, the second read loop after the kill would block
        // forever.
        while (reports < 150 && readFrame(fds[0], frame)) {
            lastReported = frame;
            ++reports;
        }
        // volatile obliges the compiler to carry out the loop, which otherwise has no effect and
        // could be removed.
        volatile long spin = 0;
        while (spin < pauses[round]) {
            long next = spin + 1;
            spin = next;
        }
        ::kill(child, SIGKILL);  // the child is still writing: this lands mid-stream
        while (readFrame(fds[0], frame)) lastReported = frame;  // sent before it died
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Checked only after waitpid, so a failure here leaves no child running or unreaped.
        ASSERT_EQ(reports, 150) << "the writer stopped on its own";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        EXPECT_EQ(RawDb(dir.file()).single("PRAGMA integrity_check"), "ok");
        LogCapture log;
        auto store = PreferenceStore::open(dir.path());
        EXPECT_EQ(log.count(LogLevel::Error), 0u);
        const std::int32_t saved = store->getInt("frame");
        // saved can be ahead of lastReported: a child killed between endFrame and the write has
        // committed frame 151, say, but reported only 150.
        ASSERT_GE(saved, lastReported);
        EXPECT_EQ(store->getString("last"), "frame " + std::to_string(saved));
        // Starts from frame 1 in each round, so frames saved before earlier kills are checked
        // again.
        for (std::int32_t f = 1; f <= saved; ++f) {
            ASSERT_EQ(store->getInt(frameKey(f, "number")), f) << "frame " << f;
            ASSERT_EQ(store->getString(frameKey(f, "text")), "text of frame " + std::to_string(f)) << "frame " << f;
            ASSERT_EQ(store->hasKey(frameKey(f, "scratch")), f == saved) << "frame " << f;
            // The default of -1 matters for the extra key with index 0: its value is 0, the same
            // as the usual default, so a missing key would go unnoticed.
            for (int i = 0; i < kExtraKeys; ++i)
                ASSERT_EQ(store->getInt(frameKey(f, "extra") + std::to_string(i), -1), i) << "frame " << f;
        }
        // Nothing of the frame that was in progress.
        EXPECT_FALSE(store->hasKey(frameKey(saved + 1, "number")));
        EXPECT_FALSE(store->hasKey(frameKey(saved + 1, "text")));
        EXPECT_FALSE(store->hasKey(frameKey(saved + 1, "extra0")));
    }
}

// --- the game's facade -------------------------------------------------------

TEST(PrefsTest, ReachesTheCurrentStore) {
    auto store = PreferenceStore::openInMemory();
    // setCurrent gets a plain pointer, and the test keeps ownership through its unique_ptr.
    PreferenceStore::setCurrent(store.get());
    Prefs::setInt("LEVELSUNLOCK", 3);
    Prefs::setString("IsRated", "true");
    EXPECT_EQ(store->getInt("LEVELSUNLOCK"), 3);
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK"), 3);
    EXPECT_EQ(Prefs::getInt("Missing"), 0);
    EXPECT_EQ(Prefs::getInt("Missing", 1), 1);
    EXPECT_EQ(Prefs::getString("IsRated"), "true");
    EXPECT_EQ(Prefs::getString("IsFBShared", "false"), "false");
    EXPECT_EQ(Prefs::getString("IsFBShared"), "");
    EXPECT_TRUE(Prefs::hasKey("IsRated"));
    Prefs::deleteKey("IsRated");
    EXPECT_FALSE(store->hasKey("IsRated"));

    store.reset();  // a store that dies while current is no longer current
    EXPECT_EQ(PreferenceStore::current(), nullptr);
}

TEST(PrefsTest, WithoutAStoreKeepsValuesInMemoryAndWarnsOnce) {
    PreferenceStore::setCurrent(nullptr);
    LogCapture log;
    Prefs::setInt("SessionCount", 1);
    // This reads and writes the same key without a store having been set, so it works only if the
    // fallback keeps the first value.
    Prefs::setInt("SessionCount", Prefs::getInt("SessionCount") + 1);
    EXPECT_EQ(Prefs::getInt("SessionCount"), 2);
    EXPECT_TRUE(Prefs::hasKey("SessionCount"));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    // The facade has made its fallback the current store. It is cleared on the next line, so later
    // tests do not inherit it.
    EXPECT_NE(PreferenceStore::current(), nullptr);
    PreferenceStore::setCurrent(nullptr);
}

// --- data directory ----------------------------------------------------------

using testsupport::EnvVar;

TEST(DataDirectoryTest, FollowsOverrideThenXdgThenHome) {
    struct Case {
        std::optional<fs::path> override;
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;  // nullopt: throws
    };
    // An override is used as given, even a relative one, and gets no "longshot" appended. A
    // relative or empty XDG_DATA_HOME is passed over in favour of HOME, and an empty HOME counts
    // as none. An empty override is an error and does not fall through to the environment.
    const Case cases[] = {
        {fs::path("/given/dir"), "/xdg", "/home/p", fs::path("/given/dir")},
        {fs::path("relative/dir"), nullptr, nullptr, fs::path("relative/dir")},
        {std::nullopt, "/xdg", "/home/p", fs::path("/xdg/longshot")},
        {std::nullopt, "relative", "/home/p", fs::path("/home/p/.local/share/longshot")},
        {std::nullopt, "", "/home/p", fs::path("/home/p/.local/share/longshot")},
        {std::nullopt, nullptr, "/home/p", fs::path("/home/p/.local/share/longshot")},
        {std::nullopt, nullptr, nullptr, std::nullopt},
        {std::nullopt, "relative", "", std::nullopt},
        {fs::path(""), "/xdg", "/home/p", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "override=" << c.override.value_or("(none)") << " xdg="
                                        << (c.xdg ? c.xdg : "(unset)") << " home=" << (c.home ? c.home : "(unset)"));
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        if (c.expected) {
            EXPECT_EQ(DataDirectory::resolve(c.override), *c.expected);
        } else {
            try {
                DataDirectory::resolve(c.override);
                // ADD_FAILURE records the failure and goes on with the remaining cases, where FAIL
                // would leave the test.
                ADD_FAILURE() << "expected an error";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()), "");
            }
        }
    }
}

}  // namespace
}  // namespace engine
