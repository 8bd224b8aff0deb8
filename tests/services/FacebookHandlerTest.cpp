/*
 * Drives the login, share and start-up paths of the Facebook handler against a simulated SDK.
 * Settings knobs fix each outcome in advance, the launch's driver moves time past the SDK's
 * delayed answer, and the results are read from the SDK's state and the captured log. Most tests
 * add a handler alone to a fresh launch, while the last one builds the whole ad hub and presses
 * its buttons. A knob has to be set before the request it should influence.
 */
#include "services/FacebookHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AdHubKit.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/device/SocialSdk.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/FlurryHandler.h"
#include "services/Notifynow.h"
#include "services/PhpEventHandler.h"
#include "SocialLaunch.h"
#include "support/AdTestKit.h"

namespace {
using engine::LogCapture;
using engine::SocialSdk;

// The settings knobs of the ad test kit, with a launch of its own.
class FacebookHandlerTest : public adtest::AdWorld {
protected:
    socialtest::Launch launch;
    // Taken from the launch's world, so it must be declared after the launch.
    SocialSdk& sdk = launch.world->service<SocialSdk>();

    // Rates of 1 make start-up and login certain to succeed unless a test lowers them. The 0.2
    // second answer fits well inside the 0.5 second waits below.
    FacebookHandlerTest() {
        knob("social.init_success_rate", "1");
        knob("social.login_success_rate", "1");
        knob("social.answer_seconds", "0.2");
    }

    // Returns a handler whose initialisation has already been answered. A test about start-up
    // itself must set its knobs and open its log capture before calling this.
    FacebookHandler& started() {
        FacebookHandler& h = launch.add<FacebookHandler>();
        launch.driver->advanceSeconds(0.5);
        return h;
    }
    void settle() { launch.driver->advanceSeconds(0.5); }

    // The ad hub's share link, without the hub's own start-up.
    void shareUrl(const std::string& url) {
        engine::GameObject& o = launch.world->createObject("Hub");
        // The object is switched off before the component is added; in the other order the hub's
        // start-up could run. The instance pointer is then set by hand.
        o.setActive(false);
        AdManager* hub = o.addComponent<AdManager>();
        hub->ShareUrl = url;
        AdManager::instance = hub;
    }
};

TEST_F(FacebookHandlerTest, CreationInitialisesTheSdkOnceAndActivatesTheApp) {
    started();
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(sdk.activations(), 1);
    // A second handler in the same launch finds the SDK ready.
    launch.add<FacebookHandler>();
    // No time passes between adding the second handler and this check, so with the SDK ready
    // activation happens during creation and waits for no answer.
    EXPECT_EQ(sdk.activations(), 2);
}

TEST_F(FacebookHandlerTest, AFailedInitialisationIsOneLogLine) {
    knob("social.init_success_rate", "0");
    LogCapture log;
    FacebookHandler& h = started();
    EXPECT_TRUE(log.contains("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(sdk.activations(), 0);
    h.FBLogIn();
    settle();
    EXPECT_FALSE(sdk.isLoggedIn());
    // A cancelled login and one that cannot start are told apart: only the former may log the
    // cancel line.
    EXPECT_FALSE(log.contains("User cancelled login")) << "the login failed inside the SDK";
}

TEST_F(FacebookHandlerTest, LogInAsksForThePermissionsAndPressedAgainLogsOut) {
    FacebookHandler& h = started();
    LogCapture log;
    h.FBLogIn();
    settle();
    ASSERT_TRUE(sdk.isLoggedIn());
    EXPECT_TRUE(log.contains("------ FB login successfull"));
    EXPECT_TRUE(log.contains("public_profile"));
    EXPECT_TRUE(log.contains("email"));
    EXPECT_TRUE(log.contains("Facebook: the game is hidden"));
    EXPECT_TRUE(log.contains("Facebook: the game is shown"));
    EXPECT_EQ(sdk.currentAccessToken().permissions, h.perms);

    // Drops the lines of the first login, so the last check can only match one written after the
    // second press.
    log.clear();
    h.FBLogIn();
    // Logging out takes effect at once. The second check, after the wait, would catch a login that
    // the same press had also started.
    EXPECT_FALSE(sdk.isLoggedIn()) << "logged in: the press logs out";
    settle();
    EXPECT_FALSE(sdk.isLoggedIn()) << "and opens no new login";
    EXPECT_FALSE(log.contains("------ FB login successfull"));
}

TEST_F(FacebookHandlerTest, ACancelledLoginSaysSo) {
    FacebookHandler& h = started();
    knob("social.login_success_rate", "0");
    LogCapture log;
    h.FBLogIn();
    settle();
    EXPECT_TRUE(log.contains("User cancelled login"));
    EXPECT_FALSE(sdk.isLoggedIn());
}

TEST_F(FacebookHandlerTest, EveryShareOutcomeHasItsLine) {
    FacebookHandler& h = started();
    shareUrl("https://play.example.com/store/apps/details?id=com.longshot.sniper");
    struct Case {
        const char* cancel;
        const char* error;
        const char* postId;
        const char* line;
    };
    // Each row turns on at most one knob. With all three at zero the share succeeds without a post
    // identifier.
    const Case cases[] = {
        {"1", "0", "0", "ShareLink Error: cancelled"},
        {"0", "1", "0", "ShareLink Error: the network could not post"},
        {"0", "0", "0", "-------- ShareLink success!"},
        {"0", "0", "1", "ShareLink Error 222: "},
    };
    for (const Case& c : cases) {
        // All three knobs are written on every pass, so nothing set by the previous row carries
        // over.
        knob("social.share_cancel_chance", c.cancel);
        knob("social.share_error_chance", c.error);
        knob("social.share_post_id_chance", c.postId);
        LogCapture log;
        h.FBShare();
        settle();
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
    // Four attempts leave two recorded shares: the cancelled and the failed one post nothing,
    // while success counts with or without a post identifier.
    ASSERT_EQ(sdk.shared().size(), 2u);
    EXPECT_EQ(sdk.shared()[0], AdManager::instance->ShareUrl);
}

TEST_F(FacebookHandlerTest, APostIdentifierIsNeverLoggedWhole) {
    FacebookHandler& h = started();
    LogCapture log;
    // The handler's own callback, fed a result with a known identifier.
    engine::SocialShareResult r;
    r.postId = "123456789012345";
    h.ShareCallback(r);
    for (const engine::LogLine& l : log.lines()) EXPECT_EQ(l.text.find("123456789012345"), std::string::npos) << l.text;
    EXPECT_TRUE(log.contains("ShareLink Error 222: "));
    // The closing digits, 2345, must still appear, so a line can be matched to its post without
    // showing the full identifier.
    EXPECT_TRUE(log.contains("2345"));
}

TEST_F(FacebookHandlerTest, AHandlerGoneBeforeTheAnswerIsNotCalled) {
    FacebookHandler& h = started();
    h.FBLogIn();
    // The login answer is still pending here, since no time has passed since the request. It must
    // then be dropped silently, without a success line or a logged error. The handler reference
    // must not be used after this.
    launch.world->destroy(h.gameObject());
    LogCapture log;
    settle();
    EXPECT_FALSE(log.contains("------ FB login successfull"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

}  // namespace

namespace {

// The hub as the boot scene builds it: the social panel's two account
// buttons reach the handler, and the four handlers stand registered.
TEST_F(FacebookHandlerTest, TheHubsSocialPanelLogsInAndShares) {
    // Cancel and error are ruled out so that the share is certain to be recorded. The post
    // identifier knob can stay as it is, because both of its outcomes count as a share.
    knob("social.share_cancel_chance", "0");
    knob("social.share_error_chance", "0");
    content::buildAdHub(*launch.world);
    launch.driver->advanceSeconds(1);
    ASSERT_TRUE(FacebookHandler::instance);
    EXPECT_TRUE(FlurryHandler::Instance);
    EXPECT_TRUE(Notifynow::Instance);
    EXPECT_TRUE(PhpEventHandler::Instance);
    ASSERT_TRUE(sdk.isInitialized());

    // Invokes the button's click event directly, without pointer input. A failed ASSERT inside a
    // lambda leaves only the lambda, so the checks after the press still run.
    auto press = [&](const char* name) {
        engine::GameObject* hub = launch.world->find(content::kAdHubName);
        ASSERT_NE(hub, nullptr);
        engine::Transform* t = hub->transform().find(std::string(content::kAdHubCanvas) + "/SocialPanel/PopUp/" + name);
        ASSERT_NE(t, nullptr) << name;
        t->gameObject().getComponent<engine::Button>()->onClick.invoke();
        launch.driver->advanceSeconds(1);
    };
    press("FBLoginBtn");
    EXPECT_TRUE(sdk.isLoggedIn());
    press("FBShareBtn");
    ASSERT_EQ(sdk.shared().size(), 1u);
    // The hub built here takes its share link from the settings, unlike the hand-made hub above.
    EXPECT_EQ(sdk.shared()[0], engine::Settings::current().getString("game.share_url"));
    press("FBLoginBtn");
    EXPECT_FALSE(sdk.isLoggedIn());
}

}  // namespace
