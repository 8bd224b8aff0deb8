/*
 * Plays the game in a child process and turns its PNG into RGBA pixels that can be tested by
 * colour. takeScreenshot and playScript add their own arguments and hand over to playUnderXvfb,
 * which finds xvfb-run, stores the quality level, forks, waits and collects the output. Results
 * travel in a ShotRun: a skipReason means no display could be had, and the picture is filled in by
 * takeScreenshot alone, after a run that exited with 0.
 */
#include "render/Screenshot.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/Process.h"

namespace rendertest {

namespace {

// The first match in PATH order wins; an unset PATH falls back to the two standard directories.
std::optional<std::string> findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

}  // namespace

Pixel Picture::at(int x, int y) const {
    // Outside the picture the answer is the default pixel, 0, 0, 0, which `black` accepts and
    // `count` passes on to its predicate.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

std::optional<Picture> readPng(const std::filesystem::path& path) {
    png_image image{};
    // libpng's simplified API checks the version before it reads the header.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // PNG_IMAGE_SIZE depends on the format, so this comes before the resize: 1280 × 720 in RGBA
    // takes 3,686,400 bytes.
    image.format = PNG_FORMAT_RGBA;
    Picture p;
    p.width = int(image.width);
    p.height = int(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first, which is the layout `at`
    // indexes.
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return p;
}

namespace {

// `longshot --data-dir DIR play ARGS` under Xvfb; no picture read yet.
ShotRun playUnderXvfb(const std::filesystem::path& dataDir, const std::vector<std::string>& playArgs) {
    ShotRun run;
    const std::optional<std::string> xvfb = findOnPath("xvfb-run");
    if (!xvfb) {
        run.skipReason = "xvfb-run is not installed (scripts/install-deps installs xvfb)";
        return run;
    }
    // Offline unless the test says otherwise: an interstitial the machine's
    // network happens to allow would cover the pictures.
    if (const auto settings = dataDir / "settings.toml"; !std::filesystem::exists(settings))
        std::ofstream(settings) << "[network]\nonline = \"false\"\n";
    if (!chooseHighQuality(dataDir)) {
        // A failed setup is reported as a failed run, not a skip, so the test does not pass over
        // it.
        run.process.status = 1;
        run.process.err = "could not store the quality level";
        return run;
    }
    // `-a` picks a free display number, so runs side by side do not collide. No shell is involved:
    // the server's arguments after `-s` are one string, and execv needs the full path found above.
    std::vector<std::string> all{*xvfb, "-a", "-s", "-screen 0 1280x720x24", LONGSHOT_BINARY, "--data-dir", dataDir.string(),
                                 "play"};
    all.insert(all.end(), playArgs.begin(), playArgs.end());

    // Must outlive the child and both readFile calls below. Output goes to files, so the parent
    // can simply wait without draining pipes.
    testsupport::TempDir io;
    const auto outPath = io.path() / "out", errPath = io.path() / "err";
    const pid_t pid = fork();
    if (pid == 0) {
        FILE* in = freopen("/dev/null", "rb", stdin);
        FILE* out = freopen(outPath.c_str(), "wb", stdout);
        FILE* err = freopen(errPath.c_str(), "wb", stderr);
        // `_exit` leaves out the exit handlers and the stdio buffers copied from the parent, which
        // would otherwise be run or flushed twice.
        if (!in || !out || !err) _exit(127);
        // Mesa's software renderer: the same pixels on every machine.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // Under the sanitizers, the display libraries' own allocations that
        // live to the exit (D-Bus, the GL driver) are not this program's
        // leaks; the headless tests keep the leak check.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Appended last, so it overrides an earlier detect_leaks while the caller's other options
        // stay.
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        std::vector<char*> argv;
        // The pointers refer into the strings of `all`, which must stay unchanged until execv.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed, since on success it does not return.
        _exit(127);
    }
    int status = 0;
    // The status is taken only from a normal exit; after a failed fork or a death by signal it
    // keeps its initial value.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.process.status = WEXITSTATUS(status);
    run.process.out = testsupport::readFile(outPath);
    run.process.err = testsupport::readFile(errPath);
    if (run.process.err.find("Xvfb failed to start") != std::string::npos)
        run.skipReason = "Xvfb cannot start here: " + run.process.err;
    return run;
}

}  // namespace

ShotRun takeScreenshot(const std::filesystem::path& dataDir, const std::vector<std::string>& playArgs, int frames) {
    const std::filesystem::path shot = dataDir / "shot.png";
    std::vector<std::string> args = playArgs;
    for (const std::string& a : {std::string("--frames"), std::to_string(frames), std::string("--screenshot"), shot.string()})
        args.push_back(a);
    ShotRun run = playUnderXvfb(dataDir, args);
    if (run.skipReason.empty() && run.process.status == 0) run.picture = readPng(shot);
    return run;
}

ShotRun playScript(const std::filesystem::path& dataDir, const std::vector<std::string>& playArgs, const std::string& script) {
    const std::filesystem::path file = dataDir / "input.txt";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(file, std::ios::binary) << script;
    std::vector<std::string> args = playArgs;
    args.push_back("--input-script");
    args.push_back(file.string());
    return playUnderXvfb(dataDir, args);
}

bool unlockCareer(const std::filesystem::path& dataDir, int levels) {
    return testsupport::runLongshot({"--data-dir", dataDir.string(), "prefs", "set", "LEVELSUNLOCK", std::to_string(levels)})
               .status == 0;
}

bool chooseHighQuality(const std::filesystem::path& dataDir) {
    return testsupport::runLongshot({"--data-dir", dataDir.string(), "prefs", "set", "QualitySettings", "2"}).status == 0;
}

bool black(const Pixel& p) { return p.r < 12 && p.g < 12 && p.b < 12; }
bool white(const Pixel& p) { return p.r > 225 && p.g > 225 && p.b > 225; }
// Ratios keep the test on hue in shade: 100, 40, 40 passes, while 100, 55, 40 fails because 2 * 55
// exceeds 100.
bool soldierRed(const Pixel& p) { return p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b; }
bool healthGreen(const Pixel& p) { return p.g > 150 && p.g > p.r + 60 && p.g > p.b + 60; }

}  // namespace rendertest
