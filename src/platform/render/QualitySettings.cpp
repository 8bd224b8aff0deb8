/*
 * Holds the quality level and registers it under a name, so that it can be reset, read and set as
 * text. Code and text both change it through setQualityLevel, which keeps it within the known
 * levels.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"

namespace engine {

int QualitySettings::level_ = 2;

// The driver may set the level by name too; it goes through the same check.
struct QualityRegistration {
    // Needs its place outside the unnamed namespace to be the friend the header declares; reset
    // and toText use the private level_.
    QualityRegistration() {
        StaticEntry e;
        e.name = "QualitySettings.level";
        e.typeName = FieldTraits<int>::typeName;
        e.reset = [] { QualitySettings::level_ = 2; };
        e.toText = [] { return FieldTraits<int>::toText(QualitySettings::level_); };
        e.fromText = [](std::string_view s) {
            int level = 0;
            // Text that does not parse fails before the level is touched; a parsed 3 is refused by
            // setQualityLevel with its warning.
            return FieldTraits<int>::fromText(s, level) && QualitySettings::setQualityLevel(level);
        };
        StaticRegistry::add(std::move(e));
    }
};

namespace {
QualityRegistration regQuality;
}  // namespace

bool QualitySettings::setQualityLevel(int level) {
    if (level < 0 || level >= kLevelCount) {
        Log::warning("quality level {} refused: levels are 0 to {}", level, kLevelCount - 1);
        return false;
    }
    level_ = level;
    return true;
}

const std::array<std::string, QualitySettings::kLevelCount>& QualitySettings::names() {
    static const std::array<std::string, kLevelCount> n{"Low", "Medium", "High"};
    return n;
}

}  // namespace engine
