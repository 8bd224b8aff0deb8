#pragma once
// The social network: the SDK started once per launch, login with read
// permissions (pressed again, it logs out) and sharing the game's link.
// Nothing of the game depends on the login; the share pays nothing (the
// rewarded share goes through the companion activity).

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"

namespace engine {
struct SocialLoginResult;
struct SocialShareResult;
}  // namespace engine

class FacebookHandler : public engine::Component {
    ENGINE_COMPONENT(FacebookHandler, engine::Component)
public:
    static engine::Ref<FacebookHandler> instance;

    std::vector<std::string> perms = {"public_profile", "email"};

    void onCreate() override;

    void InitCallback();
    void OnHideGame(bool isGameShown);
    void FBLogIn();
    void FBLogOut();
    void AuthCallback(const engine::SocialLoginResult& result);
    void FBShare();
    void ShareCallback(const engine::SocialShareResult& result);
};
