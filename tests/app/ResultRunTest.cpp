// The bot after a career mission: from whatever page the mission ended on
// back to the menu by the page's own button, and the menu then opens on the
// page its thresholds choose (level selection after career level 2, the
// game modes after career level 3, the main page after giving up).

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <sstream>
#include <string>

#include "app/BootRun.h"
#include "app/MissionBot.h"
#include "app/ResultRun.h"
#include "content/Content.h"
#include "content/LevelTables.h"
#include "menus/GameModePage.h"
#include "menus/LevelselectionPage.h"
#include "menus/MenuPage.h"
#include "menus/UIManager.h"
#include "mission/InGameUIManager.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "services/AdTypes.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/Dailyrewardscript.h"
#include "services/RatePopHandler.h"
#include "services/SharePopHandler.h"
#include "platform/device/NetworkReachability.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "state/StoreManager.h"
#include "support/GameFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// GivenUp: the mission still runs; AtBriefing: it never got past its briefing.
enum class Ending { Won, Lost, GivenUp, AtBriefing };
enum class FirstPage { LevelSelection, GameModes, Main };

template <class Page>
bool open(const engine::Ref<Page>& page) {
    return page && page->gameObject().activeInHierarchy();
}

FirstPage shownPage() {
    const UIManager* menu = UIManager::Obj.get();
    if (!menu) throw std::runtime_error("the menu has no page manager");
    if (open(menu->_levelselectionpage)) return FirstPage::LevelSelection;
    if (open(menu->_gamemodepage)) return FirstPage::GameModes;
    if (open(menu->_menupage)) return FirstPage::Main;
    throw std::runtime_error("the menu shows none of its first pages");
}

struct Case {
    const char* name;
    int level;
    Ending ending;
    int counterAfter;
    FirstPage page;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"Career2Won", 2, Ending::Won, 3, FirstPage::LevelSelection},
    {"Career3Won", 3, Ending::Won, 4, FirstPage::GameModes},
    {"Career3Lost", 3, Ending::Lost, 3, FirstPage::LevelSelection},
    {"Career2GivenUp", 2, Ending::GivenUp, 2, FirstPage::Main},
    {"Career2GivenUpAtItsBriefing", 2, Ending::AtBriefing, 2, FirstPage::Main},
};

struct ResultRun : testsupport::GameFixture, ::testing::WithParamInterface<Case> {
    std::ostringstream out;

    ResultRun() {
        content::registerAll();
        engine::Canvas::setScreenSize({1280, 720});
        world.service<engine::NetworkReachability>().setOverride(false);
    }

    // A save past the welcome page and the tutorial with career levels up to
    // `level` open, booted to the menu; then the level started as the level
    // selection starts it.
    void startCareerLevel(int level) {
        engine::Prefs::setString("IsGotWelcomeGift", "true");
        engine::Prefs::setInt("Help", 1);
        engine::Prefs::setInt(StoreManager::LEVELS_UNLOCK, level);
        ASSERT_FALSE(app::bootToMenu(world, kFrame));
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = level;
        LevelselectionPage::ApplyMissionVariant(level);
        ASSERT_TRUE(world.scenes().load(fmt::format("Theme_{}", content::kCareerTheme[size_t(level - 1)])));
        world.frame(kFrame);
    }
};

TEST_P(ResultRun, TheResultPageLeadsToTheMenuPageItsThresholdsChoose) {
    const Case& c = GetParam();
    startCareerLevel(c.level);
    if (HasFatalFailure()) return;
    app::MissionBot bot(world, kFrame, out);
    if (c.ending == Ending::Won) {
        ASSERT_EQ(bot.play(c.level, 600), app::MissionTranscript::Outcome::Won) << out.str();
    } else {
        bot.begin(c.level);
        if (c.ending == Ending::AtBriefing) {
            for (int i = 0; i < 120 && !UIcontrol::Obj->Targetpage->activeInHierarchy(); ++i) world.frame(kFrame);
            ASSERT_TRUE(UIcontrol::Obj->Targetpage->activeInHierarchy()) << "level 2 briefs the player";
        } else {
            // Into the mission far enough to be past its briefing.
            for (int i = 0; i < 240 && bot.step(); ++i) {
            }
            bot.hand().releaseAll();
        }
        ASSERT_TRUE(UIcontrol::Obj);
        if (c.ending == Ending::Lost) {
            UIcontrol::Obj->ShowLevelFailMessage(3);
            for (int i = 0; i < 300 && !UIcontrol::Obj->Levelfailset->activeInHierarchy(); ++i) world.frame(kFrame);
            ASSERT_TRUE(UIcontrol::Obj->Levelfailset->activeInHierarchy());
        }
    }

    const auto failed = app::returnToMenu(world, kFrame);
    ASSERT_FALSE(failed) << *failed;
    EXPECT_EQ(world.scenes().activeSceneName(), content::kMenuScene);
    EXPECT_FALSE(app::adOnScreen(world));
    EXPECT_EQ(engine::Prefs::getInt(StoreManager::LEVELS_UNLOCK), c.counterAfter);
    EXPECT_EQ(shownPage(), c.page);
    EXPECT_FALSE(InGameUIManager::isFromIngame) << "the menu has read where the player comes from";
}

struct PopUpCase {
    const char* name;
    std::function<engine::GameObject*()> open;
    double comesIn;  // seconds after opening, at the least
};

void PrintTo(const PopUpCase& c, std::ostream* os) { *os << c.name; }

const PopUpCase kPopUps[] = {
    {"Rate",
     [] {
         RatePopHandler::instance->Open();
         return &RatePopHandler::instance->gameObject();
     },
     0.1},  // its close button is there at once, once the pop-up has sprung up onto the screen
    {"Share",
     [] {
         SharePopHandler::instance->Open();
         return &SharePopHandler::instance->gameObject();
     },
     2.5},
    {"CoinsClaim",
     [] {
         CoinsClaimPopHandler::instance->Open(100, RewardDescType::Other);
         return &CoinsClaimPopHandler::instance->gameObject();
     },
     2.5},
    {"DailyReward",
     [] {
         Dailyrewardscript::Obj->EnableDailyrewardpopup();
         return &Dailyrewardscript::Obj->gameObject();
     },
     3.0},
};

struct PopUps : testsupport::GameFixture, ::testing::WithParamInterface<PopUpCase> {
    PopUps() {
        content::registerAll();
        world.service<engine::NetworkReachability>().setOverride(false);
    }
};

// Each pop-up of the hub over the menu goes with the bot's first press,
// which waits for its way out to have come in (a pop-up springs up from
// below the screen, a close button grows in a while after its pop-up, the
// daily reward's claim buttons later still).
TEST_P(PopUps, EachGoesWithTheFirstPressOnceItsWayOutHasComeIn) {
    engine::Prefs::setString("IsGotWelcomeGift", "true");
    ASSERT_FALSE(app::bootToMenu(world, kFrame));
    engine::GameObject* popUp = GetParam().open();
    ASSERT_TRUE(popUp->activeInHierarchy());
    const double opened = world.unscaledTime();
    bool pressed = false;
    for (int i = 0; i < 600 && !pressed; ++i) {
        pressed = app::closePopUp(world);
        world.frame(kFrame);
    }
    ASSERT_TRUE(pressed);
    EXPECT_GE(world.unscaledTime() - opened, GetParam().comesIn);
    EXPECT_FALSE(popUp->activeInHierarchy()) << "the one press took it away";
}

INSTANTIATE_TEST_SUITE_P(HubPopUps, PopUps, ::testing::ValuesIn(kPopUps),
                         [](const ::testing::TestParamInfo<PopUpCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Endings, ResultRun, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
