/*
 * Assembles the ad hub in code: one persistent object that carries the service components, and
 * under it a canvas with the pages. A page builder creates the elements, adds the handler
 * component, binds buttons to the handler's operations by name and gives the handler references to
 * the elements it works with. The coin constants feed both the captions and the scheduler's
 * settings, so the two start out in agreement. Order matters in buildAdHub, both for the
 * components on the hub and for the pages on the canvas.
 */
#include "content/AdHubKit.h"

#include <fmt/format.h>

#include <memory>

#include "content/NotificationTexts.h"
#include "content/UiKit.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/render/VideoPlayer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RawImage.h"
#include "services/AdManager.h"
#include "services/AllAdsHandler.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/Dailyrewardscript.h"
#include "services/DontDestroyOnLoad.h"
#include "services/ExitPopHandler.h"
#include "services/FacebookAdHandler.h"
#include "services/FacebookHandler.h"
#include "services/FlurryHandler.h"
#include "services/MenuAdPageHandler.h"
#include "services/MoreGamesHandler.h"
#include "services/Notifynow.h"
#include "services/PhpEventHandler.h"
#include "services/RatePopHandler.h"
#include "services/RewardCallbacksHandler.h"
#include "services/SessionPopups.h"
#include "services/SharePopHandler.h"
#include "services/SocialBtnsController.h"
#include "services/WebViewController.h"
#include "services/WelcomePageHandler.h"

// One panel of the daily reward: its claim button pays the panel's coins,
// its video button pays twice as much once the video has been watched.
class DailyRewardPanel : public engine::Component {
    ENGINE_COMPONENT(DailyRewardPanel, engine::Component)
public:
    int Coins = 0;

    // The payer and the daily script are looked up and checked separately, so the absence of one
    // skips only its own step. The coins are paid before the claim is reported.
    void Claim() {
        if (RewardCallbacksHandler* payer = RewardCallbacksHandler::instance.get())
            payer->AddCoins(Coins, RewardDescType::Other, RewardType::Coins);
        if (Dailyrewardscript* daily = Dailyrewardscript::Obj.get()) daily->ClaimRewardbuttonfunction();
    }

    // Without an ad manager the press does nothing and the panel stays unclaimed. With one, a
    // 300-coin panel pays 600 once the callback reports a reward.
    void WatchForDouble() {
        AdManager* ads = AdManager::instance.get();
        if (!ads) return;
        // Computed now and captured by value: the callback may run much later, and this way it
        // needs neither the panel nor its Coins field to exist still.
        const int doubled = 2 * Coins;
        ads->ShowRewardVideoWithCallback([doubled](bool rewarded) {
            // A video that earned no reward pays nothing and does not report the claim either.
            if (!rewarded) return;
            // Both singletons are looked up when the callback runs, not when the button is
            // pressed, because either may have gone while the video played.
            if (RewardCallbacksHandler* payer = RewardCallbacksHandler::instance.get())
                payer->AddCoins(doubled, RewardDescType::WatchVideo, RewardType::Coins);
            if (Dailyrewardscript* daily = Dailyrewardscript::Obj.get()) daily->ClaimRewardbuttonfunction();
        });
    }
};

// buildDailyReward binds its buttons to these operations by their string names, so a rename here
// has to be repeated there; the compiler will not notice a mismatch.
ENGINE_CLASS_TABLE(DailyRewardPanel, b.field("Coins", &DailyRewardPanel::Coins)
                                         .op("Claim", &DailyRewardPanel::Claim)
                                         .op("WatchForDouble", &DailyRewardPanel::WatchForDouble))

namespace content {
namespace {

using engine::GameObject;

// ---- what the game ships with until the remote configuration answers ----
constexpr int kWelcomeGift = 500;
// Goes into the caption of the coins pop-up's video button and into the scheduler's
// RewardToWatchAnotherVideo, so the promise and the setting change together.
constexpr int kWatchAnotherVideoBonus = 100;
constexpr int kRateCoins = 200;
constexpr int kShareCoins = 150;
constexpr int kSocialCoins = 250;  // per service followed
constexpr float kPageAdDelay = 1.0f;      // level complete and the menu's own event
constexpr float kFailAdDelay = 1.0f;
constexpr float kPreFailAdDelay = 0.5f;
constexpr float kPopUpDelay = 1.0f;
constexpr float kMenuAdDelay = 1.0f;
constexpr double kSplashSeconds = 3.0;
constexpr int kMoreGamesEntries = 4;

// The initialiser runs before any function of this unit does, so game.share_url already has its
// default when configureScheduler reads it. The bool exists only to give the declaration a place
// to run.
const bool g_bootSettings = [] {
    engine::Settings& s = engine::Settings::current();
    s.declare("game.share_url", "https://play.google.com/store/apps/details?id=com.longshot.sniper",
              "link the share button posts");
    return true;
}();

// Hooks a button to an operation that is found by name on the handler, with an optional fixed
// argument. It returns the button's object, so a builder can bind a button and store it in a
// handler field in one expression.
GameObject& bind(engine::Button& b, engine::Object* handler, const char* operation, engine::Value argument = {}) {
    b.onClick.addPersistent(engine::Ref<engine::Object>(handler), operation, std::move(argument));
    return b.gameObject();
}

// Two references into the object tree, owning nothing. It serves a builder while it runs; the
// handler keeps its own reference to the panel.
struct Shell {
    GameObject& root;   // carries the handler; shown and hidden whole
    GameObject& popUp;  // the panel that springs in
};

// A pop-up over a dimmed screen: the dimmer takes every touch so nothing
// under the pop-up can be pressed while it is up.
Shell popupShell(GameObject& canvas, const std::string& name, engine::Vector2 size = {760, 520}) {
    GameObject& root = ui::page(canvas, name, true);
    // Created before the panel, so that the panel lies over it and its buttons can still be
    // pressed. The panel's picture name comes from the page name: RatePop uses RatePop_panel.
    ui::image(root, "Dimmer", "PopupDimmer", {0, 0}, {1280, 720});
    engine::Image& panel = ui::image(root, "PopUp", name + "_panel", {0, 0}, size);
    return {root, panel.gameObject()};
}

// Positions count from the panel's centre, so the cross sits 40 units in from the top right
// corner: (340, 220) on a 760 by 520 panel. Being 64 wide, it ends 8 units short of the edge. A
// panel of another size must pass that size, or the cross lands in the wrong place.
engine::Button& closeButton(GameObject& popUp, engine::Vector2 panelSize = {760, 520}) {
    return ui::button(popUp, "CloseBtn", "X", {panelSize.x / 2 - 40, panelSize.y / 2 - 40}, {64, 64});
}

void buildWelcomePage(GameObject& canvas) {
    Shell s = popupShell(canvas, kWelcomePage);
    auto* h = s.root.addComponent<WelcomePageHandler>();
    h->PopUp = &s.popUp;
    ui::text(s.popUp, "Title", "WELCOME, SNIPER!", {0, 200}, {700, 70}, 44);
    h->Desc = &ui::text(s.popUp, "Desc",
                        fmt::format("Your first contract is on us: claim {} coins and gear up for the mission.", kWelcomeGift),
                        {0, 110}, {680, 100}, 26);
    // The same constant fills the description, this caption and the scheduler's WelcomeGiftReward;
    // a different number in one of them would promise coins that the others do not know of.
    const std::string claim = fmt::format("CLAIM {} COINS", kWelcomeGift);
    h->ClaimBtn = &bind(ui::button(s.popUp, kWelcomeClaimButton, claim, {0, 10}, {320, 70}), h, "claimBtnClick");
    ui::text(s.popUp, "Agreement", "By playing you agree to our Terms of Service and Privacy Policy.", {0, -70},
             {680, 50}, 20);
    bind(ui::button(s.popUp, "TermsButton", "TERMS", {-120, -130}, {200, 50}), h, "Termsbuttonclicked");
    bind(ui::button(s.popUp, "PrivacyButton", "PRIVACY", {120, -130}, {200, 50}), h, "Privacypolicyclicked");
    bind(ui::button(s.popUp, kWelcomeAcceptButton, "ACCEPT & PLAY", {120, -210}, {260, 70}), h, "Acceptbuttonclicked");
    bind(ui::button(s.popUp, "ExitGameButton", "EXIT GAME", {-160, -210}, {200, 70}), h, "Closeappclicked");
    bind(closeButton(s.popUp), h, "Close");
}

void buildRatePop(GameObject& canvas) {
    Shell s = popupShell(canvas, "RatePop");
    auto* h = s.root.addComponent<RatePopHandler>();
    h->PopUp = &s.popUp;
    ui::text(s.popUp, "Title", "ENJOYING LONGSHOT?", {0, 200}, {700, 70}, 44);
    h->Desc = &ui::text(s.popUp, "Desc", "Tap a star to rate us. Five stars keep new missions coming!", {0, 120},
                        {680, 80}, 26);
    for (int i = 0; i < 5; ++i) {
        // The stars stand 110 apart around the centre, at x -220, -110, 0, 110 and 220; at 90 wide
        // they leave gaps of 20.
        engine::Button& star = ui::button(s.popUp, fmt::format("Star{}", i + 1), "", {-220.0f + 110.0f * i, 20}, {90, 90});
        // The argument is the rating itself, counted from 1: the leftmost star sends 1, the
        // rightmost 5.
        bind(star, h, "StarClick", i + 1);
        // The lit star over the empty one; it never takes the touch.
        engine::Image& fill = ui::image(star.gameObject(), "Fill", "StarFill", {0, 0}, {90, 90});
        fill.raycastTarget = false;
        // Pushed from left to right, so index i holds the fill of star i + 1. The handler's list
        // depends on this order to match the number a star sends.
        h->FillStars.push_back(&fill.gameObject());
    }
    // The rate and thank-you buttons occupy the same spot, so just one of them should be showing
    // at a time; the handler holds both for that.
    h->RateBtn = &bind(ui::button(s.popUp, "RateBtn", "RATE NOW", {0, -150}, {260, 70}), h, "RateClick");
    h->ThankYouBtn = &bind(ui::button(s.popUp, "ThankYouBtn", "THANK YOU", {0, -150}, {260, 70}), h, "ThankYouClick");
    bind(closeButton(s.popUp), h, "Close");
}

void buildSharePop(GameObject& canvas) {
    Shell s = popupShell(canvas, "SharePop");
    auto* h = s.root.addComponent<SharePopHandler>();
    h->PopUp = &s.popUp;
    ui::text(s.popUp, "Title", "SHARE THE HUNT", {0, 200}, {700, 70}, 44);
    h->Desc = &ui::text(s.popUp, "Desc",
                        fmt::format("Tell your friends about your best long shots and earn {} coins.", kShareCoins),
                        {0, 90}, {680, 100}, 26);
    bind(ui::button(s.popUp, "ShareButton", "SHARE", {0, -120}, {260, 70}), h, "ShareClick");
    h->CloseBtn = &bind(closeButton(s.popUp), h, "Close");
}

void buildCoinsClaimPop(GameObject& canvas) {
    Shell s = popupShell(canvas, "CoinsClaimPop");
    auto* h = s.root.addComponent<CoinsClaimPopHandler>();
    h->PopUp = &s.popUp;
    ui::text(s.popUp, "Title", "CONGRATULATIONS!", {0, 200}, {700, 70}, 44);
    h->Desc = &ui::text(s.popUp, "Desc", "Welcome aboard, Sniper!", {0, 110}, {680, 60}, 30);
    // Left empty because the amounts differ from payment to payment (500 for the welcome gift, 200
    // for a rating), so the text can only be set at run time.
    h->RewardDesc = &ui::text(s.popUp, "RewardDesc", "", {0, 40}, {680, 60}, 34);
    bind(ui::button(s.popUp, "WatchVideoButton", fmt::format("WATCH VIDEO +{}", kWatchAnotherVideoBonus), {0, -120},
                    {320, 70}),
         h, "WatchVideoClick");
    h->CloseBtn = &bind(closeButton(s.popUp), h, "Close");
}

void buildDailyReward(GameObject& canvas) {
    GameObject& root = ui::page(canvas, "DailyReward", true);
    ui::image(root, "Dimmer", "PopupDimmer", {0, 0}, {1280, 720});
    auto* daily = root.addComponent<Dailyrewardscript>();
    const std::vector<int>& rewards = dailyRewardCoins();
    // The list alone decides how many panels there are. They all lie in the same place over one
    // dimmer, so they are meant to be shown one at a time.
    for (size_t i = 0; i < rewards.size(); ++i) {
        engine::Image& panel = ui::image(root, fmt::format("RewardPanel{}", i + 1), "DailyRewardPanel", {0, 0}, {760, 520});
        GameObject& p = panel.gameObject();
        auto* reward = p.addComponent<DailyRewardPanel>();
        // The panel keeps its own amount for paying, and the caption below is written from the
        // same list entry, so the player is paid what he reads.
        reward->Coins = rewards[i];
        ui::text(p, "Title", "DAILY REWARD", {0, 200}, {700, 70}, 44);
        ui::text(p, "Amount", fmt::format("{} COINS", rewards[i]), {0, 80}, {500, 80}, 48);
        engine::Button& claim = ui::button(p, "ClaimButton", "CLAIM", {-150, -150}, {240, 70});
        bind(claim, reward, "Claim");
        engine::Button& video = ui::button(p, "WatchVideoButton", "WATCH VIDEO: 2X", {150, -150}, {280, 70});
        bind(video, reward, "WatchForDouble");
        daily->Rewardpopuptypes.push_back(&p);
        // Two entries for each panel, claim first and video second: panel i owns indices 2i and 2i
        // + 1, so the third panel (index 2) has 4 and 5. Another button added here would shift
        // that pairing.
        daily->Allclaimsbuttons.push_back(&claim.gameObject());
        daily->Allclaimsbuttons.push_back(&video.gameObject());
    }
}

void buildMenuAdPage(GameObject& canvas) {
    GameObject& root = ui::page(canvas, "MenuAdPage", true);
    ui::image(root, "Dimmer", "PopupDimmer", {0, 0}, {1280, 720});
    auto* h = root.addComponent<MenuAdPageHandler>();
    engine::Button& picture = ui::button(root, "MenuAdImg", "", {0, 0}, {1000, 600});
    bind(picture, h, "MenuAdClick");
    // The button's own picture serves as the ad image; nothing is created for it. The raw image
    // below is a child of the same size, for a picture that comes as a texture.
    h->MenuAdImg = picture.gameObject().getComponent<engine::Image>();
    GameObject& raw = ui::element(picture.gameObject(), "MenuAdImgNew", {0, 0}, {1000, 600});
    auto* texture = raw.addComponent<engine::RawImage>();
    // It covers the whole button, so it gives up touches and a press goes to the button beneath.
    texture->raycastTarget = false;
    h->MenuAdImgNew = texture;
    h->CloseBtn = &bind(ui::button(root, "CloseBtn", "X", {470, 270}, {64, 64}), h, "Close");
}

// A corner of the level-complete page rather than a pop-up over it: the
// result page's own buttons stay free to press.
void buildMoreGames(GameObject& canvas) {
    GameObject& root = ui::page(canvas, "MoreGames", true);
    auto* h = root.addComponent<MoreGamesHandler>();
    // Shared by the picture and the close button so the cross stays in the corner, here at (130,
    // 110). Centred on (440, -160), the panel reaches from x 270 to 610, inside the right edge at
    // 640.
    constexpr engine::Vector2 kPanel{340, 300};
    GameObject& panel = ui::image(root, "Panel", "MoreGames_panel", {440, -160}, kPanel).gameObject();
    ui::text(panel, "Title", "MORE GAMES", {0, 115}, {300, 50}, 30);
    for (int i = 0; i < kMoreGamesEntries; ++i) {
        engine::Button& entry = ui::button(panel, fmt::format("Game{}", i + 1), "PLAY", {0, -20}, {280, 180});
        // Sends the entry's index from 0, unlike the stars of the rating page, so it is also the
        // entry's position in MGList. The entries share one place.
        bind(entry, h, "MGBtnClick", i);
        h->MGList.push_back(&entry.gameObject());
    }
    bind(closeButton(panel, kPanel), h, "Close");
}

// Needs the hub's FacebookHandler as well as its own controller: the follow buttons call the
// controller on the page, while logging in and sharing go to the handler passed in.
void buildSocialPanel(GameObject& canvas, FacebookHandler& social) {
    Shell s = popupShell(canvas, "SocialPanel", {700, 420});
    auto* h = s.root.addComponent<SocialBtnsController>();
    ui::text(s.popUp, "Title", "FOLLOW US", {0, 150}, {600, 60}, 40);
    ui::text(s.popUp, "Desc", "Follow Longshot for news of new missions and get coins.", {0, 80}, {640, 60}, 24);
    // One row per service. The pointers to members say which controller fields the row fills, so a
    // single loop serves all four: in the YouTube row, h->*service.button is h->YoutubeBtn. A new
    // service needs a row here and three fields in the controller.
    struct Service {
        const char* name;
        const char* caption;
        const char* operation;
        engine::Ref<GameObject> SocialBtnsController::*button;
        engine::Ref<engine::Text> SocialBtnsController::*coins;
        int SocialBtnsController::*reward;
    };
    const Service services[] = {
        {"FacebookBtn", "LIKE ON FACEBOOK", "FacebookBtnClick", &SocialBtnsController::FacebookBtn,
         &SocialBtnsController::FBCoinsTxt, &SocialBtnsController::FBRewardCoins},
        {"YoutubeBtn", "SUBSCRIBE ON YOUTUBE", "YoutubeBtnClick", &SocialBtnsController::YoutubeBtn,
         &SocialBtnsController::YoutubeCoinsTxt, &SocialBtnsController::YoutubeRewardCoins},
        {"TwitterBtn", "FOLLOW ON TWITTER", "TwitterBtnClick", &SocialBtnsController::TwitterBtn,
         &SocialBtnsController::TwitterCoinsTxt, &SocialBtnsController::TwitterRewardCoins},
        {"InstagramBtn", "FOLLOW ON INSTAGRAM", "InstagramBtnClick", &SocialBtnsController::InstagramBtn,
         &SocialBtnsController::InstagramCoinsTxt, &SocialBtnsController::InstagramRewardCoins},
    };
    // One shows at a time, so they share a place.
    for (const Service& service : services) {
        engine::Button& b = ui::button(s.popUp, service.name, service.caption, {0, -40}, {400, 80});
        bind(b, h, service.operation);
        h->*service.button = &b.gameObject();
        // A child of the button, so it moves and hides with it. The text starts empty, while the
        // amount goes into the reward field below.
        h->*service.coins = &ui::text(b.gameObject(), "Coins", "", {0, -60}, {300, 40}, 24);
        h->*service.reward = kSocialCoins;
    }
    // The player's own account, beside the follow buttons: logging in (or
    // out, pressed again) and sharing the game's link pay nothing.
    bind(ui::button(s.popUp, "FBLoginBtn", "FACEBOOK LOG IN / OUT", {-170, -160}, {300, 60}), &social, "FBLogIn");
    bind(ui::button(s.popUp, "FBShareBtn", "SHARE ON FACEBOOK", {170, -160}, {300, 60}), &social, "FBShare");
    // This panel is smaller than the default, so its size is passed again; it must match the one
    // given to popupShell above.
    bind(closeButton(s.popUp, {700, 420}), h, "Close");
}

// Stays active to hear the back key; the panel inside is what opens.
void buildExitPop(GameObject& canvas) {
    GameObject& holder = ui::page(canvas, "ExitPopHandler", true);
    auto* h = holder.addComponent<ExitPopHandler>();
    // The dimmer and the question hang on this inner page, not on the holder, so closing them does
    // not switch off the handler.
    GameObject& panel = ui::page(holder, "ExitInNoNet", true);
    ui::image(panel, "Dimmer", "PopupDimmer", {0, 0}, {1280, 720});
    h->ExitInNoNet = &panel;
    engine::Image& popUp = ui::image(panel, "PopUp", "ExitPop_panel", {0, 0}, {640, 380});
    h->PopUp = &popUp.gameObject();
    ui::text(popUp.gameObject(), "Title", "LEAVING SO SOON?", {0, 120}, {600, 60}, 40);
    ui::text(popUp.gameObject(), "Question", "Do you really want to quit the game? Your targets are still out there.",
             {0, 40}, {580, 80}, 24);
    h->YesBtn = &bind(ui::button(popUp.gameObject(), "YesBtn", "YES", {-130, -110}), h, "YesClick");
    h->NoBtn = &bind(ui::button(popUp.gameObject(), "NoBtn", "NO", {130, -110}), h, "NoClick");
}

// Has no handler of its own: the scheduler receives the page through ads.Loading and works it
// directly. It is built last, which puts it over the other pages of the canvas.
void buildLoading(GameObject& canvas, AdManager& ads) {
    GameObject& loading = ui::page(canvas, "Loading", false);
    ui::image(loading, "Backdrop", "LoadingBackdrop", {0, 0}, {1280, 720});
    ui::text(loading, "Title", "LONGSHOT", {0, 120}, {800, 120}, 72);
    ui::text(loading, "LoadingText", "LOADING...", {0, -220}, {400, 50}, 30);
    ads.Loading = &loading;
}

// Copies the shipped values into the scheduler's fields. It only assigns, so it can be read as the
// list of defaults; coin amounts come from the constants above, which the captions use too.
void configureScheduler(AdManager& a) {
    a.Game_Category = GameCategory::Action;
    a.Game_Resolution = GameResolution::LandScape;
    a.RotationAdsList = {2, 4, 3};
    a.RotationVideoAdsList = {2, 3, 4};
    a.LcAdDelay = kPageAdDelay;
    a.LfAdDelay = kFailAdDelay;
    a.PreLfAdDelay = kPreFailAdDelay;
    // This list and the next two have no level in common, so finishing a level never calls for two
    // of these prompts: 3 is for rating, 5 for sharing, 6 for the video.
    a.RatingPopInLevels = {3, 8, 15};
    a.SharingPopInLevels = {5, 12, 18};
    a.Watchvideoupgradelevelcomplete = {2, 6, 10, 14};
    a.WelcomeGiftReward = kWelcomeGift;
    a.RewardToWatchAnotherVideo = kWatchAnotherVideoBonus;
    a.RateCoins = kRateCoins;
    a.ShareCoins = kShareCoins;
    a.PopUpDelayTime = kPopUpDelay;
    a.menuAdDelay = kMenuAdDelay;
    // Read through the settings, not taken from the literal above, so a configured address takes
    // precedence over the declared default.
    a.ShareUrl = engine::Settings::current().getString("game.share_url");
}

// The identifiers come from the settings and are read once, while the hub is built. Each network
// has its own key for interstitial and rewarded ads, except engineads, which has a game id and a
// rewarded placement.
void configureNetworks(AllAdsHandler& h) {
    const engine::Settings& s = engine::Settings::current();
    h.AdmobAdUnitID = s.getString("ads.admob.interstitial_unit_id");
    h.AdmobRewardID = s.getString("ads.admob.rewarded_unit_id");
    h.EngineGameID = s.getString("ads.engineads.game_id");
    h.EnginePlacementId = s.getString("ads.engineads.rewarded_placement_id");
    h.FBInterstitialID = s.getString("ads.audience.interstitial_placement_id");
    h.FBRewardedID = s.getString("ads.audience.rewarded_placement_id");
}

}  // namespace

// Created on the first call and kept for the rest of the run, so the returned reference stays
// valid and every caller sees the same list. Its length also sets the number of daily panels.
const std::vector<int>& dailyRewardCoins() {
    static const std::vector<int> coins = {100, 200, 300, 400, 500};
    return coins;
}

GameObject& buildAdHub(engine::World& world) {
    (void)g_bootSettings;
    GameObject& hub = world.createObject(kAdHubName);
    // Keeps the hub through scene changes; the canvas and the event system are created as its
    // children so that they stay with it.
    hub.addComponent<DontDestroyOnLoad>();
    auto* splash = hub.addComponent<engine::VideoPlayer>();
    splash->clip = kSplashMovie;
    splash->length = kSplashSeconds;
    // The network handlers first: the scheduler's first run already asks
    // them for videos, which they take only once they have started.
    configureNetworks(*hub.addComponent<AllAdsHandler>());
    hub.addComponent<FacebookAdHandler>();
    hub.addComponent<RewardCallbacksHandler>();
    auto* ads = hub.addComponent<AdManager>();
    configureScheduler(*ads);
    hub.addComponent<SessionPopups>();
    // Analytics, call-back notifications, the social login and the event
    // address; the analytics key comes from the network handler above.
    hub.addComponent<FlurryHandler>();
    hub.addComponent<Notifynow>()->Allnotificaiontexts = notificationTexts();
    // Kept in a variable because buildSocialPanel binds two buttons to this component, so it has
    // to exist before the pages are built.
    auto* social = hub.addComponent<FacebookHandler>();
    hub.addComponent<PhpEventHandler>()->EventURL = engine::Settings::current().getString("events.url");
    // Presses on the hub's pages while no scene of its own has an event
    // system (boot); a scene that brings one takes over while it lasts.
    world.createObject("EventSystem", &hub).addComponent<engine::EventSystem>();

    GameObject& canvas = ui::canvas(world, kAdHubCanvas, kAdHubCanvasOrder, &hub);
    ads->Canvasobj = &canvas;
    // The order of these calls is the order of the canvas's children. A new pop-up belongs before
    // buildExitPop, because the last three children are set apart from the pop-ups.
    buildWelcomePage(canvas);
    buildRatePop(canvas);
    buildSharePop(canvas);
    buildDailyReward(canvas);
    buildSocialPanel(canvas, *social);
    buildMoreGames(canvas);
    buildMenuAdPage(canvas);
    // Confirms every payment, so it stands over the pop-ups that pay.
    buildCoinsClaimPop(canvas);
    // The last three are not pop-ups: the scheduler leaves them out.
    buildExitPop(canvas);
    // It has no page, but as a child of the canvas it counts as the second of those three; moving
    // it elsewhere would change which children are the last.
    world.createObject("WebViewController", &canvas).addComponent<WebViewController>();
    buildLoading(canvas, *ads);
    return hub;
}

}  // namespace content
