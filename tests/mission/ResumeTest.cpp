// What interrupts play from the player's side: the HUD buttons, the pause
// set, the resume page after a death with its countdown and its video, the
// health bar, the result pages' videos and the ways back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/Controlstutorial.h"
#include "mission/InGameUIManager.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/playercontroller.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"
#include "enemies/Teammodehandler.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"
#include "platform/core/Settings.h"
#include "platform/device/MobileAds.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/Toast.h"
#include "services/AdManager.h"
#include "services/AllAdsHandler.h"
#include "services/FacebookAdHandler.h"
#include "services/RewardCallbacksHandler.h"

namespace resumetest {

// A squad soldier as the controller sees it: told to stop and to fight again.
class ResumeSquadProbe : public engine::Component {
    ENGINE_COMPONENT(ResumeSquadProbe, engine::Component)
public:
    // The tests compare these counters with exact numbers, so a controller that stopped or
    // restarted a soldier twice for one event would fail as surely as one that forgot to.
    int disabled = 0;
    int enabled = 0;
    void Disableallcomponents() { ++disabled; }
    void Enableallcomponents() { ++enabled; }
};

// The player's body, whose health and camera the controller revives and
// reads; the body's own steps are kept out so only the controller acts on it.
class BodyProbe : public playercontroller {
    // With the hooks emptied, no per-frame or physics code changes hitpoints or IsDead behind a
    // test's back, and addPlayer has to set playercontroller::Obj itself.
    ENGINE_COMPONENT(BodyProbe, playercontroller)
public:
    void onCreate() override {}
    void onFirstRun() override {}
    void onFrame() override {}
    void onPhysicsStep() override {}
    void onLateFrame() override {}
};

// UIcontrol receives the soldiers as plain engine::Component references, so a call by name finds
// the two methods only if they are listed here. BodyProbe adds no operations of its own, hence the
// (void)b.
ENGINE_CLASS_TABLE(ResumeSquadProbe, b.op("Disableallcomponents", &ResumeSquadProbe::Disableallcomponents)
                                         .op("Enableallcomponents", &ResumeSquadProbe::Enableallcomponents))
ENGINE_CLASS_TABLE(BodyProbe, (void)b)

// The simulated networks' knobs for one test: they are process-wide, so
// each goes back as it was.
class AdKnobs {
public:
    // Restores in reverse order because one key can be set several times. A test that sets the
    // viewer to watch, close_early and watch again has saved the original, watch and close_early;
    // undone backwards, the original value is written last and stays.
    ~AdKnobs() {
        engine::Settings& s = engine::Settings::current();
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) s.setFromText(it->first, it->second);
    }
    void set(const std::string& key, const std::string& text) {
        engine::Settings& s = engine::Settings::current();
        // The old value is saved before the new one is written. Keys ending in .viewer are read as
        // text and the others as numbers, so 0.2 is kept as "0.200000". A new text setting with
        // another ending would need its own case here.
        saved_.emplace_back(key, key.ends_with(".viewer") ? s.getString(key) : std::to_string(s.getDouble(key)));
        // A fatal assertion leaves only this function, so a test goes on after a rejected key, but
        // it is already marked as failed.
        ASSERT_TRUE(s.setFromText(key, text)) << key;
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

// Borrowed pointers to objects that live in the test's world, grouped so that a test can look at
// what the controller changed. Nothing here is to be deleted.
struct Scene {
    engine::GameObject *allcontrols, *pauseset, *failMessage, *levelfailset, *resumePage, *loadingset;
    engine::Text *failText, *countdown, *loadingText, *lcBonusCoins, *totCoinsBonusLc, *coins;
    engine::Image *fill1, *fill2, *health, *crosshair, *crouchImg;
    engine::AudioSource* sounds;
    std::vector<engine::GameObject*> backgrounds;
    std::vector<ResumeSquadProbe*> agents;
    UIcontrol* ui = nullptr;
};

// Common ground for all the tests below. Ads and player are optional and are added before
// startMission, so that the controller finds them when it starts.
struct ResumeFixture : testsupport::GameFixture {
    // As a member of the derived fixture this is destroyed before the GameFixture base, so the
    // settings are put back while the base is still whole.
    AdKnobs knobs;
    // Its pointers are null until startMission fills them, so tests and helpers such as
    // soundPlaying may read them only after that call.
    Scene s{};

    ResumeFixture() {
        // The digit in each name equals the clip's index in Othersoundclips, so an expected
        // "clip4" means the controller played entry 4. startMission dereferences the lookup of
        // these names, so they must be registered first.
        for (int i = 0; i < 10; ++i) engine::AudioClips::add("clip" + std::to_string(i), 1.5);
        // A mission of the older list: no target page, so play starts at once.
        UIcontrol::isCareerMode = UIcontrol::isChallengeMode = UIcontrol::isFreeWorldMode = false;
        Menupage::IsSolomode = true;
        // These statics outlive a single test, so they are set for each one, before any controller
        // exists to read them.
        LevelselectionPage::CurrentLevel = 2;
    }

    // The active flag is the object's own. A child of a hidden page still has its own flag on, and
    // this is the flag the tests read through activeSelf.
    engine::GameObject& object(const std::string& name, engine::GameObject* parent, bool active = true) {
        engine::GameObject& o = world.createObject(name, parent);
        engine::RectTransform::of(o);
        o.setActive(active);
        return o;
    }
    engine::Text& text(const std::string& name, engine::GameObject* parent) {
        return *object(name, parent).addComponent<engine::Text>();
    }
    engine::Image& image(const std::string& name, engine::GameObject* parent) {
        return *object(name, parent).addComponent<engine::Image>();
    }

    // Builds the canvas and everything the controller refers to, wires a UIcontrol to it and runs
    // one frame. A test calls it once, after setting the statics and adding the services it wants
    // the controller to start with.
    UIcontrol& startMission(int backgrounds = 4) {
        engine::GameObject* c = &object("Canvas", nullptr);
        c->addComponent<engine::Canvas>();
        s.allcontrols = &object("Allcontrols", c);
        s.pauseset = &object("Pauseset", c, false);
        s.failMessage = &object("LevelFailMessage", c, false);
        s.failText = &text("LevelFailMessagetext", s.failMessage);
        s.levelfailset = &object("Levelfailset", c, false);
        s.resumePage = &object("Resumepageset", c, false);
        // Each background starts switched on, so when the page shows a single variant, the
        // controller must have switched the others off.
        for (int i = 0; i < backgrounds; ++i) s.backgrounds.push_back(&object("Bg" + std::to_string(i), s.resumePage));
        s.countdown = &text("ResumeCountDown", s.resumePage);
        s.fill1 = &image("Resumefillimg", s.resumePage);
        s.fill2 = &image("Resumefillimg2", s.resumePage);
        s.health = &image("Healthvalue", s.allcontrols);
        s.crosshair = &image("Crosshair", s.allcontrols);
        s.crouchImg = &image("Crouch_Img", s.allcontrols);
        s.loadingset = &object("Loadingset", c, false);
        s.loadingText = &text("Loadingtext", s.loadingset);
        s.lcBonusCoins = &text("LcBonusCoins", c);
        s.totCoinsBonusLc = &text("TotCoinsBonusLc", c);
        s.coins = &text("Coins", c);
        s.sounds = world.createObject("Sounds").addComponent<engine::AudioSource>();
        // Keeps the source silent until the controller plays something, so that a clip name from
        // soundPlaying is the controller's doing.
        s.sounds->playOnAwake = false;
        for (int i = 0; i < 2; ++i)
            s.agents.push_back(world.createObject("Squad" + std::to_string(i)).addComponent<ResumeSquadProbe>());

        // The component is filled in while it still belongs to nobody. None of its hooks can run
        // before the fields are set, which adding it first and wiring it afterwards would not
        // guarantee.
        auto owned = std::make_unique<UIcontrol>();
        UIcontrol& u = *owned;
        u.Allcontrols = s.allcontrols;
        u.Pauseset = s.pauseset;
        u.LevelFailMessage = s.failMessage;
        u.LevelFailMessagetext = s.failText;
        u.Levelfailset = s.levelfailset;
        u.Resumepageset = s.resumePage;
        for (auto* bg : s.backgrounds) u.ResumeBg.push_back(bg);
        u.ResumeCountDown = s.countdown;
        u.Resumefillimg = s.fill1;
        u.Resumefillimg2 = s.fill2;
        u.Healthvalue = s.health;
        u.Crosshair = s.crosshair;
        u.Crouch_Img = s.crouchImg;
        u.Standing_Sprite = "stand_up";
        u.Crouch_Sprite = "crouch_down";
        u.Loadingset = s.loadingset;
        u.Loadingtext = s.loadingText;
        // Three different tips, since the choice among them is random: a test can ask whether the
        // shown text is one of these, but not which one.
        u.RandomLoadingtexts = {"Tip one", "Tip two", "Tip three"};
        u.LcBonusCoins = s.lcBonusCoins;
        u.TotCoinsBonusLc = s.totCoinsBonusLc;
        u.Totalcoinstext = {s.coins};
        u.Othersoundsource = s.sounds;
        for (int i = 0; i < 10; ++i) u.Othersoundclips.push_back(*engine::AudioClips::find("clip" + std::to_string(i)));
        // The soldiers are handed over as base component references, so the controller knows
        // nothing of the probe type.
        for (auto* a : s.agents) u.AllAIagents.push_back(engine::Ref<engine::Component>(a));
        // The added component comes back as a base pointer, so it is cast to the type that was
        // just moved in.
        s.ui = static_cast<UIcontrol*>(world.createObject("UIcontrol").addComponent(std::move(owned)));
        // One frame lets the controller get past its start before a test acts on it. That frame
        // also counts as game time, which the countdown test allows for.
        driver.advanceFrames(1);
        return *s.ui;
    }

    // Puts a body with the given state in the world and publishes it through the static
    // playercontroller::Obj. Zero or negative hitpoints are accepted as they are, which the
    // revival tests use.
    BodyProbe& addPlayer(float hitpoints, bool dead) {
        auto* body = world.createObject("Player").addComponent<BodyProbe>();
        body->hitpoints = hitpoints;
        body->IsDead = dead;
        playercontroller::Obj = body;
        return *body;
    }

    // The boot scene's ad hub as a mission finds it: the menu already opened,
    // only AdMob filling (unless it is told not to), quickly, with videos of
    // `videoSeconds` that the viewer watches to the end unless a test says otherwise.
    AdManager& addAds(double videoSeconds = 1, bool admobFills = true) {
        // The knobs are turned before the network components exist, so the first load already
        // follows them.
        knobs.set("ads.admob.fill_rate", admobFills ? "1" : "0");
        knobs.set("ads.admob.load_seconds", "0.2");
        knobs.set("ads.admob.video_seconds", std::to_string(videoSeconds));
        knobs.set("ads.admob.viewer", "watch");
        // The other two networks get a fill rate of 0, so a video can come from AdMob alone and
        // the simulated AdMob page is the one place to watch.
        knobs.set("ads.engineads.fill_rate", "0");
        knobs.set("ads.audience.fill_rate", "0");
        // Fixes the answer about the connection, so that the result does not depend on the machine
        // running the tests.
        world.service<engine::NetworkReachability>().setOverride(true);
        const engine::Settings& settings = engine::Settings::current();
        engine::GameObject& hub = world.createObject("AdManager");
        // The handler and the scheduler are both configured before they are added to the hub, for
        // the same reason as the controller in startMission: their hooks must find the values in
        // place.
        auto networks = std::make_unique<AllAdsHandler>();
        networks->AdmobAdUnitID = settings.getString("ads.admob.interstitial_unit_id");
        networks->AdmobRewardID = settings.getString("ads.admob.rewarded_unit_id");
        hub.addComponent(std::move(networks));
        hub.addComponent<FacebookAdHandler>();
        hub.addComponent<RewardCallbacksHandler>();
        auto scheduler = std::make_unique<AdManager>();
        scheduler->IsMenuLoaded = true;
        scheduler->RotationAdsList = {2};
        scheduler->RotationVideoAdsList = {2};
        auto* ads = static_cast<AdManager*>(hub.addComponent(std::move(scheduler)));
        driver.advanceFrames(1);
        // As the boot did before it opened the menu.
        ads->RequestRewardVideo();
        // Half a second is more than the 0.2 seconds a load takes, so with AdMob filling, a
        // rewarded video is ready when this returns.
        driver.advanceSeconds(0.5);
        return *ads;
    }

    // Runs the game while the video asked for is on screen and until its
    // outcome is in (an interstitial that follows may stay); false when no
    // video came up.
    bool playThroughVideo() {
        engine::MobileAds& admob = world.service<engine::MobileAds>();
        // Gives the request two frames to bring its page up. If there is none by then, the answer
        // is false after just these two frames, which keeps the countdown of an open resume page
        // nearly untouched.
        driver.advanceFrames(2);
        // The reference turns false once the page object is destroyed, and the loop below uses
        // that to see the end of the video. It gives up after 60 * 30 frames, about 30 seconds,
        // and a page still there then also yields false.
        const engine::Ref<engine::GameObject> video(admob.page());
        if (!video) return false;
        // The page is gone with the video.
        for (int frame = 0; frame < 60 * 30 && video; ++frame) driver.advanceFrames(1);
        // The outcome may reach the game slightly after the page has gone, so two more frames pass
        // before the caller checks the rewards.
        driver.advanceFrames(2);
        return !video;
    }

    // Every interstitial the scheduler is asked for begins with its pre-load line.
    static int interstitialsAsked(const engine::LogCapture& log) {
        // Counts the lines gathered since the capture was created, so where a test places its
        // LogCapture decides which requests are included. The match is on the whole line, so
        // changing that log text breaks the count.
        return int(std::count_if(log.lines().begin(), log.lines().end(),
                                 [](const engine::LogLine& l) { return l.text == "-------AdManager RequestAd"; }));
    }

    std::string soundPlaying() const { return s.sounds->isPlaying() ? s.sounds->clip().name : "(silent)"; }
};

}  // namespace resumetest

using namespace resumetest;

// ---- the resume page -----------------------------------------------------------------------------

struct ResumePage : ResumeFixture {};

TEST_F(ResumePage, TheCountdownShowsFiveToOneThenFailsOutOfHealth) {
    UIcontrol& ui = startMission();
    // Called directly in place of a death, so these tests need no body unless they look at health.
    ui.ShowResuemPage();
    EXPECT_TRUE(s.resumePage->activeSelf());
    EXPECT_TRUE(ui.Isresumepageopened);
    EXPECT_EQ(soundPlaying(), "clip4");
    for (auto* a : s.agents) EXPECT_EQ(a->disabled, 1) << "the soldiers stop while the player is down";
    // A running clock matters here because the countdown itself uses game time; at time scale 0 it
    // would not move.
    EXPECT_EQ(engine::Time::timeScale(), 1.0) << "the page does not pause the game";

    std::vector<std::string> shown;
    bool halfway = false;
    // The limit of 600 frames is ten seconds, twice the countdown, so a page that never fails ends
    // the loop and is caught by the assertion after it.
    for (int frame = 0; frame < 600 && !s.failMessage->activeSelf(); ++frame) {
        // Records a text only when it differs from the last one. The first entry is taken before a
        // frame has run, so the page must already show 5 as it opens.
        if (shown.empty() || shown.back() != s.countdown->text) shown.push_back(s.countdown->text);
        // Checked once, on the first frame at or below half of the five seconds. The fill follows
        // timervalue / 5, so 2.5 gives 0.5, and the tolerance of 0.02 equals a tenth of a second.
        if (!halfway && ui.timervalue <= 2.5f) {
            halfway = true;
            EXPECT_NEAR(s.fill1->fillAmount(), 0.5f, 0.02f);
            EXPECT_NEAR(s.fill2->fillAmount(), 0.5f, 0.02f);
        }
        driver.advanceFrames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_TRUE(halfway);
    ASSERT_TRUE(s.failMessage->activeSelf());
    EXPECT_EQ(s.failText->text, "Out of Health!");
    EXPECT_FALSE(s.resumePage->activeSelf());
    EXPECT_FALSE(ui.Isresumepageopened);
    EXPECT_EQ(ui.timervalue, 5.0f) << "ready for the next page";
    // The extra 1/60 is the frame that startMission ran before the page opened.
    EXPECT_NEAR(engine::Time::time(), 5.0 + 1.0 / 60, 0.05) << "five seconds of game time";
    // The fail page follows the message after a delay, so the test waits just over two seconds for
    // it.
    driver.advanceSeconds(2.1);
    EXPECT_TRUE(s.levelfailset->activeSelf());
}

TEST_F(ResumePage, TheCountdownStandsStillWhileNoPhysicsRuns) {
    UIcontrol& ui = startMission();
    ui.ShowResuemPage();
    // After 1.5 of 5 seconds 3.5 are left, and the text rounds up to 4.
    driver.advanceSeconds(1.5);
    engine::Time::setTimeScale(0);
    // Ten seconds would be enough for the countdown to run out twice if it did not depend on the
    // time scale.
    driver.advanceSeconds(10);
    EXPECT_TRUE(ui.Isresumepageopened);
    EXPECT_EQ(s.countdown->text, "4");
    EXPECT_FALSE(s.failMessage->activeSelf());
}

// One row of the background table: shown holds the index of the single visible variant for each
// death in turn.
struct BackgroundCase {
    int variants;
    int countBefore;  // ResumePageCount as another scene or mission left it
    std::vector<int> shown;
};

std::ostream& operator<<(std::ostream& os, const BackgroundCase& c) {
    return os << c.variants << " variants, count " << c.countBefore;
}

struct ResumeBackgrounds : ResumeFixture, ::testing::WithParamInterface<BackgroundCase> {};

// The last variant is left out of the cycle. With four variants and a count of 2, the deaths show
// 2, then 0, then 1. A count of 7 is past the end and starts again at 0, and a lone variant is
// shown although it is also the last.
TEST_P(ResumeBackgrounds, CycleOverAllButTheLast) {
    const BackgroundCase& c = GetParam();
    // The count is static and carries over between missions, so each row sets it before the
    // controller starts.
    UIcontrol::ResumePageCount = c.countBefore;
    UIcontrol& ui = startMission(c.variants);
    for (size_t death = 0; death < c.shown.size(); ++death) {
        ui.ShowResuemPage();
        for (int v = 0; v < c.variants; ++v)
            EXPECT_EQ(s.backgrounds[size_t(v)]->activeSelf(), v == c.shown[death]) << "death " << death << " variant " << v;
        // Closes the page, so that the next round opens it afresh as a new death would.
        ui.Resumegame();
    }
}

INSTANTIATE_TEST_SUITE_P(ResumeAndRespawn, ResumeBackgrounds,
                         ::testing::Values(BackgroundCase{4, 0, {0, 1, 2, 0, 1, 2, 0}},
                                           BackgroundCase{4, 2, {2, 0, 1}},
                                           // A scene with more variants left the count past this one's.
                                           BackgroundCase{4, 7, {0, 1, 2}},
                                           BackgroundCase{2, 0, {0, 0, 0}},
                                           BackgroundCase{1, 0, {0, 0, 0}}));

TEST_F(ResumePage, OpensWithoutBackgroundsToo) {
    // With an empty ResumeBg there is nothing to index or count, yet the page must still open.
    UIcontrol& ui = startMission(0);
    ui.ShowResuemPage();
    EXPECT_TRUE(s.resumePage->activeSelf());
    EXPECT_EQ(UIcontrol::ResumePageCount, 0);
}

TEST_F(ResumePage, AFinishedVideoRevivesThePlayerAndStopsTheCountdown) {
    addAds();
    BodyProbe& body = addPlayer(0, true);
    UIcontrol& ui = startMission();
    // Empties the bar first, so that the full bar checked later shows that the revival refreshed
    // it.
    s.health->setFillAmount(0);
    ui.ShowResuemPage();
    // The waits and both videos must fit into the five-second countdown: about 0.5 + 1 + 0.5 + 1
    // seconds at most. Longer videos here would lose the mission before the reward arrives.
    driver.advanceSeconds(0.5);

    knobs.set("ads.admob.viewer", "close_early");
    ui.Watchvideobuttonclicked();
    ASSERT_TRUE(playThroughVideo());
    EXPECT_TRUE(ui.Isresumepageopened) << "a video closed early earns nothing";
    EXPECT_TRUE(body.IsDead);

    knobs.set("ads.admob.viewer", "watch");
    driver.advanceSeconds(0.5);  // the next video loads
    ui.Watchvideobuttonclicked();
    ASSERT_TRUE(playThroughVideo());
    EXPECT_FALSE(s.resumePage->activeSelf());
    EXPECT_FALSE(ui.Isresumepageopened);
    EXPECT_FALSE(body.IsDead);
    EXPECT_EQ(body.hitpoints, 100.0f);
    EXPECT_FLOAT_EQ(s.health->fillAmount(), 1.0f);
    // Exactly one restart after two videos also shows that the one closed early did not set the
    // soldiers going.
    for (auto* a : s.agents) EXPECT_EQ(a->enabled, 1);
    // Six seconds is longer than a whole countdown, so one still running would have brought up the
    // fail message.
    driver.advanceSeconds(6);
    EXPECT_FALSE(s.failMessage->activeSelf()) << "the countdown stopped with the page";
}

TEST_F(ResumePage, AVideoThatEndsAfterTheCountdownBringsNothingBack) {
    // An eight-second video outlasts the five-second countdown. After 5.1 seconds the mission has
    // failed while nearly three seconds of video remain, so the reward arrives too late.
    addAds(8);
    BodyProbe& body = addPlayer(0, true);
    UIcontrol& ui = startMission();
    ui.ShowResuemPage();
    ui.Watchvideobuttonclicked();
    driver.advanceSeconds(5.1);
    ASSERT_TRUE(s.failMessage->activeSelf());
    ASSERT_TRUE(playThroughVideo());
    EXPECT_TRUE(body.IsDead) << "the mission is lost";
    EXPECT_FALSE(s.resumePage->activeSelf());
    for (auto* a : s.agents) EXPECT_EQ(a->enabled, 0);
    driver.advanceSeconds(2.1);
    EXPECT_TRUE(s.levelfailset->activeSelf());
}

TEST_F(ResumePage, NoPageOnceTheMissionHasEnded) {
    UIcontrol& ui = startMission();
    // Ending the mission first is the point: a death reported after that must not offer a way
    // back.
    ui.ShowLevelFailMessage(0);
    ui.ShowResuemPage();
    EXPECT_FALSE(s.resumePage->activeSelf());
    EXPECT_FALSE(ui.Isresumepageopened);
}

// ---- rewarded videos -------------------------------------------------------------------------------

struct RewardVideos : ResumeFixture {};

// No addAds here, so each of the three buttons must leave the page, both purses and the bonus as
// they were.
TEST_F(RewardVideos, WithoutTheAdSchedulerNothingHappens) {
    StoreManager::SET_COINS(300);
    UIcontrol::TotalBonusCoins = 40;
    UIcontrol& ui = startMission();
    ui.ShowResuemPage();
    // The mission cash is compared with its own starting value, since the fixture does not fix
    // that amount.
    int cash = Upgradepage::CheckCash();
    engine::LogCapture log;
    ui.Watchvideobuttonclicked();
    ui.WatchvideGetReward();
    ui.WatchvideDoubleBonusCoins();
    EXPECT_TRUE(log.contains("no ad scheduler"));
    EXPECT_TRUE(ui.Isresumepageopened);
    EXPECT_EQ(Upgradepage::CheckCash(), cash);
    EXPECT_EQ(StoreManager::GET_COINS(), 300);
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 40);
    EXPECT_FALSE(s.loadingset->activeSelf());
}

TEST_F(RewardVideos, TheCoinVideoPaysAThousandToTheMissionCash) {
    addAds();
    StoreManager::SET_COINS(300);
    UIcontrol& ui = startMission();
    int cash = Upgradepage::CheckCash();

    // A skipped video is tried first, and the cash must not move until one has been watched to the
    // end.
    knobs.set("ads.admob.viewer", "skip");
    ui.WatchvideGetReward();
    ASSERT_TRUE(playThroughVideo());
    EXPECT_EQ(Upgradepage::CheckCash(), cash);
    knobs.set("ads.admob.viewer", "watch");
    driver.advanceSeconds(0.5);
    ui.WatchvideGetReward();
    ASSERT_TRUE(playThroughVideo());
    EXPECT_EQ(Upgradepage::CheckCash(), cash + 1000);
    EXPECT_EQ(StoreManager::GET_COINS(), 300) << "the main balance is another purse";
    EXPECT_EQ(s.coins->text, "300") << "coin texts refreshed";
    EXPECT_FALSE(s.loadingset->activeSelf()) << "the player stays on the page";
}

TEST_F(RewardVideos, TheDoubleBonusVideoPaysTwiceTheBonusAndLeaves) {
    addAds();
    StoreManager::SET_COINS(1250);  // the bonus of 250 already paid on completion
    UIcontrol::TotalBonusCoins = 250;
    UIcontrol& ui = startMission();

    knobs.set("ads.admob.viewer", "close_early");
    ui.WatchvideDoubleBonusCoins();
    ASSERT_TRUE(playThroughVideo());
    EXPECT_EQ(StoreManager::GET_COINS(), 1250);
    EXPECT_FALSE(s.loadingset->activeSelf());

    knobs.set("ads.admob.viewer", "watch");
    driver.advanceSeconds(0.5);
    // Started after the video that was closed early, so the single interstitial counted below
    // belongs to the paid exit.
    engine::LogCapture log;
    ui.WatchvideDoubleBonusCoins();
    ASSERT_TRUE(playThroughVideo());
    // Twice 250 is 500, added to a balance that already holds the bonus once: 1250 + 500 = 1750.
    EXPECT_EQ(StoreManager::GET_COINS(), 1750);
    EXPECT_EQ(s.lcBonusCoins->text, "500");
    EXPECT_EQ(s.totCoinsBonusLc->text, "1750");
    EXPECT_EQ(s.coins->text, "1750");
    EXPECT_TRUE(s.loadingset->activeSelf()) << "on to the menu";
    EXPECT_EQ(Loadinganim::Levelname, "Menu");
    // Cleared on leaving, so the same bonus cannot be paid again in a later mission.
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 0);
    EXPECT_EQ(interstitialsAsked(log), 1);
}

TEST_F(RewardVideos, WithNoVideoAnywhereTheToastSaysSoAndNothingChanges) {
    addAds(1, false);
    StoreManager::SET_COINS(300);
    UIcontrol::TotalBonusCoins = 40;
    BodyProbe& body = addPlayer(0, true);
    UIcontrol& ui = startMission();
    ui.ShowResuemPage();
    const int cash = Upgradepage::CheckCash();

    // The operations are called by name, so the test also covers their registration in the class
    // table. Each failed try costs two frames, six in all, so the open page is far from running
    // out.
    for (const char* operation : {"Watchvideobuttonclicked", "WatchvideGetReward", "WatchvideDoubleBonusCoins"}) {
        SCOPED_TRACE(operation);
        ASSERT_TRUE(ui.call(operation));
        EXPECT_FALSE(playThroughVideo()) << "no network had a video";
        EXPECT_FALSE(world.service<engine::Toast>().text().empty()) << "the player is told";
    }
    EXPECT_TRUE(ui.Isresumepageopened);
    EXPECT_TRUE(body.IsDead);
    EXPECT_EQ(Upgradepage::CheckCash(), cash);
    EXPECT_EQ(StoreManager::GET_COINS(), 300);
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 40);
    EXPECT_FALSE(s.loadingset->activeSelf());
}

// ---- health ----------------------------------------------------------------------------------------

struct HealthCase {
    float before;
    int add;
    float after;
};

std::ostream& operator<<(std::ostream& os, const HealthCase& c) {
    return os << c.before << " + " << c.add;
}

struct Health : ResumeFixture, ::testing::WithParamInterface<HealthCase> {};

// The sum is capped at 100 and the bar shows hitpoints / 100: 90 + 30 stops at 100 and fills the
// bar, while 12.5 + 25 keeps its fraction and fills it to 0.375.
TEST_P(Health, PickupsAddUpToAHundred) {
    const HealthCase& c = GetParam();
    BodyProbe& body = addPlayer(c.before, false);
    UIcontrol& ui = startMission();
    ASSERT_TRUE(ui.call("UpdateHealth", c.add));
    EXPECT_FLOAT_EQ(body.hitpoints, c.after);
    EXPECT_FLOAT_EQ(s.health->fillAmount(), c.after / 100);
}

INSTANTIATE_TEST_SUITE_P(ResumeAndRespawn, Health,
                         ::testing::Values(HealthCase{50, 30, 80}, HealthCase{90, 30, 100}, HealthCase{100, 10, 100},
                                           HealthCase{12.5f, 25, 37.5f}));

TEST_F(ResumeFixture, ResumingThePlayerRevivesWithFullHealth) {
    // Starting from -20 separates setting health to 100 from adding 100, which would give only 80.
    BodyProbe& body = addPlayer(-20, true);
    UIcontrol& ui = startMission();
    s.health->setFillAmount(0);
    ui.ResumePlayer();
    EXPECT_FALSE(body.IsDead);
    EXPECT_EQ(body.hitpoints, 100.0f);
    EXPECT_FLOAT_EQ(s.health->fillAmount(), 1.0f);
}

TEST_F(ResumeFixture, HealthWithoutAPlayerIsALogLine) {
    UIcontrol& ui = startMission();
    // A value that is neither empty nor full shows that the bar is left alone when there is no
    // body to read from.
    s.health->setFillAmount(0.3f);
    engine::LogCapture log;
    ui.UpdateHealth(20);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no player"));
    EXPECT_FLOAT_EQ(s.health->fillAmount(), 0.3f);
}

// ---- HUD buttons and the pause set ------------------------------------------------------------------

struct HudButtons : ResumeFixture {};

TEST_F(HudButtons, FireAndJumpSetTheInputFlags) {
    UIcontrol& ui = startMission();
    ASSERT_TRUE(ui.call("Shootnow"));
    EXPECT_TRUE(UIcontrol::Enableshoot);
    ASSERT_TRUE(ui.call("Stopshootnow"));
    EXPECT_FALSE(UIcontrol::Enableshoot);
    ASSERT_TRUE(ui.call("CheckJumpfunc"));
    EXPECT_TRUE(UIcontrol::CheckJump);
    ASSERT_TRUE(ui.call("DisableJumpe"));
    EXPECT_FALSE(UIcontrol::CheckJump);
}

TEST_F(HudButtons, TheScopeButtonTogglesZoomCrosshairAndSound) {
    UIcontrol& ui = startMission();
    // One method does both directions: the first press zooms in with clip 1 and hides the
    // crosshair, the second undoes it with clip 0.
    ui.CheckZoomstatus();
    EXPECT_TRUE(UIcontrol::Enablezoom);
    EXPECT_FALSE(s.crosshair->enabled());
    EXPECT_EQ(soundPlaying(), "clip1");
    ui.CheckZoomstatus();
    EXPECT_FALSE(UIcontrol::Enablezoom);
    EXPECT_TRUE(s.crosshair->enabled());
    EXPECT_EQ(soundPlaying(), "clip0");
}

TEST_F(HudButtons, CrouchingMovesTheCameraAndSwapsTheButton) {
    BodyProbe& body = addPlayer(100, false);
    auto* camera = world.createObject("Camrig").addComponent<engine::Animator>();
    // The controller moves the camera through the body's animator, so it is attached before the
    // crouch button is pressed.
    body.Playercamanim = camera;
    UIcontrol& ui = startMission();

    ui.CheckCrouchStatus();
    EXPECT_TRUE(UIcontrol::CheckCrouch);
    EXPECT_TRUE(camera->isTriggerSet("Crouchmode"));
    // The button shows what the next press will do, so a crouching player sees the stand-up
    // picture.
    EXPECT_EQ(s.crouchImg->sprite, "stand_up");
    EXPECT_EQ(soundPlaying(), "clip5");

    // The jump button of a crouching player only stands him up.
    camera->resetTrigger("Crouchmode");
    ui.CheckJumpfunc();
    EXPECT_FALSE(UIcontrol::CheckCrouch);
    EXPECT_FALSE(UIcontrol::CheckJump);
    EXPECT_TRUE(camera->isTriggerSet("Normalmode"));
    EXPECT_EQ(s.crouchImg->sprite, "crouch_down");
    EXPECT_EQ(soundPlaying(), "clip6");
    // With the player standing again, the same button now sets the jump flag.
    ui.CheckJumpfunc();
    EXPECT_TRUE(UIcontrol::CheckJump);
}

TEST_F(HudButtons, ThePauseSetStopsAndRestartsTheClock) {
    UIcontrol& ui = startMission();
    ASSERT_TRUE(ui.call("Showpauseset"));
    EXPECT_TRUE(s.pauseset->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    ASSERT_TRUE(ui.call("Hidepauseset"));
    EXPECT_FALSE(s.pauseset->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
}

// The controls tutorial of a first run, put at the given step.
Controlstutorial& controlsTutorialAt(ResumeFixture& f, UIcontrol& ui, int step) {
    // The level is 1 just while the tutorial component is added, so that its creation sees a first
    // run, and then goes back to the value the mission was started with.
    const int level = LevelselectionPage::CurrentLevel;
    LevelselectionPage::CurrentLevel = 1;
    auto* tutorial = f.world.createObject("Controlstutorial").addComponent<Controlstutorial>();
    LevelselectionPage::CurrentLevel = level;
    tutorial->Alltexts.emplace_back(&f.world.createObject("Hint"));
    // Set by hand to skip the earlier steps. Controlstutorialref is the link through which the
    // controller's buttons reach the tutorial.
    tutorial->Count = step;
    ui.Controlstutorialref = tutorial;
    return *tutorial;
}

struct TutorialStepCase {
    int step;
    const char* button;
    bool crouchingBefore;
    int stepAfter;
};

std::ostream& operator<<(std::ostream& os, const TutorialStepCase& c) {
    return os << c.button << " at step " << c.step << (c.crouchingBefore ? ", crouching" : "");
}

struct ControlsTutorialHooks : ResumeFixture, ::testing::WithParamInterface<TutorialStepCase> {};

TEST_P(ControlsTutorialHooks, AButtonAdvancesOnlyTheStepItTeaches) {
    const TutorialStepCase& c = GetParam();
    UIcontrol& ui = startMission();
    Controlstutorial& tutorial = controlsTutorialAt(*this, ui, c.step);
    // The hint is switched on so that hiding it at the first shot can be observed.
    tutorial.Alltexts[0]->setActive(true);
    UIcontrol::CheckCrouch = c.crouchingBefore;
    ASSERT_TRUE(ui.call(c.button));
    EXPECT_EQ(tutorial.Count, c.stepAfter);
    // The button name is a char pointer, so it is wrapped in a string to compare the text and not
    // the address.
    if (c.step == 6 && std::string(c.button) == "Shootnow") {
        EXPECT_FALSE(tutorial.Alltexts[0]->activeSelf()) << "the first shot hides the hints";
    }
}

// Crouching moves step 2 to 3, standing up by either button moves 3 to 4, a jump 4 to 5 and
// zooming 5 to 6. Zooming at step 7 finishes the tutorial, but at 6 it changes nothing, because
// the shot is still to come.
INSTANTIATE_TEST_SUITE_P(
    ResumeAndRespawn, ControlsTutorialHooks,
    ::testing::Values(TutorialStepCase{2, "CheckCrouchStatus", false, 3},
                      // Crouching at the joystick step crouches but teaches nothing.
                      TutorialStepCase{1, "CheckCrouchStatus", false, 1},
                      TutorialStepCase{3, "CheckCrouchStatus", true, 4},
                      TutorialStepCase{3, "CheckJumpfunc", true, 4},
                      TutorialStepCase{4, "CheckJumpfunc", false, 5},
                      TutorialStepCase{5, "CheckZoomstatus", false, 6},
                      TutorialStepCase{7, "CheckZoomstatus", false, Controlstutorial::kFinished},
                      // The zoom-out step comes later, by itself.
                      TutorialStepCase{6, "Shootnow", false, 6},
                      TutorialStepCase{6, "CheckZoomstatus", false, 6}));

TEST_F(HudButtons, TheZoomOutStepComesOnceTwoSecondsAfterTheFirstShot) {
    UIcontrol& ui = startMission();
    Controlstutorial& tutorial = controlsTutorialAt(*this, ui, 6);
    engine::LogCapture log;
    // Two shots in quick succession, but just the first may schedule the next step. At 1.9 seconds
    // the step is still 6, and the further three seconds leave time for a wrongly scheduled second
    // call to show up in the log.
    ui.Shootnow();
    ui.Stopshootnow();
    ui.Shootnow();
    driver.advanceSeconds(1.9);
    EXPECT_EQ(tutorial.Count, 6);
    driver.advanceSeconds(3);
    EXPECT_EQ(tutorial.Count, 7);
    // A second schedule would have arrived at step 7 and been turned away.
    EXPECT_FALSE(log.contains("ShowZoomOutbutton at step"));
}

// ---- the ways home ---------------------------------------------------------------------------------------

struct HomeCase {
    // One way out of the mission, with the state it must leave behind. A time scale of 0 means the
    // operation leaves the clock stopped as the pause set had it, 1 that it starts it again.
    const char* operation;
    bool ingameFlagAfter;   // the menu reopens on the mode or level choice
    double timeScaleAfter;  // pressed on the pause set
};

std::ostream& operator<<(std::ostream& os, const HomeCase& c) { return os << c.operation; }

struct WaysHome : ResumeFixture, ::testing::WithParamInterface<HomeCase> {};

TEST_P(WaysHome, LeaveThroughTheLoadingScreenForTheMenu) {
    const HomeCase& c = GetParam();
    addAds();
    // These statics start at values the exits must change, so the checks cannot pass on defaults:
    // a bonus to clear, a theme name to replace with Menu, and a flag that
    // Clickedonvictorynextpage resets.
    UIcontrol::TotalBonusCoins = 120;
    Teammodehandler::Stopchecking = true;
    Loadinganim::Levelname = "Theme_2";
    UIcontrol& ui = startMission();
    // The flag must be true beforehand, or the rows that expect false would prove nothing.
    ASSERT_TRUE(InGameUIManager::isFromIngame);
    // Each exit is pressed with the clock stopped, so the loading screen has to appear without any
    // game time passing.
    ui.Showpauseset();

    engine::LogCapture log;
    ASSERT_TRUE(ui.call(c.operation));
    EXPECT_EQ(Loadinganim::Levelname, "Menu");
    EXPECT_TRUE(s.loadingset->activeSelf());
    const auto& tips = ui.RandomLoadingtexts;
    EXPECT_NE(std::find(tips.begin(), tips.end(), s.loadingText->text), tips.end()) << s.loadingText->text;
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 0);
    EXPECT_EQ(InGameUIManager::isFromIngame, c.ingameFlagAfter);
    EXPECT_EQ(engine::Time::timeScale(), c.timeScaleAfter);
    EXPECT_EQ(interstitialsAsked(log), 1);
    if (std::string(c.operation) == "Clickedonvictorynextpage") {
        EXPECT_FALSE(Teammodehandler::Stopchecking);
    }
}

INSTANTIATE_TEST_SUITE_P(ResumeAndRespawn, WaysHome,
                         ::testing::Values(HomeCase{"Gotohomenow", true, 0}, HomeCase{"GotoUpgrade", true, 0},
                                           HomeCase{"GotoHomeFromLevelFail", false, 0}, HomeCase{"GoHome", false, 1},
                                           HomeCase{"GotoHome_Levelwin", false, 1},
                                           HomeCase{"Clickedonvictorynextpage", true, 0}));

TEST_F(ResumeFixture, TheEndOfTheTutorialGoesHomeTwoSecondsLater) {
    addAds();
    UIcontrol& ui = startMission();
    engine::LogCapture log;
    ASSERT_TRUE(ui.call("HelpComplete"));
    EXPECT_TRUE(s.failMessage->activeSelf());
    EXPECT_EQ(s.failText->text, "Help Completed...");
    EXPECT_EQ(interstitialsAsked(log), 1) << "asked at once";
    // The two checks at 1.9 and 2.1 seconds bracket the two-second delay. The second interstitial
    // is asked for on leaving, in addition to the one at the completion message.
    driver.advanceSeconds(1.9);
    EXPECT_FALSE(s.loadingset->activeSelf());
    driver.advanceSeconds(0.2);
    EXPECT_TRUE(s.loadingset->activeSelf());
    EXPECT_EQ(Loadinganim::Levelname, "Menu");
    EXPECT_FALSE(InGameUIManager::isFromIngame) << "the menu opens on its main page";
    EXPECT_EQ(interstitialsAsked(log), 2);
}
