#pragma once
// The bridge to the companion activity's web views: the maker's exit page
// and more-games page, and the toasts. The activity calls back by method
// name (OpenLink, ExitApp and the hide-web-view notice).

#include <string>
#include <string_view>

#include "platform/core/ClassInfo.h"

class WebViewController : public engine::Component {
    ENGINE_COMPONENT(WebViewController, engine::Component)
public:
    static engine::Ref<WebViewController> instance;

    bool showWebView = false;   // the more-games page is up
    bool showExitView = false;  // the exit page is up

    // The game's own package identifier (setting "game.package_id"): its
    // store page and what the companion activity's pages are told.
    static std::string PackageId();
    // Whether `package` can be a package identifier: dot-separated names of
    // letters, digits and underscores, each starting with a letter.
    static bool IsPackageId(std::string_view package);

    void onCreate() override;
    void onFirstRun() override;

    void LoadDummyUrls();
    void ShowMoreGames();
    void ShowToastMsg(const std::string& message);
    void BackPressedAction();
    // Called by the companion activity.
    void OpenLink(const std::string& package);
    void ExitApp(const std::string& message);
    void hideWebView(const std::string& message);
};
