#include "services/FacebookAdHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "services/AdManager.h"
#include "services/AllAdsHandler.h"

engine::Ref<FacebookAdHandler> FacebookAdHandler::instance;

namespace {
ENGINE_STATIC_FIELD(FacebookAdHandler, instance);

// The first time an ad of a kind is seen under a key, the scheduler's event
// hook hears of it; the key then stays, so it is told once per install.
void markFirstImpression(const std::string& key) {
    if (engine::Prefs::hasKey(key)) return;
    if (AdManager::instance) AdManager::instance->startRoutine(AdManager::instance->PassEvent(key), "PassEvent");
    engine::Prefs::setInt(key, 1);
}

void disposeAd(std::shared_ptr<engine::AudienceAd>& ad) {
    if (ad) ad->dispose();
    ad.reset();
}

// Before a new load: the previous ad goes, unless it is the one on screen,
// which stays until its own close.
void replaceAd(std::shared_ptr<engine::AudienceAd>& current, const std::shared_ptr<engine::AudienceAd>& showing) {
    if (current && current == showing) current.reset();
    else disposeAd(current);
}

// On an ad's close: that ad goes, from whichever slot still holds it; a newer
// ad loading meanwhile is left alone.
void closeAd(const std::weak_ptr<engine::AudienceAd>& closedAd, std::shared_ptr<engine::AudienceAd>& current,
             std::shared_ptr<engine::AudienceAd>& showing) {
    std::shared_ptr<engine::AudienceAd> closed = closedAd.lock();
    if (!closed) return;
    if (current == closed) current.reset();
    if (showing == closed) showing.reset();
    closed->dispose();
}

}  // namespace

ENGINE_CLASS_TABLE(FacebookAdHandler, b.field("IsInterstitialLoaded", &FacebookAdHandler::IsInterstitialLoaded)
    .field("IsRewardLoaded", &FacebookAdHandler::IsRewardLoaded)
    .field("IsVideoRewarded", &FacebookAdHandler::IsVideoRewarded)
    .op("InitAdTypes", &FacebookAdHandler::InitAdTypes)
    .op("LoadFBInterstitial", &FacebookAdHandler::LoadFBInterstitial)
    .op("ShowFBInterstitial", &FacebookAdHandler::ShowFBInterstitial)
    .op("LoadFBRewardedVideo", &FacebookAdHandler::LoadFBRewardedVideo)
    .op("ShowFBRewardBasedVideo", &FacebookAdHandler::ShowFBRewardBasedVideo))

void FacebookAdHandler::onCreate() {
    instance = this;
    IsInterstitialLoaded = false;
    IsRewardLoaded = false;
}

void FacebookAdHandler::onDestroy() {
    disposeAd(interstitialAd);
    disposeAd(rewardedVideoAd);
    disposeAd(showingInterstitial_);
    disposeAd(showingRewarded_);
    engine::Log::info("FacebookAdHandler was destroyed!");
}

void FacebookAdHandler::InitAdTypes() { world().service<engine::AudienceNetwork>().initialize(); }

// ---- interstitial ---------------------------------------------------------------

void FacebookAdHandler::LoadFBInterstitial() {
    engine::Log::info("---- LoadFBInterstitial");
    if (IsInterstitialLoaded) {
        engine::Log::info("--- FB Interstitial alread loaded so returning..");
        return;
    }
    if (!AllAdsHandler::instance) {
        engine::Log::warning("no AllAdsHandler to name the Audience Network interstitial placement");
        return;
    }
    // A disposed ad is silent, so an answer to an earlier load cannot be
    // taken for this one's.
    replaceAd(interstitialAd, showingInterstitial_);
    interstitialAd = world().service<engine::AudienceNetwork>().createInterstitial(AllAdsHandler::instance->FBInterstitialID);
    engine::AudienceAd& ad = *interstitialAd;
    ad.registerWith(gameObject());
    engine::Ref<FacebookAdHandler> self(this);
    std::weak_ptr<engine::AudienceAd> weak = interstitialAd;
    ad.onDidLoad.subscribe([self] {
        if (!self) return;
        engine::Log::info("FBInterstitial ad loaded.");
        self->IsInterstitialLoaded = true;
    });
    ad.onDidFailWithError.subscribe([self](const std::string& message) {
        if (!self) return;
        engine::Log::info("FBInterstitial ad failed to load with error: {}", message);
        AllAdsHandler* handler = AllAdsHandler::instance.get();
        // One try of the other network per request cycle.
        if (!handler || handler->RequestNextAdInFail != 0) return;
        handler->RequestNextAdInFail = 1;
        if (AdManager::instance) {
            const std::vector<int>& rotation = AdManager::instance->RotationAdsList;
            if (std::find(rotation.begin(), rotation.end(), adnetwork::kAdMob) != rotation.end())
                handler->RequestAdmobInterstitial();
        }
    });
    ad.onWillLogImpression.subscribe([] { engine::Log::info("FBInterstitial ad logged impression."); });
    ad.onDidClick.subscribe([] { engine::Log::info("FBInterstitial ad clicked."); });
    ad.onDidClose.subscribe([self, weak] {
        if (!self) return;
        engine::Log::info("FBInterstitial ad did close.");
        closeAd(weak, self->interstitialAd, self->showingInterstitial_);
    });
    ad.load();
}

void FacebookAdHandler::ShowFBInterstitial() {
    engine::Log::info("--------- ShowFBInterstitial isloaded={}", IsInterstitialLoaded);
    if (IsInterstitialLoaded && interstitialAd && interstitialAd->show()) {
        IsInterstitialLoaded = false;
        showingInterstitial_ = interstitialAd;
        markFirstImpression("FB_Normal_" + (AdManager::instance ? AdManager::instance->CurrentPageName : std::string()));
        return;
    }
    // Refused by the SDK (another of its ads is up): the ad stays loaded for
    // the next turn and this one falls through like an empty network.
    engine::Log::info("FB Interstitial Ad not loaded!");
    if (AllAdsHandler::instance) AllAdsHandler::instance->ShowOtherInterstitialAd();
}

// ---- rewarded video ---------------------------------------------------------------

void FacebookAdHandler::LoadFBRewardedVideo() {
    engine::Log::info("--- LoadFBRewarded Video");
    if (IsRewardLoaded) {
        engine::Log::info("-- FBRewardVideo is already loaded so returning..");
        return;
    }
    if (!AllAdsHandler::instance) {
        engine::Log::warning("no AllAdsHandler to name the Audience Network rewarded placement");
        return;
    }
    replaceAd(rewardedVideoAd, showingRewarded_);
    rewardedVideoAd = world().service<engine::AudienceNetwork>().createRewarded(AllAdsHandler::instance->FBRewardedID);
    engine::AudienceAd& ad = *rewardedVideoAd;
    ad.registerWith(gameObject());
    engine::Ref<FacebookAdHandler> self(this);
    std::weak_ptr<engine::AudienceAd> weak = rewardedVideoAd;
    ad.onDidLoad.subscribe([self] {
        if (!self) return;
        engine::Log::info("FBRewardedVideo ad loaded.");
        self->IsRewardLoaded = true;
        self->IsVideoRewarded = false;
    });
    ad.onDidFailWithError.subscribe(
        [](const std::string& message) { engine::Log::info("FBRewardedVideo ad failed to load with error: {}", message); });
    ad.onWillLogImpression.subscribe([] { engine::Log::info("FBRewardedVideo ad logged impression."); });
    ad.onDidClick.subscribe([] { engine::Log::info("FBRewardedVideo ad clicked."); });
    ad.onDidSucceed.subscribe([self] {
        if (!self) return;
        engine::Log::info("FBRewardedVideo ad validated by server");
        self->IsVideoRewarded = true;
    });
    ad.onDidFail.subscribe([] { engine::Log::info("FBRewardedVideo ad not validated, or no response from server"); });
    ad.onDidClose.subscribe([self, weak] {
        if (!self) return;
        engine::Log::info("FBRewardedVideo ad did close.");
        if (AllAdsHandler::instance) AllAdsHandler::instance->IsRewardVideoRequested = false;
        // A closed video pays whether or not the server answered: the player
        // sat through it and the validation is often late or missing.
        if (AdManager::instance)
            AdManager::instance->VideoWatchedSuccessfully(true);
        else
            engine::Log::warning("no AdManager to take the outcome of a rewarded video");
        closeAd(weak, self->rewardedVideoAd, self->showingRewarded_);
    });
    ad.load();
}

void FacebookAdHandler::ShowFBRewardBasedVideo() {
    AllAdsHandler* handler = AllAdsHandler::instance.get();
    if (!handler) {
        engine::Log::warning("no AllAdsHandler to hold the rewarded path");
        return;
    }
    if (handler->IsRewardVideoRequested) {
        engine::Log::info("-------- ShowFBRewardBasedVideo is returning ISRewardVideoRequested true");
        return;
    }
    if (IsRewardLoaded && rewardedVideoAd) {
        handler->IsRewardVideoRequested = true;
        if (rewardedVideoAd->show()) {
            IsRewardLoaded = false;
            showingRewarded_ = rewardedVideoAd;
            markFirstImpression("FB_Reward");
            return;
        }
        // Refused while another of the network's ads is up: keep the video
        // for later and free the path, or no video would ever show again.
        handler->IsRewardVideoRequested = false;
    }
    engine::Log::info("FB Interstitial Ad not loaded!");
    handler->ShowOtherRewardedAd();
}
