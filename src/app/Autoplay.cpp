#include "app/Autoplay.h"

#include <fmt/format.h>

#include <ostream>

#include "app/BootRun.h"
#include "app/ClassicMenuRun.h"
#include "app/FreeWorldBot.h"
#include "app/HelpRun.h"
#include "app/MenuRun.h"
#include "app/MissionBot.h"
#include "app/ResultRun.h"
#include "app/Session.h"
#include "content/MenuKit.h"
#include "enemies/Teammodehandler.h"
#include "menus/LevelselectionPage.h"
#include "mission/Levelshandler.h"
#include "mission/UIcontrol.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"
#include "state/Upgradepage.h"

namespace app {

namespace {

constexpr int kLevels = 20;
// Written when the welcome page is accepted; the boot line tells a first start by it.
constexpr const char* kWelcomeGiftKey = "IsGotWelcomeGift";

bool parseLevel(const std::string& text, int& level) {
    long long n;
    if (!engine::text::parseInt(text, n) || n < 1 || n > kLevels) return false;
    level = int(n);
    return true;
}

const char* modeName(AutoplayMode mode) {
    switch (mode) {
        case AutoplayMode::Career: return "career";
        case AutoplayMode::Challenge: return "challenge";
        case AutoplayMode::FreeWorld: return "freeworld";
        case AutoplayMode::Team: return "team";
    }
    return "career";
}

bool hasLevels(AutoplayMode mode) { return mode == AutoplayMode::Career || mode == AutoplayMode::Challenge; }

// The older menu leads the career's levels to the missions of its own list.
bool olderMenu(AutoplayMode mode) {
    return mode == AutoplayMode::Career &&
           engine::Settings::current().getString(content::kMenuStyleSetting) == content::kClassicMenuStyle;
}

// The key that opens the levels of a mode, and what the player calls them.
const std::string* unlockKey(AutoplayMode mode) {
    if (olderMenu(mode)) return &Upgradepage::Totalmissionsunlocked;
    if (mode == AutoplayMode::Career) return &StoreManager::LEVELS_UNLOCK;
    if (mode == AutoplayMode::Challenge) return &StoreManager::LEVELS_CHALLENGING;
    return nullptr;
}

// Why the game-mode page keeps `mode` locked on this save, if it does: the
// challenges open with career level 3 won, the free world with career level
// 6 won; challenge level 3 won opens both.
std::optional<std::string> modeLockedBecause(AutoplayMode mode) {
    if (mode != AutoplayMode::Challenge && mode != AutoplayMode::FreeWorld) return std::nullopt;
    const int career = engine::Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1);
    const int challenge = engine::Prefs::getInt(StoreManager::LEVELS_CHALLENGING, 1);
    const int opensAt = mode == AutoplayMode::Challenge ? 4 : 7;
    if (career >= opensAt || challenge > 3) return std::nullopt;
    return fmt::format("{} mode is locked ({} is {}; career level {} opens it; raise it with: longshot prefs set {} {})",
                       modeName(mode), StoreManager::LEVELS_UNLOCK, career, opensAt - 1, StoreManager::LEVELS_UNLOCK,
                       opensAt);
}

// Why `level` of `mode` cannot be played on this save, if it cannot.
std::optional<std::string> lockedBecause(AutoplayMode mode, int level) {
    if (auto locked = modeLockedBecause(mode)) return locked;
    const std::string* key = unlockKey(mode);
    if (!key) return std::nullopt;
    const int open = engine::Prefs::getInt(*key, 1);
    if (level <= open) return std::nullopt;
    return fmt::format("{} level {} is locked ({} is {}; raise it with: longshot prefs set {} {})", modeName(mode), level,
                       *key, open, *key, level);
}

// The mission objects the level setup switched on.
std::string activeMissions() {
    std::string names;
    auto add = [&](const engine::Ref<engine::GameObject>& m) {
        if (m && m->activeSelf()) names += (names.empty() ? "" : ", ") + m->name();
    };
    if (Levelshandler* handler = Levelshandler::Obj.get()) {
        for (const auto& m : handler->Alllevels) add(m);
        for (const auto& m : handler->ChallengeLevels) add(m);
        add(handler->FreeWorld);
    }
    if (Teammodehandler* match = Teammodehandler::Obj.get())
        for (const auto& arena : match->Allteammodelevels) add(arena);
    return names.empty() ? "none" : names;
}

// From the menu as it opens to the first frame of the mission's scene, the
// way a player's fingers go: through the menu the setting shows, and the
// tutorial the first press of the game-mode button opens.
std::optional<std::string> throughMenus(engine::World& world, double frameTime, AutoplayMode mode, int level, bool buy,
                                        std::ostream& log) {
    if (olderMenu(mode)) return playThroughClassicMenu(world, frameTime, level, log);
    const MenuChoice choice{mode, level, buy};
    bool helpOpened = false;
    if (auto failed = playThroughMenu(world, frameTime, choice, log, &helpOpened)) return failed;
    if (!helpOpened) return std::nullopt;
    if (auto failed = completeHelp(world, frameTime, log)) return failed;
    helpOpened = false;
    if (auto failed = playThroughMenu(world, frameTime, choice, log, &helpOpened)) return failed;
    if (helpOpened) return std::string("the game-mode button opened the tutorial again after it was completed");
    return std::nullopt;
}

}  // namespace

std::optional<AutoplayMode> modeNamed(const std::string& name) {
    for (AutoplayMode m : {AutoplayMode::Career, AutoplayMode::Challenge, AutoplayMode::FreeWorld, AutoplayMode::Team})
        if (name == modeName(m)) return m;
    if (name.empty()) return AutoplayMode::Career;
    return std::nullopt;
}

std::optional<std::string> parseLevelChoice(const std::string& level, const std::string& levels, AutoplayOptions& options) {
    const std::optional<AutoplayMode> mode = modeNamed(options.mode);
    if (!mode) return fmt::format("--mode {} is not a game mode (career, challenge, freeworld or team)", options.mode);
    if (!level.empty() && !levels.empty()) return "give --level or --levels, not both";
    if (!hasLevels(*mode)) {
        if (!level.empty() || !levels.empty())
            return fmt::format("{} mode has no levels; --matches N plays N missions in a row", modeName(*mode));
        options.first = options.last = 1;
        return std::nullopt;
    }
    const char* what = modeName(*mode);
    if (!level.empty()) {
        if (!parseLevel(level, options.first))
            return fmt::format("--level {} is not a {} level (1 to {})", level, what, kLevels);
        options.last = options.first;
        return std::nullopt;
    }
    if (!levels.empty()) {
        const size_t dash = levels.find('-');
        if (dash == std::string::npos || !parseLevel(levels.substr(0, dash), options.first) ||
            !parseLevel(levels.substr(dash + 1), options.last))
            return fmt::format("--levels {} is not a range A-B of {} levels (1 to {})", levels, what, kLevels);
        if (options.first > options.last) return fmt::format("--levels {} runs backwards", levels);
        return std::nullopt;
    }
    options.first = options.last = 1;
    return std::nullopt;
}

Autoplay::Played Autoplay::playLevel(AutoplayMode mode, int level, const AutoplayOptions& options) {
    if (auto locked = lockedBecause(mode, level)) {
        err_ << "longshot: " << *locked << "\n";
        return Played::Locked;
    }
    engine::World& world = session_.startWorld();
    if (auto failed = throughMenus(world, session_.frameTime(), mode, level, options.buy, out_)) {
        err_ << "longshot: " << *failed << "\n";
        return Played::Stuck;
    }
    // The scene the menu loaded, whatever the bot expected of it.
    const std::string scene = world.scenes().activeSceneName();
    MissionBot bot(world, session_.frameTime(), out_);
    FreeWorldBot freeWorld(bot, options.enemies, options.difficulty);
    if (mode == AutoplayMode::FreeWorld) bot.setModePlay(&freeWorld);
    // The frame in which the scene's components first run and the level
    // setup picks the mission.
    bot.begin(level);
    world.frame(session_.frameTime());
    if (hasLevels(mode)) {
        std::string bonus =
            UIcontrol::IsBonusLevel() ? fmt::format(" (bonus level {})", LevelselectionPage::CurrentLevel) : "";
        out_ << fmt::format("{}level {}{}: scene \"{}\", mission {}\n", mode == AutoplayMode::Career ? "" : "challenge ",
                            level, bonus, scene, activeMissions());
    } else {
        // The free-world map comes on only when its set-up page is left.
        const Levelshandler* handler = Levelshandler::Obj.get();
        const std::string mission = mode == AutoplayMode::FreeWorld && handler && handler->FreeWorld
                                        ? handler->FreeWorld->name() + " (after its set-up page)"
                                        : activeMissions();
        out_ << fmt::format("{} mission {}: scene \"{}\", mission {}\n", modeName(mode), level, scene, mission);
    }

    // The older menu's first mission teaches the controls before its briefing.
    if (olderMenu(mode))
        if (auto failed = completeOlderTutorial(world, session_.frameTime(), out_)) {
            err_ << "longshot: " << *failed << "\n";
            return Played::Stuck;
        }
    const MissionTranscript::Outcome outcome = bot.play(level, options.timeLimit);
    const bool won = outcome == MissionTranscript::Outcome::Won;
    out_ << fmt::format("  result: {} in {:.2f} s, {} shots\n",
                        won ? "won" : "lost (" + bot.transcript().failure() + ")", bot.transcript().missionTime(),
                        bot.shotsFired());
    if (auto failed = returnToMenu(world, session_.frameTime())) {
        err_ << "longshot: " << *failed << "\n";
        backInMenu_ = false;
    } else {
        const std::string page = menuShown();
        out_ << "  back in the menu" << (page.empty() ? "" : ": " + page) << "\n";
    }
    return won ? Played::Won : Played::Lost;
}

int Autoplay::run(const AutoplayOptions& options) {
    const std::optional<AutoplayMode> mode = modeNamed(options.mode);
    if (!mode) {
        err_ << "longshot: no game mode " << options.mode << "\n";
        return 2;
    }
    // Refused before anything starts, as the level selection would refuse it.
    if (auto locked = lockedBecause(*mode, options.first)) {
        err_ << "longshot: " << *locked << "\n";
        return 1;
    }
    const int first = hasLevels(*mode) ? options.first : 1;
    const int last = hasLevels(*mode) ? options.last : options.matches;
    if (hasLevels(*mode))
        out_ << fmt::format("longshot autoplay: {}, levels {}-{}, seed {}\n", modeName(*mode), first, last,
                            session_.seed());
    else
        out_ << fmt::format("longshot autoplay: {}, {} mission{}, seed {}\n", modeName(*mode), last,
                            last == 1 ? "" : "s", session_.seed());
    engine::World& world = session_.startWorld();
    const double booted = world.unscaledTime();
    const bool welcomed = engine::Prefs::hasKey(kWelcomeGiftKey);
    if (auto failed = bootToMenu(world, session_.frameTime())) {
        err_ << "longshot: " << *failed << "\n";
        return 1;
    }
    out_ << fmt::format("boot: the menu after {:.2f} s{}\n", world.unscaledTime() - booted,
                        !welcomed && engine::Prefs::hasKey(kWelcomeGiftKey) ? ", the welcome page accepted" : "");
    const double started = world.unscaledTime();
    int played = 0, won = 0;
    bool stopped = false;
    backInMenu_ = true;
    for (int level = first; level <= last; ++level) {
        const Played p = playLevel(*mode, level, options);
        if (p == Played::Locked || p == Played::Stuck) {
            stopped = true;
            break;
        }
        ++played;
        won += p == Played::Won;
        // The next level starts from the menu, or not at all.
        if (!backInMenu_) {
            stopped = true;
            break;
        }
    }
    simulated_ = world.unscaledTime() - started;
    out_ << fmt::format("autoplay: {} of {} {} won, {:.2f} s of simulated time\n", won, played,
                        hasLevels(*mode) ? "levels" : "missions", simulated_);
    // A won level whose reward never reached the disk is not a win the
    // player keeps: say so where the wins were printed.
    engine::PreferenceStore& store = session_.store();
    if (!store.saved() && !store.commit()) {
        out_ << fmt::format("autoplay: the progress could not be saved: {}\n", store.describeUnsaved());
        return 1;
    }
    return !stopped && won == played ? 0 : 1;
}

}  // namespace app

namespace app {

std::optional<std::string> startMission(Session& session, AutoplayMode mode, int level) {
    if (auto locked = lockedBecause(mode, level)) return locked;
    engine::World& world = session.startWorld();
    if (auto failed = bootToMenu(world, session.frameTime())) return failed;
    // Nobody reads the way there: the window or the test starts at the mission.
    std::ostream quiet(nullptr);
    return throughMenus(world, session.frameTime(), mode, level, false, quiet);
}

std::optional<std::string> startCareerLevel(Session& session, int level) {
    return startMission(session, AutoplayMode::Career, level);
}

}  // namespace app
