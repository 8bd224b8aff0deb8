/*
 * Passes requests between the game and the companion activity that shows the web pages and toasts.
 * Outgoing calls name a static method of the activity and pass it the hub's links and the game's
 * package identifier. Incoming calls reach this object by method name, because onCreate registers
 * it as the receiver. The two view flags are the game's own record of which page is up; the back
 * key acts on them, and the activity's hide notice clears them.
 */
#include "services/WebViewController.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/CompanionActivity.h"
#include "platform/device/UrlOpener.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"

engine::Ref<WebViewController> WebViewController::instance;

namespace {
ENGINE_STATIC_FIELD(WebViewController, instance);

// The lambda runs while the program's static objects are set up, which declares the setting and
// its default ahead of the calls to PackageId.
const bool g_gameSettings = [] {
    engine::Settings::current().declare("game.package_id", "com.longshot.sniper",
                                        "the game's package identifier: its store page, and what the exit and "
                                        "more-games pages are told");
    return true;
}();

constexpr const char* kWebViewActivity = "com.Kelvane.webviewhandler.WebViewActivity";
// Longer than any real identifier; the store would not take it either.
constexpr size_t kMaxPackageLength = 255;

engine::CompanionActivity& Activity(engine::World& world) { return world.service<engine::CompanionActivity>(); }

// Without a hub the links are empty strings, and the calls to the activity still go out with them.
std::string ExitLink() { return AdManager::instance ? AdManager::instance->ExitLink : std::string(); }
std::string MgLink() { return AdManager::instance ? AdManager::instance->MgLink : std::string(); }
}  // namespace

ENGINE_CLASS_TABLE(WebViewController, b.field("showWebView", &WebViewController::showWebView)
    .field("showExitView", &WebViewController::showExitView)
    .op("LoadDummyUrls", &WebViewController::LoadDummyUrls)
    .op("ShowMoreGames", &WebViewController::ShowMoreGames)
    .op("ShowToastMsg", &WebViewController::ShowToastMsg)
    .op("BackPressedAction", &WebViewController::BackPressedAction)
    .op("OpenLink", &WebViewController::OpenLink)
    .op("ExitApp", &WebViewController::ExitApp)
    .op("hideWebView", &WebViewController::hideWebView))

std::string WebViewController::PackageId() { return engine::Settings::current().getString("game.package_id"); }

// Walks the text once, with segmentStart true while a name still needs its first letter.
// "com.game_1" passes; "a..b" fails at the second dot, "a.1b" at the digit, and "a." at the end. A
// single name without a dot passes too.
bool WebViewController::IsPackageId(std::string_view package) {
    if (package.empty() || package.size() > kMaxPackageLength) return false;
    bool segmentStart = true;
    for (char c : package) {
        // Plain ASCII ranges, so accented letters and other multi-byte characters are refused
        // whatever the locale.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
        } else if (segmentStart) {
            if (!letter) return false;
            segmentStart = false;
        } else if (!letter && !digit && c != '_') {
            return false;
        }
    }
    // Still waiting for a first letter here means that the text ended in a dot.
    return !segmentStart;
}

// The bridge is no pop-up: it stays up, since a hidden object hears no
// call-backs from the activity.
void WebViewController::onCreate() {
    instance = this;
    Activity(world()).setReceiver(&gameObject());
}

void WebViewController::onFirstRun() { Activity(world()).callStatic(kWebViewActivity, "SetToastObj"); }

void WebViewController::LoadDummyUrls() {
    Activity(world()).callStatic(kWebViewActivity, "LoadDummyExitView", {ExitLink()});
    Activity(world()).callStatic(kWebViewActivity, "LoadDummyMoreGamesView", {MgLink()});
}

void WebViewController::ShowMoreGames() {
    Activity(world()).callStatic(kWebViewActivity, "showMoreGamesView", {MgLink(), PackageId()});
    // The flag makes the next back press close this page instead of opening the exit page.
    showWebView = true;
}

void WebViewController::ShowToastMsg(const std::string& message) {
    engine::Log::info("----------- callToShowToastMsg");
    Activity(world()).callStatic(kWebViewActivity, "ShowToastMessage", {message});
}

// The back key closes whichever page is up, and opens the exit page when
// none is.
void WebViewController::BackPressedAction() {
    // The more-games page is checked first, and one press clears one flag. If both are set, the
    // first press clears showWebView and the second showExitView. With neither set, one press
    // opens the exit page and the next hides it.
    if (showWebView) {
        Activity(world()).callStatic(kWebViewActivity, "hideWebView");
        showWebView = false;
    } else if (showExitView) {
        Activity(world()).callStatic(kWebViewActivity, "hideWebView");
        showExitView = false;
    } else {
        Activity(world()).callStatic(kWebViewActivity, "showExitView", {ExitLink(), PackageId()});
        showExitView = true;
    }
}

// The web page names the game to open; it is shown what the page sent, and
// only a real package identifier becomes a store link.
void WebViewController::OpenLink(const std::string& package) {
    // The text comes from a web page, so it goes through printable before it reaches the log.
    engine::Log::info("---------- OpenLink={}", engine::UrlOpener::printable(package));
    if (!IsPackageId(package)) {
        engine::Log::warning("the exit page asked to open \"{}\", which is no package identifier: nothing opened",
                             engine::UrlOpener::printable(package));
        return;
    }
    // Only letters, digits, underscores and dots are left at this point, so the text cannot add a
    // path or a query to the store link.
    world().service<engine::UrlOpener>().open(engine::UrlOpener::storeLink(package));
}

void WebViewController::ExitApp(const std::string& /*message*/) {
    engine::Log::info("----------ExitApp---");
    popupkit::LeaveApp(world());
}

// The notice does not say which page closed, so both flags are cleared. A flag left set would make
// the next back press hide a page that is already gone.
void WebViewController::hideWebView(const std::string& /*message*/) {
    showWebView = false;
    showExitView = false;
}
