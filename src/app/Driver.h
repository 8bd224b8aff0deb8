#pragma once
// `longshot drive`: line commands that address the running game in its own
// vocabulary (statics, fields, named operations, messages, objects by path).
// One query prints exactly one line; actions print nothing unless they fail;
// a failure prints "error: ..." and the driver goes on.

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace app {

class Driver {
public:
    struct Line;
    // One command: what it is called, how it is written (the usage line of
    // its errors and of the help), what it does, the words it needs after its
    // name, and the member that runs it.
    struct Command {
        std::string_view name;
        std::string_view usage;
        std::string_view does;
        size_t words;
        bool (Driver::*run)(const Line& line);
    };

    // What one run-time command may ask for: beyond this a typo (an extra
    // digit, 1e12) would run the game for ever instead of failing.
    static constexpr double kMaxSeconds = 3600;
    static constexpr long long kMaxFrames = 216000;
    // The fastest the driver lets the game run (the game itself only pauses
    // and resumes).
    static constexpr double kMaxTimeScale = 100;
    // The log lines kept for `log`; older ones are dropped and counted, so a
    // warning every frame cannot grow the process without bound.
    static constexpr size_t kLogLines = 10000;
    // How long `until` waits when the line gives no limit.
    static constexpr double kDefaultUntilSeconds = 60;

    Driver(engine::World& world, double frameTime);

    // Ends the running game and boots a fresh one on the same save, handing
    // back its world; `restart` fails while none is set.
    using Restart = std::function<engine::World&()>;
    void setRestart(Restart restart) { restart_ = std::move(restart); }

    // Every command the driver knows, in the order the help lists them.
    static std::span<const Command> commands();
    // One line per distinct usage, with what it does: `longshot drive --help`.
    static std::string help();

    // Runs every line of `in`; false when any command failed.
    bool run(std::istream& in, std::ostream& out);
    // One line; false when it failed. Sets `quit` on "quit".
    bool execute(const std::string& line, std::ostream& out);
    bool quitRequested() const { return quit_; }

private:
    struct Cursor;
    static const Command* findCommand(std::string_view name);

    bool quitCommand(const Line& line);
    bool sceneCommand(const Line& line);
    bool timescaleCommand(const Line& line);
    bool settingCommand(const Line& line);
    bool waitCommand(const Line& line);
    bool framesCommand(const Line& line);
    bool loadCommand(const Line& line);
    bool logCommand(const Line& line);
    bool prefCommand(const Line& line);
    bool getCommand(const Line& line);
    bool setCommand(const Line& line);
    bool callCommand(const Line& line);
    bool sendCommand(const Line& line);
    bool pointerCommand(const Line& line);
    bool keyCommand(const Line& line);
    bool touchCommand(const Line& line);
    bool dragCommand(const Line& line);
    bool visibleCommand(const Line& line);
    bool lsCommand(const Line& line);
    bool untilCommand(const Line& line);
    bool restartCommand(const Line& line);
    bool deviceCommand(const Line& line);

    bool resolve(const std::string& target, Cursor& cursor, std::string& error) const;
    bool step(Cursor& cursor, const std::string& name, std::string& error) const;
    // What `get` prints for the target, before escaping.
    bool answer(Cursor& cursor, std::string& text, std::string& error) const;
    static engine::GameObject* objectOf(const Cursor& cursor);
    // Runs frames a slice at a time, keeping the log bound between slices.
    void runFrames(long long frames);
    void keepLog();
    // False, with an error line naming the keys and why, when the game's
    // writes did not reach the disk.
    bool saveWritten(const Line& line);

    engine::World* world_;
    std::optional<engine::HeadlessDriver> driver_;  // made again with each world
    Restart restart_;
    engine::LogCapture log_;              // what came in since the last keepLog
    std::deque<engine::LogLine> kept_;    // not yet shown by `log`, the newest kLogLines
    unsigned long long dropped_ = 0;      // lines dropped from kept_ since the last `log`
    bool quit_ = false;
};

// The text form of a value as the driver prints it: raw, except that a line
// break prints as \n and a backslash as \\.
std::string driverText(const std::string& raw);
// Splits a command line into words; "quoted words" may hold spaces and
// backslash escapes, and a value in parentheses or brackets ("(1, 2, 3)")
// is one word. `quoted` tells which words were quoted.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted, std::string& error);
// The path of an object from the scene roots ("/Canvas/Page/Text"); "none" for null.
std::string objectPath(const engine::Object* object);

}  // namespace app
