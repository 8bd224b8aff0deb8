// The mission controller reports a mission's start and its one ending to
// the analytics handler, whichever way the ending comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/device/Analytics.h"
#include "services/FlurryHandler.h"
#include "SocialLaunch.h"

namespace {

// The first ending reported is the one that stands. Completing and then failing gives only
// "4-Complete", and failing twice gives a single "4-Fail".
TEST(FlurryMissionTest, AMissionReportsItsStartAndExactlyOneEnding) {
    struct Case {
        const char* what;
        // Called once the briefing is closed, with the controller of the running mission. It may
        // call several endings in a row.
        std::function<void(UIcontrol&)> end;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {"completed", [](UIcontrol& u) { u.ShowLevelComplete(); }, {"4-Start", "4-Complete"}},
        {"failed with a reason, then its fail set", [](UIcontrol& u) { u.ShowLevelFailMessage(0); }, {"4-Start", "4-Fail"}},
        {"failed straight to the fail page", [](UIcontrol& u) { u.ShowLevelFailPage(); }, {"4-Start", "4-Fail"}},
        {"failed after completing",
         [](UIcontrol& u) {
             u.ShowLevelComplete();
             u.ShowLevelFailMessage(1);
             u.ShowLevelFail();
         },
         {"4-Start", "4-Complete"}},
        {"failed twice", [](UIcontrol& u) {
             u.ShowLevelFailMessage(0);
             u.ShowLevelFailMessage(3);
         },
         {"4-Start", "4-Fail"}},
    };
    for (const Case& c : cases) {
        socialtest::Launch launch;
        launch.add<FlurryHandler>();
        // The level and the mode are static and outlive a launch, so each row sets them before the
        // controller is created. The level supplies the 4 in the expected names.
        LevelselectionPage::CurrentLevel = 4;
        UIcontrol::isCareerMode = true;
        UIcontrol& control = *launch.world->createObject("UIcontrol").addComponent<UIcontrol>();
        // The briefing pauses the game until the player closes it.
        launch.driver->advanceSeconds(1);
        control.CloseTargetPage();
        c.end(control);
        // The fail set follows the failure message after two seconds.
        launch.driver->advanceSeconds(3);
        std::vector<std::string> reported;
        // Only names that begin with "4-" are kept, which leaves out start-up records such as
        // GameLaunch.
        for (const engine::AnalyticsEvent& e : launch.world->service<engine::Analytics>().sent())
            if (e.name.rfind("4-", 0) == 0) reported.push_back(e.name);
        EXPECT_EQ(reported, c.reported) << c.what;
    }
}

TEST(FlurryMissionTest, AMissionWithoutALevelOfItsOwnReportsNothing) {
    // The tutorial's yard (no mode chosen yet), a free-world mission and a
    // team match: the level list's number is not theirs.
    struct Case {
        // The two flags tell the rows apart: the yard has free world off and solo on, free world
        // turns the first on, and the team match turns the second off.
        const char* what;
        bool freeWorld;
        bool solo;
    };
    for (const Case& c : {Case{"the tutorial's yard", false, true}, Case{"free world", true, true},
                          Case{"a team match", false, false}}) {
        socialtest::Launch launch;
        launch.add<FlurryHandler>();
        // The level stays at 4 on purpose. If the controller reported one of these missions by
        // mistake, the event would begin with "4-" and be found below.
        LevelselectionPage::CurrentLevel = 4;
        // The test above leaves career mode on, and a static flag keeps its value, so each mode is
        // set again here.
        UIcontrol::isCareerMode = false;
        UIcontrol::isChallengeMode = false;
        UIcontrol::isFreeWorldMode = c.freeWorld;
        Menupage::IsSolomode = c.solo;
        UIcontrol& control = *launch.world->createObject("UIcontrol").addComponent<UIcontrol>();
        launch.driver->advanceSeconds(1);
        control.ShowLevelComplete();
        launch.driver->advanceSeconds(3);
        const auto& sent = launch.world->service<engine::Analytics>().sent();
        // Start-up still sends events of its own, so the check is for the level's prefix and not
        // for an empty list.
        EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
                                 [](const engine::AnalyticsEvent& e) { return e.name.rfind("4-", 0) == 0; }))
            << c.what;
    }
}

}  // namespace
