// The ad hub: booting into the welcome page or the menu, the interstitial
// rotation, rewarded videos and what they pay, the rate offer's callback,
// page-event markers, social payments and the pop-up registry. The networks
// are the simulated SDKs behind the real handlers.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/CompanionActivity.h"
#include "platform/device/EngineAds.h"
#include "platform/device/MobileAds.h"
#include "platform/device/Toast.h"
#include "platform/device/UrlOpener.h"
#include "platform/render/Screen.h"
#include "platform/render/VideoPlayer.h"
#include "ServicesFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

namespace {

// Test names from the cases' own names.
const auto caseName = [](const auto& info) { return std::string(info.param.name); };

// Common steps for the hub tests. The usual order is to set knobs and stored values, boot, run the
// clock past boot's own interstitial, install a rotation, settle() so that ads are loaded, and
// only then trigger a show.
class AdManagerTest : public servicestest::ServicesFixture {
protected:
    // Every network fills at once and the viewer sits through everything.
    void quickNetworks(const std::string& viewer = "watch") {
        for (const char* n : {"ads.admob", "ads.engineads", "ads.audience"}) {
            const std::string p = n;
            knob(p + ".fill_rate", "1");
            // Short enough for a load to finish within the 0.5 seconds settle() waits.
            knob(p + ".load_seconds", "0.1");
            knob(p + ".interstitial_seconds", "1");
            knob(p + ".video_seconds", "1");
            // How the simulated viewer behaves. The tests use watch, skip and close_early, and
            // only the first earns a reward.
            knob(p + ".viewer", viewer);
        }
    }

    // Boots a later start (the welcome gift taken), so no page is in the way.
    AdManager& bootReturning() {
        // Stored before boot, because boot decides at once between the welcome page and the menu.
        Prefs::setString("IsGotWelcomeGift", "true");
        return boot();
    }

    // What the remote configuration does with a new rotation.
    void useRotation(std::vector<int> interstitials, std::vector<int> videos) {
        // Each list entry is a slot. In the interstitial list 0 is switched off, 2 shows AdMob, 3
        // shows EngineAds, and 1 has no network behind it.
        hub().RotationAdsList = std::move(interstitials);
        hub().RotationVideoAdsList = std::move(videos);
        // Comes after both lists are in place, so that the starting slot is chosen from the new
        // rotation and not from the old one.
        hub().SetInitialAdIndex(true);
    }

    // Loads what each network can load, then lets every ad page close.
    void settle() {
        hub().RequestAd();
        hub().RequestRewardVideo();
        // Time has to run for a request to be filled; a show straight after the requests would
        // find nothing loaded.
        driver.advanceSeconds(0.5);
    }
    void waitUntilNoAdShows() {
        // Gives up after 30 seconds. A failed ASSERT in a helper leaves only the helper, so the
        // calling test carries on with the failure recorded.
        ASSERT_TRUE(driver.advanceUntil([this] { return !admobShowing() && !engineShowing(); }, 30));
        // A little extra time after the ad page has gone, before the test looks at rewards or asks
        // for the next ad.
        driver.advanceSeconds(0.2);
    }

    bool admobShowing() { return world.service<engine::MobileAds>().showing(); }
    bool engineShowing() { return world.service<engine::EngineAds>().showing(); }
    // AdMob is asked first, so with both on screen the answer is AdMob. Use it only where one ad
    // at most can show; the test with two interstitials asks each network itself.
    std::string networkShowing() {
        if (admobShowing()) return "AdMob";
        if (engineShowing()) return "EngineAds";
        return "none";
    }
};

// ---- boot ------------------------------------------------------------------------

struct BootCase {
    const char* name;
    bool welcomeTaken;
    int storedSessions;  // -1: none stored yet
    bool welcomeShown;
    // Whether the menu has loaded shortly after the five-second mark.
    bool menuBy5s;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const BootCase& c, std::ostream* os) { *os << c.name; }

class BootTest : public AdManagerTest, public ::testing::WithParamInterface<BootCase> {};

TEST_P(BootTest, GatesTheFirstStartAndOpensTheMenuOnLaterOnes) {
    const BootCase& c = GetParam();
    if (c.welcomeTaken) Prefs::setString("IsGotWelcomeGift", "true");
    // A negative count leaves the key absent, which is not the same as storing 0.
    if (c.storedSessions >= 0) Prefs::setInt("SessionCount", c.storedSessions);

    AdManager& adHub = boot();
    // The session under way is counted too: nothing stored gives max(-1, 0) + 1 = 1, and 4 stored
    // gives 5. The new count is also written back at once.
    EXPECT_EQ(adHub.SessionCount, std::max(c.storedSessions, 0) + 1);
    EXPECT_EQ(Prefs::getInt("SessionCount"), adHub.SessionCount);
    EXPECT_EQ(adHub.gameObject().name(), "AdManager");
    EXPECT_EQ(showing(WelcomePageHandler::instance.get()), c.welcomeShown);
    // The overlay stays up while the menu is on its way and is off for the welcome page.
    EXPECT_EQ(adHub.Loading->activeSelf(), !c.welcomeShown);

    // 4.8 seconds is just short of the five-second wait, and the 0.4 after it ends at 5.2, just
    // past it. Together they pin down the delay from both sides.
    driver.advanceSeconds(4.8);
    EXPECT_FALSE(menuLoaded());
    driver.advanceSeconds(0.4);
    EXPECT_EQ(menuLoaded(), c.menuBy5s);
    EXPECT_EQ(adHub.IsMenuLoaded, c.menuBy5s);
    // 15.2 seconds in all, so a menu that was merely late would be caught here.
    driver.advanceSeconds(10);
    EXPECT_EQ(menuLoaded(), c.menuBy5s) << "the welcome page holds the menu back until it is answered";

    // The hub and its canvas outlive the menu's load, and the overlay is gone for it.
    ASSERT_TRUE(AdManager::instance);
    // Reads the hub through its static instance again, since the scene has changed since boot
    // returned the reference.
    if (c.menuBy5s) {
        EXPECT_FALSE(AdManager::instance->Loading->activeSelf());
    }
}

// The first start has no gift and no count stored, so the page shows and the menu waits. The later
// start has both and goes straight on to the menu.
INSTANTIATE_TEST_SUITE_P(Starts, BootTest,
                         ::testing::Values(BootCase{"FirstStart", false, -1, true, false},
                                           BootCase{"LaterStart", true, 4, false, true}),
                         caseName);

TEST_F(AdManagerTest, BootTakesThePopupsAndSetsUpTheDevice) {
    // Any value other than NeverSleep would do; it makes the change made by boot visible.
    engine::Screen::sleepTimeout = 30;
    // The knob and the hook below are set before boot because MenuAdUrl is checked straight after
    // it, with no time run in between.
    knob("remote.server", "https://config.farwatch-interactive.example/");
    configureHub = [](AdManager& m) { m.Game_Category = GameCategory::Other; };
    AdManager& adHub = bootReturning();

    // Every child of the canvas but the last three, in order.
    std::vector<std::string> names;
    // An entry whose object no longer exists is listed as (gone), so a failure shows which place
    // is empty instead of crashing.
    for (const auto& p : adHub.Allpopups) names.push_back(p ? p->name() : "(gone)");
    EXPECT_EQ(names, (std::vector<std::string>{"WelcomePage", "RatePop", "SharePop", "CoinsClaimPop"}));

    EXPECT_TRUE(adHub.MenuAdUrl.ends_with("/ads2018/Innovative.xml")) << adHub.MenuAdUrl;
    EXPECT_TRUE(adHub.MenuAdUrl.starts_with("https://")) << adHub.MenuAdUrl;
    // -1 stands for no picture chosen yet; the first advance then starts at index 0.
    EXPECT_EQ(adHub.CurrentMenuAdIndex, -1);
    // Minus one whole delay, so at time 0 a full AdDelay already lies between the last ad and now.
    EXPECT_FLOAT_EQ(adHub.LastAdShownTime, static_cast<float>(-adHub.AdDelay));
    EXPECT_FALSE(adHub.Privacypolicyurl.empty());
    EXPECT_FALSE(adHub.Termofserviceurl.empty());

    auto* splash = adHub.getComponent<engine::VideoPlayer>();
    // An ASSERT, because the lines below go through the pointer.
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->clip, "SplashVideo.mp4");
    EXPECT_FALSE(splash->showControls);
    EXPECT_EQ(splash->scaleMode, engine::VideoScaleMode::AspectFit);
    EXPECT_EQ(splash->backgroundColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
    // The timeout is static and would carry over into the next test, so it is put back here.
    engine::Screen::sleepTimeout = engine::SleepTimeout::SystemSetting;
}

TEST_F(AdManagerTest, AcceptingThenClosingTheWelcomePageOpensTheMenuOnce) {
    AdManager& adHub = boot();
    ASSERT_TRUE(showing(WelcomePageHandler::instance.get()));
    int menuLoads = 0;
    // Scene index 1 is the menu; loads of other scenes add 0.
    world.scenes().onSceneLoaded([&](const std::string&, int index) { menuLoads += index == 1; });

    // Accepting goes on to the menu, and the page's own close asks once more.
    WelcomePageHandler::instance->Acceptbuttonclicked();
    EXPECT_EQ(Prefs::getString("IsGotWelcomeGift"), "true");
    // Longer than two five-second waits one after the other, so a second load from the page's own
    // close would have happened by now.
    driver.advanceSeconds(12);

    EXPECT_EQ(menuLoads, 1);
    EXPECT_TRUE(menuLoaded());
    EXPECT_TRUE(adHub.IsMenuLoaded);
    // Once the menu is in, the boot step does nothing more.
    adHub.LoadFirstScene();
    driver.advanceSeconds(6);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(AdManagerTest, TheFirstMenuRoutineToFinishOpensTheMenuAndTheOthersOnlyLog) {
    // Boot starts its own five-second routine for the menu, and this one is still waiting when the
    // second routine below overtakes it.
    AdManager& adHub = bootReturning();
    int menuLoads = 0;
    world.scenes().onSceneLoaded([&](const std::string&, int index) { menuLoads += index == 1; });

    // The remote configuration asks at once, ahead of boot's own five seconds.
    driver.advanceSeconds(1);
    // A delay of 0 lets this routine finish within the two frames that follow, at about one
    // second.
    adHub.startRoutine(adHub.OpenMenuScene(0, true));
    driver.advanceFrames(2);
    EXPECT_TRUE(menuLoaded());
    EXPECT_EQ(menuLoads, 1);

    // Capturing starts only after the menu has opened, so the line found below comes from boot's
    // routine, which wakes at five seconds, finds the menu loaded and only logs.
    LogCapture log;
    driver.advanceSeconds(5);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_TRUE(log.contains("OpenMenuScene"));
}

// ---- interstitial rotation ------------------------------------------------------

struct RotationCase {
    const char* name;
    std::vector<int> rotation;
    // The slot expected right after useRotation(): the first one that is switched on, or 1 when
    // all are off.
    int initialIndex;
    // For each ShowAd in turn: the network on screen and the slot it moves to.
    std::vector<std::pair<std::string, int>> shows;
};
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class RotationTest : public AdManagerTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, EachShowTakesTheNextSwitchedOnSlot) {
    const RotationCase& c = GetParam();
    // Set before boot, so that boot's own interstitial is short as well.
    quickNetworks();
    bootReturning();
    driver.advanceSeconds(6);  // past boot's own interstitial
    waitUntilNoAdShows();
    useRotation(c.rotation, {2});
    EXPECT_EQ(hub().AdIndexAtRAdsList, c.initialIndex);

    for (size_t i = 0; i < c.shows.size(); ++i) {
        // Loads afresh for every show, since the ad shown in the previous round is used up.
        settle();
        // Made inside the loop and after settle(), so the error count belongs to this one show and
        // not to loading or to an earlier round.
        LogCapture log;
        hub().ShowAd();
        driver.advanceFrames(2);
        EXPECT_EQ(networkShowing(), c.shows[i].first) << "show " << i;
        // The slot has already moved on while the ad is still showing; the hub does not wait for
        // it to close.
        EXPECT_EQ(hub().AdIndexAtRAdsList, c.shows[i].second) << "show " << i;
        // A slot with no network says so; a network slot does not.
        EXPECT_EQ(log.count(LogLevel::Error) > 0, c.shows[i].first == "none") << "show " << i;
        // The next round has to start with a clear screen, or networkShowing() would report the
        // old ad.
        waitUntilNoAdShows();
    }
}

// SkipsOffSlots starts at 1, shows AdMob, steps over the 0 at slot 2 to 3, shows EngineAds and
// wraps past slot 0 back to 1. AllOff stays on 1 and logs an error each time. ConstructionDefault
// begins on a slot without a network, which shows nothing but still moves on to 1, then 2, then
// back to 0.
INSTANTIATE_TEST_SUITE_P(
    Rotations, RotationTest,
    ::testing::Values(RotationCase{"SkipsOffSlots", {0, 2, 0, 3}, 1, {{"AdMob", 3}, {"EngineAds", 1}, {"AdMob", 3}, {"EngineAds", 1}}},
                      RotationCase{"AllOff", {0, 0}, 1, {{"none", 1}, {"none", 1}}},
                      RotationCase{"ConstructionDefault", {1, 2, 3}, 0, {{"none", 1}, {"AdMob", 2}, {"EngineAds", 0}}}),
    caseName);

TEST_F(AdManagerTest, TwoPageEventsInQuickSuccessionShowTwoInterstitials) {
    quickNetworks();
    // These follow quickNetworks() because they replace the one second it sets. Each ad has to
    // last long enough to be still on screen when the second one opens.
    knob("ads.admob.interstitial_seconds", "5");
    knob("ads.engineads.interstitial_seconds", "5");
    bootReturning();
    driver.advanceSeconds(6);
    waitUntilNoAdShows();
    useRotation({2, 3}, {2});
    // The level-complete page waits this long, in seconds, before its interstitial.
    hub().LcAdDelay = 1;
    settle();

    hub().RunActions(PageType::Menu, 0, 0);
    driver.advanceSeconds(0.5);
    // Asked for at 0.5 seconds, so due at 1.5. The checks fall at 1.2, when only the menu's ad is
    // up, and at 1.7, when both are.
    hub().RunActions(PageType::LC, 4, 0);
    driver.advanceSeconds(0.7);
    EXPECT_TRUE(admobShowing());
    EXPECT_FALSE(engineShowing()) << "the second page's interstitial is not due yet";
    driver.advanceSeconds(0.5);
    EXPECT_TRUE(admobShowing());
    EXPECT_TRUE(engineShowing());
    // The label belongs to the later of the two page events.
    EXPECT_EQ(hub().CurrentPageName, "Complete");
}

// ---- rewarded videos ------------------------------------------------------------

TEST_F(AdManagerTest, APendingCallbackTakesTheOutcomeOfAPlainRewardedShow) {
    quickNetworks();
    // Overrides the fill rate from quickNetworks(), so no AdMob video can be loaded for the first
    // request.
    knob("ads.admob.fill_rate", "0");
    bootReturning();
    driver.advanceSeconds(6);
    waitUntilNoAdShows();
    useRotation({2}, {2});
    settle();

    std::vector<bool> outcomes;
    // With no video to show, the callback is neither called nor dropped. It stays pending, and the
    // plain show further down runs into it.
    hub().ShowRewardVideoWithCallback([&](bool rewarded) { outcomes.push_back(rewarded); });
    driver.advanceFrames(2);
    EXPECT_FALSE(admobShowing()) << "nothing could be loaded";
    EXPECT_TRUE(outcomes.empty());
    driver.advanceSeconds(0.5);  // the request that followed the show fails too

    knob("ads.admob.fill_rate", "1");
    // The network fills again from here on, and this loads the video the next show needs.
    settle();
    const int before = coins();
    // Passes no callback and asks for 50 coins, yet its outcome goes to the callback left over
    // from the first call.
    hub().ShowRewardVideo(50, RewardType::Coins);
    driver.advanceFrames(2);
    ASSERT_TRUE(admobShowing());
    waitUntilNoAdShows();

    // One entry means it was called once, and true means the video was watched to the end.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(coins(), before) << "the pending callback, not the coin reward, took the outcome";
    // The event is empty again, so the next video pays its own reward.
    EXPECT_FALSE(hub().RewardSuccessEvent);
}

struct DefaultRewardCase {
    const char* viewer;
    // Coins expected from an offer of 50; 0 also means that the claim pop-up stays closed.
    int paid;
};
void PrintTo(const DefaultRewardCase& c, std::ostream* os) { *os << c.viewer; }

class DefaultRewardTest : public AdManagerTest, public ::testing::WithParamInterface<DefaultRewardCase> {};

TEST_P(DefaultRewardTest, OnlyAWatchedVideoPaysTheDefaultReward) {
    // The viewer's behaviour is the only thing that differs between the cases.
    quickNetworks(GetParam().viewer);
    bootReturning();
    driver.advanceSeconds(6);
    waitUntilNoAdShows();
    useRotation({2}, {2});
    settle();

    const int before = coins();
    hub().ShowRewardVideo(50, RewardType::Coins);
    driver.advanceFrames(2);
    // Makes sure a video really ran; otherwise a payment of 0 would prove nothing about skipping
    // it.
    ASSERT_TRUE(admobShowing());
    waitUntilNoAdShows();

    EXPECT_EQ(coins() - before, GetParam().paid);
    EXPECT_EQ(showing(CoinsClaimPopHandler::instance.get()), GetParam().paid > 0);
}

// The viewer names serve as test names too, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Viewers, DefaultRewardTest,
                         ::testing::Values(DefaultRewardCase{"watch", 50}, DefaultRewardCase{"skip", 0},
                                           DefaultRewardCase{"close_early", 0}),
                         [](const auto& info) { return std::string(info.param.viewer); });

TEST_F(AdManagerTest, ACallbackThatStartsAnotherVideoKeepsIt) {
    bootReturning();
    std::vector<std::string> journal;
    // The callback installs its successor while it is running. The hub has to clear the event
    // before it makes the call; clearing it afterwards would wipe out the new one.
    hub().RewardSuccessEvent = [&](bool) {
        journal.push_back("first");
        hub().RewardSuccessEvent = [&](bool) { journal.push_back("second"); };
    };
    // The first outcome runs the first callback, the second runs its successor, which takes a
    // false outcome just as well, and the third finds nothing pending. That leaves two entries in
    // the journal.
    hub().VideoWatchedSuccessfully(true);
    hub().VideoWatchedSuccessfully(false);
    hub().VideoWatchedSuccessfully(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

// ---- paying coins --------------------------------------------------------------------

struct PaymentCase {
    RewardType type;
    // The payment type alone decides this; the amount and the description are the same in all
    // cases.
    bool claimPopup;
};
void PrintTo(const PaymentCase& c, std::ostream* os) { *os << engine::FieldTraits<RewardType>::toText(c.type); }

class PaymentTest : public AdManagerTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentTest, CoinsArriveAndOnlySomePaymentsOpenTheClaimPopup) {
    bootReturning();
    const int before = coins();
    // The coins are in the balance when the call returns, as no frame runs before the check.
    RewardCallbacksHandler::instance->AddCoins(70, RewardDescType::WatchVideo, GetParam().type);
    EXPECT_EQ(coins() - before, 70);
    EXPECT_EQ(showing(CoinsClaimPopHandler::instance.get()), GetParam().claimPopup);
}

// The test names come from the enum's own text, so each type can appear only once in this list.
INSTANTIATE_TEST_SUITE_P(Types, PaymentTest,
                         ::testing::Values(PaymentCase{RewardType::WelcomeGift, false},
                                           PaymentCase{RewardType::WatchVideoAgain, false},
                                           PaymentCase{RewardType::Coins, true}),
                         [](const auto& info) { return engine::FieldTraits<RewardType>::toText(info.param.type); });

TEST_F(AdManagerTest, ANegativePaymentIsRefused) {
    bootReturning();
    // Gives the balance something to lose: a payment of -40 that went through would leave 60.
    Upgradepage::Addcash(100);
    LogCapture log;
    RewardCallbacksHandler::instance->AddCoins(-40, RewardDescType::Other, RewardType::Coins);
    EXPECT_EQ(coins(), 100);
    // The refusal is logged as an error that names the amount.
    EXPECT_TRUE(log.contains(LogLevel::Error, "-40"));
}

TEST_F(AdManagerTest, DelayedCoinsWaitWhileTheGameIsPaused) {
    bootReturning();
    const int before = coins();
    // Stops game time while the driver's clock goes on, so the five seconds below count for
    // nothing in the two-second wait.
    world.setTimeScale(0);
    hub().startRoutine(hub().AddCoinsWithDelay(2, 30, RewardDescType::Rating));
    driver.advanceSeconds(5);
    EXPECT_EQ(coins(), before);

    world.setTimeScale(1);
    // Game time starts from zero here: 1.9 seconds is still short of the delay of 2, and 2.1 is
    // past it.
    driver.advanceSeconds(1.9);
    EXPECT_EQ(coins(), before);
    driver.advanceSeconds(0.2);
    EXPECT_EQ(coins() - before, 30);
    EXPECT_TRUE(showing(CoinsClaimPopHandler::instance.get()));
}

// ---- rate offer --------------------------------------------------------------------

struct RateOfferCase {
    const char* name;
    int level;
    bool rated;
    bool online;
};
void PrintTo(const RateOfferCase& c, std::ostream* os) { *os << c.name; }

class RateOfferTest : public AdManagerTest, public ::testing::WithParamInterface<RateOfferCase> {};

TEST_P(RateOfferTest, WithoutAnOfferTheCallbackFiresBeforeTheCallReturns) {
    const RateOfferCase& c = GetParam();
    bootReturning();
    // Level 3 is listed and level 4 is not, which is what sets the first case apart from the other
    // two.
    hub().RatingPopInLevels = {3, 6};
    if (c.rated) Prefs::setString("IsRated", "true");
    setOnline(c.online);

    int fired = 0;
    hub().ShowRatePopWithCallback(c.level, [&] { ++fired; });
    // No frame runs between the call and this check, so the callback must have fired inside the
    // call.
    EXPECT_EQ(fired, 1);
    // Runs past the time at which an offered pop-up would open, to show that none comes late and
    // that the callback is not fired a second time.
    driver.advanceSeconds(hub().PopUpDelayTime + 1);
    EXPECT_FALSE(showing(RatePopHandler::instance.get()));
    EXPECT_EQ(fired, 1);
}

INSTANTIATE_TEST_SUITE_P(Reasons, RateOfferTest,
                         ::testing::Values(RateOfferCase{"LevelNotListed", 4, false, true},
                                           RateOfferCase{"AlreadyRated", 3, true, true},
                                           RateOfferCase{"NoNetwork", 3, false, false}),
                         caseName);

TEST_F(AdManagerTest, AnOfferedRatePopupFiresTheCallbackWhenItCloses) {
    bootReturning();
    // Level 3 is listed, and the test leaves the rating and the network as they are after boot, so
    // the offer is made.
    hub().RatingPopInLevels = {3};
    int fired = 0;
    hub().ShowRatePopWithCallback(3, [&] { ++fired; });
    // The callback is kept for as long as the offer is open; the game goes on only when the pop-up
    // closes.
    EXPECT_EQ(fired, 0);
    driver.advanceSeconds(hub().PopUpDelayTime + 0.1);
    ASSERT_TRUE(showing(RatePopHandler::instance.get()));

    RatePopHandler::instance->Close();
    EXPECT_EQ(fired, 1);
    // Reports the check as done once more by hand. The callback was used up by the close, so the
    // count stays at 1.
    hub().RatePopupCheckDone();
    EXPECT_EQ(fired, 1) << "a callback fires once";
}

TEST_F(AdManagerTest, ClosingAllPopupsClosesTheRatePopupAndFiresItsCallback) {
    bootReturning();
    hub().RatingPopInLevels = {3};
    int fired = 0;
    hub().ShowRatePopWithCallback(3, [&] { ++fired; });
    // Opens the claim pop-up, so that something is active while the rate pop-up is still waiting
    // out its delay.
    RewardCallbacksHandler::instance->AddCoins(10, RewardDescType::Other, RewardType::Coins);
    ASSERT_TRUE(AdManager::Checkanyactivepopupmethod());

    // The rate pop-up has not opened yet; its pending callback fires all the same.
    AdManager::CloseAllactivepopups();
    // Whoever waits on the callback would be stuck if closing everything dropped it.
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(AdManager::Checkanyactivepopupmethod());
    EXPECT_FALSE(showing(CoinsClaimPopHandler::instance.get()));
}

TEST_F(AdManagerTest, TheUpgradeOfferGoesOnAtOnceWhileItsPopupIsMissing) {
    bootReturning();
    // Level 2 is listed, so it is the missing pop-up, not the level, that sends the call straight
    // on to its callback.
    hub().Watchvideoupgradelevelcomplete = {2};
    int fired = 0;
    hub().CheckUpgradeUnlockPopup(2, [&] { ++fired; });
    EXPECT_EQ(fired, 1);
    // Nothing is pending any more, so this adds no second call.
    hub().UpgradeUnlockPopupCheckDone();
    EXPECT_EQ(fired, 1);
}

TEST_F(AdManagerTest, TheShareOfferNeedsAListedLevelANetworkAndNoShareYet) {
    bootReturning();
    hub().SharingPopInLevels = {5};
    EXPECT_FALSE(hub().CheckAndDisplayPopUp(4));
    // The return value says that the offer was made, not that it can be seen: the pop-up opens
    // only after PopUpDelayTime, which the next checks close in on from both sides.
    EXPECT_TRUE(hub().CheckAndDisplayPopUp(5));
    driver.advanceSeconds(hub().PopUpDelayTime - 0.1);
    EXPECT_FALSE(showing(SharePopHandler::instance.get()));
    driver.advanceSeconds(0.2);
    EXPECT_TRUE(showing(SharePopHandler::instance.get()));
    Prefs::setString("IsFBShared", "true");
    EXPECT_FALSE(hub().CheckAndDisplayPopUp(5));
    // Set back so that the missing network is the only reason left for the last refusal. The
    // stored value counts here, not merely the presence of the key.
    Prefs::setString("IsFBShared", "false");
    setOnline(false);
    EXPECT_FALSE(hub().CheckAndDisplayPopUp(5));
}

// ---- page events -------------------------------------------------------------------

TEST_F(AdManagerTest, StartMarkersAreOnePerEarlyLevelAndOneForAllLaterOnes) {
    bootReturning();
    LogCapture log;
    // Level 3 comes twice to show that its marker is sent once. 12 and 15 are two later levels
    // that share one marker.
    for (int level : {3, 3, 12, 15})
        hub().RunActions(PageType::InGame, level, 0);
    driver.advanceFrames(2);

    EXPECT_EQ(Prefs::getInt("3_Start"), 1);
    EXPECT_EQ(Prefs::getInt("StartEvent"), 1);
    // The later levels leave no key of their own; StartEvent stands for them all.
    EXPECT_FALSE(Prefs::hasKey("12_Start"));
    EXPECT_FALSE(Prefs::hasKey("15_Start"));
    std::vector<std::string> events;
    // Keeps only the marker lines out of everything logged, in the order they were written.
    for (const auto& line : log.lines())
        if (line.text.starts_with("---- PassEvent Buttonref=")) events.push_back(line.text);
    EXPECT_EQ(events, (std::vector<std::string>{"---- PassEvent Buttonref=3_Start", "---- PassEvent Buttonref=Start"}));
}

TEST_F(AdManagerTest, PageEventsWriteTheirLinesAndPageLabels) {
    bootReturning();
    hub().PlayServicesStartFrom = 1;
    LogCapture log;
    // The three events follow each other without a frame in between, so the lines checked below
    // are written during the calls themselves.
    hub().RunActions(PageType::LvlSelection, 2, 0);
    hub().RunActions(PageType::Menu, 0, 0);
    hub().RunActions(PageType::LF, 2, 0);

    EXPECT_TRUE(log.contains("----- RunActions pageType=LvlSelection Currentlevelnumber2::CurrentPageName"));
    EXPECT_TRUE(log.contains("LvlSelection currentMenuAdIndex=-1"));
    EXPECT_TRUE(log.contains("--- LS Ad"));
    // Names the page before this one: the line is written before the label changes, so the Menu
    // event still shows LevelSelection.
    EXPECT_TRUE(log.contains("----- RunActions pageType=Menu Currentlevelnumber0::CurrentPageNameLevelSelection"));
    EXPECT_TRUE(log.contains("------------ Call PlayServices CheckAutoSignIn"));
    EXPECT_TRUE(log.contains("--- LF Ad"));
    // The label is not the enum's name: LF becomes Fail, as LC becomes Complete elsewhere.
    EXPECT_EQ(hub().CurrentPageName, "Fail");
    EXPECT_EQ(Prefs::getInt("MenuEvent"), 1);
}

// ---- menu-ad rotation --------------------------------------------------------------

struct MenuAdCase {
    const char* name;
    std::vector<std::string> textures;
    std::vector<int> indexes;  // after each advance, from -1
    // How many error lines all the advances of the case write together, not how many images are
    // missing.
    size_t missingLines;
};
void PrintTo(const MenuAdCase& c, std::ostream* os) { *os << c.name; }

class MenuAdRotationTest : public AdManagerTest, public ::testing::WithParamInterface<MenuAdCase> {};

TEST_P(MenuAdRotationTest, SkipsMissingImages) {
    const MenuAdCase& c = GetParam();
    bootReturning();
    // Replaced before the first advance, while the index is still -1 from boot.
    hub().MenuAdTextures = c.textures;
    LogCapture log;
    std::vector<int> seen;
    for (size_t i = 0; i < c.indexes.size(); ++i) {
        hub().SetCurrentMenuAdIndex();
        seen.push_back(hub().CurrentMenuAdIndex);
    }
    EXPECT_EQ(seen, c.indexes);
    size_t missing = 0;
    // Counts a line only if both the level and the whole text match.
    for (const auto& line : log.lines()) missing += line.level == LogLevel::Error && line.text == "MenuAdTexture null";
    EXPECT_EQ(missing, c.missingLines);
}

// MiddleMissing goes from -1 to 0, steps over 1 to 2, wraps to 0 and steps over 1 again: two
// skips, two lines. FirstMissing steps over 0 on both advances and lands on 1. With no image at
// all the index stays at -1 and no line is written.
INSTANTIATE_TEST_SUITE_P(Images, MenuAdRotationTest,
                         ::testing::Values(MenuAdCase{"MiddleMissing", {"a", "", "c"}, {0, 2, 0, 2}, 2},
                                           MenuAdCase{"FirstMissing", {"", "b"}, {1, 1}, 2},
                                           MenuAdCase{"NoneDownloaded", {"", ""}, {-1, -1}, 0}),
                         caseName);

// ---- social, share, toast, links ---------------------------------------------------

TEST_F(AdManagerTest, FollowingAServiceMarksItAndPaysAfterTwoSeconds) {
    bootReturning();
    // One row for each service: the hub method to call, the key it marks and the setting that
    // holds its link.
    struct Follow {
        void (AdManager::*action)(int);
        const char* key;
        const char* setting;
    };
    const Follow follows[] = {{&AdManager::FBLike, "FacebookUsed", "links.facebook"},
                              {&AdManager::YoutubeSubscribe, "YoutubeUsed", "links.youtube"},
                              {&AdManager::TwitterFollow, "TwitterUsed", "links.twitter"},
                              {&AdManager::InstagramFollow, "InstagramUsed", "links.instagram"}};
    auto& opener = world.service<engine::UrlOpener>();
    for (const Follow& f : follows) {
        const int before = coins();
        // Forgets the previous service's link, so that exactly one opened page is expected each
        // time.
        opener.clearOpened();
        (hub().*f.action)(25);
        // The mark is set at once, while the coins wait for the two seconds bracketed below by 1.9
        // and 2.1.
        EXPECT_EQ(Prefs::getString(f.key), "true") << f.key;
        ASSERT_EQ(opener.opened().size(), 1u) << f.key;
        EXPECT_EQ(opener.opened()[0], engine::Settings::current().getString(f.setting));
        driver.advanceSeconds(1.9);
        EXPECT_EQ(coins(), before) << f.key;
        driver.advanceSeconds(0.2);
        EXPECT_EQ(coins() - before, 25) << f.key;
    }
    // Without a reward nothing is due.
    const int before = coins();
    // Three seconds is longer than the payment delay, so the unchanged balance shows that nothing
    // was on its way.
    hub().FBLike(0);
    driver.advanceSeconds(3);
    EXPECT_EQ(coins(), before);
}

TEST_F(AdManagerTest, AFailedShareThrowsAndPaysNothing) {
    bootReturning();
    hub().ShareUrl = "https://play.example/longshot";
    auto& activity = world.service<engine::CompanionActivity>();
    // Makes only the next FBShare call fail; the second share below goes through without a reset.
    activity.failNext("FBShare");
    const int before = coins();
    // The exception leaves FacebookShare before a payment is scheduled, which the three seconds
    // after it confirm.
    EXPECT_THROW(hub().FacebookShare(40), engine::CompanionCallFailed);
    driver.advanceSeconds(3);
    EXPECT_EQ(coins(), before);

    hub().FacebookShare(40);
    EXPECT_EQ(activity.lastCall("FBShare"), std::vector<std::string>{"https://play.example/longshot"});
    // The class name has to match in full, as the activity is called by its name. Toasts go to a
    // different class from shares.
    EXPECT_EQ(activity.calls().back().className, "com.Kelvane.webviewhandler.WebViewActivity");
    driver.advanceSeconds(2.1);
    EXPECT_EQ(coins() - before, 40);
}

TEST_F(AdManagerTest, ToastsGoThroughTheCompanionActivity) {
    bootReturning();
    auto& activity = world.service<engine::CompanionActivity>();
    hub().ShowToast("50 coins added successfully");
    EXPECT_EQ(activity.calls().back().className, "com.Tarnel.webviewhandler.WebViewActivity");
    EXPECT_EQ(world.service<engine::Toast>().text(), "50 coins added successfully");

    // A toast the device cannot show is only a lost notice.
    activity.failNext("ShowToastMessage");
    // Unlike a failed share, a failed toast must not throw, or a mere notice could break off the
    // caller's work.
    EXPECT_NO_THROW(hub().ShowToast("again"));
}

TEST_F(AdManagerTest, PrivacyAndTermsOpenTheirPages) {
    // The hook gives the hub its own terms link, and boot must leave it alone. The privacy link is
    // not set here and comes from the settings.
    configureHub = [](AdManager& m) { m.Termofserviceurl = "https://terms.example/longshot"; };
    bootReturning();
    auto& opener = world.service<engine::UrlOpener>();
    opener.clearOpened();
    hub().Privacypolicybuttonfunction();
    hub().Termsofserviceuttonfunction();
    // Both pages in the order they were asked for, so a mix-up of the two links would show.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{engine::Settings::current().getString("links.privacy_policy"),
                                                         "https://terms.example/longshot"}));
}

TEST_F(AdManagerTest, GoToPushLoadsItsScene) {
    bootReturning();
    hub().GoToPush();
    // The scene change takes effect with the next frame, not inside the call.
    driver.advanceFrames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "PushController");
    // The hub has to survive this scene change as it survives the menu's.
    EXPECT_TRUE(AdManager::instance);
}

}  // namespace
