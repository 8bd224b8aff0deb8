// Which pop-up greets the player on arriving in the menu.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/prefs/Prefs.h"
#include "services/Dailyrewardscript.h"
#include "services/MenuAdPageHandler.h"
#include "services/PopupsFixture.h"
#include "services/ServicesFixture.h"
#include "services/SessionPopups.h"
#include "services/SocialBtnsController.h"

namespace {

using engine::Prefs;

enum class Greeting { None, MenuAd, DailyReward, Social };

// One row is the state set up before the first arrival and the pop-up expected on the last one.
// The state is not set again between two arrivals.
struct ArrivalCase {
    const char* name;
    int sessionCount;
    bool menuAdDownloaded;
    bool sessionPopupShown;
    bool allFollowed;
    int arrival;  // 1: the first time in the menu this launch
    Greeting expected;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class SessionPopupsTest : public popuptest::PopupsFixture, public ::testing::WithParamInterface<ArrivalCase> {
protected:
    servicestest::SceneSlot menu{"Menu", 1, [](engine::World& w) { w.createObject("MenuRoot"); }};
    servicestest::SceneSlot level{"Theme_1", -1, [](engine::World& w) { w.createObject("LevelRoot"); }};
    MenuAdPageHandler* menuAd = page<MenuAdPageHandler>("MenuAdPage");
    Dailyrewardscript* daily = page<Dailyrewardscript>("DailyReward");
    SocialBtnsController* social = page<SocialBtnsController>("SocialPanel");
    SessionPopups* popups = hubObject.addComponent<SessionPopups>();

    // The panel, the button and the delay are put in place before wake(), so the components find
    // them when they start.
    SessionPopupsTest() {
        daily->Rewardpopuptypes.push_back(&child(daily->gameObject(), "Panel0"));
        social->FacebookBtn = &button(social->gameObject(), "FacebookBtn");
        hub->menuAdDelay = 0.5f;
        wake();
    }

    // Lets just two frames pass, so a test can still act before the ArrivalDelay that greeting()
    // waits out.
    void arrive(const char* scene) {
        world.scenes().load(scene);
        driver.advanceFrames(2);
    }

    // Waits, then names the page that is up. With the menuAdDelay of 0.5 set above, it looks 0.7
    // seconds after ArrivalDelay has run out.
    Greeting greeting() {
        // The menu-ad page shows its picture after its own delay.
        driver.advanceSeconds(popups->ArrivalDelay + hub->menuAdDelay + 0.2);
        // Each bool counts as 0 or 1, so the sum is the number of pages up.
        const int open = menuAd->gameObject().activeSelf() + daily->gameObject().activeSelf() +
                         social->gameObject().activeSelf();
        EXPECT_LE(open, 1) << "more than one pop-up at once";
        // EXPECT_LE does not stop the function: with two pages up the test has failed already, and
        // this order decides which one is returned.
        if (menuAd->gameObject().activeSelf()) return Greeting::MenuAd;
        if (daily->gameObject().activeSelf()) return Greeting::DailyReward;
        if (social->gameObject().activeSelf()) return Greeting::Social;
        return Greeting::None;
    }
};

TEST_P(SessionPopupsTest, PickOnePopupPerArrival) {
    const ArrivalCase& c = GetParam();
    // Boot has counted this launch already.
    Prefs::setInt("SessionCount", c.sessionCount);
    if (c.menuAdDownloaded) {
        hub->MenuAdTextures = {"menuad_0"};
        hub->MenuAdLinkTo = {"https://store.example/first"};
        hub->CurrentMenuAdIndex = 0;
    }
    // Set by hand, so a row can start as if this launch had shown its pop-up already.
    hub->Sessionpopupopened = c.sessionPopupShown;
    if (c.allFollowed)
        for (const char* key : {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"})
            Prefs::setString(key, "true");

    arrive("Menu");
    // The first greeting() is called for its wait and its one-page check, and its answer is
    // dropped. Both pages are then dismissed, whichever had opened, so neither is still up when
    // the second arrival is judged.
    if (c.arrival > 1) {
        greeting();
        menuAd->Close();
        daily->ClaimRewardbuttonfunction();
        arrive("Theme_1");
        arrive("Menu");
    }
    EXPECT_EQ(greeting(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    SessionPopups, SessionPopupsTest,
    ::testing::Values(ArrivalCase{"MenuAdFirst", 1, true, false, false, 1, Greeting::MenuAd},
                      ArrivalCase{"MenuAdEvenAfterTheDailyReward", 3, true, true, false, 1, Greeting::MenuAd},
                      ArrivalCase{"DailyRewardFromTheSecondLaunch", 2, false, false, false, 1, Greeting::DailyReward},
                      ArrivalCase{"NothingOnTheFirstLaunch", 1, false, false, false, 1, Greeting::None},
                      ArrivalCase{"DailyRewardOncePerLaunch", 2, false, true, false, 1, Greeting::None},
                      ArrivalCase{"SocialBackFromALevel", 2, true, false, false, 2, Greeting::Social},
                      ArrivalCase{"NoSocialWhenAllFollowed", 2, false, false, true, 2, Greeting::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The player who leaves the menu before the moment is up is not followed by it.
TEST_F(SessionPopupsTest, LeavingTheMenuQuicklyOpensNothing) {
    // The same state gives the daily reward in DailyRewardFromTheSecondLaunch, so a closed page
    // here comes from leaving early.
    Prefs::setInt("SessionCount", 2);
    arrive("Menu");
    arrive("Theme_1");
    // Counted from the arrival in the level, so the moment due in the menu is well past.
    driver.advanceSeconds(popups->ArrivalDelay + 0.5);
    EXPECT_FALSE(daily->gameObject().activeSelf());
}

}  // namespace
