/*
 * Runs LONGSHOT_BINARY as a child process and collects its exit status and output. runLongshot
 * routes the three standard streams through files in a TempDir, so large output cannot block on a
 * full pipe. Once the child has ended, readFile loads the results, and the directory is removed on
 * return.
 */
#include "support/Process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace testsupport {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "longshot-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    path_ = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> outputLines(const std::string& out) {
    std::vector<std::string> v;
    std::istringstream in(out);
    // A final newline adds no empty entry: "a\nb\n" gives two lines.
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

ProcessResult runLongshot(const std::vector<std::string>& args, const std::string& input) {
    TempDir io;
    auto outPath = io.path() / "out", errPath = io.path() / "err", inPath = io.path() / "in";
    // The temporary stream closes at the semicolon, before the child opens the file.
    std::ofstream(inPath, std::ios::binary) << input;
    pid_t pid = fork();
    if (pid == 0) {
        FILE* in = freopen(inPath.c_str(), "rb", stdin);
        FILE* out = freopen(outPath.c_str(), "wb", stdout);
        FILE* err = freopen(errPath.c_str(), "wb", stderr);
        // _exit skips destructors, so the child leaves the parent's TempDir alone.
        if (!in || !out || !err) _exit(127);
        std::vector<std::string> all{LONGSHOT_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProcessResult r;
    int status = 0;
    // Death by signal or a failed fork leaves r.status as initialised.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    return r;
}

}  // namespace testsupport
