#pragma once
// `longshot drive`: line commands that address the running game in its own
// vocabulary (statics, fields, named operations, messages, objects by path).
// One query prints exactly one line; actions print nothing unless they fail;
// a failure prints "error: ..." and the driver goes on.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace app {

class Driver {
public:
    Driver(engine::World& world, double frameTime);

    // Runs every line of `in`; false when any command failed.
    bool run(std::istream& in, std::ostream& out);
    // One line; false when it failed. Sets `quit` on "quit".
    bool execute(const std::string& line, std::ostream& out);
    bool quitRequested() const { return quit_; }

private:
    struct Cursor;
    bool resolve(const std::string& target, Cursor& cursor, std::string& error) const;
    bool step(Cursor& cursor, const std::string& name, std::string& error) const;
    static engine::GameObject* objectOf(const Cursor& cursor);

    engine::World& world_;
    engine::HeadlessDriver driver_;
    engine::LogCapture log_;
    size_t logShown_ = 0;
    bool quit_ = false;
};

// The text form of a value as the driver prints it: raw, except that a line
// break prints as \n and a backslash as \\.
std::string driverText(const std::string& raw);
// Splits a command line into words; "quoted words" may hold spaces and
// backslash escapes. `quoted` tells which words were quoted.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted, std::string& error);
// The path of an object from the scene roots ("/Canvas/Page/Text"); "none" for null.
std::string objectPath(const engine::Object* object);

}  // namespace app
