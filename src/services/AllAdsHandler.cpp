/*
 * Asks three ad networks for interstitials and rewarded videos and falls back from one to the next
 * when the first has nothing to show. AdMob is driven directly through its SDK objects, EngineAds
 * through one-shot result callbacks, and Audience Network through FacebookAdHandler. Show calls
 * walk a waterfall of whatever is loaded or switched on, while boolean flags keep a second request
 * or show from starting on top of a running one. Outcomes of AdMob and EngineAds videos go back to
 * AdManager as a single rewarded or not rewarded answer. AdMob must be started before its objects
 * are used, so each request path starts it first.
 */
#include "services/AllAdsHandler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "services/AdManager.h"
#include "services/FacebookAdHandler.h"

// onCreate overwrites this without a check, so the component created last is the one other code
// reaches.
engine::Ref<AllAdsHandler> AllAdsHandler::instance;

namespace {
ENGINE_STATIC_FIELD(AllAdsHandler, instance);

// The analytics key is the publisher's; this placeholder keeps a fresh
// checkout running until the real one is put in settings.toml.
const bool g_analyticsSettings = [] {
    // Runs while this file's statics are initialised, so the key has a declared default before
    // onCreate reads it.
    engine::Settings& s = engine::Settings::current();
    s.declare("analytics.api_key", "analytics-key-placeholder", "key of the analytics service");
    return true;
}();

// A marker for comparison: a placement equal to this name is treated in onCreate as if the scene
// had left it empty.
constexpr const char* kDefaultEnginePlacement = "rewardedVideo";

// A field the scene left empty takes the setting's value.
void fillFromSetting(std::string& field, const char* key) {
    if (field.empty()) field = engine::Settings::current().getString(key);
}

// An empty list answers false. With AdManager's default RotationAdsList {1, 2, 3}, code 4
// (kAudienceNetwork) is not found either, so the fallback in HandleOnAdFailedToLoad needs a list
// that names it.
bool rotationHas(const std::vector<int>& list, int code) { return std::find(list.begin(), list.end(), code) != list.end(); }

// The common exit for AdMob's close handler and the EngineAds video result. Without an AdManager
// the outcome is logged and dropped, so no reward is paid for it.
void reportVideoOutcome(bool rewarded) {
    if (!AdManager::instance) {
        engine::Log::warning("no AdManager to take the outcome of a rewarded video");
        return;
    }
    AdManager::instance->VideoWatchedSuccessfully(rewarded);
}

// A message with no AdManager to show it is dropped silently; callers need no check of their own.
void showToast(const std::string& message) {
    if (AdManager::instance) AdManager::instance->ShowToast(message);
}

}  // namespace

// The compiler checks the member pointers here but not the strings beside them. Renaming a member
// therefore leaves its published name as it was until the string is changed too.
ENGINE_CLASS_TABLE(AllAdsHandler, b.field("AdmobAdUnitID", &AllAdsHandler::AdmobAdUnitID)
    .field("AdmobRewardID", &AllAdsHandler::AdmobRewardID)
    .field("EngineGameID", &AllAdsHandler::EngineGameID)
    .field("EnginePlacementId", &AllAdsHandler::EnginePlacementId)
    .field("IsEngineVideoRequested", &AllAdsHandler::IsEngineVideoRequested)
    .field("IsEngineAdRequested", &AllAdsHandler::IsEngineAdRequested)
    .field("IsRequestedAdmobRewardBasedVideo", &AllAdsHandler::IsRequestedAdmobRewardBasedVideo)
    .field("IsRewardVideoRequested", &AllAdsHandler::IsRewardVideoRequested)
    .field("IsVideoRewarded", &AllAdsHandler::IsVideoRewarded)
    .field("IsEnableEngineInterstital", &AllAdsHandler::IsEnableEngineInterstital)
    .field("IsEnableEngineReward", &AllAdsHandler::IsEnableEngineReward)
    .field("RequestNextAdInFail", &AllAdsHandler::RequestNextAdInFail)
    .field("IsFBAdsOn", &AllAdsHandler::IsFBAdsOn)
    .field("FBInterstitialID", &AllAdsHandler::FBInterstitialID)
    .field("FBRewardedID", &AllAdsHandler::FBRewardedID)
    .field("RequestCount", &AllAdsHandler::RequestCount)
    .op("InitAdTypes", &AllAdsHandler::InitAdTypes)
    .op("RequestAdmobInterstitial", &AllAdsHandler::RequestAdmobInterstitial)
    .op("RequestAdmobRewardBasedVideo", &AllAdsHandler::RequestAdmobRewardBasedVideo)
    .op("isAdmobLoaded", &AllAdsHandler::isAdmobLoaded)
    .op("IsEngineAdLoaded", &AllAdsHandler::IsEngineAdLoaded)
    .op("ShowAdmobInterstitial", &AllAdsHandler::ShowAdmobInterstitial)
    .op("ShowEngineAd", &AllAdsHandler::ShowEngineAd)
    .op("ShowAdmobRewardBasedVideo", &AllAdsHandler::ShowAdmobRewardBasedVideo)
    .op("ShowEngineRewardedVideoAd", &AllAdsHandler::ShowEngineRewardedVideoAd)
    .op("ShowOtherInterstitialAd", &AllAdsHandler::ShowOtherInterstitialAd)
    .op("ShowOtherRewardedAd", &AllAdsHandler::ShowOtherRewardedAd)
    .op("HandleOnAdLoaded", &AllAdsHandler::HandleOnAdLoaded)
    .op("HandleOnAdFailedToLoad", &AllAdsHandler::HandleOnAdFailedToLoad)
    .op("HandleOnAdOpened", &AllAdsHandler::HandleOnAdOpened)
    .op("HandleOnAdClosed", &AllAdsHandler::HandleOnAdClosed)
    .op("HandleOnAdLeftApplication", &AllAdsHandler::HandleOnAdLeftApplication)
    .op("HandleRewardBasedVideoLoaded", &AllAdsHandler::HandleRewardBasedVideoLoaded)
    .op("HandleRewardBasedVideoFailedToLoad", &AllAdsHandler::HandleRewardBasedVideoFailedToLoad)
    .op("HandleRewardBasedVideoOpened", &AllAdsHandler::HandleRewardBasedVideoOpened)
    .op("HandleRewardBasedVideoStarted", &AllAdsHandler::HandleRewardBasedVideoStarted)
    .op("HandleRewardBasedVideoClosed", &AllAdsHandler::HandleRewardBasedVideoClosed)
    .op("HandleRewardBasedVideoLeftApplication", &AllAdsHandler::HandleRewardBasedVideoLeftApplication))

void AllAdsHandler::onCreate() {
    instance = this;
    // Whatever the scene stored in these three is overwritten, so Audience Network and EngineAds
    // count as off until something switches them on after creation.
    IsFBAdsOn = 0;
    IsEnableEngineInterstital = false;
    IsEnableEngineReward = false;
    (void)g_analyticsSettings;
    // A value set in the scene wins over the setting, because a field that already holds text is
    // left alone.
    fillFromSetting(AdmobAdUnitID, "ads.admob.interstitial_unit_id");
    fillFromSetting(AdmobRewardID, "ads.admob.rewarded_unit_id");
    fillFromSetting(EngineGameID, "ads.engineads.game_id");
    fillFromSetting(FBInterstitialID, "ads.audience.interstitial_placement_id");
    fillFromSetting(FBRewardedID, "ads.audience.rewarded_placement_id");
    fillFromSetting(FLURRY_ANDROID_API_KEY, "analytics.api_key");
    // The SDK loads the rewarded placement named in the settings; a scene that
    // kept the stock name follows it, so the two cannot drift apart.
    if (EnginePlacementId.empty() || EnginePlacementId == kDefaultEnginePlacement)
        EnginePlacementId = engine::Settings::current().getString("ads.engineads.rewarded_placement_id");
}

void AllAdsHandler::onFirstRun() {
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
    // Does nothing if an earlier request has already started AdMob.
    startAdmob();
}

// The video pointer doubles as the "already started" mark: once it is set, later calls return at
// once, so the handlers are subscribed a single time. onDestroy sets it back to null.
void AllAdsHandler::startAdmob() {
    if (AdmobRewardBasedVideo) return;
    engine::MobileAds& ads = world().service<engine::MobileAds>();
    ads.initialize(AdmobAdUnitID);
    AdmobRewardBasedVideo = &ads.rewardedVideo();
    // The video belongs to the SDK and outlives this component, so these
    // subscriptions are taken back when we go.
    engine::MobileRewardedVideo& v = *AdmobRewardBasedVideo;
    // Subscribes a handler and stores the matching undo step for onDestroy. The signal is captured
    // by reference, which holds because the SDK's video outlives this component; the id is a local
    // and has to be copied.
    auto keep = [this](auto& signal, auto handler) {
        const int id = subscribeGuarded(signal, handler);
        unsubscribes_.push_back([&signal, id] { signal.unsubscribe(id); });
    };
    keep(v.onAdLoaded, &AllAdsHandler::HandleRewardBasedVideoLoaded);
    keep(v.onAdFailedToLoad, &AllAdsHandler::HandleRewardBasedVideoFailedToLoad);
    keep(v.onAdOpening, &AllAdsHandler::HandleRewardBasedVideoOpened);
    keep(v.onAdStarted, &AllAdsHandler::HandleRewardBasedVideoStarted);
    keep(v.onAdRewarded, &AllAdsHandler::HandleRewardBasedVideoRewarded);
    keep(v.onAdClosed, &AllAdsHandler::HandleRewardBasedVideoClosed);
    keep(v.onAdLeftApplication, &AllAdsHandler::HandleRewardBasedVideoLeftApplication);
}

void AllAdsHandler::onDestroy() {
    // The undo steps run before the video pointer is let go, so no SDK event can reach a handler
    // of a component that is going away.
    for (auto& unsubscribe : unsubscribes_) unsubscribe();
    unsubscribes_.clear();
    AdmobRewardBasedVideo = nullptr;
    dropAdmobInterstitial();
}

// Reads IsFBAdsOn at the moment of the call, so the flag has to be exactly 1 beforehand for
// Audience Network to start. EngineAds is left uninitialised on platforms that do not support it.
void AllAdsHandler::InitAdTypes() {
    engine::EngineAds& engineAds = world().service<engine::EngineAds>();
    if (engineAds.isSupported()) engineAds.initialize(EngineGameID);
    if (IsFBAdsOn == 1) {
        if (FacebookAdHandler::instance)
            FacebookAdHandler::instance->InitAdTypes();
        else
            engine::Log::warning("Audience Network is on but there is no FacebookAdHandler to start it");
    }
}

// Both the interstitial and the rewarded load take their request from here, so an option added to
// it would affect both.
engine::AdRequest AllAdsHandler::CreateAdRequest() {
    engine::Log::info("----- Admobe CreateAdRequest");
    return {};
}

// ---- AdMob interstitial -------------------------------------------------------

bool AllAdsHandler::isAdmobLoaded() { return AdmobInterstitial && AdmobInterstitial->isLoaded(); }

void AllAdsHandler::dropAdmobInterstitial() {
    // A destroyed ad delivers nothing more, so a late answer of an old load
    // can never land on its successor.
    if (AdmobInterstitial) AdmobInterstitial->destroy();
    // From here isAdmobLoaded answers false until a new ad has been created and has finished
    // loading.
    AdmobInterstitial.reset();
}

// A loaded ad is kept, but one still loading is replaced: two calls in quick succession destroy
// the first ad and leave the second one's load running.
void AllAdsHandler::RequestAdmobInterstitial() {
    engine::Log::info("----------  Admob RequestInterstitial Ad 11111111");
    if (isAdmobLoaded()) {
        engine::Log::info("------ Admob Ad Ready Already(interstitial) so returning");
        return;
    }
    engine::Log::info("---------- Admob RequestInterstitial Load ad call ..");
    // A request can arrive before onFirstRun, and the SDK has to be initialised before it is asked
    // to create an ad.
    startAdmob();
    dropAdmobInterstitial();
    AdmobInterstitial = world().service<engine::MobileAds>().createInterstitial(AdmobAdUnitID);
    // Each ad is destroyed before it is let go, and a destroyed ad is silent.
    engine::MobileInterstitial& ad = *AdmobInterstitial;
    // The handlers are attached before the load begins, so even an answer delivered during the
    // load call is heard.
    subscribeGuarded(ad.onAdLoaded, &AllAdsHandler::HandleOnAdLoaded);
    subscribeGuarded(ad.onAdFailedToLoad, &AllAdsHandler::HandleOnAdFailedToLoad);
    subscribeGuarded(ad.onAdOpening, &AllAdsHandler::HandleOnAdOpened);
    subscribeGuarded(ad.onAdClosed, &AllAdsHandler::HandleOnAdClosed);
    subscribeGuarded(ad.onAdLeftApplication, &AllAdsHandler::HandleOnAdLeftApplication);
    ad.load(CreateAdRequest());
}

void AllAdsHandler::HandleOnAdLoaded() { engine::Log::info("------- Admob HandleAdLoaded event received"); }

void AllAdsHandler::HandleOnAdFailedToLoad(const std::string& message) {
    engine::Log::info("------- Admob HandleFailedToReceiveAd event received with message: {}", message);
    // With no ad held there is nothing to clean up, and the fallback is not tried either.
    if (!AdmobInterstitial) return;
    dropAdmobInterstitial();
    // One try of the other network per request cycle, so two empty networks
    // cannot keep asking each other.
    if (RequestNextAdInFail != 0) return;
    // Traced: the first failure finds 0, sets 1 and may ask Audience Network; the next failure
    // finds 1 and stops above. A new request cycle has to begin with this back at 0.
    RequestNextAdInFail = 1;
    if (AdManager::instance && rotationHas(AdManager::instance->RotationAdsList, adnetwork::kAudienceNetwork) &&
        FacebookAdHandler::instance)
        FacebookAdHandler::instance->LoadFBInterstitial();
}

void AllAdsHandler::HandleOnAdOpened() { engine::Log::info("------- Admob HandleAdOpened event received"); }

void AllAdsHandler::HandleOnAdClosed() {
    engine::Log::info("-------- Admob HandleAdClosed event received");
    // An interstitial is good for one show. Letting it go makes the next request build a fresh
    // one; unlike the rewarded video, no new load is started here.
    dropAdmobInterstitial();
}

void AllAdsHandler::HandleOnAdLeftApplication() { engine::Log::info("-------- Admob HandleAdLeftApplication event received"); }

// ---- interstitial waterfalls ------------------------------------------------

bool AllAdsHandler::IsEngineAdLoaded() {
    // Answers false while an interstitial started by ShowEngineAd still awaits its result, even if
    // the SDK reports that another is ready.
    return !IsEngineAdRequested && world().service<engine::EngineAds>().isReady();
}

// The order is AdMob, then Audience Network, then EngineAds if it is enabled. When none can show,
// the call ends quietly and the player sees no message.
void AllAdsHandler::ShowAdmobInterstitial() {
    engine::Log::info("---------- Show Admob Interstitial Ad");
    if (isAdmobLoaded()) {
        engine::Log::info("---------- Show Admob Interstitial Ad call..");
        AdmobInterstitial->show();
    } else if (FacebookAdHandler::instance && FacebookAdHandler::instance->IsInterstitialLoaded) {
        engine::Log::info("---------- Show Facebook Interstitial Ad call.. as Admob not ready");
        FacebookAdHandler::instance->ShowFBInterstitial();
    } else if (IsEnableEngineInterstital) {
        ShowEngineAd();
    }
}

void AllAdsHandler::ShowEngineAd() {
    if (!IsEngineAdLoaded()) return;
    // Raised before the show, because a result delivered during the call lowers it in
    // AdCallbackhandler, and raising it afterwards would leave it stuck.
    IsEngineAdRequested = true;
    // The callback holds a Ref instead of a bare this, so it can test whether the component is
    // still there when the result arrives.
    engine::Ref<AllAdsHandler> self(this);
    world().service<engine::EngineAds>().show([self](engine::EngineAdsResult r) {
        if (self) self->AdCallbackhandler(r);
    });
}

// Takes the result of an interstitial from ShowEngineAd. A failure turns to the other two networks
// and does not ask EngineAds again, so it cannot loop; skipped and finished are just logged, since
// an interstitial pays nothing.
void AllAdsHandler::AdCallbackhandler(engine::EngineAdsResult result) {
    IsEngineAdRequested = false;
    switch (result) {
        case engine::EngineAdsResult::Failed:
            if (isAdmobLoaded()) {
                engine::Log::info("---------- Show Admob Interstitial Ad call.. as Engine ad failed");
                AdmobInterstitial->show();
            } else if (FacebookAdHandler::instance && FacebookAdHandler::instance->IsInterstitialLoaded) {
                engine::Log::info("---------- Show Facebook Interstitial Ad call.. as Admobe not ready");
                FacebookAdHandler::instance->ShowFBInterstitial();
            } else {
                engine::Log::info("----- Engine interstitial failed and no other ad is ready");
            }
            break;
        case engine::EngineAdsResult::Skipped: engine::Log::info("----- Engine interstitial skipped"); break;
        case engine::EngineAdsResult::Finished: engine::Log::info("----- Engine interstitial finished"); break;
    }
}

// A shorter waterfall of AdMob, then EngineAds. Audience Network is not tried directly, though a
// failed EngineAds show can still reach it through AdCallbackhandler.
void AllAdsHandler::ShowOtherInterstitialAd() {
    if (isAdmobLoaded()) {
        engine::Log::info("------ Show Admob Interstitial call as IronSource Failed");
        AdmobInterstitial->show();
    } else if (!IsEnableEngineInterstital) {
        engine::Log::info("------ No ads to show");
    } else {
        ShowEngineAd();
    }
}

// ---- AdMob rewarded -----------------------------------------------------------

bool AllAdsHandler::isAdmobVideoLoaded() const { return AdmobRewardBasedVideo && AdmobRewardBasedVideo->isLoaded(); }

// The caller must have checked isAdmobVideoLoaded first, because the video pointer is used here
// without a null test.
void AllAdsHandler::showAdmobVideo(bool takeLock) {
    // Set ahead of the show: handlers that run during it may release the lock, and setting it
    // afterwards would undo that.
    if (takeLock) IsRewardVideoRequested = true;
    AdmobRewardBasedVideo->show();
    // The SDK refuses a show while another of its ads is up and the video
    // stays loaded; a lock kept then would bar every later video.
    if (takeLock && AdmobRewardBasedVideo->isLoaded()) {
        engine::Log::warning("AdMob did not show its rewarded video; the rewarded path is free again");
        IsRewardVideoRequested = false;
    }
}

void AllAdsHandler::RequestAdmobRewardBasedVideo() {
    // The flag is raised when a load starts and lowered by a failure, a reward or a close, so it
    // covers a video that is still loading as well as one that is ready.
    if (IsRequestedAdmobRewardBasedVideo) {
        engine::Log::info("---- Request Admob Reward based video alreay loaded so returing");
        return;
    }
    // The scheduler may ask in its own first run, before ours has come.
    startAdmob();
    engine::Log::info("---------- Request Admob RewardBasedVideo Load call..");
    // Raised before the load, so a failure reported during the call can lower it again and the
    // retry is not turned away.
    IsRequestedAdmobRewardBasedVideo = true;
    AdmobRewardBasedVideo->load(CreateAdRequest(), AdmobRewardID);
}

void AllAdsHandler::HandleRewardBasedVideoLoaded() { engine::Log::info("-------- Admob HandleRewardBasedVideoLoaded event received"); }

void AllAdsHandler::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine::Log::info("-------- Admob HandleRewardBasedVideoFailedToLoad event received with message: {}", message);
    // Has to be cleared before the retry below, which would otherwise return at its first check.
    IsRequestedAdmobRewardBasedVideo = false;
    // Allows one retry in a row: the first failure takes the count from 0 to 1 and loads again, a
    // second finds 1 and gives up. A reward or a close sets it back to 0.
    if (RequestCount != 0) return;
    RequestCount = 1;
    RequestAdmobRewardBasedVideo();
}

void AllAdsHandler::HandleRewardBasedVideoOpened() {
    engine::Log::info("-------- Admob HandleRewardBasedVideoOpened event received");
    // Clears the result of the previous video; without this, a video closed early could be
    // reported as rewarded because the one before it was.
    IsVideoRewarded = false;
}

void AllAdsHandler::HandleRewardBasedVideoStarted() {
    engine::Log::info("-------- Admob HandleRewardBasedVideoStarted event received");
    IsVideoRewarded = false;
}

// Marks the video as earned but pays nothing yet; the close handler reports it. The SDK's amount
// and type are just logged, so they do not affect what AdManager pays.
void AllAdsHandler::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    engine::Log::info("-------- Admob HandleRewardBasedVideoRewarded event received for {} {}", reward.amount, reward.type);
    IsVideoRewarded = true;
    RequestCount = 0;
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
}

void AllAdsHandler::HandleRewardBasedVideoClosed() {
    engine::Log::info("-------- Admob HandleRewardBasedVideoClosed event received");
    RequestCount = 0;
    IsRequestedAdmobRewardBasedVideo = false;
    // Free before the outcome goes out, so a caller that asks for the next
    // video straight from its callback is not turned away.
    IsRewardVideoRequested = false;
    // Opening set the flag to false and a reward sets it to true, so a video closed early reports
    // false and one watched to its reward reports true.
    reportVideoOutcome(IsVideoRewarded);
    // Prepares the next video. If AdManager's callback has already asked for one, the request flag
    // is up again and this call returns without a second load.
    RequestAdmobRewardBasedVideo();
}

void AllAdsHandler::HandleRewardBasedVideoLeftApplication() {
    engine::Log::info("-------- Admob HandleRewardBasedVideoLeftApplication event received");
}

// ---- rewarded waterfalls ------------------------------------------------------

void AllAdsHandler::ShowAdmobRewardBasedVideo() {
    engine::Log::info("--------- ShowAdmobRewardBasedVideo isloaded={}", isAdmobVideoLoaded());
    // The lock stands for a rewarded video already on its way; a second tap is ignored, so one
    // offer cannot start two videos.
    if (IsRewardVideoRequested) {
        engine::Log::info("-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true");
        return;
    }
    if (isAdmobVideoLoaded()) {
        engine::Log::info("---------- Show Admob RewardBased Video call.. ");
        showAdmobVideo(true);
    } else if (FacebookAdHandler::instance && FacebookAdHandler::instance->IsRewardLoaded) {
        engine::Log::info("---------- Show Facebook RewardBased Video call.. as Admob not ready ");
        FacebookAdHandler::instance->ShowFBRewardBasedVideo();
    } else if (IsEnableEngineReward) {
        ShowEngineRewardedVideoAd();
    } else {
        showToast("--------- Video not ready to display");
        engine::Log::info("-------- Show Admob Video not ready to display");
    }
}

// Two flags guard this path: one marks an EngineAds video in progress, the other is the lock
// shared with the AdMob path. Readiness is not tested beforehand; a show that fails is dealt with
// in VideoAdCallbackhandler.
void AllAdsHandler::ShowEngineRewardedVideoAd() {
    if (IsRewardVideoRequested || IsEngineVideoRequested) return;
    IsEngineVideoRequested = true;
    IsRewardVideoRequested = true;
    engine::Ref<AllAdsHandler> self(this);
    world().service<engine::EngineAds>().show(EnginePlacementId, [self](engine::EngineAdsResult r) {
        if (self) self->VideoAdCallbackhandler(r);
    });
}

void AllAdsHandler::VideoAdCallbackhandler(engine::EngineAdsResult result) {
    // Both flags are lowered before any outcome goes out, so AdManager's callback can start
    // another video straight away.
    IsEngineVideoRequested = false;
    IsRewardVideoRequested = false;
    switch (result) {
        // Skipping counts as not rewarded, and just a finished video pays. A failure reports no
        // outcome from here: if an AdMob video takes over, its own close handler reports for it.
        case engine::EngineAdsResult::Skipped: reportVideoOutcome(false); break;
        case engine::EngineAdsResult::Finished: reportVideoOutcome(true); break;
        case engine::EngineAdsResult::Failed:
            if (isAdmobVideoLoaded()) {
                showAdmobVideo(false);
            } else if (FacebookAdHandler::instance && FacebookAdHandler::instance->IsRewardLoaded) {
                engine::Log::info("---------- Show Facebook RewardBased Video call.. as Admob not ready ");
                FacebookAdHandler::instance->ShowFBRewardBasedVideo();
            } else {
                showToast("Video not ready to display");
            }
            break;
    }
}

// Tries AdMob, then EngineAds if enabled, and otherwise tells the player that no video is ready.
// Audience Network is not asked here, but a failed EngineAds video can still turn to it in
// VideoAdCallbackhandler.
void AllAdsHandler::ShowOtherRewardedAd() {
    if (isAdmobVideoLoaded()) {
        engine::Log::info("---- Show Admob RewardVideo call as IronSource Reward Failed");
        showAdmobVideo(true);
    } else if (IsEnableEngineReward) {
        ShowEngineRewardedVideoAd();
    } else {
        showToast("Video not ready to display");
        engine::Log::info("----------- Show IronSource Video Not Ready to display");
    }
}
