/*
 * Runs a full-page ad from a delayed opening to its close. Open notes which ad is due and
 * schedules showMenuAd; that makes the page visible, sets the picture and starts the fade and the
 * close button's growth. MenuAdClick opens the link of the same ad and then closes the page.
 * AdManager owns the pictures, links and rotation, and its IsMenuadloaded flag is up from Open
 * until Close, the waiting time included.
 */
#include "services/MenuAdPageHandler.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/tween/Tween.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"

engine::Ref<MenuAdPageHandler> MenuAdPageHandler::instance;

namespace {
ENGINE_STATIC_FIELD(MenuAdPageHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(MenuAdPageHandler, b.field("MenuAdImg", &MenuAdPageHandler::MenuAdImg)
    .field("MenuAdImgNew", &MenuAdPageHandler::MenuAdImgNew)
    .field("CloseBtn", &MenuAdPageHandler::CloseBtn)
    .field("OpenedMenuAdIndex", &MenuAdPageHandler::OpenedMenuAdIndex)
    .op("Open", &MenuAdPageHandler::Open)
    .op("showMenuAd", &MenuAdPageHandler::showMenuAd)
    .op("Close", &MenuAdPageHandler::Close)
    .op("MenuAdClick", &MenuAdPageHandler::MenuAdClick))

namespace {
constexpr float kFadeInSeconds = 1;
constexpr float kCloseGrowSeconds = 0.4f;
constexpr float kCloseAfter = 2.5f;

// Gives null for an index outside the list, which covers the starting value of -1 and a list that
// is still empty. The pointer leads into the list itself, so use it before the list can change.
template <class T>
const T* EntryAt(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[index] : nullptr;
}
}  // namespace

void MenuAdPageHandler::onCreate() {
    instance = this;
    // The page starts hidden; showMenuAd is what brings it up.
    gameObject().setActive(false);
}

// The page waits a moment before it shows, and the other pop-ups wait for it.
void MenuAdPageHandler::Open() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) return;
    // The index is copied so that picture and click keep to one ad even if the hub's current index
    // moves on while the page is open.
    OpenedMenuAdIndex = hub->CurrentMenuAdIndex;
    // Scheduled by name: Close cancels it with the same text, so a rename must change both calls
    // and the class table.
    invoke("showMenuAd", hub->menuAdDelay);
    hub->IsMenuadloaded = true;
}

void MenuAdPageHandler::showMenuAd() {
    gameObject().setActive(true);
    // The picture follows the rotation, so what is shown is what a click opens.
    if (AdManager* hub = AdManager::instance.get(); hub && MenuAdImgNew) {
        if (const std::string* texture = EntryAt(hub->MenuAdTextures, OpenedMenuAdIndex); texture && !texture->empty())
            MenuAdImgNew->setTexture(*texture);
    }
    if (MenuAdImg) {
        engine::Ref<engine::Image> image = MenuAdImg;
        // The fade starts from the image's present alpha and ignores the time scale, so it also
        // runs while the game is paused. The update looks the image up through its Ref because the
        // image may go before the tween ends.
        engine::Tween::valueTo(gameObject(), MenuAdImg->colour.w, 1,
                               {.time = kFadeInSeconds, .easeType = engine::EaseType::linear, .ignoreTimeScale = true,
                                .onUpdate = [image](const engine::Value& v) {
                                    if (engine::Image* i = image.get())
                                        i->setAlpha(static_cast<float>(v.asNumber().value_or(1)));
                                }});
    }
    popupkit::ScaleIn(CloseBtn.get(), kCloseGrowSeconds, kCloseAfter);
}

void MenuAdPageHandler::MenuAdClick() {
    AdManager* hub = AdManager::instance.get();
    const std::string* link = hub ? EntryAt(hub->MenuAdLinkTo, OpenedMenuAdIndex) : nullptr;
    if (link) {
        engine::Log::info("MenuAdLink={}", engine::UrlOpener::printable(*link));
        // The link points into the hub's list, so it is opened before Close calls back into the
        // hub.
        world().service<engine::UrlOpener>().open(*link);
    } else {
        engine::Log::warning("menu ad {} has no link to open", OpenedMenuAdIndex);
    }
    Close();
}

void MenuAdPageHandler::Close() {
    // A page closed before its picture came must not pop up afterwards.
    cancelInvoke("showMenuAd");
    AdManager* hub = AdManager::instance.get();
    // The hub's index is updated on each close, whether or not the ad was clicked.
    if (hub) hub->SetCurrentMenuAdIndex();
    gameObject().setActive(false);
    if (hub) hub->IsMenuadloaded = false;
}
