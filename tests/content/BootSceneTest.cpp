// The boot scene as the game ships it: the ad hub and its canvas, what the
// scheduler counts as pop-ups, the hub outliving the scenes it loads, the
// daily reward paying what its panels say, and the notifications scene's way
// back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AdHubKit.h"
#include "content/Content.h"
#include "platform/core/World.h"
#include "platform/device/NetworkReachability.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/Dailyrewardscript.h"
#include "services/WelcomePageHandler.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"

namespace {

// Shared setup for the hub tests. Content is registered before any scene is loaded, since the
// tests load scenes by index or name. No scene is loaded here: a test calls boot() or loads one
// itself, then reaches hub objects by their path below the hub.
struct BootScene : testsupport::GameFixture {
    BootScene() {
        content::registerAll();
        // Set before any load, so code that runs while a scene comes up already meets this
        // setting.
        world.service<engine::NetworkReachability>().setOverride(false);
    }

    // Loads the scene at index 0 and steps two frames before reading the hub's static instance,
    // which must be set by then. A failed load is noted with EXPECT because the ASSERT macros need
    // a function that returns void.
    AdManager& boot() {
        EXPECT_TRUE(world.scenes().load(0));
        driver.advanceFrames(2);
        return *AdManager::instance;
    }

    // Clicks whatever the current event system finds at the object's centre, so the object has to
    // be showing. A failed ASSERT leaves this helper but not the calling test, which goes on to
    // its next line.
    void press(const std::string& path) {
        engine::GameObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        engine::EventSystem::current(world)->click(engine::RectTransform::of(*o).screenCenter());
    }

    // Paths start below the hub, not at the scene root. Gives null when the hub or the child is
    // missing; hidden children are found too, which the checks on closed panels rely on.
    engine::GameObject* find(const std::string& path) {
        engine::GameObject* hub = world.find(content::kAdHubName);
        if (!hub) return nullptr;
        engine::Transform* t = hub->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
};

// An empty reference becomes "(gone)" instead of being skipped, so a lost pop-up shows at its own
// place in the failed comparison.
std::vector<std::string> namesOf(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::vector<std::string> names;
    for (const auto& o : objects) names.push_back(o ? o->name() : "(gone)");
    return names;
}

TEST_F(BootScene, TheSchedulerCountsEveryPopUpButTheExitPanelTheBridgeAndTheOverlay) {
    AdManager& hub = boot();
    // Vectors compare element by element, so this pins the order of the list as well as its
    // members.
    EXPECT_EQ(namesOf(hub.Allpopups),
              (std::vector<std::string>{"WelcomePage", "RatePop", "SharePop", "DailyReward", "SocialPanel", "MoreGames",
                                        "MenuAdPage", "CoinsClaimPop"}));
    ASSERT_TRUE(hub.Loading);
    EXPECT_EQ(hub.Loading->name(), "Loading");
    // A fresh install: the welcome page is the only pop-up up.
    for (const auto& popup : hub.Allpopups)
        EXPECT_EQ(popup->activeSelf(), popup->name() == "WelcomePage") << popup->name();
    EXPECT_TRUE(find(std::string(content::kAdHubCanvas) + "/ExitPopHandler")->activeSelf())
        << "it hears the back key while its panel is hidden";
    EXPECT_FALSE(find(std::string(content::kAdHubCanvas) + "/ExitPopHandler/ExitInNoNet")->activeSelf());
}

TEST_F(BootScene, AcceptingTheWelcomePageOpensTheMenuAndTheHubStaysForTheRun) {
    boot();
    driver.advanceSeconds(0.5);
    press(std::string(content::kAdHubCanvas) + "/WelcomePage/PopUp/" + content::kWelcomeAcceptButton);
    EXPECT_EQ(engine::Prefs::getString("IsGotWelcomeGift"), "true");
    // Time for the menu to load and take down the Loading overlay; both are checked only after it.
    driver.advanceSeconds(5.2);
    EXPECT_EQ(world.scenes().activeSceneName(), content::kMenuScene);
    ASSERT_TRUE(AdManager::instance) << "the hub outlives the boot scene";
    EXPECT_FALSE(WelcomePageHandler::instance->gameObject().activeSelf());
    EXPECT_FALSE(AdManager::instance->Loading->activeSelf()) << "the menu uncovers itself";

    // A second load, into a level this time, shows that the hub survives more than the step from
    // boot to menu.
    ASSERT_TRUE(world.scenes().load("Theme_1"));
    driver.advanceFrames(2);
    EXPECT_TRUE(AdManager::instance);
    EXPECT_TRUE(find(content::kAdHubCanvas)) << "the canvas with it";
}

TEST_F(BootScene, EachDailyRewardPanelPaysItsCoinsWithTheClaimPopUp) {
    boot();
    const std::vector<int>& rewards = content::dailyRewardCoins();
    ASSERT_FALSE(rewards.empty());
    // Starts from the cash already held rather than from zero, then grows by each reward, because
    // the balance carries over from panel to panel.
    int expected = Upgradepage::CheckCash();
    for (size_t panel = 0; panel < rewards.size(); ++panel) {
        SCOPED_TRACE(panel);
        Dailyrewardscript::Obj->EnableDailyrewardpopup();
        driver.advanceSeconds(3.2);  // the claim buttons come after a moment
        // Panel names count from 1 while the loop counts from 0, so index 0 presses RewardPanel1.
        // Since press() wants the button showing, each round also proves that the pop-up moved on
        // to the next panel.
        press(std::string(content::kAdHubCanvas) + "/DailyReward/RewardPanel" + std::to_string(panel + 1) +
              "/ClaimButton");
        expected += rewards[panel];
        EXPECT_EQ(Upgradepage::CheckCash(), expected);
        EXPECT_FALSE(Dailyrewardscript::Obj->gameObject().activeSelf());
        ASSERT_TRUE(CoinsClaimPopHandler::instance->gameObject().activeSelf());
        EXPECT_EQ(CoinsClaimPopHandler::instance->RewardDesc->text, "Your reward " + std::to_string(rewards[panel]) + " Coins");
        // Closed before the next round, so that finding it active again means that the next claim
        // opened it.
        CoinsClaimPopHandler::instance->Close();
    }
}

// A level brings its own event system while the hub keeps its own: a press
// on a hub pop-up in the level is handled once.
TEST_F(BootScene, APressOnTheHubsCanvasInALevelCountsOnce) {
    boot();
    ASSERT_TRUE(world.scenes().load("Theme_1"));
    driver.advanceFrames(2);
    // Read after the level has loaded, so the difference at the end comes from the claim alone.
    const int before = Upgradepage::CheckCash();
    Dailyrewardscript::Obj->EnableDailyrewardpopup();
    driver.advanceSeconds(3.2);
    // A finger, as the device hands it to every event system of the frame.
    engine::GameObject* claim = find(std::string(content::kAdHubCanvas) + "/DailyReward/RewardPanel1/ClaimButton");
    ASSERT_NE(claim, nullptr);
    const engine::Vector2 at = engine::RectTransform::of(*claim).screenCenter();
    engine::ScriptedInput& finger = world.service<engine::InputSystem>().script();
    finger.touchBegin(0, at);
    // The touch begins and ends in separate frames, which leaves one frame in between to see which
    // event system holds the pointer down.
    driver.advanceFrames(1);
    engine::EventSystem* level = engine::EventSystem::current(world);
    engine::EventSystem* kept = find("EventSystem")->getComponent<engine::EventSystem>();
    ASSERT_NE(level, kept) << "the level's own takes the input while it lasts";
    EXPECT_TRUE(level->isPointerDown(0));
    EXPECT_FALSE(kept->isPointerDown(0)) << "the hub's saw the finger too";
    finger.touchEnd(0);
    driver.advanceFrames(1);
    // Exactly one reward is expected: a release handled by both event systems could pay the first
    // panel twice and break the equality.
    EXPECT_EQ(Upgradepage::CheckCash(), before + content::dailyRewardCoins().front());
}

TEST_F(BootScene, TheNotificationsSceneLeadsBackToTheMenu) {
    ASSERT_TRUE(world.scenes().load(content::kPushControllerScene));
    driver.advanceFrames(1);
    // boot() is not called in this test, so the canvas is looked up in the world; the fixture's
    // find() and press() work only below the hub.
    engine::GameObject* back = world.find("PushCanvas");
    ASSERT_NE(back, nullptr);
    engine::Transform* button = back->transform().find("BackButton");
    ASSERT_NE(button, nullptr);
    engine::EventSystem::current(world)->click(engine::RectTransform::of(button->gameObject()).screenCenter());
    driver.advanceFrames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), content::kMenuScene);
}

}  // namespace
