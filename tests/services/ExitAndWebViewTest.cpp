// The back key, the exit pop-up, the web-view bridge and the ways out of the app.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/core/Log.h"
#include "platform/input/KeyCode.h"
#include "services/ExitPopHandler.h"
#include "services/MenuAdPageHandler.h"
#include "services/MoreGamesHandler.h"
#include "services/PopupsFixture.h"
#include "services/WebViewController.h"
#include "services/WelcomePageHandler.h"

namespace {

constexpr const char* kWebViewActivity = "com.Kelvane.webviewhandler.WebViewActivity";
constexpr const char* kExitPage = "https://maker.example/exit";
constexpr const char* kMoreGamesPage = "https://maker.example/more";

// Shared scene for the exit tests: the web-view bridge and the exit handler hang under the canvas
// the base fixture supplies, with the native panel built by hand. Members initialise in
// declaration order after the base class, so the canvas exists before its children are made.
class ExitTest : public popuptest::PopupsFixture {
protected:
    engine::GameObject& bridgeObject = child(canvas, "WebViewController");
    WebViewController* bridge = bridgeObject.addComponent<WebViewController>();
    engine::GameObject& exitPanel = child(canvas, "ExitPopUp");
    ExitPopHandler* exit = child(canvas, "ExitHandler").addComponent<ExitPopHandler>();

    ExitTest() {
        exit->ExitInNoNet = &exitPanel;
        exit->PopUp = &child(exitPanel, "Panel");
        exit->YesBtn = &button(*exit->PopUp, "YesBtn");
        exit->NoBtn = &button(*exit->PopUp, "NoBtn");
        hub->ExitLink = kExitPage;
        hub->MgLink = kMoreGamesPage;
        // Waking comes last, once the panel, its buttons and the hub's two links are filled in. A
        // test that changes a link in its body therefore does so after waking.
        wake();
    }

    // Taps the key and runs two frames, because the press takes effect only as frames advance.
    // Checks after this call see the settled state.
    void back() {
        input.tap(engine::KeyCode::Escape);
        driver.advanceFrames(2);
    }
};

TEST_F(ExitTest, WithNetworkTheBackKeyShowsAndHidesTheExitPage) {
    ASSERT_FALSE(exitPanel.activeSelf());
    back();
    // The call carries the page to show and the game's own package name.
    EXPECT_EQ(activity.lastCall("showExitView"), (std::vector<std::string>{kExitPage, "com.longshot.sniper"}));
    EXPECT_EQ(activity.webPage(), kExitPage);
    EXPECT_TRUE(bridge->showExitView);
    EXPECT_FALSE(exitPanel.activeSelf());

    back();
    EXPECT_EQ(activity.webPage(), "");
    EXPECT_FALSE(bridge->showExitView);
    EXPECT_FALSE(exitPanel.activeSelf());
}

struct PanelCase {
    bool online;
    std::string exitLink;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// PanelCase. Without it a failing case would be listed as raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << (c.online ? "online" : "offline") << " '" << c.exitLink << "'";
}

class OwnExitPanel : public ExitTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(OwnExitPanel, OpensOnTheFirstBackKeyAndClosesOnTheSecond) {
    // Both inputs change after the fixture has woken the handler, so the choice between page and
    // panel has to be made at the key press, not at start-up.
    network.setOverride(GetParam().online);
    hub->ExitLink = GetParam().exitLink;
    back();
    EXPECT_TRUE(exitPanel.activeSelf());
    EXPECT_TRUE(exit->isNativeExtiOpened);
    // An empty optional means the activity never received the call, so the panel opened instead of
    // the page and not on top of it.
    EXPECT_EQ(activity.lastCall("showExitView"), std::nullopt);
    // The opening animation needs time: after 1.2 seconds the button must have reached full scale
    // and the pop-up its resting height, within a float tolerance.
    driver.advanceSeconds(1.2);
    EXPECT_NEAR(exit->YesBtn->transform().localScale().x, 1, 1e-3);
    EXPECT_NEAR(exit->PopUp->transform().localPosition().y, 0, 1e-3);

    back();
    EXPECT_FALSE(exitPanel.activeSelf());
    EXPECT_FALSE(exit->isNativeExtiOpened);
}

// Three of the four combinations lead to the panel: no network, or no link to show. The fourth,
// online with a link, is the web page case tested above.
INSTANTIATE_TEST_SUITE_P(ExitPopup, OwnExitPanel,
                         ::testing::Values(PanelCase{false, kExitPage}, PanelCase{true, ""}, PanelCase{false, ""}));

// A page that is up goes away with the back key even when the network has
// gone meanwhile.
TEST_F(ExitTest, APageUpTakesTheBackKeyOffline) {
    bridge->ShowMoreGames();
    EXPECT_EQ(activity.webPage(), kMoreGamesPage);
    network.setOverride(false);
    // Offline, this key would open the native panel if nothing were showing. The open page has to
    // be checked first, or the panel would appear while the page stayed up.
    back();
    EXPECT_EQ(activity.webPage(), "");
    EXPECT_FALSE(bridge->showWebView);
    EXPECT_FALSE(exitPanel.activeSelf());
}

TEST_F(ExitTest, TheHideNoticeClearsBothPages) {
    back();
    ASSERT_TRUE(bridge->showExitView);
    activity.notifyGame("hideWebView");
    // Notices from the activity reach the game on the next frame, hence the step before the flags
    // are read.
    driver.advanceFrames(1);
    EXPECT_FALSE(bridge->showExitView);
    EXPECT_FALSE(bridge->showWebView);
    // The next back key opens the page again instead of hiding nothing.
    back();
    EXPECT_TRUE(bridge->showExitView);
}

TEST_F(ExitTest, TheBridgeTellsTheActivityItsPagesAndToasts) {
    // The front entry is the first call recorded, made while the fixture was set up, before the
    // test body asked for anything.
    EXPECT_EQ(activity.calls().front().className, kWebViewActivity);
    EXPECT_EQ(activity.calls().front().method, "SetToastObj");
    bridge->LoadDummyUrls();
    EXPECT_EQ(activity.preloadedExitPage(), kExitPage);
    EXPECT_EQ(activity.preloadedMoreGamesPage(), kMoreGamesPage);
    bridge->ShowToastMsg("Saved");
    EXPECT_EQ(toasts(), std::vector<std::string>{"Saved"});
}

TEST_F(ExitTest, TheExitPageOpensTheStorePageOfTheGameItNames) {
    activity.notifyGame("OpenLink", "com.maker.racing_2");
    driver.advanceFrames(1);
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"market://details?id=com.maker.racing_2"});

    // Only a package name becomes a store link: anything else the page
    // sends would ride along in the link's query.
    for (const char* notPackage : {"", "com..racing", "9com.racing", "com.racing.", "com.racing&referrer=x",
                                   "com/../../racing", "com.racing\n"}) {
        SCOPED_TRACE(notPackage);
        activity.notifyGame("OpenLink", notPackage);
        driver.advanceFrames(1);
        // The list keeps growing over the test, so a size of one means only the valid name above
        // was opened. The rejected names cover empty input, an empty segment, a leading digit, a
        // trailing dot, query and path characters and a trailing newline.
        EXPECT_EQ(opener.opened().size(), 1u);
    }
}

// Links from the web page and the downloaded configuration are outside
// input: nothing that is not a web or store link is opened.
TEST_F(ExitTest, HostileLinksOpenNothing) {
    auto* more = page<MoreGamesHandler>("MoreGames");
    auto* menuAd = page<MenuAdPageHandler>("MenuAd");
    driver.advanceFrames(1);
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(link);
        activity.notifyGame("OpenLink", link);
        driver.advanceFrames(1);
        hub->MgLinkToList = {link};
        more->MGBtnClick(0);
        // The list holds one link, so index 0 reaches the hostile entry and index 5 lies past the
        // end. Neither press may open anything.
        more->MGBtnClick(5);
        hub->MenuAdLinkTo = {link};
        menuAd->OpenedMenuAdIndex = 0;
        menuAd->MenuAdClick();
        EXPECT_TRUE(opener.opened().empty());
    }
}

TEST_F(ExitTest, EveryWayOutLeavesTheApp) {
    auto* welcome = page<WelcomePageHandler>("WelcomePage");
    driver.advanceFrames(1);
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        // First: once the app finishes no frame delivers the page's call.
        {"exit page", [&] {
             activity.notifyGame("ExitApp", "");
             driver.advanceFrames(1);
         }},
        {"welcome page close-app", [&] { welcome->Closeappclicked(); }},
        {"exit pop-up yes", [&] { exit->YesClick(); }},
    };
    int left = 0;
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        leave();
        ++left;
        // The count adds up over the three ways, going 1, 2, 3. It is what proves the later ones,
        // since the finishing flag is already true after the first.
        EXPECT_EQ(world.service<engine::Activity>().movedToBack(), left);
        EXPECT_TRUE(world.service<engine::Activity>().finishing());
    }
}

}  // namespace
