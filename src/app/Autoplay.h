#pragma once
// `longshot autoplay`: the built-in bot plays the missions of a game mode
// through the player's own inputs and prints what happens. It starts at boot
// as a player does, goes through the menus (and the tutorial on a first
// run) to each mission, and back to the menu through the result page.

#include <iosfwd>
#include <optional>
#include <string>

namespace app {

class Session;

// The game modes the bot plays, as `--mode` names them.
enum class AutoplayMode { Career, Challenge, FreeWorld, Team };

struct AutoplayOptions {
    std::string mode = "career";
    // Career and challenge: the levels, in order.
    int first = 1;
    int last = 1;
    // Free world and team mode have no levels: missions played in a row.
    int matches = 1;
    // Free world: what the bot chooses on the set-up page.
    int enemies = 3;
    int difficulty = 0;
    // In the gun shop on the way, buy the best gun the coins pay for.
    bool buy = false;
    // Simulated seconds a mission may take before the bot gives it up.
    double timeLimit = 600;
};

// `--mode` as a mode (career when it is empty); nothing for a name that is none.
std::optional<AutoplayMode> modeNamed(const std::string& name);

// "--level N" and "--levels A-B" (at most one of them, and only for a mode
// with levels) into `options`; an error message when they are not usable.
std::optional<std::string> parseLevelChoice(const std::string& level, const std::string& levels, AutoplayOptions& options);

// Starts `level` of `mode` (any level for the modes without levels) as a
// run of the bot does: from boot through the menus (and the tutorial on a
// first run) to the frame in which the mission's scene has loaded; for a
// player or the bot in the window. Why not, when it cannot.
std::optional<std::string> startMission(Session& session, AutoplayMode mode, int level);
std::optional<std::string> startCareerLevel(Session& session, int level);

class Autoplay {
public:
    Autoplay(Session& session, std::ostream& out, std::ostream& err) : session_(session), out_(out), err_(err) {}

    // 0 when every level played was won; 1 when one was lost, a level was
    // locked, the menus did not lead to it or the progress could not be saved.
    int run(const AutoplayOptions& options);
    // Game time the last run simulated, unscaled seconds (the benchmark's measure).
    double simulatedSeconds() const { return simulated_; }

private:
    // Stuck: the menus or the tutorial did not lead to the mission.
    enum class Played { Won, Lost, Locked, Stuck };
    // `level` is the level of career and challenge, the mission's number in
    // the run for the modes without levels.
    Played playLevel(AutoplayMode mode, int level, const AutoplayOptions& options);

    Session& session_;
    std::ostream& out_;
    std::ostream& err_;
    double simulated_ = 0;
    // The last level's result page led back to the menu.
    bool backInMenu_ = true;
};

}  // namespace app
