#include "app/ResultRun.h"

#include <fmt/format.h>

#include <vector>

#include "app/BootRun.h"
#include "app/BotHand.h"
#include "content/Content.h"
#include "menus/GameModePage.h"
#include "menus/LevelselectionPage.h"
#include "menus/MenuPage.h"
#include "menus/UIManager.h"
#include "mission/InGameUIManager.h"
#include "mission/LevelCompletePage.h"
#include "mission/LevelFailPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "services/WelcomePageHandler.h"
#include "state/LoadingPage.h"

namespace app {
namespace {

// From the result page to the menu is a tap and a load; an ad on the way
// adds its own seconds.
constexpr double kReturnTimeout = 60;
// A mission the bot gave up on shows no result page: after this long with
// none, it leaves through the pause set's home button.
constexpr double kNoResultPage = 3;
// A tap that did not take the page away is tried again after this long.
constexpr double kRetry = 0.5;
// A button growing in is pressed once it has this share of its size.
constexpr float kGrown = 0.9f;

bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
bool shown(const engine::Ref<engine::GameObject>& o) { return shown(o.get()); }
template <class Page>
bool pageShown(const engine::Ref<Page>& page) {
    return page && shown(&page->gameObject());
}

// The first active object named `name` at or under `from`, depth first.
engine::GameObject* findShown(engine::GameObject& from, std::string_view name) {
    if (!from.activeInHierarchy()) return nullptr;
    if (from.name() == name) return &from;
    for (engine::Transform* child : from.transform().children())
        if (engine::GameObject* found = findShown(child->gameObject(), name)) return found;
    return nullptr;
}

// A button a finger can take: shown, interactable, on the screen and grown
// to its size (a pop-up springs in from below the screen, and its close
// button grows from nothing a while after it opens; a button that pulses to
// draw the eye is pressed as it pulses).
bool ready(engine::GameObject* button) {
    if (!shown(button)) return false;
    const auto* b = button->getComponent<engine::Button>();
    if (!b || !b->isInteractable()) return false;
    for (engine::Transform* t = &button->transform(); t; t = t->parent()) {
        const engine::Vector3 scale = t->localScale();
        if (scale.x < kGrown || scale.y < kGrown) return false;
    }
    const engine::Vector2 at = engine::RectTransform::of(*button).screenCenter();
    return at.x >= 0 && at.y >= 0 && at.x <= float(engine::Screen::width) && at.y <= float(engine::Screen::height);
}

// The way from the page on screen to the menu: the next button of the
// result pages, which keeps the menu's knowledge that the player comes from
// a level (the home buttons clear it).
engine::GameObject* resultButton() {
    if (InGameUIManager* pages = InGameUIManager::Obj.get()) {
        if (pageShown(pages->_levelcompletepage)) return findShown(pages->_levelcompletepage->gameObject(), "NextButton");
        if (pageShown(pages->_levelfailpage)) return findShown(pages->_levelfailpage->gameObject(), "NextButton");
    }
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return nullptr;
    for (const engine::Ref<engine::GameObject>* page :
         {&ui->Teammodepage, &ui->BonusLevelComplete, &ui->Levelcompleteset, &ui->Levelfailset})
        if (shown(*page)) return findShown(**page, "NextButton");
    return nullptr;
}

// The level is already on its way to the menu.
bool leaving() {
    if (const UIcontrol* ui = UIcontrol::Obj.get(); ui && shown(ui->Loadingset)) return true;
    if (const InGameUIManager* pages = InGameUIManager::Obj.get(); pages && pageShown(pages->_loadingpage)) return true;
    return false;
}

// No result page: the pause set's home button, which the pause button opens
// (past the briefing, which covers the pause button while it is up).
engine::GameObject* pauseWayHome() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return nullptr;
    if (shown(ui->Targetpage)) return shown(ui->TargetContinueBtn) ? ui->TargetContinueBtn.get() : nullptr;
    if (shown(ui->Pauseset)) return findShown(*ui->Pauseset, "HomeButton");
    return ui->Allcontrols ? findShown(*ui->Allcontrols, "PauseButton") : nullptr;
}

// The level buttons whose lock is off, as "levels 1-3 open" (or "level 1 open").
std::string openLevels(const LevelselectionPage& page) {
    std::vector<int> open;
    for (size_t i = 0; i < page.AllLevels.size(); ++i) {
        engine::GameObject* button = page.AllLevels[i].get();
        engine::Transform* lock = button ? button->transform().find("Lock") : nullptr;
        if (button && (!lock || !lock->gameObject().activeSelf())) open.push_back(int(i) + 1);
    }
    if (open.empty()) return "no level open";
    if (open.size() == 1) return fmt::format("level {} open", open.front());
    if (open.back() - open.front() + 1 == int(open.size()))
        return fmt::format("levels {}-{} open", open.front(), open.back());
    std::string list;
    for (int n : open) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return "levels " + list + " open";
}

}  // namespace

std::string menuShown() {
    const UIManager* menu = UIManager::Obj.get();
    if (!menu) return {};
    if (pageShown(menu->_levelselectionpage)) return "level selection, " + openLevels(*menu->_levelselectionpage);
    if (pageShown(menu->_gamemodepage)) return "game modes";
    if (pageShown(menu->_menupage)) return "main page";
    return {};
}

bool closePopUp(engine::World& world) {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return false;
    // The last pop-up of the canvas is drawn over the others.
    for (auto it = ads->Allpopups.rbegin(); it != ads->Allpopups.rend(); ++it) {
        engine::GameObject* popUp = it->get();
        if (!shown(popUp)) continue;
        if (popUp->getComponent<WelcomePageHandler>()) {
            if (acceptWelcomePage(world)) return true;
            continue;
        }
        engine::GameObject* way = findShown(*popUp, "CloseBtn");
        if (!way) way = findShown(*popUp, "ClaimButton");
        if (!ready(way)) continue;
        BotHand hand(world);
        return hand.tap(*way);
    }
    return false;
}

std::optional<std::string> returnToMenu(engine::World& world, double frameTime) {
    bool menuUp = false;
    const int handler = world.scenes().onSceneLoaded(
        [&menuUp](const std::string& name, int) { menuUp = menuUp || name == content::kMenuScene; });
    BotHand hand(world);
    const double started = world.unscaledTime();
    double lastTap = -1e9, pageSeen = 0;
    // On for the frame after the load, in which the menu's components first
    // run and it chooses its page; and past an ad, so the menu starts with
    // the screen clear.
    bool menuRunning = false;
    while (!(menuRunning && !adOnScreen(world)) && world.unscaledTime() - started < kReturnTimeout) {
        const double now = world.unscaledTime() - started;
        const bool menuWasUp = menuUp;
        if (adOnScreen(world)) {
            closeAdPage(world);
        } else if (!menuUp && !closePopUp(world) && !leaving() && now - lastTap >= kRetry) {
            engine::GameObject* button = resultButton();
            if (button) pageSeen = now;
            else if (now - pageSeen >= kNoResultPage) button = pauseWayHome();
            if (ready(button) && hand.tap(*button)) lastTap = now;
        }
        world.frame(frameTime);
        menuRunning = menuRunning || menuWasUp;
    }
    world.scenes().removeSceneLoaded(handler);
    if (!menuUp) return fmt::format("the menu did not open within {:.0f} s of the mission's end", kReturnTimeout);
    return std::nullopt;
}

}  // namespace app
