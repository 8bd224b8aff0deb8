/*
 * Answers the back key, polled once a frame. A press goes to the web bridge if an exit link is set
 * and the network or an open web page allows it; otherwise it toggles the game's own panel. Yes
 * leaves the app, while No and a second press both close the panel.
 */
#include "services/ExitPopHandler.h"

#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/NetworkReachability.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"
#include "services/WebViewController.h"

engine::Ref<ExitPopHandler> ExitPopHandler::instance;

namespace {
ENGINE_STATIC_FIELD(ExitPopHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(ExitPopHandler, b.field("ExitInNoNet", &ExitPopHandler::ExitInNoNet)
    .field("PopUp", &ExitPopHandler::PopUp)
    .field("YesBtn", &ExitPopHandler::YesBtn)
    .field("NoBtn", &ExitPopHandler::NoBtn)
    .field("isNativeExtiOpened", &ExitPopHandler::isNativeExtiOpened)
    .op("YesClick", &ExitPopHandler::YesClick)
    .op("NoClick", &ExitPopHandler::NoClick))

namespace {
// Yes grows from 0.4 s to 0.9 s after the panel opens, No from 0.5 s to 1.0 s.
constexpr float kAnswerGrowSeconds = 0.5f;
constexpr float kYesAfter = 0.4f;  // the answers come in one after the other
constexpr float kNoAfter = 0.5f;
}  // namespace

void ExitPopHandler::onCreate() {
    instance = this;
    // Only the panel is hidden, not this object, which must stay active for onFrame to see the
    // key.
    popupkit::Show(ExitInNoNet.get(), false);
}

void ExitPopHandler::onFrame() {
    if (!engine::Input::getKeyDown(engine::KeyCode::Escape)) return;
    const bool open = ExitInNoNet && ExitInNoNet->activeSelf();
    AdManager* hub = AdManager::instance.get();
    WebViewController* bridge = WebViewController::instance.get();
    const bool webPageUp = bridge && (bridge->showWebView || bridge->showExitView);
    const bool online = world().service<engine::NetworkReachability>().isReachable();
    // The maker's exit page needs the network, and a page already up needs
    // the key to go away; without either, or with no page configured, the
    // game's own panel asks.
    if ((online || webPageUp) && !open && hub && !hub->ExitLink.empty() && bridge) {
        bridge->BackPressedAction();
        return;
    }
    // An open panel takes the key even when the network is back, since the branch above requires
    // it to be closed.
    if (open) {
        NoClick();
        return;
    }
    popupkit::Show(ExitInNoNet.get(), true);
    // A quick close and reopen can leave the last entrance still running, so it is stopped before
    // a new one starts.
    if (PopUp) engine::Tween::stop(*PopUp);
    popupkit::PlayEntrance(PopUp.get());
    popupkit::ScaleIn(YesBtn.get(), kAnswerGrowSeconds, kYesAfter);
    popupkit::ScaleIn(NoBtn.get(), kAnswerGrowSeconds, kNoAfter);
    isNativeExtiOpened = true;
}

void ExitPopHandler::YesClick() { popupkit::LeaveApp(world()); }

// Shared by the No button and the back key, so panel and flag change together.
void ExitPopHandler::NoClick() {
    popupkit::Show(ExitInNoNet.get(), false);
    isNativeExtiOpened = false;
}
