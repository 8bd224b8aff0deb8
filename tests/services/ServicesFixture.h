#pragma once
// The ad hub as the boot scene builds it, small: one object with the
// scheduler, both network handlers and the reward payer, a canvas whose
// children are the welcome page, the rate, share and coins-claim pop-ups
// followed by three objects that are not pop-ups (the loading overlay first),
// and a menu scene at build index 1 to boot into. Networks and the save are
// the real simulated ones; each test sets their knobs and the network state.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/device/NetworkReachability.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AllAdsHandler.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/DontDestroyOnLoad.h"
#include "services/FacebookAdHandler.h"
#include "services/RatePopHandler.h"
#include "services/RewardCallbacksHandler.h"
#include "services/SharePopHandler.h"
#include "services/WelcomePageHandler.h"
#include "state/Upgradepage.h"
#include "support/AdTestKit.h"

namespace servicestest {

// Puts back whatever the registry held under a name, so scenes of other
// tests in this binary are not disturbed.
class SceneSlot {
public:
    SceneSlot(std::string name, int buildIndex, engine::SceneBuilder builder) : name_(std::move(name)) {
        if (const engine::SceneInfo* before = engine::SceneManager::findScene(name_)) previous_ = *before;
        engine::SceneManager::registerScene(name_, buildIndex, std::move(builder));
    }
    ~SceneSlot() {
        if (previous_) engine::SceneManager::registerScene(previous_->name, previous_->buildIndex, previous_->builder);
        else engine::SceneManager::registerScene(name_, -1, [](engine::World&) {});
    }
    SceneSlot(const SceneSlot&) = delete;
    SceneSlot& operator=(const SceneSlot&) = delete;

private:
    std::string name_;
    std::optional<engine::SceneInfo> previous_;
};

// Made before the world and let go after it, so the world's objects can
// still reach the save while they are torn down.
struct SaveHolder {
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::openInMemory();
};

class ServicesFixture : public SaveHolder, public adtest::AdWorld {
protected:
    // Scene values of the hub, set before boot() builds it.
    std::function<void(AdManager&)> configureHub;

    ServicesFixture() {
        engine::PreferenceStore::setCurrent(store.get());
        world.addSubsystem(*store);
        setOnline(true);
    }
    ~ServicesFixture() override {
        engine::StaticRegistry::resetAll();
        engine::PreferenceStore::setCurrent(nullptr);
    }

    void setOnline(bool online) { world.service<engine::NetworkReachability>().setOverride(online); }

    // Loads the boot scene and runs its first frame: the hub is created and
    // has run its first-run steps.
    AdManager& boot() {
        world.scenes().load(kBootScene);
        driver.advanceFrames(2);
        EXPECT_TRUE(AdManager::instance) << "the boot scene made no ad hub";
        return *AdManager::instance;
    }

    AdManager& hub() { return *AdManager::instance; }
    bool menuLoaded() { return world.scenes().activeSceneIndex() == 1; }
    static int coins() { return Upgradepage::CheckCash(); }

    static engine::GameObject* popupObject(engine::Component* popup) { return popup ? &popup->gameObject() : nullptr; }
    static bool showing(engine::Component* popup) { return popup && popup->gameObject().activeSelf(); }

    static constexpr const char* kBootScene = "ServicesBoot";
    static constexpr const char* kMenuScene = "ServicesMenu";

private:
    void buildBoot(engine::World& w) {
        engine::Settings& s = engine::Settings::current();
        engine::GameObject& hubObject = w.createObject("Hub");
        auto* ads = hubObject.addComponent<AllAdsHandler>();
        ads->AdmobAdUnitID = s.getString("ads.admob.interstitial_unit_id");
        ads->AdmobRewardID = s.getString("ads.admob.rewarded_unit_id");
        ads->EngineGameID = s.getString("ads.engineads.game_id");
        ads->FBInterstitialID = s.getString("ads.audience.interstitial_placement_id");
        ads->FBRewardedID = s.getString("ads.audience.rewarded_placement_id");
        hubObject.addComponent<FacebookAdHandler>();
        hubObject.addComponent<RewardCallbacksHandler>();
        auto* scheduler = hubObject.addComponent<AdManager>();
        hubObject.addComponent<DontDestroyOnLoad>();

        engine::GameObject& canvas = w.createObject("HubCanvas", &hubObject);
        scheduler->Canvasobj = &canvas;

        engine::GameObject& welcomeObject = w.createObject("WelcomePage", &canvas);
        auto* welcome = welcomeObject.addComponent<WelcomePageHandler>();
        welcome->PopUp = &w.createObject("Panel", &welcomeObject);
        welcome->ClaimBtn = &w.createObject("ClaimBtn", welcome->PopUp.get());
        welcome->Desc = w.createObject("Desc", welcome->PopUp.get()).addComponent<engine::Text>();

        engine::GameObject& rateObject = w.createObject("RatePop", &canvas);
        auto* rate = rateObject.addComponent<RatePopHandler>();
        rate->PopUp = &w.createObject("Panel", &rateObject);
        for (int i = 0; i < 5; ++i) rate->FillStars.emplace_back(&w.createObject("Star" + std::to_string(i + 1), rate->PopUp.get()));
        rate->RateBtn = &w.createObject("RateBtn", rate->PopUp.get());
        rate->ThankYouBtn = &w.createObject("ThankYouBtn", rate->PopUp.get());
        rate->Desc = w.createObject("Desc", rate->PopUp.get()).addComponent<engine::Text>();

        engine::GameObject& shareObject = w.createObject("SharePop", &canvas);
        auto* share = shareObject.addComponent<SharePopHandler>();
        share->PopUp = &w.createObject("Panel", &shareObject);
        share->CloseBtn = &w.createObject("CloseBtn", share->PopUp.get());
        share->Desc = w.createObject("Desc", share->PopUp.get()).addComponent<engine::Text>();

        engine::GameObject& claimObject = w.createObject("CoinsClaimPop", &canvas);
        auto* claim = claimObject.addComponent<CoinsClaimPopHandler>();
        claim->PopUp = &w.createObject("Panel", &claimObject);
        claim->CloseBtn = &w.createObject("CloseBtn", claim->PopUp.get());
        claim->Desc = w.createObject("Desc", claim->PopUp.get()).addComponent<engine::Text>();
        claim->RewardDesc = w.createObject("RewardDesc", claim->PopUp.get()).addComponent<engine::Text>();

        scheduler->Loading = &w.createObject("Loading", &canvas);
        w.createObject("AdPages", &canvas);
        w.createObject("ToastHolder", &canvas);

        if (configureHub) configureHub(*scheduler);
    }

    SceneSlot bootScene_{kBootScene, 0, [this](engine::World& w) { buildBoot(w); }};
    SceneSlot menuScene_{kMenuScene, 1, [](engine::World& w) { w.createObject("MenuRoot"); }};
    SceneSlot pushScene_{"PushController", -1, [](engine::World& w) { w.createObject("PushRoot"); }};
};

}  // namespace servicestest
