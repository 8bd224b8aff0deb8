// The save through the real program: a write that cannot reach the disk is
// never reported as success, and one game at a time owns a data directory.
// The failures are real: another connection holding the database's write
// lock, or a file-size limit that makes the kernel refuse the write.

#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "support/Process.h"

using testsupport::runLongshot;
using testsupport::TempDir;

namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Another process's connection to the save.
class OtherConnection {
public:
    // Opened for reading and writing but not for creating, so a missing save is an error here and
    // not a new empty database. Save::SetUp has therefore to write the save first. The handle is
    // kept even when the open fails, because SQLite hands one back in that case too and it still
    // has to be closed.
    explicit OtherConnection(const fs::path& file) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        db_ = raw;
    }
    ~OtherConnection() { sqlite3_close_v2(db_); }
    // The destructor closes the handle, so a copy would close the same one twice.
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // Gives the first column of the first row as text. A statement that does not prepare, or that
    // finds no row, gives "(none)", which no test here expects, so the comparison fails with a
    // word that shows why.
    std::string single(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        std::string out = "(none)";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Comes after the text was copied into `out`: SQLite's pointer to the column dies with the
        // statement.
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// A `longshot` child that the test talks to line by line: its stdin and
// stdout are pipes, so the test waits for an answer instead of a clock.
class RunningLongshot {
public:
    RunningLongshot(const std::vector<std::string>& args, std::optional<rlim_t> fileSizeLimit = std::nullopt)
        : errFile_(io_.path() / "err") {
        int in[2], out[2];
        // Close-on-exec matters for the ends the child does not use. If it kept a write end of its
        // own input pipe across execv, closing toChild_ in the test would never look like the end
        // of input to it. The copies that dup2 makes on 0, 1 and 2 do not carry the flag, so those
        // three stay open.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // _exit and not exit: the child is still a copy of the test process here, and a normal
            // exit would flush the test's buffered output a second time and run its exit handlers.
            if (err < 0 || ::dup2(in[0], 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
            if (fileSizeLimit) {
                // A write past the limit then fails with EFBIG, as one to a
                // full disk fails, instead of ending the process.
                ::signal(SIGXFSZ, SIG_IGN);
                // The current limits are read first so that only the soft one changes and the hard
                // one is passed back as it was. Both the limit and the ignored signal last through
                // execv, so they hold for the game.
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = *fileSizeLimit;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<std::string> all{LONGSHOT_BINARY};
            all.insert(all.end(), args.begin(), args.end());
            // These pointers lead into the strings of `all`, which must not grow or change any
            // more before execv. The null at the end is how execv finds the end of the list.
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        // With the child's ends closed in this process, the child's death shows as the end of its
        // output. A copy of out[1] left open here would keep the pipe alive and readLine would
        // wait out its whole bound.
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    // A test that leaves early, through a failed ASSERT or an exception, still ends its game here.
    // The child is killed and reaped before the members go, so nothing is writing to io_ or
    // holding the data directory when those are removed.
    ~RunningLongshot() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        closeInput();
        if (fromChild_ >= 0) ::close(fromChild_);
    }

    pid_t pid() const { return pid_; }
    static constexpr int kNoAnswerMs = 30000;

    void send(const std::string& line) {
        const std::string text = line + "\n";
        size_t sent = 0;
        // A write may take only part of the text, so each round goes on from the first byte not
        // yet sent.
        while (sent < text.size()) {
            const ssize_t n = ::write(toChild_, text.data() + sent, text.size() - sent);
            if (n <= 0) throw std::runtime_error("the child stopped reading");
            sent += static_cast<size_t>(n);
        }
    }
    // The next line the child prints; empty at the end of its output.
    std::string readLine() {
        for (;;) {
            // One read can bring several lines or half of one, so what follows the newline waits
            // in buffered_ for the next call. With "5\nerror: x\n" buffered, this call gives "5"
            // and the next gives "error: x" without touching the pipe.
            if (auto nl = buffered_.find('\n'); nl != std::string::npos) {
                std::string line = buffered_.substr(0, nl);
                buffered_.erase(0, nl + 1);
                return line;
            }
            // A bound against a child that never answers (a fault under test),
            // not a way to wait for it: every answer arrives long before.
            pollfd ready{fromChild_, POLLIN, 0};
            // The words are not empty, so a caller can tell a silent child from one whose output
            // has ended.
            if (::poll(&ready, 1, kNoAnswerMs) <= 0) return "(no answer)";
            char chunk[4096];
            const ssize_t n = ::read(fromChild_, chunk, sizeof chunk);
            // At the end of the output a last line without a newline is handed out once. The
            // buffer is empty after that, so the next call gives the empty string.
            if (n <= 0) return std::exchange(buffered_, {});
            buffered_.append(chunk, static_cast<size_t>(n));
        }
    }
    // Ends its input and waits for it: the exit status, -1 when it did not exit.
    int finish() {
        // The closed input is what tells the game to stop. Its remaining output is read before the
        // wait, since a child blocked on a full pipe would never exit. A silent child is killed,
        // after which the loop reads on to the end of the pipe.
        closeInput();
        for (std::string line = readLine(); !line.empty(); line = readLine())
            if (line == "(no answer)") ::kill(pid_, SIGKILL);
        int status = 0;
        // Set before the wait so that the destructor does not signal this pid again: once reaped,
        // the number may belong to another process.
        finished_ = true;
        // A child ended by a signal has no exit status, so a crash or the kill above gives -1 and
        // matches neither the 0 nor the 1 the tests expect.
        if (::waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    void killHard() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        finished_ = true;
    }
    std::string err() const { return readFile(errFile_); }

private:
    void closeInput() {
        if (toChild_ >= 0) ::close(toChild_);
        toChild_ = -1;
    }

    // Declared before errFile_, whose initializer asks it for its path; members are built in the
    // order of their declaration.
    TempDir io_;
    fs::path errFile_;
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    std::string buffered_;
    bool finished_ = false;
};

struct Save : ::testing::Test {
    TempDir data;
    fs::path settings = data.path() / "settings.toml";

    void SetUp() override {
        // Failures come fast in tests; the default wait is for players.
        std::ofstream(settings) << "[save]\nbusy_timeout_ms = 50\n";
        // The 1500 is the value the tests look for after a refused write. Writing it also makes
        // the database, which OtherConnection cannot create by itself.
        engine::PreferenceStore::open(data.path())->setInt("STORECOINS", 1500);
    }
    std::vector<std::string> with(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-dir", data.path().string()});
        return args;
    }
    fs::path file() const { return data.path() / "prefs.sqlite"; }
};

// --- a save that cannot be written -------------------------------------------

TEST_F(Save, EveryModeThatCannotWriteTheSaveSaysSoAndFails) {
    // Each piece of inOut may stand anywhere in the output, in any order. An empty list, as for
    // "prefs set", checks nothing there and leaves the report to inErr.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::vector<std::string> inOut;  // what its output says
        std::string inErr;               // what its diagnostics say
    };
    const Case cases[] = {
        {"autoplay",
         {"autoplay", "--level", "1"},
         "",
         {"  result: won in", "autoplay: the progress could not be saved: ", "LEVELSUNLOCK", "database is locked"},
         "longshot: the save could not be written at exit; lost "},
        {"drive",
         {"drive"},
         "pref set STORECOINS 5\npref get STORECOINS\n",
         {"error: the save could not be written: ", "database is locked", "\n5\nerror: the save could not"},
         "longshot: the save could not be written at exit; lost "},
        {"main job", {}, "", {"  not saved: ", "database is locked"}, "the progress could not be saved (database is locked)"},
        {"prefs set",
         {"prefs", "set", "STORECOINS", "5"},
         "",
         {},
         "longshot: the save could not be written: 1 unsaved change(s) (STORECOINS): database is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OtherConnection other(file());
        // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the game can
        // still read the save while its own writes are refused. The lock is held for the whole run
        // and given up only before the check of the stored value.
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        auto r = runLongshot(with(c.args), c.input);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        for (const std::string& part : c.inOut) EXPECT_TRUE(contains(r.out, part)) << part << "\n" << r.out;
        EXPECT_TRUE(contains(r.err, c.inErr)) << r.err;
        ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
        // SQLite never counts a text and a blob as equal, so without the cast the key would match
        // no row and the result would be "(none)".
        EXPECT_EQ(other.single("SELECT value FROM prefs WHERE key = CAST('STORECOINS' AS BLOB)"), "1500")
            << "nothing was written";
    }
}

TEST_F(Save, TheDriverKeepsUnsavedWritesAndSavesThemOnceTheLockIsGone) {
    // Held by pointer so that the test can close this connection halfway, while the game is still
    // running.
    auto other = std::make_unique<OtherConnection>(file());
    ASSERT_EQ(other->exec("BEGIN IMMEDIATE"), SQLITE_OK);
    RunningLongshot game(with({"--settings", settings.string(), "drive"}));
    game.send("pref set STORECOINS 5");
    const std::string failed = game.readLine();
    EXPECT_TRUE(contains(failed, "error: the save could not be written: ")) << failed;
    EXPECT_TRUE(contains(failed, "(Gun1, ")) << "the boot scene's first-run writes wait too: " << failed;
    game.send("pref get STORECOINS");
    EXPECT_EQ(game.readLine(), "5");  // what the game plays with
    // The get was answered from memory and then the save was tried again and failed, which makes
    // two lines for one command. Both have to be read, or every later answer would be off by one.
    EXPECT_TRUE(contains(game.readLine(), "error: the save could not be written: "));

    other->exec("ROLLBACK");
    other.reset();
    game.send("pref get STORECOINS");
    EXPECT_EQ(game.readLine(), "5");
    // A failed retry after the get would have left its error line next in the pipe, and it would
    // be read here in place of the scene's name.
    game.send("scene");
    EXPECT_EQ(game.readLine(), "Boot") << "saved at the retry: no error line before the answer";
    EXPECT_EQ(game.finish(), 1) << "earlier commands failed";
    EXPECT_FALSE(contains(game.err(), "lost")) << game.err();
    OtherConnection after(file());
    EXPECT_EQ(after.single("SELECT value FROM prefs WHERE key = CAST('STORECOINS' AS BLOB)"), "5");
    EXPECT_EQ(after.single("SELECT CAST(value AS TEXT) FROM prefs WHERE key = CAST('Gun1' AS BLOB)"), "Unlock");
}

TEST_F(Save, AFullDiskIsReportedWithTheKeyItCouldNotTakeAndTheSaveStaysWhole) {
    // The boot scene's first-run writes fit; one large value does not.
    RunningLongshot game(with({"--settings", settings.string(), "drive"}), 256 * 1024);
    // Waiting for this answer puts the boot writes behind the game before the large value comes,
    // so that the report can name exactly one unsaved change.
    game.send("scene");
    ASSERT_EQ(game.readLine(), "Boot");
    game.send("pref set Bulk \"" + std::string(1024 * 1024, 'x') + "\"");
    const std::string failed = game.readLine();
    EXPECT_TRUE(contains(failed, "error: the save could not be written: 1 unsaved change(s) (Bulk): ")) << failed;
    game.send("pref has Bulk");
    EXPECT_EQ(game.readLine(), "true");
    EXPECT_EQ(game.finish(), 1);
    EXPECT_TRUE(contains(game.err(), "longshot: the save could not be written at exit; lost 1 unsaved change(s) (Bulk)"))
        << game.err();

    OtherConnection after(file());
    // integrity_check gives the single row "ok" only for a sound database, so a write broken off
    // in the middle must have left no damage.
    EXPECT_EQ(after.single("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(after.single("SELECT count(*) FROM prefs WHERE key = CAST('Bulk' AS BLOB)"), "0");
    EXPECT_EQ(after.single("SELECT value FROM prefs WHERE key = CAST('STORECOINS' AS BLOB)"), "1500");
}

TEST_F(Save, TheBusyTimeoutIsASettingWithARange) {
    // One above the upper end of the range, in a file that replaces the one from SetUp. The bad
    // value is reported, yet the command still runs and exits with 0.
    std::ofstream(settings, std::ios::trunc) << "[save]\nbusy_timeout_ms = 60001\n";
    auto r = runLongshot(with({"--settings", settings.string(), "prefs", "get", "STORECOINS"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.err, "save.busy_timeout_ms")) << r.err;
    EXPECT_TRUE(contains(r.err, "0 to 60000")) << r.err;
}

// --- one game per data directory ---------------------------------------------

TEST_F(Save, ARunningGameOwnsTheDataDirectoryAndTheToolMayOnlyRead) {
    RunningLongshot game(with({"drive"}));
    game.send("scene");  // answered: the game is up and holds the directory
    ASSERT_EQ(game.readLine(), "Boot");
    // execv keeps the process id, so the number fork gave the test is the one the game reports
    // about itself.
    const std::string owner = "longshot drive (pid " + std::to_string(game.pid()) + ")";

    for (const std::vector<std::string>& second :
         {std::vector<std::string>{"autoplay", "--level", "1"}, {"drive"}, {"play"}, {}}) {
        SCOPED_TRACE(second.empty() ? "(no command)" : second[0]);
        auto r = runLongshot(with(second), "pref set STORECOINS 1\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "longshot: the data directory " + data.path().string() + " is in use by " + owner +
                             "; wait for it to end or use another --data-dir\n");
    }
    auto list = runLongshot(with({"prefs", "list"}));
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_TRUE(contains(list.out, "STORECOINS=1500\n")) << list.out;
    EXPECT_EQ(runLongshot(with({"prefs", "get", "STORECOINS"})).out, "1500\n");
    for (const std::vector<std::string>& write :
         {std::vector<std::string>{"prefs", "set", "STORECOINS", "5000"}, {"prefs", "delete", "STORECOINS"}}) {
        SCOPED_TRACE(write[1]);
        auto r = runLongshot(with(write));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "longshot: cannot change the save while " + owner + " runs on " + data.path().string() +
                             " (prefs list and get still work)\n");
    }

    // Asks the owner itself: a 1 would come from one of the refused games' input, a 5000 from the
    // refused "prefs set".
    game.send("pref get STORECOINS");
    EXPECT_EQ(game.readLine(), "1500") << "the refused writes never reached the game's save";
    // Has to come before the next write, which succeeds only once the owner has exited.
    EXPECT_EQ(game.finish(), 0) << game.err();
    EXPECT_EQ(runLongshot(with({"prefs", "set", "STORECOINS", "5000"})).status, 0);
    EXPECT_EQ(runLongshot(with({"prefs", "get", "STORECOINS"})).out, "5000\n");
}

TEST_F(Save, AGameThatDiedLeavesNoLockBehind) {
    {
        RunningLongshot game(with({"drive"}));
        game.send("scene");
        ASSERT_EQ(game.readLine(), "Boot");
        // SIGKILL gives the game no chance to tidy up, and the wait inside makes sure it is gone
        // before the next run. The lock file keeps its text, so neither the file nor the pid in it
        // may count as a sign of a living owner.
        game.killHard();
        EXPECT_TRUE(contains(readFile(data.path() / "longshot.lock"), std::to_string(game.pid())))
            << "the dead owner's line is still in the file";
    }
    auto set = runLongshot(with({"prefs", "set", "STORECOINS", "7"}));
    EXPECT_EQ(set.status, 0) << set.err;
    auto play = runLongshot(with({}));
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_TRUE(contains(play.out, "coins (STORECOINS): 7")) << play.out;
}

}  // namespace
