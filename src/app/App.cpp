/*
 * Turns the command line into one run: it declares the options and subcommands with CLI11, checks
 * their values, opens a Session and hands it to the chosen game mode or tool. Problems with the
 * arguments go to err and end in status 2 before the Session is opened. Once it is open, the close
 * event and then session.close follow the run, even when the run threw a standard exception, and a
 * failed close can still turn success into status 1. In a drive run, a restart raises the same
 * close event and boots the world the Session hands back.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <ostream>
#include <utility>

#include "app/Autoplay.h"
#include "app/Driver.h"
#include "app/MainJob.h"
#include "app/PlayWindow.h"
#include "app/PrefsTool.h"
#include "app/ServiceTools.h"
#include "app/Session.h"
#include "platform/core/FieldTraits.h"
#include "services/FlurryHandler.h"

namespace app {
namespace {

// The game starts where the engine always starts: the boot scene.
engine::World& boot(engine::World& world, double frameTime) {
    // One frame is run after the load, so callers get a world that has already stepped once with
    // scene 0 requested. First starts and restarts both come through here and so begin alike.
    world.scenes().load(0);
    world.frame(frameTime);
    return world;
}

// Leaving the game, however the run ends (the exit pop-up's quit included:
// it ends the frame loop), is the analytics close event.
void raiseCloseApp() {
    // Instance is null when no analytics handler exists, as the tools that start no world may find
    // it; the call then does nothing, so run() can make it after every kind of run.
    if (FlurryHandler* closing = FlurryHandler::Instance.get()) closing->SetCloseAppEvent();
}

// An empty script name means the commands come from stdin. The driver's true or false becomes
// status 0 or 1.
int runDrive(Session& session, const std::string& script, std::ostream& out) {
    engine::World& world = session.startWorld();
    Driver driver(world, session.frameTime());
    // The close event has to come before restartWorld, while the world being left still has its
    // handler. The driver carries on with the reference returned here, so the local world is used
    // only to set up the first start.
    driver.setRestart([&session]() -> engine::World& {
        // A restart is the process ending: the game is left as at any exit.
        raiseCloseApp();
        return boot(session.restartWorld(), session.frameTime());
    });
    boot(world, session.frameTime());
    bool ok;
    if (script.empty()) {
        ok = driver.run(std::cin, out);
    } else {
        // run() has already refused a script path that is not a regular file.
        std::ifstream in(script);
        ok = driver.run(in, out);
    }
    return ok ? 0 : 1;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Longshot: a first-person sniper game. Without a command it runs the game headless."};
    cli.name("longshot");
    bool version = false;
    std::string dataDir, settingsFile, seedText;
    cli.add_flag("--version", version, "Print the version and exit");
    // An empty value must not read as "not given": --data-dir "" from an
    // unset shell variable would otherwise quietly open the default save.
    const std::vector<std::pair<const CLI::Option*, const std::string*>> mustNotBeEmpty{
        {cli.add_option("--data-dir", dataDir, "Where the save and settings live (default: $XDG_DATA_HOME/longshot)"), &dataDir},
        {cli.add_option("--settings", settingsFile, "A settings.toml to use instead of the data directory's"), &settingsFile},
        {cli.add_option("--seed", seedText, "Seed of the game's random generator"), &seedText}};

    CLI::App* prefs = cli.add_subcommand("prefs", "Show or edit the save");
    // Exactly one subcommand is required, so a bare "longshot prefs" is a usage error. It also
    // lets get, set and delete share command.key, since only one of them can fill it.
    prefs->require_subcommand(1);
    PrefsCommand command;
    CLI::App* list = prefs->add_subcommand("list", "Every key as KEY=VALUE, sorted; strings quoted");
    CLI::App* get = prefs->add_subcommand("get", "The bare value of KEY");
    get->add_option("KEY", command.key)->required();
    CLI::App* set = prefs->add_subcommand("set", "Store VALUE under KEY (an integer unless --string)");
    set->add_option("KEY", command.key)->required();
    set->add_option("VALUE", command.value)->required();
    set->add_flag("--string", command.asString, "Store VALUE as a string");
    CLI::App* del = prefs->add_subcommand("delete", "Remove KEY");
    del->add_option("KEY", command.key)->required();
    CLI::App* analytics = cli.add_subcommand("analytics", "Show what the analytics service was sent");
    analytics->require_subcommand(1);
    int tailCount = 10;
    CLI::App* analyticsTail = analytics->add_subcommand("tail", "The last events, oldest first, one JSON object a line");
    analyticsTail->add_option("-n", tailCount, "How many events (default 10)")->check(CLI::Range(1, 1000000));
    CLI::App* notifications = cli.add_subcommand("notifications", "Show the notifications the game has scheduled");
    notifications->require_subcommand(1);
    CLI::App* notificationsList =
        notifications->add_subcommand("list", "Each scheduled notification: delay, when it is due, title and message");
    CLI::App* play = cli.add_subcommand("play", "Play the game in a window (needs a display)");
    // These stay text until parsing is over; parsePlayOptions then judges them together and can
    // answer with a message of its own.
    std::string playMode, playLevel, playFrames, playScreenshot, playInputScript;
    bool playAutoplay = false;
    play->add_option("--mode", playMode, "Start a mission of this mode: career, challenge, freeworld or team")
        ->check(CLI::IsMember({"career", "challenge", "freeworld", "team"}));
    play->add_option("--level", playLevel, "Start level N of career (the default mode) or challenge");
    play->add_flag("--autoplay", playAutoplay, "Let the bot play the level in the window");
    play->add_option("--frames", playFrames, "Run F frames on the fixed frame time without input, then exit");
    play->add_option("--screenshot", playScreenshot, "Write the last frame as a PNG file (with --frames)");
    play->add_option("--input-script", playInputScript,
                     "Play FILE's timeline of mouse and key events on the fixed frame time (see README)");
    CLI::App* drive = cli.add_subcommand("drive", "Drive the game headless with line commands on stdin (see README)");
    std::string script;
    drive->add_option("--script", script, "Read the commands from FILE instead of stdin");
    drive->footer(Driver::help());
    CLI::App* autoplay = cli.add_subcommand("autoplay", "Let the built-in bot play a game mode and print what happens");
    AutoplayOptions autoplayOptions;
    // Level choices are checked after parsing because what they may be depends on --mode, which
    // can come later on the line. This seed has its own variable so that it can be told from the
    // top-level --seed.
    std::string levelText, levelsText, autoplaySeed;
    autoplay->add_option("--mode", autoplayOptions.mode, "The game mode: career (default), challenge, freeworld or team")
        ->check(CLI::IsMember({"career", "challenge", "freeworld", "team"}));
    autoplay->add_option("--level", levelText, "Play level N of career or challenge (default 1)");
    autoplay->add_option("--levels", levelsText, "Play levels A to B in order, e.g. 1-20");
    autoplay->add_option("--matches", autoplayOptions.matches, "Free world and team: play N missions in a row (default 1)")
        ->check(CLI::Range(1, 100));
    autoplay->add_option("--enemies", autoplayOptions.enemies, "Free world: the number of enemies chosen (3 to 20)")
        ->check(CLI::Range(3, 20));
    autoplay->add_option("--difficulty", autoplayOptions.difficulty, "Free world: the difficulty chosen (0, 1 or 2)")
        ->check(CLI::Range(0, 2));
    autoplay->add_flag("--buy", autoplayOptions.buy, "Career and challenge: in the gun shop, buy the best gun the coins pay for");
    autoplay->add_option("--seed", autoplaySeed, "Seed of the game's random generator");

    // Drops the program name; the size test keeps an empty args from stepping past its end. For
    // "longshot prefs get K" this leaves prefs, get, K, which the next step turns into K, get,
    // prefs.
    std::vector<std::string> rest(args.size() > 1 ? args.begin() + 1 : args.end(), args.end());
    std::reverse(rest.begin(), rest.end());  // CLI11 takes the arguments back to front
    try {
        cli.parse(rest);
    } catch (const CLI::CallForHelp&) {
        // The two help exceptions derive from CLI::ParseError, so they must be caught ahead of it,
        // or asking for help would end as bad usage with status 2.
        out << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << cli.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        // Only the first line of CLI11's text is kept, so the diagnostic stays on one line with
        // the hint behind it.
        std::string message = e.what();
        if (auto nl = message.find('\n'); nl != std::string::npos) message.resize(nl);
        err << "longshot: " << message << " (see longshot --help)\n";
        return 2;
    }
    // Comes after parsing but before the other checks: "--version drive" prints the version and
    // starts nothing, while an unknown option beside --version is still an error.
    if (version) {
        out << "longshot " << LONGSHOT_VERSION << "\n";
        return 0;
    }
    for (const auto& [option, value] : mustNotBeEmpty) {
        // count() tells an option given as "" from one left out; the string is empty in both
        // cases.
        if (option->count() > 0 && value->empty()) {
            err << "longshot: " << option->get_name() << " must not be empty (see longshot --help)\n";
            return 2;
        }
    }

    SessionOptions options;
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!settingsFile.empty()) {
        // Checked here so that a wrong path, a directory included, is bad usage with status 2 and
        // not a failure while the session opens.
        if (!std::filesystem::is_regular_file(settingsFile)) {
            err << "longshot: settings file " << settingsFile << " does not exist\n";
            return 2;
        }
        options.settingsFile = settingsFile;
    }
    if (autoplay->parsed()) {
        // Fills first and last: "--levels 3-5" gives 3 and 5, "--level 4" gives 4 and 4, and
        // neither gives 1 and 1. A range such as 5-3 is refused.
        if (auto problem = parseLevelChoice(levelText, levelsText, autoplayOptions)) {
            err << "longshot: " << *problem << "\n";
            return 2;
        }
        // The subcommand's seed wins: "--seed 1 autoplay --seed 2" plays with 2. It goes through
        // the same integer check below.
        if (!autoplaySeed.empty()) seedText = autoplaySeed;
    }
    PlayOptions playOptions;
    if (play->parsed()) {
        if (auto problem = parsePlayOptions(playMode, playLevel, playAutoplay, playFrames, playScreenshot, playInputScript, playOptions)) {
            err << "longshot: " << *problem << "\n";
            return 2;
        }
    }
    if (!seedText.empty()) {
        long long seed;
        if (!engine::text::parseInt(seedText, seed)) {
            err << "longshot: --seed " << seedText << " is not an integer\n";
            return 2;
        }
        options.seed = seed;
    }

    // Kept outside the try block because the handler for a busy data directory words its message
    // by it.
    const bool prefsWrite = prefs->parsed() && (set->parsed() || del->parsed());
    // Everything that writes the save owns the data directory for its run;
    // the prefs tool's readers and the service listings may look at a save
    // a game is playing.
    const bool serviceListing = analytics->parsed() || notifications->parsed();
    // A run without a command counts as "play", just like the play command. For prefs list and get
    // and the service listings, owner keeps its default.
    if (prefsWrite) options.owner = "prefs";
    else if (!prefs->parsed() && !serviceListing)
        options.owner = drive->parsed() ? "drive" : autoplay->parsed() ? "autoplay" : "play";
    if (drive->parsed() && !script.empty() && !std::filesystem::is_regular_file(script)) {
        err << "longshot: script " << script << " does not exist\n";
        return 2;
    }

    try {
        // The inner try covers the run alone, so an exception there becomes status 1 and the
        // closing steps still happen. The outer handlers take what the constructor or those
        // closing steps throw.
        Session session(options);
        int status = 1;
        try {
            if (analyticsTail->parsed()) {
                status = runAnalyticsTail(session.dataDir(), tailCount, out, err);
            } else if (notificationsList->parsed()) {
                status = runNotificationsList(session.store(), out, err);
            } else if (prefs->parsed()) {
                // Since prefs requires exactly one subcommand, the last branch can only be delete.
                if (list->parsed()) command.action = PrefsCommand::List;
                else if (get->parsed()) command.action = PrefsCommand::Get;
                else if (set->parsed()) command.action = PrefsCommand::Set;
                else command.action = PrefsCommand::Delete;
                status = runPrefs(session.store(), command, out, err);
            } else if (drive->parsed()) {
                status = runDrive(session, script, out);
            } else if (autoplay->parsed()) {
                status = Autoplay(session, out, err).run(autoplayOptions);
            } else if (play->parsed()) {
                status = runPlay(session, playOptions, out, err);
            } else {
                // No command at all: the game runs headless.
                status = runMainJob(session, out);
            }
        } catch (const std::exception& e) {
            err << "longshot: " << e.what() << "\n";
            status = 1;
        }
        raiseCloseApp();
        // A run that reported success must not have lost progress on the way out.
        if (!session.close(err) && status == 0) status = 1;
        // close() stands first in the condition above, so it runs after failed runs too. Its
        // failure turns 0 into 1 but leaves another status, such as 2, as it was.
        return status;
    } catch (const DataDirectoryInUse& e) {
        // Only prefs set and delete get the hint about list and get, which take no ownership and
        // so work beside a running game.
        if (prefsWrite)
            err << "longshot: cannot change the save while " << e.ownerText() << " runs on " << e.dataDir.string()
                << " (prefs list and get still work)\n";
        else
            err << "longshot: the data directory " << e.dataDir.string() << " is in use by " << e.ownerText()
                << "; wait for it to end or use another --data-dir\n";
        return 1;
    } catch (const SessionError& e) {
        err << "longshot: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "longshot: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
