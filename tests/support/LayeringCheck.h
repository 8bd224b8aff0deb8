#pragma once
// Which way includes may point between the folders of src/: the app on top,
// then content, then the game folders, then the engine layer, which includes
// nothing of the game. Game headers reach another game folder only through
// forward declarations, so mutual calls stay in the .cpp files.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct IncludeViolation {
    std::string file;     // relative to the checked root, with '/' separators
    int line = 0;
    std::string include;  // as written between the quotes or brackets
    std::string rule;     // which dependency it breaks

    // "platform/ui/Text.cpp:3: includes "state/GameVar.h": <rule>"
    std::string describe() const;
};

// Every include under `srcRoot` (a tree laid out like src/) that breaks the
// layering, in file and line order.
std::vector<IncludeViolation> checkLayering(const std::filesystem::path& srcRoot);

}  // namespace testsupport
