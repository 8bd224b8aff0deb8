// The level list: choosing a career level switches on the rule its
// briefing describes, and only that one; which levels show open, where the
// list scrolls to, and which scene a level starts.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "menus/LevelselectionPage.h"
#include "menus/MenuSceneFixture.h"
#include "mission/UIcontrol.h"
#include "platform/core/Settings.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Prefs.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"
#include "support/GameFixture.h"

namespace {

// The three rule flags as one value, so that a single comparison covers the flag that should be
// set and the two that should not. Values are built by position, so flags() and expectedFor must
// keep the order serial, notToKill, timer.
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
    // The level groups do not overlap, so at most one flag is ever expected. Levels 1 to 4, 9, 11,
    // 16, 19 and 20 fall through to the default and have no special rule.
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
            // The two starting states catch different mistakes. Level 5 from all set must clear
            // notToKill and timer; from none set it must switch serial on.
            setAll(before);
            LevelselectionPage::ApplyMissionVariant(level);
            EXPECT_EQ(flags(), expectedFor(level)) << fmt::format("level {} after all flags {}", level, before);
        }
    // The bonus levels are no variant.
    for (int level : {100, 200}) {
        // Starting from all set makes the expected result depend on the call: from all clear, a
        // call that did nothing would pass.
        setAll(true);
        LevelselectionPage::ApplyMissionVariant(level);
        EXPECT_EQ(flags(), (Variant{false, false, false})) << level;
    }
}

TEST_F(LevelSelection, SelectingAnOpenCareerLevelAppliesItsVariantALockedOneChangesNothing) {
    // The page stands alone here, with no buttons, scroll bar or manager wired to it, so
    // SelectLevel has to cope without them.
    auto* page = world.createObject("LevelselectionPage").addComponent<LevelselectionPage>();
    UIcontrol::isCareerMode = true;
    // The count is inclusive: with 8, level 8 can be chosen and level 9 is the first locked one.
    LevelselectionPage::unlokedlevelcount = 8;

    page->SelectLevel(7);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 7);
    EXPECT_EQ(flags(), expectedFor(7));

    page->SelectLevel(9);  // locked
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 7);
    // Level 9 has no rule of its own, so applying it would have cleared all three flags. Finding
    // level 7's flag still set shows that the locked choice stopped before that step.
    EXPECT_EQ(flags(), expectedFor(7));

    page->SelectLevel(8);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 8);
    EXPECT_EQ(flags(), expectedFor(8));

    // Outside career mode the career variants do not apply: the free world
    // sets its own.
    UIcontrol::isCareerMode = false;
    setAll(false);
    // Level 6 would set the timer flag in career mode, so the flags staying clear shows the mode
    // was looked at. The level itself is still taken over.
    page->SelectLevel(6);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 6);
    EXPECT_EQ(flags(), (Variant{false, false, false}));
}

namespace {

using testsupport::LevelButton;

struct LevelList : testsupport::MenuSceneFixture {
    // Which buttons show open: the lock hidden, the selectable part shown,
    // the image at full alpha and the number written on it.
    void expectOpenUpTo(int open) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            const LevelButton& b = buttons[i];
            // The index counts from 0 and levels from 1: with open at 2, indexes 0 and 1, which
            // are levels 1 and 2, show open and index 2 is the first locked one.
            const bool isOpen = int(i) < open;
            EXPECT_EQ(b.number->text, std::to_string(i + 1));
            EXPECT_EQ(b.lock->activeSelf(), !isOpen) << "level " << i + 1;
            EXPECT_EQ(b.select->activeSelf(), isOpen) << "level " << i + 1;
            EXPECT_FLOAT_EQ(b.image->colour.w, isOpen ? 1.0f : 0.3f) << "level " << i + 1;
        }
    }
};

}  // namespace

TEST_F(LevelList, AFreshInstallShowsLevelOneOpenAndTheListAtItsStart) {
    buildMenu();
    driver.advanceFrames(1);
    UIcontrol::isCareerMode = true;
    // Coloured buttons keep their colour; only the alpha tells locked from open.
    for (const LevelButton& b : buttons) b.image->colour = {0.2f, 0.4f, 0.6f, 1};
    manager->ShowLevelSelectionPage();

    EXPECT_EQ(LevelselectionPage::unlokedlevelcount, 1);
    expectOpenUpTo(1);
    // Index 5 is level 6, locked at this point: its alpha has dropped to 0.3 while its red is
    // still the 0.2 given above.
    EXPECT_FLOAT_EQ(buttons[5].image->colour.x, 0.2f);
    EXPECT_FLOAT_EQ(scroll->value(), 0);
}

TEST_F(LevelList, AfterCareerLevelTwentyEveryLevelIsOpenAndTheListAtItsEnd) {
    // The counter names the next level to play, so winning the last one leaves it at 21, one past
    // the 20 buttons. The page must open them all without reaching for a twenty-first.
    engine::Prefs::setInt(StoreManager::LEVELS_UNLOCK, 21);
    buildMenu();
    driver.advanceFrames(1);
    UIcontrol::isCareerMode = true;
    manager->ShowLevelSelectionPage();
    expectOpenUpTo(20);
    EXPECT_FLOAT_EQ(scroll->value(), 1);
}

TEST_F(LevelList, TheScrollBarFollowsTheOpenLevels) {
    // The bar moves in steps of three levels, and both ends of each step are listed: 4 and 6 give
    // 0.19, 7 already gives 0.38. The last step is short, with 19 and 20 both at the end of the
    // list.
    const std::pair<int, float> cases[] = {{1, 0},      {3, 0},      {4, 0.19f},  {6, 0.19f}, {7, 0.38f},
                                           {9, 0.38f},  {10, 0.56f}, {12, 0.56f}, {13, 0.755f}, {15, 0.755f},
                                           {16, 0.94f}, {18, 0.94f}, {19, 1},     {20, 1}};
    buildMenu();
    driver.advanceFrames(1);
    UIcontrol::isCareerMode = true;
    for (auto [open, value] : cases) {
        engine::Prefs::setInt(StoreManager::LEVELS_UNLOCK, open);
        // The page is still open from the turn before, so showing it again must read the counter
        // and place the bar afresh.
        manager->ShowLevelSelectionPage();
        EXPECT_FLOAT_EQ(scroll->value(), value) << open << " open";
    }
}

TEST_F(LevelList, ChallengeModeAfterCareerShowsTheChallengeCounter) {
    // The counters are far apart and the larger one is shown first, so levels 3 to 9, open in
    // career, have to be locked again when challenge mode takes over the same buttons.
    engine::Prefs::setInt(StoreManager::LEVELS_UNLOCK, 9);
    engine::Prefs::setInt(StoreManager::LEVELS_CHALLENGING, 2);
    engine::Prefs::setInt("Help", 1);
    buildMenu();
    driver.advanceFrames(1);
    manager->ShowGameMode();
    modePage->SelectGameMode(0);
    EXPECT_EQ(LevelselectionPage::unlokedlevelcount, 9);
    manager->ShowGameMode();
    modePage->SelectGameMode(1);
    EXPECT_EQ(LevelselectionPage::unlokedlevelcount, 2);
    expectOpenUpTo(2);
}

TEST_F(LevelList, TheListSlidesInFromTheRightAndTheWarningIsHidden) {
    buildMenu();
    driver.advanceFrames(1);
    UIcontrol::isCareerMode = true;
    // Shown on purpose, so that finding it hidden after the page opens is the page's own doing.
    warning->setActive(true);
    manager->ShowLevelSelectionPage();
    EXPECT_FALSE(warning->activeSelf());
    driver.advanceFrames(1);
    // The slide is an animated left padding: after one frame the list is still more than 1500 out,
    // and 0.6 seconds later it has settled at exactly 60.
    EXPECT_GT(content->padding.left, 1500);
    driver.advanceSeconds(0.6);
    EXPECT_EQ(content->padding.left, 60);

    warning->setActive(true);
    levelPage->Close();
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_FALSE(levelPage->gameObject().activeSelf());
}

TEST_F(LevelList, AnOpenLevelGoesOnToTheGunShopALockedOneLeavesTheCurrentLevel) {
    engine::Prefs::setInt(StoreManager::LEVELS_UNLOCK, 4);
    buildMenu();
    driver.advanceFrames(1);
    UIcontrol::isCareerMode = true;
    manager->ShowLevelSelectionPage();
    // A value that neither selection below uses: it must survive the locked level 5 and give way
    // to the open level 4.
    LevelselectionPage::CurrentLevel = 2;

    levelPage->SelectLevel(5);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 2);
    EXPECT_EQ(openPages(), std::vector<std::string>{"LevelSelection"});

    levelPage->SelectLevel(4);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 4);
    // The gun shop is the only page open; the page manager's own pages are all closed.
    EXPECT_TRUE(openPages().empty());
}

TEST_F(LevelList, DelayStartsTheSceneOfTheLevelInItsMode) {
    struct Case {
        bool career;
        int level;
        const char* scene;  // "" for none
    };
    // The same page serves both modes, but each has its own choice of scenes. Challenge level 21
    // is past the end of the list and must start nothing.
    const Case cases[] = {{true, 7, "Theme_3"},   {true, 8, "Theme_1"},   {true, 2, "Theme_2"},
                          {false, 12, "Theme_2"}, {false, 11, "Theme_1"}, {false, 21, ""}};
    auto& page = *world.createObject("LevelSelection").addComponent<LevelselectionPage>();
    for (const Case& c : cases) {
        UIcontrol::isCareerMode = c.career;
        UIcontrol::isChallengeMode = !c.career;
        // Cleared on each turn, or the scene name left by the previous case could pass for this
        // one's.
        Loadinganim::Levelname = "";
        LevelselectionPage::CurrentLevel = c.level;
        // Delay is called directly and takes no arguments: the level and the mode reach it through
        // the static members set just above.
        page.Delay();
        EXPECT_EQ(Loadinganim::Levelname, c.scene) << (c.career ? "career " : "challenge ") << c.level;
    }
}

TEST_F(LevelList, ThePromotedGamesOpenTheirStorePages) {
    auto& page = *world.createObject("LevelSelection").addComponent<LevelselectionPage>();
    auto& opener = world.service<engine::UrlOpener>();
    page.DownloadGame_1();
    page.DownloadGame_2();
    // This has to stop the test on failure, because the lines below index both entries.
    ASSERT_EQ(opener.opened().size(), 2u);
    EXPECT_EQ(opener.opened()[0], engine::Settings::current().getString("links.promoted_game_1"));
    EXPECT_EQ(opener.opened()[1], engine::Settings::current().getString("links.promoted_game_2"));
    // The two checks above would also pass if both settings held the same link; this one tells the
    // games apart.
    EXPECT_NE(opener.opened()[0], opener.opened()[1]);
}
