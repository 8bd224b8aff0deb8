/*
 * Checks a simulated social SDK: start-up, login and link sharing, with outcomes drawn from
 * chances that the tests set as knobs. Calls return at once and their callbacks come after the
 * driver has advanced, so each test makes a call, advances about a second and then looks at the
 * collected results. init has to finish before login or share will answer. A journal records when
 * a dialog hides the game and shows it again.
 */
#include "platform/device/SocialSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/AdTestKit.h"

namespace engine {
namespace {

class SocialSdkTest : public adtest::AdWorld {
protected:
    SocialSdk& sdk = world.service<SocialSdk>();

    SocialSdkTest() {
        // Rates of 1 make start-up and login certain to succeed, so a test changes only the knob
        // it is about.
        knob("social.init_success_rate", "1");
        knob("social.login_success_rate", "1");
        knob("social.answer_seconds", "0.5");
    }

    void initialise() {
        // The second callback reports whether the game is visible, and writes to the same journal
        // as the first so that their order can be compared.
        sdk.init(note("initialised"), [this](bool shown) { journal.push_back(shown ? "shown" : "hidden"); });
        driver.advanceSeconds(1);
        // Drops the start-up entries, so that a test finds only its own events in the journal.
        journal.clear();
    }
};

TEST_F(SocialSdkTest, InitialisationAnswersOnALaterFrameAsTheModelSays) {
    for (const char* rate : {"1", "0"}) {
        // Each rate gets a world of its own, so the second pass starts with an SDK that has not
        // been initialised.
        World w;
        HeadlessDriver d{w};
        knob("social.init_success_rate", rate);
        SocialSdk& s = w.service<SocialSdk>();
        bool called = false;
        s.init([&] { called = true; }, nullptr);
        EXPECT_FALSE(called) << "answered inside the call";
        // Looking at 0.4 and again at 0.6 seconds brackets the answer time of 0.5 set by the
        // fixture.
        d.advanceSeconds(0.4);
        EXPECT_FALSE(called) << "answered before the start-up took its time";
        d.advanceSeconds(0.2);
        EXPECT_TRUE(called);
        // The callback comes in both cases and carries no result, so success has to be read from
        // isInitialized.
        EXPECT_EQ(s.isInitialized(), std::string(rate) == "1");
    }
}

TEST_F(SocialSdkTest, LoginGrantsTheAskedPermissionsOnceEachOrIsCancelled) {
    initialise();
    std::vector<SocialLoginResult> results;
    auto keep = [&](const SocialLoginResult& r) { results.push_back(r); };
    // "email" is asked for twice but must be granted once, with the order of asking kept.
    sdk.logInWithReadPermissions({"public_profile", "email", "email"}, keep);
    EXPECT_EQ(journal, std::vector<std::string>{"hidden"}) << "the dialog hides the game at once";
    driver.advanceSeconds(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].cancelled);
    EXPECT_EQ(results[0].grantedPermissions, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_TRUE(sdk.isLoggedIn());
    EXPECT_EQ(sdk.currentAccessToken().permissions, results[0].grantedPermissions);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden", "shown"}));

    sdk.logOut();
    EXPECT_FALSE(sdk.isLoggedIn());
    EXPECT_TRUE(sdk.currentAccessToken().permissions.empty());

    // The knob is changed after init and still decides the next login, so no new world is needed.
    knob("social.login_success_rate", "0");
    sdk.logInWithReadPermissions({"public_profile"}, keep);
    driver.advanceSeconds(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].cancelled);
    EXPECT_FALSE(sdk.isLoggedIn());
}

TEST_F(SocialSdkTest, WithoutInitialisationOrWithADialogUpLoginAndShareFailInsideTheSdk) {
    LogCapture log;
    int answers = 0;
    sdk.logInWithReadPermissions({"email"}, [&](const SocialLoginResult&) { ++answers; });
    sdk.shareLink("https://example.com/game", "", "", [&](const SocialShareResult&) { ++answers; });
    driver.advanceSeconds(1);
    // A refused call logs an error and its callback is not run, so a caller that waits for an
    // answer gets none.
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(log.count(LogLevel::Error), 2u);

    initialise();
    sdk.logInWithReadPermissions({"email"}, [&](const SocialLoginResult&) { ++answers; });
    sdk.logInWithReadPermissions({"email"}, [&](const SocialLoginResult&) { ++answers; });
    driver.advanceSeconds(1);
    // The first login still gets its answer. The second, made while that dialog is up, only raises
    // the error count from 2 to 3.
    EXPECT_EQ(answers, 1) << "a second dialog over the first";
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
}

TEST_F(SocialSdkTest, ShareOutcomesFollowTheModel) {
    initialise();
    struct Case {
        const char* what;
        const char* cancel;
        const char* error;
        const char* postId;
        const char* url;
        bool cancelled, failed, withPost, shared;
    };
    // In the last two cases both chances are 0, so the failure comes from the address itself. A
    // share that goes through without a post id still counts as shared, and its error stays empty.
    const Case cases[] = {
        {"cancelled", "1", "0", "0", "https://example.com/g", true, false, false, false},
        {"error", "0", "1", "0", "https://example.com/g", false, true, false, false},
        {"through, no post", "0", "0", "0", "https://example.com/g", false, false, false, true},
        {"through with a post", "0", "0", "1", "https://example.com/g", false, false, true, true},
        {"no link", "0", "0", "0", "", false, true, false, false},
        {"not a link", "0", "0", "0", "javascript:alert(1)", false, true, false, false},
    };
    for (const Case& c : cases) {
        knob("social.share_cancel_chance", c.cancel);
        knob("social.share_error_chance", c.error);
        knob("social.share_post_id_chance", c.postId);
        // The list of shares grows from case to case on the same SDK, so only the difference is
        // compared.
        const size_t sharedBefore = sdk.shared().size();
        std::vector<SocialShareResult> results;
        sdk.shareLink(c.url, "", "", [&](const SocialShareResult& r) { results.push_back(r); });
        EXPECT_TRUE(results.empty()) << c.what << ": answered inside the call";
        driver.advanceSeconds(1);
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_EQ(results[0].cancelled, c.cancelled) << c.what;
        EXPECT_EQ(!results[0].error.empty(), c.failed) << c.what;
        EXPECT_EQ(!results[0].postId.empty(), c.withPost) << c.what;
        EXPECT_EQ(sdk.shared().size() - sharedBefore, c.shared ? 1u : 0u) << c.what;
    }
}

TEST_F(SocialSdkTest, TheSameSeedGivesTheSameLogins) {
    // At 0.5 both outcomes can occur. At 0 or 1 two runs would agree whatever the seed did.
    knob("social.login_success_rate", "0.5");
    auto run = [&] {
        // A new world for each run starts the random sequence again; going on with the same one
        // would continue it instead.
        World w;
        HeadlessDriver d{w};
        SocialSdk& s = w.service<SocialSdk>();
        s.init(nullptr, nullptr);
        d.advanceSeconds(1);
        std::string outcomes;
        for (int i = 0; i < 12; ++i) {
            // Each login adds one letter, c for cancelled or g for granted, so a run becomes a
            // string of twelve that can be compared whole.
            s.logInWithReadPermissions({"email"}, [&](const SocialLoginResult& r) { outcomes += r.cancelled ? 'c' : 'g'; });
            d.advanceSeconds(1);
            s.logOut();
        }
        return outcomes;
    };
    const std::string first = run();
    EXPECT_EQ(run(), first);
    // Both letters must turn up, or two equal strings would prove little about the random draws.
    EXPECT_NE(first.find('c'), std::string::npos);
    EXPECT_NE(first.find('g'), std::string::npos);
}

}  // namespace
}  // namespace engine
