/*
 * Drives the ad objects through their states: AudienceAd's load and show check the state and pass
 * the ad to the network, which posts each answer back as one of the ad's signals. A load leads
 * from fresh through loading to loaded, or back to fresh when it fails, and a successful show
 * makes the ad shown, from which neither call works again. Posted answers hold the ad weakly, so
 * events arrive only while someone keeps its shared_ptr.
 */
#include "platform/device/AudienceNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {

AudienceNetwork::AudienceNetwork(World& world) : AdNetwork(world, "ads.audience", "Audience Network") {}

void AudienceNetwork::initialize() {
    initialized_ = true;
    Log::info("Audience Network initialised");
}

std::shared_ptr<AudienceAd> AudienceNetwork::createInterstitial(const std::string& placementId) {
    return std::make_shared<AudienceAd>(*this, placementId, false);
}

std::shared_ptr<AudienceAd> AudienceNetwork::createRewarded(const std::string& placementId) {
    return std::make_shared<AudienceAd>(*this, placementId, true);
}

void AudienceAd::registerWith(GameObject& owner) {
    owner_ = &owner;
    // Stays true after the owner is gone, which lets listening() tell a lost owner from an ad that
    // never had one.
    registered_ = true;
}

bool AudienceAd::listening() const { return state_ != State::disposed && (!registered_ || owner_); }

void AudienceAd::load() {
    if (state_ != State::fresh) return;
    sdk_.load(*this);
}

bool AudienceAd::show() {
    if (state_ != State::loaded) {
        Log::warning("Audience Network: placement {} is not loaded; show ignored", maskIdentifier(placementId_));
        return false;
    }
    return sdk_.show(*this);
}

void AudienceAd::dispose() { state_ = State::disposed; }

namespace {

// Runs `f` on the ad when it is still there to hear it.
template <class F>
auto onAd(std::weak_ptr<AudienceAd> weak, F f) {
    return [weak, f] {
        if (auto a = weak.lock()) f(*a);
    };
}

}  // namespace

void AudienceNetwork::load(AudienceAd& ad) {
    ad.state_ = AudienceAd::State::loading;
    const AdNetworkModel m = model();
    // Decided at the call, so an initialize() made while the answer is pending does not rescue
    // this load.
    const bool filled = initialized_ && fills();
    const std::string message = initialized_ ? m.noFillMessage : "Audience Network SDK not initialised";
    post(m.loadSeconds, onAd(ad.weak_from_this(), [filled, message](AudienceAd& a) {
             // Only dispose() can have moved the ad out of loading by now; returning keeps the
             // answer from reviving it.
             if (a.state_ != AudienceAd::State::loading) return;
             // Set before the signal goes out, so a failure handler finds the ad fresh and can
             // call load() at once.
             a.state_ = filled ? AudienceAd::State::loaded : AudienceAd::State::fresh;
             if (!a.listening()) return;
             if (filled) a.onDidLoad.emit();
             else a.onDidFailWithError.emit(message);
         }));
}

bool AudienceNetwork::show(AudienceAd& ad) {
    std::weak_ptr<AudienceAd> weak = ad.weak_from_this();
    auto heard = [weak](auto signal) {
        return onAd(weak, [signal](AudienceAd& a) {
            // Checked at delivery, so an ad disposed after the post stays silent.
            if (a.listening()) (a.*signal).emit();
        });
    };
    ShowCalls calls;
    if (ad.rewarded()) {
        calls.videoEnded = [this, heard] {
            // With a rate of 0.8, a roll of 0.35 validates and one of 0.9 does not.
            const bool validated = roll() < Settings::current().getDouble("ads.audience.validation_rate");
            post(0, heard(validated ? &AudienceAd::onDidSucceed : &AudienceAd::onDidFail));
        };
    }
    calls.closed = [this, heard](bool) { post(0, heard(&AudienceAd::onDidClose)); };
    calls.clicked = [this, heard] { post(0, heard(&AudienceAd::onDidClick)); };
    if (!openPage(ad.rewarded(), std::move(calls))) return false;
    // Reached only once the page is open: a refused open leaves the ad loaded, to be shown later.
    ad.state_ = AudienceAd::State::shown;
    post(0, heard(&AudienceAd::onWillLogImpression));
    return true;
}

}  // namespace engine
