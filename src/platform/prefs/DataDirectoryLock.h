#pragma once
// One running game owns a data directory. Two games on one save would each
// keep their own copy of the progress in memory and overwrite each other's
// commits, so the second one must refuse to start instead.
//
// The lock is flock(2) on "longshot.lock" in the data directory, held for as
// long as this object lives. flock rather than fcntl record locks: an fcntl
// lock belongs to the process and is dropped when any descriptor of the file
// is closed anywhere in it, and a second lock taken in the same process
// succeeds silently; an flock belongs to this one open file, so the lock is
// exactly as long-lived as the object. Either way the kernel releases it when
// the process dies, so a lock file left by a crash never blocks anyone: its
// stale contents are simply overwritten by the next owner.
//
// The owner writes its pid and what it runs ("autoplay", "prefs" …) into the
// file, so the refusal can name the other process.

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class DataDirectoryLock {
public:
    static constexpr const char* kFileName = "longshot.lock";

    // What the lock file says about its owner. `pid` is 0 when the file does
    // not say (an owner that has locked but not yet written, or a file
    // edited by hand).
    struct Owner {
        long pid = 0;
        std::string role;
    };

    // Takes the lock of `dataDir`, creating the directory and the lock file
    // when missing, and writes this process's pid and `role` into the file.
    // Returns null and fills `owner` when another process holds it. Throws
    // std::runtime_error when no lock file can be made at all.
    static std::unique_ptr<DataDirectoryLock> acquire(const std::filesystem::path& dataDir, std::string_view role,
                                                      Owner& owner);

    // Releases the lock; the file stays (removing it would let a process
    // that opened it just before lock a file nobody else can see).
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    DataDirectoryLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    std::filesystem::path path_;
};

}  // namespace engine
