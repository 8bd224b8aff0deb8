#include "platform/prefs/DataDirectoryLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The file is anyone's to edit: only a short, plain owner line is believed,
// so a crafted file cannot put arbitrary bytes into our messages.
constexpr size_t kMaxOwnerBytes = 64;

DataDirectoryLock::Owner readOwner(int fd) {
    char buffer[kMaxOwnerBytes + 1] = {};
    const ssize_t n = ::pread(fd, buffer, kMaxOwnerBytes, 0);
    DataDirectoryLock::Owner owner;
    if (n <= 0) return owner;
    const std::string_view text(buffer, static_cast<size_t>(n));
    size_t i = 0;
    long pid = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && pid < 100'000'000)
        pid = pid * 10 + (text[i++] - '0');
    if (i == 0 || i >= text.size() || text[i] != ' ') return owner;
    owner.pid = pid;
    for (++i; i < text.size() && std::islower(static_cast<unsigned char>(text[i])); ++i) owner.role += text[i];
    return owner;
}

bool writeOwner(int fd, std::string_view role) {
    const std::string line = fmt::format("{} {}\n", ::getpid(), role);
    if (::ftruncate(fd, 0) != 0) return false;
    return ::pwrite(fd, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size());
}

}  // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::acquire(const fs::path& dataDir, std::string_view role,
                                                              Owner& owner) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir))
        throw std::runtime_error(fmt::format("cannot create the data directory {}: {}", dataDir.string(),
                                             ec ? ec.message() : std::string("not a directory")));
    const fs::path file = dataDir / kFileName;
    // Close-on-exec: a program the game starts (the URL opener) must not
    // inherit the lock and keep it after the game has ended.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        throw std::runtime_error(fmt::format("cannot open the lock file {}: {}", file.string(), std::strerror(errno)));
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) owner = readOwner(fd);
        ::close(fd);
        if (err == EWOULDBLOCK) return nullptr;
        throw std::runtime_error(fmt::format("cannot lock {}: {}", file.string(), std::strerror(err)));
    }
    // The pid only serves the other side's message: a file we cannot write
    // leaves the lock itself intact.
    writeOwner(fd, role);
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd, file));
}

DataDirectoryLock::~DataDirectoryLock() {
    // Emptied first, so a reader never names a process that has let go.
    if (::ftruncate(fd_, 0) != 0) {
        // Harmless: the next owner overwrites it.
    }
    ::close(fd_);
}

}  // namespace engine
