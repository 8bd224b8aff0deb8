#pragma once
// `longshot prefs`: read and edit the save the game uses.

#include <iosfwd>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace app {

struct PrefsCommand {
    enum Action { List, Get, Set, Delete } action = List;
    std::string key;
    std::string value;
    bool asString = false;
};

int runPrefs(engine::PreferenceStore& store, const PrefsCommand& command, std::ostream& out, std::ostream& err);

}  // namespace app
