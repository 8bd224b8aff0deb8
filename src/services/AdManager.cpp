/*
 * Runs the game's advertising, offers and outgoing links from one object reached through a static
 * instance. Booting settles the addresses, counts the session, picks a starting slot in two
 * rotations, one for interstitials and one for rewarded videos, and brings up the menu or the
 * welcome page. RunActions takes a page type and schedules ShowAd, requests a video or passes an
 * event. Showing from a rotation moves it on to the next switched-on slot. Offers and videos may
 * leave a callback in a member slot, which has to be filled before the offer starts; the matching
 * completion method empties and calls it.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "menus/Watchvideoupgradescript.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/CompanionActivity.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/render/VideoPlayer.h"
#include "services/AllAdsHandler.h"
#include "services/FacebookAdHandler.h"
#include "services/MoreGamesHandler.h"
#include "services/RatePopHandler.h"
#include "services/RewardCallbacksHandler.h"
#include "services/SharePopHandler.h"
#include "services/SocialBtnsController.h"
#include "services/WelcomePageHandler.h"

using engine::Log;
using engine::Prefs;

// Assigned in onCreate. The static pop-up operations can be called before that, so they test it
// for null first.
engine::Ref<AdManager> AdManager::instance;
bool AdManager::LoadingFirstTime = false;

namespace {
ENGINE_STATIC_FIELD(AdManager, instance);
ENGINE_STATIC_FIELD(AdManager, LoadingFirstTime);
ENGINE_STATIC_OPERATION(AdManager, CloseAllactivepopups);
ENGINE_STATIC_OPERATION(AdManager, Checkanyactivepopupmethod);

// The maker's own pages and the configuration server. They are settings so a
// publisher can point them elsewhere without a new build.
const bool g_linkSettings = [] {
    // The lambda runs while the program's globals are initialised, which puts the defaults in
    // place before onCreate reads them. The bool is there only to make it run, and
    // Settings::current() has to work that early.
    engine::Settings& s = engine::Settings::current();
    s.declare("links.privacy_policy", "https://www.farwatch-interactive.example/privacy-policy",
              "privacy-policy page opened from the welcome page and the settings");
    s.declare("links.terms_of_service", "https://www.farwatch-interactive.example/terms-of-service",
              "terms-of-service page opened from the welcome page and the settings");
    s.declare("links.facebook", "https://www.facebook.com/FarwatchInteractive", "the maker's Facebook page (follow button)");
    s.declare("links.youtube", "https://www.youtube.com/@FarwatchInteractive", "the maker's YouTube channel (subscribe button)");
    s.declare("links.twitter", "https://twitter.com/FarwatchGames", "the maker's Twitter page (follow button)");
    s.declare("links.instagram", "https://www.instagram.com/farwatchinteractive", "the maker's Instagram page (follow button)");
    s.declare("links.more_games", "https://play.google.com/store/apps/developer?id=Farwatch+Interactive",
              "the maker's store page of all its games (more-games button)");
    s.declare("remote.server", "",
              "server of the remote configuration; the menu-ad document lies under it by game category "
              "(ads2018/<category>.xml); empty: none is downloaded");
    return true;
}();

// The maker's companion activities: one shares, the other shows toasts.
constexpr const char* kShareActivity = "com.Kelvane.webviewhandler.WebViewActivity";
constexpr const char* kToastActivity = "com.Tarnel.webviewhandler.WebViewActivity";

constexpr const char* kSplashMovie = "SplashVideo.mp4";
// Used both to load the menu and to recognise its arrival in the scene handler, so it must match
// the menu's place in the build's scene order.
constexpr int kMenuBuildIndex = 1;
// A scene the code never names; it only clears the boot overlay when it comes up.
constexpr int kOverlaySceneBuildIndex = 2;
// Counted from the same moment as the interstitial delay below: the ad is due at 2 seconds and the
// menu load at 5, which leaves the ad about three seconds' head start. Change the two together.
constexpr float kBootMenuWaitSeconds = 5;
constexpr float kBootInterstitialDelaySeconds = 2;
// Social and share payments come a moment after the page opens, as the
// player is already on the other app.
constexpr float kSocialPayDelaySeconds = 2;
// The canvas keeps three objects that are not pop-ups as its last children.
constexpr int kNonPopupChildren = 3;
// Level numbers up to this one get a start marker of their own.
constexpr int kLastLevelWithOwnStartMarker = 9;

// There is no default case, so a number outside the enum, which scene data could hold, falls
// through to nullptr. onCreate then logs it and leaves MenuAdUrl alone.
const char* menuAdPath(GameCategory category) {
    switch (category) {
        case GameCategory::Driving: return "ads2018/Driving.xml";
        case GameCategory::Simulation: return "ads2018/Simulation.xml";
        case GameCategory::Action: return "ads2018/Action.xml";
        case GameCategory::Racing: return "ads2018/Racing.xml";
        case GameCategory::Casual: return "ads2018/Casual.xml";
        case GameCategory::Tapping: return "ads2018/Tapping.xml";
        case GameCategory::Match3: return "ads2018/Match3.xml";
        case GameCategory::Other: return "ads2018/Innovative.xml";
    }
    return nullptr;
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The code in a rotation slot; a slot the list no longer has (the remote
// configuration shortened it) counts as one without a network.
int codeAt(const std::vector<int>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : -1;
}

// One step of a rotation: on to the next switched-on slot, but never
// inspecting more slots than the list holds, so an all-off list ends.
void advanceRotation(const std::vector<int>& list, int& index, int& checkCount) {
    // Callers set checkCount to 0 first; a count already at the list's size allows one step only,
    // even onto an off slot. With {AdMob, off, Audience Network} and index 0, the first step lands
    // on the off slot 1 with count 1, the second on slot 2, where it stops. Three off slots end
    // after three steps.
    const int size = static_cast<int>(list.size());
    do {
        ++checkCount;
        ++index;
        if (index >= size) index = 0;
        // An empty list leaves index at 0, not -1, so code that shows an ad must test the list for
        // emptiness as well as the index for being negative.
        if (size == 0) return;
    } while (list[static_cast<size_t>(index)] == adnetwork::kOff && checkCount < size);
}

std::string pageName(PageType page) { return engine::FieldTraits<PageType>::toText(page); }

void openLink(engine::World& world, const std::string& url) { world.service<engine::UrlOpener>().open(url); }

// Fired at most once: the slot is emptied before the call, so a callback
// that stores a new one (another video, another offer) keeps it.
template <class Callback, class... A>
void fireOnce(Callback& slot, A... args) {
    // Completion methods may be called with nothing waiting; an empty slot makes that a no-op.
    if (!slot) return;
    Callback callback = std::move(slot);
    // Moving the callback out does not by itself guarantee an empty slot, so it is cleared
    // explicitly before the call.
    slot = nullptr;
    callback(args...);
}

}  // namespace

// The names given to invoke, such as "ShowAd", "ShowRatePopUp" and "ShowSharePopUp", are spelled
// as the operations are here. They are plain strings the compiler cannot check, so a rename has to
// be made in both places.
ENGINE_CLASS_TABLE(AdManager, b.field("Loading", &AdManager::Loading)
    .field("IsMenuLoaded", &AdManager::IsMenuLoaded)
    .field("Canvasobj", &AdManager::Canvasobj)
    .field("Allpopups", &AdManager::Allpopups)
    .field("Game_Category", &AdManager::Game_Category)
    .field("Game_Resolution", &AdManager::Game_Resolution)
    .field("menuAdDelay", &AdManager::menuAdDelay)
    .field("AllCommonUrl", &AdManager::AllCommonUrl)
    .field("RatingPopInLevels", &AdManager::RatingPopInLevels)
    .field("SharingPopInLevels", &AdManager::SharingPopInLevels)
    .field("Watchvideoupgradelevelcomplete", &AdManager::Watchvideoupgradelevelcomplete)
    .field("ShareUrl", &AdManager::ShareUrl)
    .field("Privacypolicyurl", &AdManager::Privacypolicyurl)
    .field("Termofserviceurl", &AdManager::Termofserviceurl)
    .field("PopUpDelayTime", &AdManager::PopUpDelayTime)
    .field("SessionCount", &AdManager::SessionCount)
    .field("AdIndexAtRAdsList", &AdManager::AdIndexAtRAdsList)
    .field("AdIndexAtVideoRAdsList", &AdManager::AdIndexAtVideoRAdsList)
    .field("WelcomeGiftReward", &AdManager::WelcomeGiftReward)
    .field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo)
    .field("RateDesc", &AdManager::RateDesc)
    .field("ShareDesc", &AdManager::ShareDesc)
    .field("AdInPages", &AdManager::AdInPages)
    .field("MenuAdInPages", &AdManager::MenuAdInPages)
    .field("AdsStartFromSession", &AdManager::AdsStartFromSession)
    .field("IsMoreGamesOn", &AdManager::IsMoreGamesOn)
    .field("RotationAdsList", &AdManager::RotationAdsList)
    .field("RotationVideoAdsList", &AdManager::RotationVideoAdsList)
    .field("AdDelay", &AdManager::AdDelay)
    .field("AdStartdelay", &AdManager::AdStartdelay)
    .field("LcAdDelay", &AdManager::LcAdDelay)
    .field("LfAdDelay", &AdManager::LfAdDelay)
    .field("PreLfAdDelay", &AdManager::PreLfAdDelay)
    .field("LsAdDelay", &AdManager::LsAdDelay)
    .field("UpgradeAdDelay", &AdManager::UpgradeAdDelay)
    .field("RateCoins", &AdManager::RateCoins)
    .field("ShareCoins", &AdManager::ShareCoins)
    .field("VideoRewardCoins", &AdManager::VideoRewardCoins)
    .field("VideoRewardType", &AdManager::VideoRewardType)
    .field("LastAdShownTime", &AdManager::LastAdShownTime)
    .field("MenuAdTextures", &AdManager::MenuAdTextures)
    .field("MenuAdImgLink", &AdManager::MenuAdImgLink)
    .field("MenuAdLinkTo", &AdManager::MenuAdLinkTo)
    .field("CurrentMenuAdIndex", &AdManager::CurrentMenuAdIndex)
    .field("MgLink", &AdManager::MgLink)
    .field("ExitLink", &AdManager::ExitLink)
    .field("MenuAdUrl", &AdManager::MenuAdUrl)
    .field("MgImgList", &AdManager::MgImgList)
    .field("MgImgLinkList", &AdManager::MgImgLinkList)
    .field("MgLinkToList", &AdManager::MgLinkToList)
    .field("DailyRewardStartFromSessionCount", &AdManager::DailyRewardStartFromSessionCount)
    .field("PlayServicesStartFrom", &AdManager::PlayServicesStartFrom)
    .field("IsMenuAdOnlyOnce", &AdManager::IsMenuAdOnlyOnce)
    .field("Sessionpopupopened", &AdManager::Sessionpopupopened)
    .field("IsMenuadloaded", &AdManager::IsMenuadloaded)
    .field("CurrentPageName", &AdManager::CurrentPageName)
    .field("RotationAdCheckCount", &AdManager::RotationAdCheckCount)
    .field("RotationVideoAdCheckCount", &AdManager::RotationVideoAdCheckCount)
    .op("LoadFirstScene", &AdManager::LoadFirstScene)
    .op("ShowAd", &AdManager::ShowAd)
    .op("RequestAd", &AdManager::RequestAd)
    .op("RequestAdWithDelay", &AdManager::RequestAdWithDelay)
    .op("setNextInterstitialAdIndex", &AdManager::setNextInterstitialAdIndex)
    .op("setNextVideoAdIndex", &AdManager::setNextVideoAdIndex)
    .op("SetInitialAdIndex", &AdManager::SetInitialAdIndex)
    .op("PassEvent", &AdManager::PassEvent)
    .op("RequestRewardVideo", &AdManager::RequestRewardVideo)
    .op("VideoWatchedSuccessfully", &AdManager::VideoWatchedSuccessfully)
    .op("CheckAndDisplayRatePopUp", &AdManager::CheckAndDisplayRatePopUp)
    .op("RatePopupCheckDone", &AdManager::RatePopupCheckDone)
    .op("CheckAndDisplayPopUp", &AdManager::CheckAndDisplayPopUp)
    .op("ShowRatePopUp", &AdManager::ShowRatePopUp)
    .op("ShowSharePopUp", &AdManager::ShowSharePopUp)
    .op("UpgradeUnlockPopupCheckDone", &AdManager::UpgradeUnlockPopupCheckDone)
    .op("FacebookShare", &AdManager::FacebookShare)
    .op("ShareIT", &AdManager::ShareIT)
    .op("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
    .op("TwitterFollow", &AdManager::TwitterFollow)
    .op("FBLike", &AdManager::FBLike)
    .op("InstagramFollow", &AdManager::InstagramFollow)
    .op("ShowToast", &AdManager::ShowToast)
    .op("Privacypolicybuttonfunction", &AdManager::Privacypolicybuttonfunction)
    .op("Termsofserviceuttonfunction", &AdManager::Termsofserviceuttonfunction)
    .op("ShowMoreGames", &AdManager::ShowMoreGames)
    .op("ShowLCMoreGames", &AdManager::ShowLCMoreGames)
    .op("HideLCMoreGames", &AdManager::HideLCMoreGames)
    .op("ShowSocialBtns", &AdManager::ShowSocialBtns)
    .op("HideSocialBtns", &AdManager::HideSocialBtns)
    .op("SetCurrentMenuAdIndex", &AdManager::SetCurrentMenuAdIndex)
    .op("isWifi_OR_Data_Availble", &AdManager::isWifi_OR_Data_Availble)
    .op("SetDefaultValues", &AdManager::SetDefaultValues)
    .op("GoToPush", &AdManager::GoToPush)
    .op("ShowLeaderBoards", &AdManager::ShowLeaderBoards)
    .op("ShowAchievements", &AdManager::ShowAchievements)
    .op("Opensessionbasedpopups", &AdManager::Opensessionbasedpopups))

// ---- boot and scene flow ----------------------------------------------------

void AdManager::onCreate() {
    instance = this;
    // Runs before anything else reads the fields it resets, and overrides whatever the scene data
    // held for them.
    SetDefaultValues();
    // An address from the scene data wins; the setting only fills an empty one. Both are read once
    // here, so a later change of the setting does not reach the buttons.
    if (Privacypolicyurl.empty()) Privacypolicyurl = engine::Settings::current().getString("links.privacy_policy");
    if (Termofserviceurl.empty()) Termofserviceurl = engine::Settings::current().getString("links.terms_of_service");

    if (const char* path = menuAdPath(Game_Category)) {
        // Without a server there is no menu-ad address, so a machine set up
        // for offline play never asks the network for one.
        std::string server = engine::Settings::current().getString("remote.server");
        if (!server.empty()) {
            // The server may be given with or without a closing slash: "host/base" and
            // "host/base/" both give "host/base/ads2018/Racing.xml" for the racing category.
            if (server.back() != '/') server += '/';
            MenuAdUrl = server + path;
        }
    } else {
        Log::error("AdManager: game category {} has no menu-ad file", static_cast<int>(Game_Category));
    }

    engine::VideoPlayer* splash = getComponent<engine::VideoPlayer>();
    // A player already on the object is reused and set up afresh, so there are never two made for
    // the splash.
    if (!splash) splash = gameObject().addComponent<engine::VideoPlayer>();
    splash->clip = kSplashMovie;
    splash->backgroundColor = engine::Color{0, 0, 0, 1};
    splash->showControls = false;
    splash->scaleMode = engine::VideoScaleMode::AspectFit;
    splash->play();

    engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
}

void AdManager::onFirstRun() {
    if (Loading) Loading->setActive(true);
    LoadFirstScene();

    // The stored count starts at 0, so the very first start is session 1. It has to be written
    // back before RequestAd below, which reads the count from the preferences again.
    SessionCount = Prefs::getInt("SessionCount", 0) + 1;
    Prefs::setInt("SessionCount", SessionCount);

    gameObject().setName("AdManager");
    // Must come before RequestAd, which looks at the current interstitial slot to decide whether
    // an Audience Network ad is to be loaded. The ShowAd scheduled by LoadFirstScene is delayed,
    // so it too finds the index set.
    SetInitialAdIndex(false);

    if (Canvasobj) {
        const engine::Transform& canvas = Canvasobj->transform();
        // With seven children the loop takes 0 to 3 and leaves 4 to 6 out. A new pop-up therefore
        // has to be placed before the last three, or CloseAllactivepopups and
        // Checkanyactivepopupmethod will not see it.
        for (int i = 0; i < canvas.childCount() - kNonPopupChildren; ++i)
            Allpopups.emplace_back(&canvas.child(i)->gameObject());
    }

    RequestAd();
}

void AdManager::onEnable() {
    // The lambda holds a bare this, so the returned handle is kept for onDisable to unregister it.
    sceneLoadedHandler_ = world().scenes().onSceneLoaded(
        [this](const std::string& /*name*/, int buildIndex) {
            // Level loads bring their own loading screens; only these two take the boot overlay down.
            if ((buildIndex == kOverlaySceneBuildIndex || buildIndex == kMenuBuildIndex) && Loading)
                Loading->setActive(false);
        },
        this);
}

void AdManager::onDisable() {
    // Zero stands for no registration, so disabling twice removes the handler once. Without the
    // removal a later scene load could call into a disabled or destroyed manager.
    if (sceneLoadedHandler_ != 0) world().scenes().removeSceneLoaded(sceneLoadedHandler_);
    sceneLoadedHandler_ = 0;
}

void AdManager::LoadFirstScene() {
    // Once the menu has been opened a repeated call does nothing, which keeps a second boot ad and
    // a second menu load from being scheduled.
    if (IsMenuLoaded) return;
    if (Loading) Loading->setActive(true);
    // Only the key's presence counts, not its value. A returning player gets the timed path of
    // interstitial and then menu; a player without the key gets the welcome page, and this method
    // then schedules no menu load.
    if (Prefs::hasKey("IsGotWelcomeGift")) {
        RequestRewardVideo();
        invoke("ShowAd", kBootInterstitialDelaySeconds);
        startRoutine(OpenMenuScene(kBootMenuWaitSeconds, false));
        return;
    }
    // Taken down by hand, because this branch loads no scene and the handler from onEnable acts
    // only on a scene load. Left up, the overlay would stay on with the welcome page.
    if (Loading) Loading->setActive(false);
    RequestRewardVideo();
    if (WelcomePageHandler::instance) WelcomePageHandler::instance->Open();
    else Log::error("AdManager: no welcome page to open on the first start");
}

engine::Routine AdManager::OpenMenuScene(float waitTime, bool /*IsFromXml*/) {
    co_await engine::WaitSeconds(waitTime);
    // Tested after the wait, not before it: several openings may be pending at once, and the first
    // to succeed sets the flag that makes the others stop here.
    if (IsMenuLoaded) {
        Log::info("---- OpenMenuScene menu already loaded");
        co_return;
    }
    cancelInvoke("OpenMenuScene");
    // A menu that could not be loaded is not counted as open, so a later
    // request may still try.
    if (world().scenes().load(kMenuBuildIndex)) IsMenuLoaded = true;
}

// ---- page events and interstitials -------------------------------------------

void AdManager::passEventOnce(const std::string& eventName, const std::string& key) {
    // The key lives in the preferences, so an event passed in one session is not passed again in
    // later ones. The key may differ from the event name, as with "Menu" and "MenuEvent".
    if (Prefs::hasKey(key)) return;
    startRoutine(PassEvent(eventName));
    Prefs::setInt(key, 1);
}

// The hub for page changes. Ads are scheduled by name with a delay of their own, so this returns
// before they show. CurrentPageName changes only in the cases that set it and otherwise keeps the
// last page's name.
void AdManager::RunActions(PageType page, int level, int /*score*/) {
    Log::info("----- RunActions pageType={} Currentlevelnumber{}::CurrentPageName{}", pageName(page), level, CurrentPageName);
    switch (page) {
        case PageType::Menu:
            if (SessionCount >= PlayServicesStartFrom) Log::info("------------ Call PlayServices CheckAutoSignIn");
            invoke("ShowAd", LcAdDelay);
            passEventOnce("Menu", "MenuEvent");
            break;
        case PageType::LvlSelection:
            CurrentPageName = "LevelSelection";
            RequestAd();
            Log::info("LvlSelection currentMenuAdIndex={}", CurrentMenuAdIndex);
            Log::info("--- LS Ad");
            break;
        case PageType::Upgrade:
            if (codeAt(AdInPages, static_cast<int>(PageType::Upgrade)) == 3) Log::info("--- upgrade Ad");
            passEventOnce("Upgrade", "UpgradeEvent");
            break;
        case PageType::InGame:
            RequestRewardVideo();
            // Level 3 uses "3_Start" as both event and key, so each level up to 9 is marked once
            // by itself. Level 12 falls to "Start" under "StartEvent", which all higher levels
            // share, so only the first of them played passes an event.
            if (level <= kLastLevelWithOwnStartMarker) {
                const std::string key = std::to_string(level) + "_Start";
                passEventOnce(key, key);
            } else {
                passEventOnce("Start", "StartEvent");
            }
            break;
        case PageType::LC:
            CurrentPageName = "Complete";
            Log::info("--- LC Ad");
            invoke("ShowAd", LcAdDelay);
            break;
        case PageType::LF:
            CurrentPageName = "Fail";
            Log::info("--- LF Ad");
            invoke("ShowAd", LfAdDelay);
            break;
        case PageType::PreLF:
            Log::info("--- PLF Ad");
            invoke("ShowAd", PreLfAdDelay);
            break;
        // These two only record the name; LC and LF above record the same names and also schedule
        // an interstitial.
        case PageType::LCPage: CurrentPageName = "Complete"; break;
        case PageType::LFPage: CurrentPageName = "Fail"; break;
        case PageType::PLFToLF:
        case PageType::PLFToGame:
        case PageType::PauseReset: break;
    }
}

// Asks for a fresh ad, shows what the current slot's network has ready and then steps the
// rotation. It does not wait for the request: the slot is tried with whatever is loaded at that
// moment, and if nothing is, no ad appears this time.
void AdManager::ShowAd() {
    RequestAd();
    // Both tests are needed: the index is -1 before SetInitialAdIndex has run, but an empty list
    // leaves it at 0.
    if (AdIndexAtRAdsList < 0 || RotationAdsList.empty()) {
        Log::error("ShowAd: no interstitial slot to show (index {}, {} slots)", AdIndexAtRAdsList, RotationAdsList.size());
        return;
    }
    AllAdsHandler* ads = AllAdsHandler::instance.get();
    // The list may have become shorter than the index; codeAt then gives -1, which ends in the
    // default case instead of reading past the end.
    const int code = codeAt(RotationAdsList, AdIndexAtRAdsList);
    switch (code) {
        case adnetwork::kAdMob:
            if (!ads) Log::error("ShowAd: no ad network handler");
            else if (ads->isAdmobLoaded()) ads->ShowAdmobInterstitial();
            else if (ads->IsEngineAdLoaded()) ads->ShowEngineAd();
            break;
        case adnetwork::kEngineAds:
            if (!ads) Log::error("ShowAd: no ad network handler");
            else if (ads->IsEngineAdLoaded()) ads->ShowEngineAd();
            else if (ads->isAdmobLoaded()) ads->ShowAdmobInterstitial();
            break;
        case adnetwork::kAudienceNetwork:
            if (FacebookAdHandler::instance) FacebookAdHandler::instance->ShowFBInterstitial();
            else Log::error("ShowAd: no Audience Network handler");
            break;
        default:
            Log::error("ShowAd: slot {} holds {}, which is no ad network", AdIndexAtRAdsList, code);
            break;
    }
    LastAdShownTime = static_cast<float>(world().time());
    // The count has to be zeroed before each step, or advanceRotation would stop early and could
    // rest on an off slot. The step is taken whether or not an ad was ready, so a network without
    // one does not hold up the rotation.
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
}

void AdManager::RequestAd() {
    Log::info("-------AdManager RequestAd");
    // Offline, nothing is requested and nothing is reported to the caller.
    if (isWifi_OR_Data_Availble()) RequestAdWithDelay();
}

// Runs at once, with no wait of its own. Standard exceptions from the ad handlers are logged and
// end here, so a failed request does not stop ShowAd or the rest of the boot.
void AdManager::RequestAdWithDelay() {
    try {
        Log::info("--- Request AdWith Delay SessionCount={}::AdsStartFromSession={}", SessionCount, AdsStartFromSession);
        SessionCount = Prefs::getInt("SessionCount", 1);
        if (AllAdsHandler* ads = AllAdsHandler::instance.get()) {
            ads->RequestNextAdInFail = 0;
            // Requested whatever the current slot holds, since ShowAd also falls back to AdMob
            // from an engine-ads slot.
            ads->RequestAdmobInterstitial();
        }
        // Audience Network has no part in the fallback, so its interstitial is loaded only when
        // its own slot is the next to show.
        if (!RotationAdsList.empty() && codeAt(RotationAdsList, AdIndexAtRAdsList) == adnetwork::kAudienceNetwork &&
            FacebookAdHandler::instance)
            FacebookAdHandler::instance->LoadFBInterstitial();
    } catch (const std::exception& e) {
        Log::info("Request Ad With Delay exception={}", e.what());
    }
}

// RotationAdCheckCount must be 0 on entry; ShowAd and SetInitialAdIndex both reset it just before
// calling.
void AdManager::setNextInterstitialAdIndex() { advanceRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount); }

void AdManager::setNextVideoAdIndex() {
    advanceRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

// Starts both rotations over and tells the ad handler whether engine ads appear in each list. Call
// it again after either list is replaced, or the indexes and the handler's flags go on describing
// the old lists. Passing true also has the handler run InitAdTypes, after its flags are set.
void AdManager::SetInitialAdIndex(bool IsGotXmlData) {
    Log::info("---- SetInitialAdIndex");
    // Starting at -1 lets the first step land on slot 0. With {off, AdMob} it passes slot 0 and
    // rests on 1.
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    RotationAdCheckCount = 0;
    RotationVideoAdCheckCount = 0;
    setNextInterstitialAdIndex();
    setNextVideoAdIndex();
    if (AllAdsHandler* ads = AllAdsHandler::instance.get()) {
        ads->IsEnableEngineInterstital = contains(RotationAdsList, adnetwork::kEngineAds);
        ads->IsEnableEngineReward = contains(RotationVideoAdsList, adnetwork::kEngineAds);
        if (IsGotXmlData) ads->InitAdTypes();
    }
}

engine::Routine AdManager::PassEvent(std::string Buttonref) {
    Log::info("---- PassEvent Buttonref={}", Buttonref);
    co_await engine::NextFrame();
}

// ---- rewarded videos ------------------------------------------------------------

void AdManager::RequestRewardVideo() {
    Log::info("Reward ad request");
    try {
        // Walks the whole list, not just the current slot, so it does not depend on the rotation
        // index and can run in LoadFirstScene before that is set. A network listed twice is asked
        // twice. Engine ads and off slots get no request here. An exception ends the walk, so
        // later slots go unasked, but the caller carries on.
        for (int code : RotationVideoAdsList) {
            if (code == adnetwork::kAdMob && AllAdsHandler::instance)
                AllAdsHandler::instance->RequestAdmobRewardBasedVideo();
            else if (code == adnetwork::kAudienceNetwork && FacebookAdHandler::instance)
                FacebookAdHandler::instance->LoadFBRewardedVideo();
        }
    } catch (const std::exception& e) {
        Log::info("Request Ad With Delay exception={}", e.what());
    }
}

void AdManager::showVideoFromRotation() {
    if (AdIndexAtVideoRAdsList < 0 || RotationVideoAdsList.empty()) {
        Log::error("rewarded video: no slot to show (index {}, {} slots)", AdIndexAtVideoRAdsList,
                   RotationVideoAdsList.size());
        return;
    }
    const int code = codeAt(RotationVideoAdsList, AdIndexAtVideoRAdsList);
    AllAdsHandler* ads = AllAdsHandler::instance.get();
    switch (code) {
        case adnetwork::kAdMob:
            Log::info("-------- Show Admob reward based video");
            if (ads) ads->ShowAdmobRewardBasedVideo();
            break;
        case adnetwork::kEngineAds:
            if (ads) ads->ShowEngineRewardedVideoAd();
            break;
        case adnetwork::kAudienceNetwork:
            if (FacebookAdHandler::instance) FacebookAdHandler::instance->ShowFBRewardBasedVideo();
            break;
        default:
            Log::error("rewarded video: slot {} holds {}, which is no ad network", AdIndexAtVideoRAdsList, code);
            break;
    }
    // Same rule as for interstitials: zero the count, then step, so that off slots are skipped
    // across the whole list.
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
}

// Stores the coins and the type before the video starts, so they are in place whenever the result
// arrives. The request at the end comes after showing and asks for the videos to follow.
void AdManager::ShowRewardVideo(int coins, RewardType type) {
    Log::info("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList={}", AdIndexAtVideoRAdsList);
    VideoRewardCoins = coins;
    VideoRewardType = type;
    showVideoFromRotation();
    RequestRewardVideo();
}

// The callback is stored before the video starts, so even a result that comes back at once finds
// it. It replaces any callback still waiting, which is then never called.
void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback callback) {
    Log::info("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList={}",
              AdIndexAtVideoRAdsList);
    RewardSuccessEvent = std::move(callback);
    showVideoFromRotation();
    RequestRewardVideo();
}

// A waiting callback takes the result alone, false as well as true, and RewardCallbacksHandler is
// not told. Without one the handler gets it. Since fireOnce empties the slot first, the callback
// may start another video with a callback of its own.
void AdManager::VideoWatchedSuccessfully(bool rewarded) {
    if (RewardSuccessEvent) {
        fireOnce(RewardSuccessEvent, rewarded);
        return;
    }
    if (RewardCallbacksHandler::instance) RewardCallbacksHandler::instance->VideoRewardCallback(rewarded);
    else Log::error("AdManager: a video closed with nobody to pay its reward");
}

// The handler is looked up after the wait, as it may have come or gone in the meantime.
engine::Routine AdManager::AddCoinsWithDelay(float wait, int coins, RewardDescType desc) {
    co_await engine::WaitSeconds(wait);
    if (RewardCallbacksHandler::instance) RewardCallbacksHandler::instance->AddCoins(coins, desc, RewardType::Coins);
    else Log::error("AdManager: {} coins are due with nobody to pay them", coins);
}

// Zero or negative rewards start no routine, so a button without a payment can pass 0.
void AdManager::payLater(int coins, RewardDescType desc) {
    if (coins > 0) startRoutine(AddCoinsWithDelay(kSocialPayDelaySeconds, coins, desc));
}

// ---- rate, share and upgrade offers ---------------------------------------------

void AdManager::ShowRatePopWithCallback(int level, RatePopupCallback callback) {
    Log::info("------------ ShowRatePopWithCallback ---------- lvlno={}", level);
    // The callback has to be stored before the check, because the check calls it straight away
    // when no pop-up is due.
    RateSuccessEvent = std::move(callback);
    CheckAndDisplayRatePopUp(level);
}

// Returns true when the pop-up is scheduled; the callback then waits for RatePopupCheckDone. With
// RatingPopInLevels {3, 7}, an online player who has not rated gets the pop-up on level 3 after
// PopUpDelayTime, while on level 4 the callback fires at once and the result is false.
bool AdManager::CheckAndDisplayRatePopUp(int level) {
    if (isWifi_OR_Data_Availble() && contains(RatingPopInLevels, level) && Prefs::getString("IsRated", "false") == "false") {
        invoke("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    fireOnce(RateSuccessEvent);
    return false;
}

void AdManager::RatePopupCheckDone() { fireOnce(RateSuccessEvent); }

// The sharing twin of the rate check, but with no callback: only the return value tells the caller
// whether a pop-up is on its way.
bool AdManager::CheckAndDisplayPopUp(int level) {
    if (isWifi_OR_Data_Availble() && contains(SharingPopInLevels, level) &&
        Prefs::getString("IsFBShared", "false") == "false") {
        invoke("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

void AdManager::ShowRatePopUp() {
    if (RatePopHandler::instance) RatePopHandler::instance->Open();
    else Log::error("AdManager: no rate pop-up to open");
}

void AdManager::ShowSharePopUp() {
    if (SharePopHandler::instance) SharePopHandler::instance->Open();
    else Log::error("AdManager: no share pop-up to open");
}

// Without its pop-up in the scene the offer is not made, and the
// level-complete page goes on at once.
bool AdManager::openUpgradeOffer(int /*level*/) {
    Watchvideoupgradescript* offer = Watchvideoupgradescript::Obj.get();
    if (!offer) return false;
    offer->Open(Watchvideopopuptype::Levelcompeltebased);
    return true;
}

// Either way the callback runs once: at once when no offer opens, otherwise when
// UpgradeUnlockPopupCheckDone is called. It is stored before the offer opens, so an offer that
// finishes immediately still finds it.
void AdManager::CheckUpgradeUnlockPopup(int level, UpgradeUnlockCallback callback) {
    UpgradeSuccessEvent = std::move(callback);
    // The level test comes first and cuts the expression short, so the offer is opened only on a
    // listed level.
    const bool opened = contains(Watchvideoupgradelevelcomplete, level) && openUpgradeOffer(level);
    if (!opened) fireOnce(UpgradeSuccessEvent);
}

void AdManager::UpgradeUnlockPopupCheckDone() { fireOnce(UpgradeSuccessEvent); }

// ---- social, sharing, links -------------------------------------------------------

void AdManager::FacebookShare(int rewardCoins) {
    // A failed share throws on to the caller and pays nothing.
    world().service<engine::CompanionActivity>().callStatic(kShareActivity, "FBShare", {ShareUrl});
    payLater(rewardCoins, RewardDescType::Sharing);
}

// Hands the activity the reward reason's text, not ShareUrl, and schedules no coins itself. A
// failed call throws to the caller, as in FacebookShare.
void AdManager::ShareIT() {
    world().service<engine::CompanionActivity>().callStatic(kShareActivity, "shareIt",
                                                            {engine::FieldTraits<RewardDescType>::toText(RewardDescType::Sharing)});
}

// FBLike(50) opens the page from "links.facebook", stores the text "true" under "FacebookUsed" and
// has 50 coins paid two seconds later. The mark is a string, so read it with getString and not as
// a number or flag.
void AdManager::follow(const char* linkSetting, const char* usedKey, int rewardCoins) {
    openLink(world(), engine::Settings::current().getString(linkSetting));
    Prefs::setString(usedKey, "true");
    payLater(rewardCoins, RewardDescType::Sharing);
}

void AdManager::YoutubeSubscribe(int rewardCoins) { follow("links.youtube", "YoutubeUsed", rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { follow("links.twitter", "TwitterUsed", rewardCoins); }
void AdManager::FBLike(int rewardCoins) { follow("links.facebook", "FacebookUsed", rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) { follow("links.instagram", "InstagramUsed", rewardCoins); }

void AdManager::ShowToast(const std::string& message) {
    Log::info("----------- callToShowToastMsg");
    // A toast is only a notice: one the device cannot show must not stop the
    // payment or the page change that follows it.
    try {
        // Only CompanionCallFailed is held back here; an exception of another type still reaches
        // the caller.
        world().service<engine::CompanionActivity>().callStatic(kToastActivity, "ShowToastMessage", {message});
    } catch (const engine::CompanionCallFailed& e) {
        Log::error("toast not shown: {}", e.what());
    }
}

void AdManager::Privacypolicybuttonfunction() {
    Log::info("privacypolicy button click url={}", Privacypolicyurl);
    openLink(world(), Privacypolicyurl);
}

void AdManager::Termsofserviceuttonfunction() {
    Log::info("Termsofservice button click url={}", Termofserviceurl);
    openLink(world(), Termofserviceurl);
}

// Reads its setting on every call, so a changed address works at once, unlike the policy and terms
// addresses fixed in onCreate.
void AdManager::ShowMoreGames() { openLink(world(), engine::Settings::current().getString("links.more_games")); }

void AdManager::ShowLCMoreGames() {
    if (MoreGamesHandler::instance) MoreGamesHandler::instance->Open();
}

void AdManager::HideLCMoreGames() {
    if (MoreGamesHandler::instance) MoreGamesHandler::instance->Close();
}

void AdManager::ShowSocialBtns() {
    if (SocialBtnsController::instance) SocialBtnsController::instance->Open();
}

void AdManager::HideSocialBtns() {
    if (SocialBtnsController::instance) SocialBtnsController::instance->Close();
}

// ---- menu ads, pop-ups, misc --------------------------------------------------------

void AdManager::SetCurrentMenuAdIndex() {
    // This guard is what lets the endless loop below finish: with at least one non-empty entry, a
    // walk round the list must meet it.
    const bool anyImage =
        std::any_of(MenuAdTextures.begin(), MenuAdTextures.end(), [](const std::string& t) { return !t.empty(); });
    if (!anyImage) return;
    const int size = static_cast<int>(MenuAdTextures.size());
    for (;;) {
        ++CurrentMenuAdIndex;
        // Covers the wrap at the end, the -1 start and an index left too large by a shortened
        // list. With {"", "a", ""} and index 1 the walk goes to 2, then 0, then back to 1, so a
        // lone image is chosen again.
        if (CurrentMenuAdIndex >= size || CurrentMenuAdIndex < 0) CurrentMenuAdIndex = 0;
        if (!MenuAdTextures[static_cast<size_t>(CurrentMenuAdIndex)].empty()) break;
        Log::error("MenuAdTexture null");
    }
    Log::warning("CurrentMenuAdIndex={}", CurrentMenuAdIndex);
}

bool AdManager::isWifi_OR_Data_Availble() { return world().service<engine::NetworkReachability>().isReachable(); }

void AdManager::CloseAllactivepopups() {
    if (!instance) return;
    // A copy: closing a pop-up may run code that touches the list.
    const std::vector<engine::Ref<engine::GameObject>> popups = instance->Allpopups;
    for (const engine::Ref<engine::GameObject>& ref : popups) {
        engine::GameObject* popup = ref.get();
        if (!popup) continue;
        if (popup->activeSelf()) popup->setActive(false);
        // Outside the activeSelf test on purpose of order: a rate pop-up is closed through its own
        // handler too, after being hidden, and also when it was already inactive.
        if (RatePopHandler* rate = popup->getComponent<RatePopHandler>()) rate->Close();
    }
}

// Without an instance, or with an empty list, the answer is false. Null entries are passed over.
// Only objects gathered by onFirstRun count, so before that nothing is reported as open.
bool AdManager::Checkanyactivepopupmethod() {
    if (!instance) return false;
    return std::any_of(instance->Allpopups.begin(), instance->Allpopups.end(),
                       [](const engine::Ref<engine::GameObject>& p) { return p && p->activeSelf(); });
}

void AdManager::SetDefaultValues() {
    IsMoreGamesOn = 0;
    // One before the first slot, so the first SetCurrentMenuAdIndex begins its search at slot 0.
    CurrentMenuAdIndex = -1;
    Sessionpopupopened = false;
    // Dated back by one full AdDelay: with a delay of 30 it is -30, so at time 0 the last ad
    // already counts as 30 seconds old.
    LastAdShownTime = static_cast<float>(-AdDelay);
}

// Loads by scene name, not build index, and leaves IsMenuLoaded as it was.
void AdManager::GoToPush() { world().scenes().load("PushController"); }
