// The follow-us panel, the follow buttons, the more-games panel and the menu ad.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/FBLikeHandler.h"
#include "services/FBShareHandler.h"
#include "services/InstagramFollowHandler.h"
#include "services/MenuAdPageHandler.h"
#include "services/MoreGamesHandler.h"
#include "services/PopupsFixture.h"
#include "services/SocialBtnsController.h"
#include "services/TwitterFollowHandler.h"
#include "services/YoutubeSubscribeHandler.h"

namespace {

using engine::Prefs;

// Plays the promotion pages through clicks and simulated time, and checks what reaches the player:
// the button or entry that shows, the stored preferences, the opened link and the coin balance.
// The panel fixtures build their page and wire its fields in the constructor and end with wake();
// a test then sets hub values or stored keys, opens the page and looks. Payments and the menu ad
// come with a delay, so those tests read the state, advance the driver and read again.
constexpr const char* kUsedKeys[] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

class SocialPanelTest : public popuptest::PopupsFixture {
protected:
    SocialBtnsController* social = page<SocialBtnsController>("SocialPanel");

    SocialPanelTest() {
        engine::GameObject& root = social->gameObject();
        social->FacebookBtn = &button(root, "FacebookBtn");
        social->YoutubeBtn = &button(root, "YoutubeBtn");
        social->TwitterBtn = &button(root, "TwitterBtn");
        social->InstagramBtn = &button(root, "InstagramBtn");
        social->FBCoinsTxt = text(root, "FBCoins");
        social->YoutubeCoinsTxt = text(root, "YoutubeCoins");
        // The two rewards differ, so a test that reads both labels notices when one is written
        // into the other.
        social->FBRewardCoins = 40;
        social->YoutubeRewardCoins = 60;
        page<CoinsClaimPopHandler>("CoinsClaimPopUp");
        wake();
    }

    // The one button showing, "" for none; two at once fails the test.
    std::string shown() const {
        std::string out;
        for (engine::GameObject* b : {social->FacebookBtn.get(), social->YoutubeBtn.get(), social->TwitterBtn.get(),
                                      social->InstagramBtn.get()})
            if (b->activeSelf()) {
                // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot
                // stand in a function that returns a string. After a failure the loop goes on and
                // the later button's name wins.
                EXPECT_EQ(out, "") << "two buttons at once";
                out = b->name();
            }
        return out;
    }
};

struct SocialCase {
    std::vector<int> used;  // by type: 0 Facebook … 3 Instagram
    // The turn as it stands before the panel opens. It may be 4, one past Instagram, which has to
    // count as Facebook again.
    int storedType;
    std::string shows;
    int storedAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it when a test
// fails.
void PrintTo(const SocialCase& c, std::ostream* os) { *os << c.used.size() << " used, stored " << c.storedType; }

class SocialChoice : public SocialPanelTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialChoice, ShowsTheFirstServiceNotFollowedFromTheStoredTurn) {
    // The types index kUsedKeys, so a case may hold 0 to 3 and nothing else.
    for (int type : GetParam().used) Prefs::setString(kUsedKeys[type], "true");
    Prefs::setInt("ScocialBtnType", GetParam().storedType);
    social->Open();
    EXPECT_TRUE(social->gameObject().activeSelf());
    EXPECT_EQ(shown(), GetParam().shows);
    EXPECT_EQ(Prefs::getInt("ScocialBtnType"), GetParam().storedAfter);
}

// With Facebook used and turn 0, the search steps to 1, shows YouTube and stores 2. With 3 and 0
// used and turn 3, it passes 3, wraps to 0, passes that too and stops at 1, again storing 2.
// Instagram from turn 3 stores 4, not 0; the wrap is left to the next opening, as the second case
// shows. With all four used no button shows and the stored turn stays 1.
INSTANTIATE_TEST_SUITE_P(SocialPanel, SocialChoice,
                         ::testing::Values(SocialCase{{0}, 0, "YoutubeBtn", 2},
                                           SocialCase{{}, 4, "FacebookBtn", 1},
                                           SocialCase{{0, 1}, 3, "InstagramBtn", 4},
                                           SocialCase{{3, 0}, 3, "YoutubeBtn", 2},
                                           SocialCase{{0, 1, 2, 3}, 1, "", 1}));

TEST_F(SocialPanelTest, OpeningWritesTheRewardsAndMovesTheTurnByOne) {
    social->Open();
    EXPECT_EQ(social->FBCoinsTxt->text, "40");
    EXPECT_EQ(social->YoutubeCoinsTxt->text, "60");
    EXPECT_EQ(shown(), "FacebookBtn");
    // Nothing was stored before the opening, which counts as turn 0: Facebook shows and 1 is
    // stored.
    EXPECT_EQ(Prefs::getInt("ScocialBtnType"), 1);
}

TEST_F(SocialPanelTest, FollowingPaysLaterAndOffersTheNextService) {
    const int before = cash();
    social->Open();
    social->FacebookBtnClick();
    EXPECT_EQ(Prefs::getString("FacebookUsed"), "true");
    // The panel moves on at once, inside the click, while the coins follow later.
    EXPECT_EQ(shown(), "YoutubeBtn");
    driver.advanceSeconds(2.1);
    EXPECT_EQ(cash(), before + 40);
}

struct FollowCase {
    const char* name;
    // Returns the common base class, so one function type can hold AddFollow for five different
    // handlers.
    std::function<engine::Component*(engine::GameObject&)> add;
    const char* usedKey;  // nullptr: the share, which posts instead
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

template <class Handler>
engine::Component* AddFollow(engine::GameObject& o) {
    auto* h = o.addComponent<Handler>();
    // Set right after the handler is added and before a frame runs. The same 25 for all handlers
    // lets one test body check the payment.
    h->RewardCoins = 25;
    return h;
}

class FollowButtons : public popuptest::PopupsFixture, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowButtons, AClickRunsTheHubsActionAndPays) {
    page<CoinsClaimPopHandler>("CoinsClaimPopUp");
    hub->ShareUrl = "https://longshot.example/share";
    wake();
    engine::GameObject& b = button(canvas, GetParam().name);
    GetParam().add(b);
    // The handler joins after wake(), so it gets a frame to start up before the button is pressed.
    driver.advanceFrames(1);
    const int before = cash();
    b.getComponent<engine::Button>()->press();
    if (GetParam().usedKey) EXPECT_EQ(Prefs::getString(GetParam().usedKey), "true");
    else EXPECT_EQ(activity.lastCall("FBShare"), std::vector<std::string>{"https://longshot.example/share"});
    driver.advanceSeconds(2.1);
    EXPECT_EQ(cash(), before + 25);
}

// The case name serves twice: it names the button object and, through the generator, the test.
// GoogleTest therefore needs it to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FollowButton, FollowButtons,
                         ::testing::Values(FollowCase{"FBLike", AddFollow<FBLikeHandler>, "FacebookUsed"},
                                           FollowCase{"FBShare", AddFollow<FBShareHandler>, nullptr},
                                           FollowCase{"Twitter", AddFollow<TwitterFollowHandler>, "TwitterUsed"},
                                           FollowCase{"Instagram", AddFollow<InstagramFollowHandler>, "InstagramUsed"},
                                           FollowCase{"Youtube", AddFollow<YoutubeSubscribeHandler>, "YoutubeUsed"}),
                         [](const auto& info) { return std::string(info.param.name); });

class MoreGamesTest : public popuptest::PopupsFixture {
protected:
    MoreGamesHandler* more = page<MoreGamesHandler>("MoreGames");

    MoreGamesTest() {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& entry = button(more->gameObject(), "Game" + std::to_string(i));
            // The image test looks this child up by the name "Picture", so the two have to change
            // together.
            child(entry, "Picture").addComponent<engine::Image>();
            more->MGList.push_back(&entry);
        }
        wake();
    }

    int shownEntry() const { return shownIndex(more->MGList); }
};

TEST_F(MoreGamesTest, EachOpeningShowsTheNextGameAndWrapsAfterTheLast) {
    hub->MgImgList = {"mg_racing", "mg_puzzle", "mg_tanks"};
    more->CreateMGList(3);
    EXPECT_EQ(more->MGList[1]->transform().find("Picture")->gameObject().getComponent<engine::Image>()->sprite,
              "mg_puzzle");
    // 2 is the last of three entries, so the next opening wraps to 0 and the one after it shows 1.
    Prefs::setInt("LastShownMGIndex", 2);
    hub->ShowLCMoreGames();
    EXPECT_TRUE(more->gameObject().activeSelf());
    EXPECT_EQ(shownEntry(), 0);
    EXPECT_EQ(Prefs::getInt("LastShownMGIndex"), 0);
    hub->ShowLCMoreGames();
    EXPECT_EQ(shownEntry(), 1);
}

// No image names are given to the hub here, and the request to show the panel has to leave it
// closed.
TEST_F(MoreGamesTest, WithoutImagesThePanelStaysShut) {
    hub->ShowLCMoreGames();
    EXPECT_FALSE(more->gameObject().activeSelf());
}

// The download may announce more games than the panel has entries.
TEST_F(MoreGamesTest, ACountPastTheEntriesStaysInsideThePanel) {
    hub->MgImgList = {"a", "b", "c", "d", "e"};
    more->CreateMGList(5);
    // Five images but three entries: the turn after 2 would be 3 by the image count, which has no
    // entry, so the wrap must follow the entries and give 0.
    Prefs::setInt("LastShownMGIndex", 2);
    hub->ShowLCMoreGames();
    EXPECT_EQ(shownEntry(), 0);
}

TEST_F(MoreGamesTest, AnEntryOpensItsGamesLink) {
    hub->MgLinkToList = {"https://store.example/racing", "https://store.example/puzzle"};
    // The entry's index picks the link, so 1 opens the second one; the panel need not be open for
    // it.
    more->MGBtnClick(1);
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://store.example/puzzle"});
}

class MenuAdTest : public popuptest::PopupsFixture {
protected:
    MenuAdPageHandler* menuAd = page<MenuAdPageHandler>("MenuAdPage");

    MenuAdTest() {
        engine::GameObject& root = menuAd->gameObject();
        menuAd->MenuAdImg = child(root, "Frame").addComponent<engine::Image>();
        // Starts transparent so that the later check for an alpha of 1 proves a fade-in.
        menuAd->MenuAdImg->setAlpha(0);
        menuAd->MenuAdImgNew = child(root, "Picture").addComponent<engine::RawImage>();
        menuAd->CloseBtn = &button(root, "CloseBtn");
        hub->menuAdDelay = 1;
        hub->MenuAdTextures = {"menuad_0", "menuad_1"};
        hub->MenuAdLinkTo = {"https://store.example/first", "https://store.example/second"};
        // Starts at the second of two ads, so a picture or link taken from index 0 would show up
        // as wrong, and closing has to wrap the index to 0.
        hub->CurrentMenuAdIndex = 1;
        wake();
    }
};

TEST_F(MenuAdTest, ShowsAfterTheDelayAndHoldsTheOtherPopupsMeanwhile) {
    menuAd->Open();
    // The flag goes up with the call to Open, a second before the page is visible; the daily
    // reward's claim buttons wait on the same flag.
    EXPECT_TRUE(hub->IsMenuadloaded);
    driver.advanceSeconds(0.9);
    EXPECT_FALSE(menuAd->gameObject().activeSelf());
    driver.advanceSeconds(0.2);
    ASSERT_TRUE(menuAd->gameObject().activeSelf());
    EXPECT_EQ(menuAd->MenuAdImgNew->texture, "menuad_1");
    // About 2.2 seconds after Open the frame is fully faded in while the close button still has
    // scale 0. It reaches full size by 4.1 seconds, some three seconds after the page appeared.
    driver.advanceSeconds(1.1);
    EXPECT_FLOAT_EQ(menuAd->MenuAdImg->colour.w, 1);
    EXPECT_NEAR(menuAd->CloseBtn->transform().localScale().x, 0, 1e-3);
    driver.advanceSeconds(1.9);
    EXPECT_NEAR(menuAd->CloseBtn->transform().localScale().x, 1, 1e-3);
}

TEST_F(MenuAdTest, AClickOpensTheShownAdsLinkAndClosingMovesTheRotation) {
    menuAd->Open();
    driver.advanceSeconds(1.1);
    menuAd->MenuAdClick();
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://store.example/second"});
    // The click closes the page too, which lowers the flag and moves the rotation from 1 to 0.
    EXPECT_FALSE(menuAd->gameObject().activeSelf());
    EXPECT_FALSE(hub->IsMenuadloaded);
    EXPECT_EQ(hub->CurrentMenuAdIndex, 0);
}

TEST_F(MenuAdTest, APageClosedBeforeItsPictureCameStaysShut) {
    menuAd->Open();
    menuAd->Close();
    // Two seconds run well past the one-second delay, so a pending show that Close failed to
    // cancel would appear here.
    driver.advanceSeconds(2);
    EXPECT_FALSE(menuAd->gameObject().activeSelf());
    EXPECT_FALSE(hub->IsMenuadloaded);
}

}  // namespace
