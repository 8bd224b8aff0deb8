/*
 * Plays out a social network's start-up, login and share by drawing outcomes from chances in the
 * settings and answering through a delayed queue. The outcome is settled at the call and captured
 * in a closure; beginFrame runs the closures that are due, and these update the state before they
 * tell the caller. Login and share both need a successful init and hold one flag between them, so
 * a second dialog cannot open over the first.
 */
#include "platform/device/SocialSdk.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/device/UrlOpener.h"

namespace engine {
namespace {

// Runs the declaration while static objects are initialised; the comma turns the void call into a
// value the constant can take.
const bool g_declared = (declareSocialSettings(), true);

}  // namespace

void declareSocialSettings() {
    Settings& s = Settings::current();
    s.declare("social.init_success_rate", 1.0, "social SDK simulation: chance that initialisation succeeds", 0.0, 1.0);
    s.declare("social.login_success_rate", 0.8,
              "social SDK simulation: chance that the player grants the login (the rest cancel it)", 0.0, 1.0);
    s.declare("social.share_cancel_chance", 0.1, "social SDK simulation: chance that the player cancels a share", 0.0,
              1.0);
    s.declare("social.share_error_chance", 0.05, "social SDK simulation: chance that a share fails with an error", 0.0,
              1.0);
    s.declare("social.share_post_id_chance", 0.5,
              "social SDK simulation: chance that a share that went through answers with a post identifier", 0.0, 1.0);
    s.declare("social.answer_seconds", 0.5,
              "social SDK simulation: game seconds the start-up, a login or a share dialog takes", 0.0, 600.0);
    s.declare("social.seed", std::int64_t(44), "social SDK simulation: seed of its own random draws", std::int64_t(0),
              std::int64_t(2147483647));
}

// Reads the settings afresh, so a changed chance or delay counts from the next call on, while
// answers already posted keep what was drawn for them.
SocialModel SocialModel::fromSettings() {
    (void)g_declared;
    const Settings& s = Settings::current();
    SocialModel m;
    m.initSuccessRate = s.getDouble("social.init_success_rate");
    m.loginSuccessRate = s.getDouble("social.login_success_rate");
    m.shareCancelChance = s.getDouble("social.share_cancel_chance");
    m.shareErrorChance = s.getDouble("social.share_error_chance");
    m.sharePostIdChance = s.getDouble("social.share_post_id_chance");
    m.answerSeconds = s.getDouble("social.answer_seconds");
    m.seed = s.getInt("social.seed");
    return m;
}

SocialSdk::SocialSdk(World& world) : answers_(world) {}

void SocialSdk::post(double delay, std::function<void()> f) {
    answers_.post(delay, [f = std::move(f)] {
        // The closures clear or set their own flags before they call out, so a callback that
        // throws cannot leave a dialog marked as open.
        try {
            f();
        } catch (const std::exception& e) {
            Log::error("social SDK: a callback failed: {}", e.what());
        }
    });
}

void SocialSdk::beginFrame() { answers_.runDue(); }

void SocialSdk::init(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) {
    if (initStarted_) {
        Log::warning("social SDK: already initialised or initialising; the second init is ignored");
        return;
    }
    // Set before the answer is in, so a second init during the wait is refused. It stays set after
    // a failed start-up too, so this object gets one attempt.
    initStarted_ = true;
    onHideGame_ = std::move(onHideGame);
    const SocialModel m = SocialModel::fromSettings();
    const bool ok = roll() < m.initSuccessRate;
    post(m.answerSeconds, [this, ok, done = std::move(onInitialized)] {
        // Must come before done runs, so that the callback can ask isInitialized or open a login
        // at once.
        initialized_ = ok;
        if (!ok) Log::warning("social SDK: initialisation failed (simulated)");
        if (done) done();
    });
}

void SocialSdk::activateApp() {
    if (!initialized_) {
        Log::warning("social SDK: activateApp before initialisation is ignored");
        return;
    }
    ++activations_;
}

// The gate in front of login and share. It changes nothing itself: the caller raises dialogUp_
// after passing, and the posted answer lowers it.
bool SocialSdk::dialogAllowed(const char* what) const {
    if (!initialized_) {
        Log::error("social SDK: {} failed: the SDK is not initialised", what);
        return false;
    }
    if (dialogUp_) {
        Log::error("social SDK: {} failed: another dialog is open", what);
        return false;
    }
    return true;
}

void SocialSdk::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const SocialLoginResult&)> callback) {
    if (!dialogAllowed("login")) return;
    dialogUp_ = true;
    // Runs inside this call, with dialogUp_ already raised, so a login or share started from the
    // callback is refused.
    if (onHideGame_) onHideGame_(false);
    const SocialModel m = SocialModel::fromSettings();
    const bool granted = roll() < m.loginSuccessRate;
    std::vector<std::string> asked;
    // Empty names are dropped and repeats keep their first place: "a", "", "b", "a" becomes "a",
    // "b".
    for (const std::string& p : permissions)
        if (!p.empty() && std::find(asked.begin(), asked.end(), p) == asked.end()) asked.push_back(p);
    post(m.answerSeconds, [this, granted, asked = std::move(asked), callback = std::move(callback)] {
        // Lowered before either callback runs, so a callback may open the next dialog itself.
        dialogUp_ = false;
        SocialLoginResult result;
        if (granted) {
            loggedIn_ = true;
            // Replaces the earlier permissions, with no merging. A cancelled login leaves an
            // earlier login and its token as they were.
            token_.permissions = asked;
            result.grantedPermissions = asked;
        } else {
            result.cancelled = true;
        }
        if (onHideGame_) onHideGame_(true);
        if (callback) callback(result);
    });
}

void SocialSdk::logOut() {
    loggedIn_ = false;
    token_ = {};
}

void SocialSdk::shareLink(const std::string& contentUrl, const std::string&, const std::string&,
                          std::function<void(const SocialShareResult&)> callback) {
    if (!dialogAllowed("share")) return;
    SocialShareResult result;
    const SocialModel m = SocialModel::fromSettings();
    if (auto why = UrlOpener::refusal(contentUrl)) {
        // The dialog never opens for a link the network cannot post.
        result.error = "the link cannot be shared: " + *why;
        // A zero delay still goes through the queue, so the caller gets this answer from the frame
        // loop like the others. No dialog flag is raised and no hide callback runs.
        post(0, [result, callback = std::move(callback)] {
            if (callback) callback(result);
        });
        return;
    }
    dialogUp_ = true;
    if (onHideGame_) onHideGame_(false);
    // One draw is split into bands: with cancel at 0.1 and error at 0.05, 0.07 cancels, 0.12 fails
    // and 0.15 or more goes through.
    const double r = roll();
    if (r < m.shareCancelChance) {
        result.cancelled = true;
    } else if (r < m.shareCancelChance + m.shareErrorChance) {
        result.error = "the network could not post the link (simulated)";
    } else if (roll() < m.sharePostIdChance) {
        // A fresh draw picks the number, separate from the one that decided whether there is an
        // identifier: 0.5 gives 549999999999999.
        result.postId = std::to_string(100000000000000LL + static_cast<long long>(roll() * 899999999999999.0));
    }
    const bool through = !result.cancelled && result.error.empty();
    post(m.answerSeconds, [this, result, through, contentUrl, callback = std::move(callback)] {
        dialogUp_ = false;
        // Recorded when the answer arrives, not when the share is asked for; a share without a
        // post identifier counts too.
        if (through) shared_.push_back(contentUrl);
        if (onHideGame_) onHideGame_(true);
        if (callback) callback(result);
    });
}

}  // namespace engine
