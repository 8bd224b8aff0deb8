#include "services/WebViewController.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<WebViewController> WebViewController::instance;

namespace {
ENGINE_STATIC_FIELD(WebViewController, instance);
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

void WebViewController::onCreate() {}
void WebViewController::onFirstRun() {}
void WebViewController::LoadDummyUrls() {}
void WebViewController::ShowMoreGames() {}
void WebViewController::ShowToastMsg(const std::string& /*message*/) {}
void WebViewController::BackPressedAction() {}
void WebViewController::OpenLink(const std::string& /*package*/) {}
void WebViewController::ExitApp(const std::string& /*message*/) {}
void WebViewController::hideWebView(const std::string& /*message*/) {}
