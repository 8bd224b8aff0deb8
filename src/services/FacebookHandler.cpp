/*
 * Drives the platform's social SDK for one component and writes the outcomes to the log. onCreate
 * starts the SDK or, when it is already up, only activates the app; login and share then hand the
 * SDK a callback that leads back to this handler. Those callbacks hold an engine::Ref and test it
 * before use, because the handler may be gone when the answer comes. No login state is kept here:
 * the SDK is asked whenever it matters.
 */
#include "services/FacebookHandler.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/AdModel.h"
#include "platform/device/SocialSdk.h"
#include "services/AdManager.h"

engine::Ref<FacebookHandler> FacebookHandler::instance;

namespace {
ENGINE_STATIC_FIELD(FacebookHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(FacebookHandler, b.field("perms", &FacebookHandler::perms)
                                        .op("FBLogIn", &FacebookHandler::FBLogIn)
                                        .op("FBLogOut", &FacebookHandler::FBLogOut)
                                        .op("FBShare", &FacebookHandler::FBShare))

void FacebookHandler::onCreate() {
    instance = this;
    engine::SocialSdk& sdk = world().service<engine::SocialSdk>();
    // A handler created once the SDK is up takes this short path: init is not called again and
    // neither callback is registered.
    if (sdk.isInitialized()) {
        sdk.activateApp();
        return;
    }
    // The SDK answers on a later frame; by then this handler may be gone.
    engine::Ref<FacebookHandler> self(this);
    sdk.init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool shown) {
            if (self) self->OnHideGame(shown);
        });
}

void FacebookHandler::InitCallback() {
    engine::SocialSdk& sdk = world().service<engine::SocialSdk>();
    if (sdk.isInitialized()) sdk.activateApp();
    else engine::Log::info("Failed to Initialize the Facebook SDK");
}

void FacebookHandler::OnHideGame(bool isGameShown) {
    engine::Log::info("Facebook: the game is {}", isGameShown ? "shown" : "hidden");
}

void FacebookHandler::FBLogIn() {
    engine::SocialSdk& sdk = world().service<engine::SocialSdk>();
    // The SDK's own state picks between login and logout, so a session that has ended elsewhere
    // leads to a new login.
    if (sdk.isLoggedIn()) {
        FBLogOut();
        return;
    }
    engine::Ref<FacebookHandler> self(this);
    sdk.logInWithReadPermissions(perms, [self](const engine::SocialLoginResult& result) {
        if (self) self->AuthCallback(result);
    });
}

void FacebookHandler::FBLogOut() { world().service<engine::SocialSdk>().logOut(); }

void FacebookHandler::AuthCallback(const engine::SocialLoginResult&) {
    engine::SocialSdk& sdk = world().service<engine::SocialSdk>();
    // The result passed in is not read. Whatever leaves the player logged out ends here, and the
    // permissions below come from the current token, not from the list that was asked for.
    if (!sdk.isLoggedIn()) {
        engine::Log::info("User cancelled login");
        return;
    }
    engine::Log::info("------ FB login successfull");
    for (const std::string& permission : sdk.currentAccessToken().permissions) engine::Log::info("{}", permission);
}

void FacebookHandler::FBShare() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) {
        engine::Log::warning("Facebook: no ad hub, so no link to share");
        return;
    }
    engine::Ref<FacebookHandler> self(this);
    // ShareUrl is read at the moment of sharing, so a link the hub receives late is still the one
    // used.
    world().service<engine::SocialSdk>().shareLink(hub->ShareUrl, "", "", [self](const engine::SocialShareResult& result) {
        if (self) self->ShareCallback(result);
    });
}

void FacebookHandler::ShareCallback(const engine::SocialShareResult& result) {
    // Cancelling and failing share this branch, and an error text wins over the cancel flag: only
    // a cancelled share without a text is logged as "cancelled".
    if (result.cancelled || !result.error.empty()) {
        engine::Log::info("ShareLink Error: {}", result.error.empty() ? std::string("cancelled") : result.error);
    } else if (result.postId.empty()) {
        engine::Log::info("-------- ShareLink success!");
    } else {
        // A post identifier is the player's: enough of it to tell two apart.
        engine::Log::info("ShareLink Error 222: {}", engine::maskIdentifier(result.postId));
    }
}
