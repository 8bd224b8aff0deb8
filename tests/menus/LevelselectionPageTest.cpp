// Choosing a career level switches on the rule its briefing describes, and
// only that one, whatever the previous level left set.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "support/GameFixture.h"

namespace {

struct Variant {
    bool serial, notToKill, timer;
    bool operator==(const Variant&) const = default;
};

Variant flags() { return {UIcontrol::isSerialAiTarget, UIcontrol::isAiNotToKill, UIcontrol::isKillAiWithinTime}; }

void setAll(bool on) {
    UIcontrol::isSerialAiTarget = UIcontrol::isAiNotToKill = UIcontrol::isKillAiWithinTime = on;
}

// By the briefings: "in the sequence given in the map", "the green dots on
// the map are secret agents", "you'll have 10 seconds to kill them".
Variant expectedFor(int level) {
    switch (level) {
        case 5: case 8: case 12: case 15: return {true, false, false};
        case 7: case 13: case 17: return {false, true, false};
        case 6: case 10: case 14: case 18: return {false, false, true};
        default: return {false, false, false};
    }
}

struct LevelSelection : testsupport::GameFixture {};

}  // namespace

TEST_F(LevelSelection, EachCareerLevelSetsItsOwnVariantAndClearsTheOthers) {
    // From all flags set and from none: nothing a level does not name survives.
    for (bool before : {true, false})
        for (int level = 1; level <= 20; ++level) {
            setAll(before);
            LevelselectionPage::ApplyMissionVariant(level);
            EXPECT_EQ(flags(), expectedFor(level)) << fmt::format("level {} after all flags {}", level, before);
        }
    // The bonus levels are no variant.
    for (int level : {100, 200}) {
        setAll(true);
        LevelselectionPage::ApplyMissionVariant(level);
        EXPECT_EQ(flags(), (Variant{false, false, false})) << level;
    }
}

TEST_F(LevelSelection, SelectingAnOpenCareerLevelAppliesItsVariantALockedOneChangesNothing) {
    auto* page = world.createObject("LevelselectionPage").addComponent<LevelselectionPage>();
    UIcontrol::isCareerMode = true;
    LevelselectionPage::unlokedlevelcount = 8;

    page->SelectLevel(7);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 7);
    EXPECT_EQ(flags(), expectedFor(7));

    page->SelectLevel(9);  // locked
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 7);
    EXPECT_EQ(flags(), expectedFor(7));

    page->SelectLevel(8);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 8);
    EXPECT_EQ(flags(), expectedFor(8));

    // Outside career mode the career variants do not apply: the free world
    // sets its own.
    UIcontrol::isCareerMode = false;
    setAll(false);
    page->SelectLevel(6);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 6);
    EXPECT_EQ(flags(), (Variant{false, false, false}));
}
