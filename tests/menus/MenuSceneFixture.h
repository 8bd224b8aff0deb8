/*
 * Builds a small menu scene and keeps pointers to its parts, so that a test can drive the real
 * pages and look at what they show. A test first writes the stored counters it needs, then calls
 * buildMenu, then advances a frame so the components can start. After that it acts through the
 * manager or a page and reads the result from the locks, the level buttons and openPages. The
 * pointers are null until buildMenu has run, and the objects behind them belong to the world.
 */
#pragma once
// The page manager's part of the menu scene, as small as its pages allow:
// the pages as plain objects, the level list with its buttons, a loading
// page carrying the loading screen.

#include <string>
#include <vector>

#include "menus/GameModePage.h"
#include "menus/LevelselectionPage.h"
#include "menus/MenuPage.h"
#include "menus/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "state/LoadingPage.h"
#include "state/Loadinganim.h"
#include "support/GameFixture.h"

namespace testsupport {

// The parts of one level button that a page changes, kept here so that tests need not search for
// children by name. These are plain pointers, so copying the struct is cheap and owns nothing.
struct LevelButton {
    engine::GameObject* root;
    engine::Text* number;
    engine::GameObject* lock;
    engine::Image* image;
    engine::GameObject* select;
};

struct MenuSceneFixture : GameFixture {
    UIManager* manager = nullptr;
    MenuPage* mainPage = nullptr;
    GameModePage* modePage = nullptr;
    LevelselectionPage* levelPage = nullptr;
    LoadingPage* loadingPage = nullptr;
    engine::GameObject* challengeLock = nullptr;
    engine::GameObject* freeWorldLock = nullptr;
    engine::GameObject* teamModeLock = nullptr;
    engine::GameObject* warning = nullptr;
    engine::Scrollbar* scroll = nullptr;
    engine::HorizontalLayoutGroup* content = nullptr;
    // In level order, so index 0 is level 1. buildMenu appends without clearing, so it is meant to
    // be called once per fixture.
    std::vector<LevelButton> buttons;

    // Builds the scene; its first frame (the first page) is left to the test.
    void buildMenu(int levelButtons = 20) {
        auto& mainObj = world.createObject("MainPage");
        mainPage = mainObj.addComponent<MenuPage>();

        auto& modeObj = world.createObject("GameModePage");
        modePage = modeObj.addComponent<GameModePage>();
        // The locks are children of the page object, yet tests read activeSelf, which is a lock's
        // own switch and does not change when the page is hidden.
        challengeLock = &world.createObject("ChallengeLock", &modeObj);
        freeWorldLock = &world.createObject("FreeWorldLock", &modeObj);
        teamModeLock = &world.createObject("TeamModeLock", &modeObj);
        modePage->ChallengeLock = challengeLock;
        modePage->FreeWorldLock = freeWorldLock;
        modePage->TeamModeLock = teamModeLock;

        auto& levelObj = world.createObject("LevelSelection");
        levelPage = levelObj.addComponent<LevelselectionPage>();
        // Unlike the scroll bar and the content, the warning has no parent: hiding the level page
        // does not hide it along with the page, which has to switch it off itself.
        warning = &world.createObject("WarningPopup");
        levelPage->WarningPopup = warning;
        scroll = world.createObject("Harizontalbar", &levelObj).addComponent<engine::Scrollbar>();
        levelPage->Harizontalbar = scroll;
        auto& contentObj = world.createObject("Content", &levelObj);
        content = contentObj.addComponent<engine::HorizontalLayoutGroup>();
        levelPage->ContentGroup = content;
        for (int i = 0; i < levelButtons; ++i) {
            LevelButton b{};
            b.root = &world.createObject("Level" + std::to_string(i + 1), &contentObj);
            b.number = world.createObject("LevelNo", b.root).addComponent<engine::Text>();
            b.lock = &world.createObject("Lock", b.root);
            b.image = world.createObject("IMG", b.root).addComponent<engine::Image>();
            b.select = &world.createObject("Select", b.root);
            // The page's list and the fixture's grow together, so buttons[i] always describes the
            // object at AllLevels[i]. The children are created first, so the button is complete by
            // the time the page holds it.
            levelPage->AllLevels.emplace_back(b.root);
            buttons.push_back(b);
        }

        auto& loadingObj = world.createObject("LoadingPage");
        loadingPage = loadingObj.addComponent<LoadingPage>();
        // The loading screen sits on the same object as its page, so the two are shown and hidden
        // together.
        loadingObj.addComponent<Loadinganim>();

        auto& managerObj = world.createObject("UIManager");
        manager = managerObj.addComponent<UIManager>();
        // All four pages are wired before any frame runs, so the manager has them when it starts.
        // A test that advanced the driver halfway through would start it without them.
        manager->_menupage = mainPage;
        manager->_gamemodepage = modePage;
        manager->_levelselectionpage = levelPage;
        manager->_loadingpage = loadingPage;
    }

    // The pages of the manager that show.
    std::vector<std::string> openPages() const {
        std::vector<std::string> open;
        // The type of the list is spelled out because the four pointers have different types and
        // no common one could be deduced. The order is fixed, so results compare directly with a
        // literal vector. Pages outside these four, such as the gun shop, are not reported, and an
        // empty result means only that none of these shows.
        for (const engine::Component* page : std::initializer_list<const engine::Component*>{
                 mainPage, modePage, levelPage, loadingPage})
            if (page->gameObject().activeSelf()) open.push_back(page->gameObject().name());
        return open;
    }
};

}  // namespace testsupport
