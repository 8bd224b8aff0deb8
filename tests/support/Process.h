#pragma once
// Runs the real `longshot` program in a child process, capturing its output.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProcessResult runLongshot(const std::vector<std::string>& args, const std::string& input = {});

// The output of a run, one entry a line.
std::vector<std::string> outputLines(const std::string& out);

// A whole file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// A fresh directory under the test temp dir, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
