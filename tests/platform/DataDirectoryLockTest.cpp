/*
 * Checks that a data directory has one owner at a time and that a refused caller learns who holds
 * it. acquire() returns a lock object, or null with the Owner argument filled in from the lock
 * file, or throws when no lock file can be made. The tests compare that result with the file's
 * text, which holds a pid and a role while the lock is held. Ownership itself comes from the
 * kernel's lock on the open file, so a dead owner's leftover text blocks nobody.
 */
#include "platform/prefs/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/Process.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened also reads as an empty string, since the iterator is at its end at
// once.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataDirectoryLockTest, OneOwnerAtATimeAndTheRefusalNamesIt) {
    testsupport::TempDir dir;
    // Neither folder exists yet, so acquire() has to create the whole path before it can place the
    // file.
    const fs::path dataDir = dir.path() / "new" / "longshot";
    DataDirectoryLock::Owner other;
    auto first = DataDirectoryLock::acquire(dataDir, "autoplay", other);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(readFile(dataDir / DataDirectoryLock::kFileName), std::to_string(::getpid()) + " autoplay\n");

    // A second lock in the same process is refused as well: the lock
    // belongs to the open file, not to the process.
    auto second = DataDirectoryLock::acquire(dataDir, "prefs", other);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(other.pid, ::getpid());
    EXPECT_EQ(other.role, "autoplay");

    first.reset();
    EXPECT_EQ(readFile(dataDir / DataDirectoryLock::kFileName), "") << "a released lock names nobody";
    auto third = DataDirectoryLock::acquire(dataDir, "prefs", other);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(readFile(dataDir / DataDirectoryLock::kFileName), std::to_string(::getpid()) + " prefs\n");
}

TEST(DataDirectoryLockTest, AnOwnerThatDiedBlocksNobody) {
    testsupport::TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports over the pipe once acquire() has returned, so the parent cannot try too
    // early. It leaves through _exit() or a signal and thus never runs the rest of the test suite.
    if (child == 0) {
        DataDirectoryLock::Owner ignored;
        auto lock = DataDirectoryLock::acquire(dir.path(), "play", ignored);
        char c = lock ? 'l' : 'x';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        for (;;) ::pause();  // killed while holding the lock
    }
    char c = 0;
    // Blocks until the child has written its byte; 'l' means it holds the lock.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'l');
    DataDirectoryLock::Owner other;
    EXPECT_EQ(DataDirectoryLock::acquire(dir.path(), "drive", other), nullptr);
    EXPECT_EQ(other.pid, child);
    EXPECT_EQ(other.role, "play");

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The file still names the dead process; the kernel has let go of it.
    EXPECT_EQ(readFile(dir.path() / DataDirectoryLock::kFileName), std::to_string(child) + " play\n");
    // waitpid() has returned by now, so the child is gone and its open files with it; without that
    // wait this call could come too soon.
    EXPECT_NE(DataDirectoryLock::acquire(dir.path(), "drive", other), nullptr);
}

TEST(DataDirectoryLockTest, OnlyAPlainOwnerLineIsBelieved) {
    struct Case {
        const char* contents;
        long pid;
        const char* role;
    };
    // A line counts when it has a pid and a role. A bare "12" or a number too large to hold gives
    // pid 0 and no role, while a role is cut at the first control character: "pl\x1b[2Jay" becomes
    // "pl".
    const Case cases[] = {
        {"4321 drive\n", 4321, "drive"},
        {"", 0, ""},
        {"not a pid\n", 0, ""},
        {"12\n", 0, ""},
        {"77 pl\x1b[2Jay\n", 77, "pl"},
        {"99999999999999999999 play\n", 0, ""},
    };
    for (const Case& c : cases) {
        // PrintToString escapes control characters, so the trace does not send them raw to the
        // terminal.
        SCOPED_TRACE(testing::PrintToString(std::string(c.contents)));
        testsupport::TempDir dir;
        DataDirectoryLock::Owner ignored;
        // The lock stays held while the text is overwritten in place, so the next acquire() is
        // refused and has to report whatever the file now says.
        auto holder = DataDirectoryLock::acquire(dir.path(), "play", ignored);
        ASSERT_NE(holder, nullptr);
        // What a hand-edited or half-written file may hold.
        std::ofstream(dir.path() / DataDirectoryLock::kFileName, std::ios::trunc) << c.contents;
        DataDirectoryLock::Owner other;
        EXPECT_EQ(DataDirectoryLock::acquire(dir.path(), "drive", other), nullptr);
        EXPECT_EQ(other.pid, c.pid);
        EXPECT_EQ(other.role, c.role);
    }
}

TEST(DataDirectoryLockTest, NoLockFileCanBeMadeIsAnError) {
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "plainfile") << "x";
    DataDirectoryLock::Owner other;
    // A directory cannot be made below a plain file. That throws, because a null result is the
    // answer for a directory someone else holds.
    EXPECT_THROW(DataDirectoryLock::acquire(dir.path() / "plainfile" / "longshot", "play", other), std::runtime_error);
    // A symbolic link at the lock's place is not followed.
    fs::create_symlink(dir.path() / "elsewhere", dir.path() / DataDirectoryLock::kFileName);
    EXPECT_THROW(DataDirectoryLock::acquire(dir.path(), "play", other), std::runtime_error);
    // The link dangles, so following it would have created this file.
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere"));
}

}  // namespace
}  // namespace engine
