#pragma once
// The simulated social network SDK: initialisation, login with read
// permissions, the access token's granted permissions, and sharing a link.
// What the person in front of the login and share dialogs does is a seeded
// model read from the settings ([social]) at each call, like the ad
// networks. Every answer comes on the frame loop, in a later frame than the
// call that asked for it; while a dialog is up the game is hidden, and the
// on-hide-game callback hears it go and come back.
//
// Reach it through the world: world.service<SocialSdk>(). One world is one
// launch: the SDK starts uninitialised and logged out.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/device/AdModel.h"
#include "platform/device/DeviceAnswers.h"

namespace engine {

class World;

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;  // empty unless the login failed
    std::vector<std::string> grantedPermissions;
};

struct SocialShareResult {
    bool cancelled = false;
    std::string error;   // empty unless the share failed
    std::string postId;  // empty when the network gives none
};

struct SocialAccessToken {
    std::vector<std::string> permissions;
};

struct SocialModel {
    double initSuccessRate = 1;
    double loginSuccessRate = 0.8;   // the rest cancel the dialog
    double shareCancelChance = 0.1;
    double shareErrorChance = 0.05;
    double sharePostIdChance = 0.5;  // of the shares that go through
    double answerSeconds = 0.5;      // unscaled seconds a dialog or the start-up takes
    std::int64_t seed = 44;

    static SocialModel fromSettings();
};

class SocialSdk : public Subsystem {
public:
    explicit SocialSdk(World& world);

    bool isInitialized() const { return initialized_; }
    // `onInitialized` runs once the start-up is over, initialised or not
    // (ask isInitialized); `onHideGame` hears the game hidden (false) and
    // shown again (true) around every dialog. A second call while one is
    // under way or done is ignored with a warning.
    void init(std::function<void()> onInitialized, std::function<void(bool isGameShown)> onHideGame);
    // Tells the network the app is in use; counted, only once initialised.
    void activateApp();
    int activations() const { return activations_; }

    bool isLoggedIn() const { return loggedIn_; }
    // Opens the login dialog asking for `permissions`. Without
    // initialisation, or while another dialog is up, it fails inside the
    // SDK: one error line, no callback.
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> callback);
    void logOut();
    // Empty permissions when logged out.
    const SocialAccessToken& currentAccessToken() const { return token_; }

    // Shares `contentUrl` with a title and description. An unopenable link
    // answers with an error; without initialisation it fails as login does.
    void shareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                   std::function<void(const SocialShareResult&)> callback);
    // Every link shared through, for tests and the driver.
    const std::vector<std::string>& shared() const { return shared_; }

    void beginFrame() override;

private:
    // A callback that throws is logged, never taken into the frame loop.
    void post(double delay, std::function<void()> f);
    bool dialogAllowed(const char* what) const;
    double roll() { return dice_.roll(SocialModel::fromSettings().seed); }

    AdDice dice_;
    DeviceAnswers answers_;
    std::function<void(bool)> onHideGame_;
    bool initStarted_ = false;
    bool initialized_ = false;
    bool loggedIn_ = false;
    bool dialogUp_ = false;
    int activations_ = 0;
    SocialAccessToken token_;
    std::vector<std::string> shared_;
};

// Declares the [social] settings (run once at start-up).
void declareSocialSettings();

}  // namespace engine
