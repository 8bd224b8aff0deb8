#pragma once
// Runs `longshot play … --frames F --screenshot` under Xvfb with Mesa's
// software renderer, and reads the picture back.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/Process.h"

namespace rendertest {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    // x from the left, y from the top.
    Pixel at(int x, int y) const;
    // Pixels of the rect (x, y from the top left, inclusive bounds) that pass.
    template <class F>
    int count(int x0, int y0, int x1, int y1, F&& pass) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += pass(at(x, y)) ? 1 : 0;
        return n;
    }
};

std::optional<Picture> readPng(const std::filesystem::path& path);

struct ShotRun {
    testsupport::ProcessResult process;
    std::optional<Picture> picture;
    // Set when Xvfb is not there or cannot start: the test is skipped.
    std::string skipReason;
};

// `longshot --data-dir DIR play ARGS --frames FRAMES --screenshot DIR/shot.png`.
ShotRun takeScreenshot(const std::filesystem::path& dataDir, const std::vector<std::string>& playArgs, int frames);

// `longshot --data-dir DIR play ARGS --input-script DIR/input.txt` with
// `script` as the file; its screenshot lines name files under DIR.
ShotRun playScript(const std::filesystem::path& dataDir, const std::vector<std::string>& playArgs, const std::string& script);

// `longshot prefs set LEVELSUNLOCK N` in the data directory: the career
// levels up to N may be played. False when the command failed.
bool unlockCareer(const std::filesystem::path& dataDir, int levels);

// The save of a player who chose the high quality level in the settings:
// the menu applies the stored level (the lowest until one is chosen), and
// the pictures are compared at the window's full size.
bool chooseHighQuality(const std::filesystem::path& dataDir);

bool black(const Pixel& p);
bool white(const Pixel& p);
// What the game's colour table gives the named kinds, lit or in shade.
bool soldierRed(const Pixel& p);
bool healthGreen(const Pixel& p);

}  // namespace rendertest
