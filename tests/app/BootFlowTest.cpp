// The game as it starts on a device, through the real program and its
// driver: the welcome gate of a first start, the wait of a later one, the
// resume page's video in a mission, a network with nothing to show, and
// every kind of ad shown, closed and paid from the boot scene on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/BootScript.h"
#include "support/Process.h"

namespace {

using testsupport::kBootToMenu;
using testsupport::kWelcomeAccept;
using testsupport::outputLines;
using testsupport::runLongshot;
using testsupport::TempDir;

const std::string kWelcomePage = "/AdManager/AdHubCanvas/WelcomePage";

std::vector<std::string> drive(const TempDir& data, const std::string& script) {
    auto r = runLongshot({"--data-dir", data.path().string(), "drive"}, script);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return outputLines(r.out);
}

// Only AdMob fills, at once, and its viewer leaves each ad to the close button.
const std::string kAdMobOnly =
    "setting network.online true\n"
    "setting ads.admob.fill_rate 1\n"
    "setting ads.admob.load_seconds 0.2\n"
    "setting ads.admob.video_seconds 2\n"
    "setting ads.admob.interstitial_seconds 1\n"
    "setting ads.admob.viewer watch\n"
    "setting ads.engineads.fill_rate 0\n"
    "setting ads.audience.fill_rate 0\n";

// Career level 1 from the menu, as the level selection starts it.
const std::string kStartLevelOne =
    "set UIcontrol.isCareerMode true\n"
    "set LevelselectionPage.CurrentLevel 1\n"
    "load Theme_1\n"
    "wait 1\n";

}  // namespace

TEST(BootFlow, AFreshInstallWaitsOnTheWelcomePageUntilItIsAccepted) {
    TempDir data;
    auto got = drive(data, "setting network.online false\n"
                           "wait 0.5\n"
                           "scene\n"
                           "visible " + kWelcomePage + "\n"
                           "wait 6\n"
                           "scene\n"
                           "press " + kWelcomeAccept + "\n"
                           "wait 5.2\n"
                           "scene\n"
                           "visible " + kWelcomePage + "\n"
                           "pref get IsGotWelcomeGift\n");
    EXPECT_EQ(got, (std::vector<std::string>{"Boot", "true", "Boot", "Menu", "false", "true"}));
}

TEST(BootFlow, ALaterStartOpensTheMenuFiveSecondsAfterBootWithoutTheWelcomePage) {
    TempDir data;
    auto got = drive(data, "setting network.online false\n"
                           "pref set IsGotWelcomeGift true --string\n"
                           "restart\n"
                           "wait 0.5\n"
                           "visible " + kWelcomePage + "\n"
                           "wait 4.3\n"
                           "scene\n"
                           "wait 0.4\n"
                           "scene\n");
    EXPECT_EQ(got, (std::vector<std::string>{"false", "Boot", "Menu"}));
}

TEST(BootFlow, APlayerWhoDiesWatchesAVideoOnTheResumePageAndPlaysOn) {
    TempDir data;
    auto got = drive(data, kAdMobOnly + "wait 0.5\n"
                                        "press " + kWelcomeAccept + "\n"
                                        "wait 5.2\n" +
                               kStartLevelOne +
                               "call playercontroller.Obj.DamagePlayer 1000\n"
                               "wait 0.2\n"
                               "get UIcontrol.Obj.Isresumepageopened\n"
                               "press /HUD/Resumepageset/WatchVideoButton\n"
                               "wait 0.3\n"
                               "get /AdCanvas/AdPage/Network.Text.text\n"
                               "wait 2.5\n"
                               "get UIcontrol.Obj.Isresumepageopened\n"
                               "get playercontroller.Obj.IsDead\n"
                               "get playercontroller.Obj.hitpoints\n"
                               "wait 5\n"
                               "get UIcontrol.Obj.LevelFailMessage.active\n"
                               "timescale\n");
    EXPECT_EQ(got, (std::vector<std::string>{"true", "AdMob", "false", "false", "100", "false", "1"}));
}

TEST(BootFlow, WithNoFillAnywhereTheVideoButtonShowsTheToastAndTheMissionGoesOn) {
    TempDir data;
    auto got = drive(data, "setting network.online true\n"
                           "setting ads.admob.fill_rate 0\n"
                           "setting ads.engineads.fill_rate 0\n"
                           "setting ads.audience.fill_rate 0\n" +
                               kBootToMenu.substr(kBootToMenu.find('\n') + 1) + kStartLevelOne +
                               "call playercontroller.Obj.DamagePlayer 1000\n"
                               "wait 0.2\n"
                               "press /HUD/Resumepageset/WatchVideoButton\n"
                               "wait 0.1\n"
                               "device toast\n"
                               "get UIcontrol.Obj.Isresumepageopened\n"
                               "wait 5.2\n"
                               "get UIcontrol.Obj.LevelFailMessage.active\n"
                               "get UIcontrol.Obj.LevelFailMessagetext.text\n"
                               "ls\n");
    ASSERT_GE(got.size(), 4u);
    EXPECT_NE(got[0].find("not ready"), std::string::npos) << got[0];
    EXPECT_EQ(got[1], "true") << "the page waits, counting down";
    EXPECT_EQ(got[2], "true");
    EXPECT_EQ(got[3], "Out of Health!");
    EXPECT_EQ(std::count(got.begin(), got.end(), "object /AdCanvas (kept)"), 0) << "no ad page ever came up";
}

// The daily reward's video button pays twice its panel's coins. The video
// rotation takes AdMob, EngineAds and Audience Network in turn; each video is
// watched to its end and then closed with its button. The networks start as
// the remote configuration starts them when it arrives.
TEST(BootFlow, FromBootEveryKindOfAdIsShownClosedAndPaid) {
    TempDir data;
    std::string script = "setting network.online true\n";
    for (const char* network : {"admob", "engineads", "audience"}) {
        const std::string prefix = std::string("setting ads.") + network;
        script += prefix + ".fill_rate 1\n" + prefix + ".load_seconds 0.2\n" + prefix + ".video_seconds 1\n" + prefix +
                  ".viewer player\n";
    }
    script += "wait 0.5\n"
              "press " + kWelcomeAccept + "\n"
              // The interstitial that follows a start.
              "wait 2.5\n"
              "get /AdCanvas/AdPage/Network.Text.text\n"
              "press /AdCanvas/AdPage/CloseButton\n"
              "wait 3\n"
              "scene\n"
              // The menu's main page asks for one as it opens.
              "press /AdCanvas/AdPage/CloseButton\n"
              "set AllAdsHandler.instance.IsFBAdsOn 1\n"
              "call AdManager.instance.SetInitialAdIndex true\n"
              "call AdManager.instance.RequestRewardVideo\n"
              "wait 2\n"
              "call Upgradepage.CheckCash\n";
    for (int panel = 1; panel <= 3; ++panel) {
        script += "call Dailyrewardscript.Obj.EnableDailyrewardpopup\n"
                  "wait 3.2\n"
                  "press /AdManager/AdHubCanvas/DailyReward/RewardPanel" + std::to_string(panel) +
                  "/WatchVideoButton\n"
                  "wait 0.2\n"
                  "get /AdCanvas/AdPage/Network.Text.text\n"
                  "wait 1.2\n"
                  "press /AdCanvas/AdPage/CloseButton\n"
                  "wait 0.3\n"
                  "ls /AdCanvas\n"
                  "call Upgradepage.CheckCash\n";
        // The claim pop-up that confirms a payment offers its close after a moment.
        if (panel < 3)
            script += "wait 2.6\n"
                      "press /AdManager/AdHubCanvas/CoinsClaimPop/PopUp/CloseBtn\n"
                      "wait 0.1\n";
    }
    auto got = drive(data, script);
    // Per video: the network, the ad canvas left with no page, the balance.
    constexpr size_t kPerVideo = 5;
    ASSERT_EQ(got.size(), 3u + 3 * kPerVideo);
    EXPECT_EQ(got[0], "AdMob");
    EXPECT_EQ(got[1], "Menu");
    EXPECT_EQ(got[2], "0");
    const std::vector<std::string> networks{"AdMob", "EngineAds", "Audience Network"};
    const std::vector<std::string> noPage{"component Canvas", "component GraphicRaycaster", "component CanvasScaler"};
    for (size_t i = 0; i < networks.size(); ++i) {
        SCOPED_TRACE(networks[i]);
        const size_t at = 3 + kPerVideo * i;
        EXPECT_EQ(got[at], networks[i]);
        EXPECT_EQ(std::vector<std::string>(got.begin() + long(at + 1), got.begin() + long(at + 4)), noPage)
            << "closed by its button";
    }
    EXPECT_EQ(got[3 + 4], "200") << "the first panel's 100 coins, doubled";
    EXPECT_EQ(got[3 + kPerVideo + 4], "600") << "and the second's 200";
    // The request that follows every show loads the network's next video
    // while this one plays; this one's close still pays.
    EXPECT_EQ(got[3 + 2 * kPerVideo + 4], "1200") << "and the third's 300";
}

TEST(BootFlow, TheMenusRateButtonRatesOnceAndItsFollowButtonsOpenTheMakersPagesUnpaid) {
    TempDir data;
    auto got = drive(data, kBootToMenu + "press /MenuCanvas/MainPage/RateButton\n"
                                         "wait 0.1\n"
                                         "visible /AdManager/AdHubCanvas/RatePop\n"
                                         "press /AdManager/AdHubCanvas/RatePop/PopUp/Star5\n"
                                         "wait 0.5\n"
                                         "press /AdManager/AdHubCanvas/RatePop/PopUp/RateBtn\n"
                                         "wait 0.1\n"
                                         "get /MenuCanvas/MainPage/RateButton.Button.interactable\n"
                                         "press /MenuCanvas/MainPage/LikeButton\n"
                                         "press /MenuCanvas/MainPage/YoutubeButton\n"
                                         "wait 2.5\n"
                                         "device links\n"
                                         "call Upgradepage.CheckCash\n");
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "true");
    EXPECT_EQ(got[1], "false") << "rated once, the button stays off";
    EXPECT_EQ(got[2], "[market://details?id=com.longshot.sniper, https://www.facebook.com/FarwatchInteractive, "
                      "https://www.youtube.com/@FarwatchInteractive]");
    EXPECT_EQ(got[3], "200") << "the rating's coins, and nothing for the follows";
}
