#include "app/Autoplay.h"

#include <fmt/format.h>

#include <ostream>

#include "app/MissionBot.h"
#include "app/Session.h"
#include "content/LevelTables.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/Levelshandler.h"
#include "mission/UIcontrol.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"

namespace app {

namespace {

constexpr int kCareerLevels = 20;
// Frames of the boot scene before the first level: its first-run writers
// put the save's defaults in place.
constexpr int kBootFrames = 5;

bool parseLevel(const std::string& text, int& level) {
    long long n;
    if (!engine::text::parseInt(text, n) || n < 1 || n > kCareerLevels) return false;
    level = int(n);
    return true;
}

std::string sceneOf(int level) { return fmt::format("Theme_{}", content::kCareerTheme[size_t(level - 1)]); }

// The mission objects the level setup switched on.
std::string activeMissions() {
    std::string names;
    if (Levelshandler* handler = Levelshandler::Obj.get())
        for (const auto& m : handler->Alllevels)
            if (m && m->activeSelf()) names += (names.empty() ? "" : ", ") + m->name();
    return names.empty() ? "none" : names;
}

// What the game-mode page and the level selection set before a career
// level's scene loads.
void chooseCareerLevel(int level) {
    UIcontrol::isCareerMode = true;
    UIcontrol::isChallengeMode = false;
    UIcontrol::isFreeWorldMode = false;
    Menupage::IsSolomode = true;
    UIcontrol::isSerialAiTarget = false;
    UIcontrol::isAiNotToKill = false;
    UIcontrol::isKillAiWithinTime = false;
    LevelselectionPage::CurrentLevel = level;
    LevelselectionPage::ApplyMissionVariant(level);
}

}  // namespace

std::optional<std::string> parseLevelChoice(const std::string& level, const std::string& levels, AutoplayOptions& options) {
    if (!level.empty() && !levels.empty()) return "give --level or --levels, not both";
    if (!level.empty()) {
        if (!parseLevel(level, options.first))
            return fmt::format("--level {} is not a career level (1 to {})", level, kCareerLevels);
        options.last = options.first;
        return std::nullopt;
    }
    if (!levels.empty()) {
        const size_t dash = levels.find('-');
        if (dash == std::string::npos || !parseLevel(levels.substr(0, dash), options.first) ||
            !parseLevel(levels.substr(dash + 1), options.last))
            return fmt::format("--levels {} is not a range A-B of career levels (1 to {})", levels, kCareerLevels);
        if (options.first > options.last) return fmt::format("--levels {} runs backwards", levels);
        return std::nullopt;
    }
    options.first = options.last = 1;
    return std::nullopt;
}

Autoplay::Played Autoplay::playLevel(int level, const AutoplayOptions& options) {
    const int open = engine::Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1);
    if (level > open) {
        err_ << fmt::format("longshot: career level {} is locked ({} is {}; raise it with: longshot prefs set {} {})\n",
                            level, StoreManager::LEVELS_UNLOCK, open, StoreManager::LEVELS_UNLOCK, level);
        return Played::Locked;
    }
    engine::World& world = session_.startWorld();
    chooseCareerLevel(level);
    const std::string scene = sceneOf(level);
    if (!world.scenes().load(scene)) {
        err_ << "longshot: no scene " << scene << "\n";
        return Played::Lost;
    }
    // The frame that switches the scene, and the one in which its
    // components first run and the level setup picks the mission.
    world.frame(session_.frameTime());
    MissionBot bot(world, session_.frameTime(), out_);
    bot.begin(level);
    world.frame(session_.frameTime());
    std::string bonus = UIcontrol::IsBonusLevel() ? fmt::format(" (bonus level {})", LevelselectionPage::CurrentLevel) : "";
    out_ << fmt::format("level {}{}: scene \"{}\", mission {}\n", level, bonus, scene, activeMissions());

    const MissionTranscript::Outcome outcome = bot.play(level, options.timeLimit);
    const bool won = outcome == MissionTranscript::Outcome::Won;
    out_ << fmt::format("  result: {} in {:.2f} s, {} shots\n",
                        won ? "won" : "lost (" + bot.transcript().failure() + ")", bot.transcript().missionTime(),
                        bot.shotsFired());
    return won ? Played::Won : Played::Lost;
}

int Autoplay::run(const AutoplayOptions& options) {
    // Refused before anything starts, as the level selection would refuse it.
    if (const int open = engine::Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1); options.first > open) {
        err_ << fmt::format("longshot: career level {} is locked ({} is {}; raise it with: longshot prefs set {} {})\n",
                            options.first, StoreManager::LEVELS_UNLOCK, open, StoreManager::LEVELS_UNLOCK, options.first);
        return 1;
    }
    engine::World& world = session_.startWorld();
    if (!world.scenes().load(0)) {
        err_ << "longshot: no boot scene\n";
        return 1;
    }
    for (int i = 0; i < kBootFrames; ++i) world.frame(session_.frameTime());

    out_ << fmt::format("longshot autoplay: {}, levels {}-{}, seed {}\n", options.mode, options.first, options.last,
                        session_.seed());
    const double started = world.unscaledTime();
    int played = 0, won = 0;
    bool locked = false;
    for (int level = options.first; level <= options.last; ++level) {
        const Played p = playLevel(level, options);
        if (p == Played::Locked) {
            locked = true;
            break;
        }
        ++played;
        won += p == Played::Won;
    }
    simulated_ = world.unscaledTime() - started;
    out_ << fmt::format("autoplay: {} of {} levels won, {:.2f} s of simulated time\n", won, played, simulated_);
    // A won level whose reward never reached the disk is not a win the
    // player keeps: say so where the wins were printed.
    engine::PreferenceStore& store = session_.store();
    if (!store.saved() && !store.commit()) {
        out_ << fmt::format("autoplay: the progress could not be saved: {}\n", store.describeUnsaved());
        return 1;
    }
    return !locked && won == played ? 0 : 1;
}

}  // namespace app

namespace app {

std::optional<std::string> startCareerLevel(Session& session, int level) {
    const int open = engine::Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1);
    if (level > open)
        return fmt::format("career level {} is locked ({} is {}; raise it with: longshot prefs set {} {})", level,
                           StoreManager::LEVELS_UNLOCK, open, StoreManager::LEVELS_UNLOCK, level);
    engine::World& world = session.startWorld();
    if (!world.scenes().load(0)) return std::string("no boot scene");
    for (int i = 0; i < kBootFrames; ++i) world.frame(session.frameTime());
    chooseCareerLevel(level);
    const std::string scene = sceneOf(level);
    if (!world.scenes().load(scene)) return "no scene " + scene;
    world.frame(session.frameTime());
    return std::nullopt;
}

}  // namespace app
