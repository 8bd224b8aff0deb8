/*
 * Runs the include checker twice: over the program's own src folder, where it must find nothing,
 * and over a small made-up tree, where it must find exactly the listed violations. Both tests pass
 * the folder that directly holds platform/, mission/, state/ and the rest, and turn the findings
 * into text through one helper, so a failure prints readable lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/LayeringCheck.h"
#include "support/Process.h"

namespace {

// Keeps the checker's order, which the exact comparison in the second test depends on.
std::vector<std::string> describeAll(const std::vector<testsupport::IncludeViolation>& found) {
    std::vector<std::string> out;
    for (const auto& v : found) out.push_back(v.describe());
    return out;
}

}  // namespace

TEST(Layering, TheSourceTreeIncludesOnlyDownward) {
    const auto found = testsupport::checkLayering(std::filesystem::path(LONGSHOT_SOURCE_DIR) / "src");
    // The lambda sits on the failure side of the assertion, so the joined list is built only when
    // there are violations to print.
    EXPECT_TRUE(found.empty()) << [&] {
        std::string all;
        for (const std::string& line : describeAll(found)) all += line + "\n";
        return all;
    }();
}

// A small tree with one file per case: each bad include is reported with its
// file, line and rule; the allowed ones are not.
TEST(Layering, ABadIncludeIsNamedWithItsFileLineAndRule) {
    testsupport::TempDir dir;
    const struct {
        const char* file;
        const char* text;
    } tree[] = {
        {"platform/ui/Text.cpp", "#include \"platform/ui/Text.h\"\n#include \"state/GameVar.h\"\n"},
        {"platform/render/Renderer.cpp", "#include \"platform/window/Window.h\"\n#include <glm/glm.hpp>\n"},
        {"platform/window/Window.cpp", "#include <string>\n\n#include \"../../mission/UIcontrol.h\"\n"},
        {"mission/UIcontrol.h", "#include \"platform/core/Component.h\"\n  #  include \"player/playercontroller.h\"\n"},
        {"mission/UIcontrol.cpp", "#include \"mission/UIcontrol.h\"\n#include \"player/playercontroller.h\"\n"},
        {"player/playercontroller.h", "#include \"LookEasing.h\"\n// #include \"app/App.h\"\n"},
        {"player/LookEasing.h", "#pragma once\n"},
        {"player/Crosshair.h", "#include \"state/LayersAndTags.h\"\n#include \"state/StoreManager.h\"\n"},
        {"player/playercontroller.cpp", "#include \"content/PlayerRig.h\"\n"},
        {"state/GameVar.cpp", "#include <app/App.h>\n"},
        {"content/PlayerRig.cpp", "#include \"enemies/SoldierKit.h\"\n#include \"app/App.h\"\n"},
        {"app/App.cpp", "#include \"content/Content.h\"\n#include \"mission/UIcontrol.h\"\n"},
    };
    // Several entries share a folder; create_directories accepts one that already exists. The
    // unnamed ofstream closes at the end of its statement, so each text is on disk before the
    // check reads it.
    for (const auto& f : tree) {
        const auto path = dir.path() / f.file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << f.text;
    }
    const std::vector<std::string> expected = {
        "content/PlayerRig.cpp:2: includes \"app/App.h\": content does not include app/",
        "mission/UIcontrol.h:2: includes \"player/playercontroller.h\": a game header forward-declares what it needs "
        "from player/ and includes it in the .cpp",
        "platform/ui/Text.cpp:2: includes \"state/GameVar.h\": the engine layer includes nothing outside platform/",
        "platform/window/Window.cpp:3: includes \"../../mission/UIcontrol.h\": the engine layer includes nothing "
        "outside platform/",
        "player/Crosshair.h:2: includes \"state/StoreManager.h\": a game header forward-declares what it needs "
        "from state/ and includes it in the .cpp",
        "player/playercontroller.cpp:1: includes \"content/PlayerRig.h\": game code does not include content/",
        "state/GameVar.cpp:1: includes \"app/App.h\": game code does not include app/",
    };
    // Whole-vector equality also fails on an extra, missing or reordered report, which is how the
    // allowed includes and the commented-out one are covered.
    EXPECT_EQ(describeAll(testsupport::checkLayering(dir.path())), expected);
}
