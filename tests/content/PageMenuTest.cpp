// The page manager's menu as the scene builds it: every page wired, every
// button calling something that exists, every page reached and left by its
// buttons, and the level list and the gun shop showing what the save and
// the gun table hold.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/GunTable.h"
#include "content/PageMenu.h"
#include "menus/GameModePage.h"
#include "menus/LevelselectionPage.h"
#include "menus/MenuPage.h"
#include "menus/MoveEffectHandlerGun.h"
#include "menus/SettingPage.h"
#include "menus/UIManager.h"
#include "menus/UpgradePage.h"
#include "mission/LevelCompletePage.h"
#include "mission/LevelFailPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/LoadingPage.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"
#include "support/GameFixture.h"

using engine::Prefs;

namespace {

// Registers the game's content before any scene is loaded, then offers the steps the tests share:
// open the menu, find an object by path, press it, and list the pages that show. Tests that need
// coins or unlocked levels write those preferences before open(), so the menu comes up with them
// already in place.
struct PageMenu : testsupport::GameFixture {
    PageMenu() { content::registerAll(); }

    // The menu as it opens for a player who has done the tutorial.
    UIManager& open() {
        Prefs::setInt("Help", 1);
        EXPECT_TRUE(world.scenes().load(content::kMenuScene));
        driver.advanceFrames(2);
        EXPECT_TRUE(UIManager::Obj);
        return *UIManager::Obj;
    }
    // Under `root`, by the path of names below it.
    static engine::GameObject& at(engine::Component& root, const std::string& path) {
        engine::Transform* t = root.gameObject().transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // A finger on the middle of `o`, once the panels have slid in.
    void press(engine::GameObject& o) {
        // The wait comes before the position is read: a panel still sliding would give a centre
        // that the button then leaves. The click goes through the event system at that point on
        // the screen instead of calling the button, so the layout is tested along with the wiring.
        driver.advanceSeconds(0.8);
        engine::EventSystem::current(world)->click(engine::RectTransform::of(o).screenCenter());
        driver.advanceFrames(1);
    }
    // Names the pages switched on, in the fixed order of the list below. Comparing the result with
    // a one-element vector therefore checks both that the wanted page shows and that no other
    // listed page does.
    std::vector<std::string> shownPages(UIManager& ui) {
        std::vector<std::string> shown;
        // The list type is spelled out because the pointers are to different page classes, from
        // which a plain braced list could not deduce a common type.
        for (engine::Component* page : std::initializer_list<engine::Component*>{
                 ui._menupage.get(), ui._gamemodepage.get(), ui._levelselectionpage.get(), ui._upgradepage.get(),
                 ui._settingpage.get(), ui._loadingpage.get()})
            if (page && page->gameObject().activeSelf()) shown.push_back(page->gameObject().name());
        return shown;
    }
};

}  // namespace

// Checks the references the pages hold, then sweeps the buttons of the whole scene. ASSERT is used
// where later lines dereference or index the thing checked, and EXPECT where the test can go on
// and report more.
TEST_F(PageMenu, EveryPageIsWiredAndEveryButtonCallsAnOperationItsTargetHas) {
    UIManager& ui = open();
    ASSERT_TRUE(ui._menupage && ui._gamemodepage && ui._levelselectionpage && ui._upgradepage && ui._settingpage &&
                ui._loadingpage);
    // The result pages belong to the level scenes.
    EXPECT_FALSE(ui._levelcompletepage);
    EXPECT_FALSE(ui._levelfailpage);
    EXPECT_TRUE(ui.MenuSource && ui.MenuSource->clip()) << "the menu music";
    EXPECT_TRUE(ui.ButtonSource);
    EXPECT_TRUE(engine::AudioClips::find(ui.ButtonSound));
    ASSERT_FALSE(ui.Gunparts.empty());
    EXPECT_TRUE(engine::AudioClips::find(ui.Gunparts.front()));

    GameModePage& modes = *ui._gamemodepage;
    EXPECT_TRUE(modes.ChallengeLock && modes.FreeWorldLock && modes.TeamModeLock);

    LevelselectionPage& levels = *ui._levelselectionpage;
    EXPECT_TRUE(levels.ContentGroup && levels.Harizontalbar && levels.WarningPopup);
    ASSERT_EQ(levels.AllLevels.size(), 20u);
    for (size_t i = 0; i < levels.AllLevels.size(); ++i) {
        SCOPED_TRACE(fmt::format("level button {}", i + 1));
        ASSERT_TRUE(levels.AllLevels[i]);
        engine::Transform& b = levels.AllLevels[i]->transform();
        // The button's parts are found by child name, so renaming one in the scene breaks this
        // lookup without any compile error.
        ASSERT_TRUE(b.find("LevelNo") && b.find("Lock") && b.find("IMG") && b.find("Select"));
        EXPECT_TRUE(b.find("LevelNo")->gameObject().getComponent<engine::Text>());
        EXPECT_TRUE(b.find("IMG")->gameObject().getComponent<engine::Image>());
    }

    UpgradePage& shop = *ui._upgradepage;
    EXPECT_TRUE(shop.GunParent && shop.PlayText && shop.PlayButton && shop.Gunanim && shop.Text_GunName &&
                shop.im_DamageBar && shop.im_ReloadBar && shop.im_MagazineBar && shop.im_StabilityBar &&
                shop.im_ZoomBar && shop.WatchVideoBtn && shop.MenuSet && shop.NextBtn && shop.PrevBtn && shop.AnimImg);
    // One model for each row of the gun table: a gun added to the table needs its model in the
    // scene too.
    ASSERT_EQ(shop.AllUpgrades.size(), content::kGuns.size());
    for (size_t i = 0; i < shop.AllUpgrades.size(); ++i) {
        SCOPED_TRACE(fmt::format("gun model {}", i));
        ASSERT_TRUE(shop.AllUpgrades[i]);
        engine::GameObject& model = *shop.AllUpgrades[i];
        EXPECT_GE(model.getComponentsInChildren<MoveEffectHandlerGun>(true).size(), 4u) << "parts that fly in";
        EXPECT_TRUE(model.transform().find("MuzzleFlash")) << "its muzzle flash";
    }

    SettingPage& settings = *ui._settingpage;
    EXPECT_TRUE(settings.SoundButton);
    for (const auto& img : settings.QualityImg) EXPECT_TRUE(img);
    for (const std::string& sprite : settings.SoundSprite) EXPECT_FALSE(sprite.empty());
    for (const std::string& sprite : settings.QalitySpites) EXPECT_FALSE(sprite.empty());

    LoadingPage& loading = *ui._loadingpage;
    EXPECT_TRUE(loading.Bar && loading.LoadingText);
    EXPECT_TRUE(loading.gameObject().getComponent<Loadinganim>()) << "the menu's loading screen";

    int calls = 0;
    for (engine::GameObject* root : world.roots()) {
        // Only the main page is showing, so the search has to reach into hidden pages as well to
        // meet the buttons of the shop, settings and level list.
        for (engine::Button* b : root->getComponentsInChildren<engine::Button>(true)) {
            SCOPED_TRACE(b->gameObject().name());
            // The rate and follow buttons of the main page, which shows, listen
            // to their own clicks.
            if (b->onClick.persistent.empty()) {
                EXPECT_GT(b->onClick.listenerCount(), 0u) << "a button that does nothing";
                continue;
            }
            for (const engine::PersistentCall& call : b->onClick.persistent) {
                ++calls;
                // The cast gives null both for an empty target and for one that is not a
                // component, and the assertion stops either before classInfo() is called.
                auto* target = dynamic_cast<engine::Component*>(call.target.get());
                ASSERT_NE(target, nullptr) << "wired to nothing";
                // A persistent call stores its operation as a name, so a renamed or unregistered
                // operation shows up here and not when compiling.
                EXPECT_NE(target->classInfo().findOperation(call.operation), nullptr)
                    << target->classInfo().name() << " has no " << call.operation;
            }
        }
    }
    // Without this floor the loops above would also pass on a scene that had no wired buttons.
    EXPECT_GE(calls, 40) << "pages, modes, 20 levels, shop and settings";
}

TEST_F(PageMenu, EveryPageIsReachedAndLeftThroughItsButtons) {
    UIManager& ui = open();
    struct Step {
        const char* from;
        engine::Component* page;
        const char* button;  // path under the page
        const char* to;
    };
    // One continuous walk: each row's `to` is the next row's `from`, so a row cannot be added or
    // removed without keeping that chain. The page pointers are taken once, before the first
    // press, which relies on pages being hidden and shown, not rebuilt.
    const std::vector<Step> steps = {
        {"MainPage", ui._menupage.get(), "MainPanel/SettingsButton", "SettingPage"},
        {"SettingPage", ui._settingpage.get(), content::kBackButton, "MainPage"},
        {"MainPage", ui._menupage.get(), "MainPanel/PlayButton", "GameModePage"},
        {"GameModePage", ui._gamemodepage.get(), content::kBackButton, "MainPage"},
        {"MainPage", ui._menupage.get(), "MainPanel/PlayButton", "GameModePage"},
        {"GameModePage", ui._gamemodepage.get(), "ModePanel/CareerButton", "LevelSelectionPage"},
        {"LevelSelectionPage", ui._levelselectionpage.get(), "HomeButton", "MainPage"},
        {"MainPage", ui._menupage.get(), "MainPanel/PlayButton", "GameModePage"},
        {"GameModePage", ui._gamemodepage.get(), "ModePanel/CareerButton", "LevelSelectionPage"},
        {"LevelSelectionPage", ui._levelselectionpage.get(), content::kBackButton, "GameModePage"},
        {"GameModePage", ui._gamemodepage.get(), "ModePanel/CareerButton", "LevelSelectionPage"},
        {"LevelSelectionPage", ui._levelselectionpage.get(), "LevelList/Content/Level1", "UpgradePage"},
        {"UpgradePage", ui._upgradepage.get(), "MenuSet/BackButton", "LevelSelectionPage"},
        {"LevelSelectionPage", ui._levelselectionpage.get(), "LevelList/Content/Level1", "UpgradePage"},
        {"UpgradePage", ui._upgradepage.get(), "MenuSet/PlayButton", "LoadingPage"},
    };
    ASSERT_EQ(shownPages(ui), std::vector<std::string>{"MainPage"});
    for (const Step& s : steps) {
        SCOPED_TRACE(fmt::format("{} / {}", s.from, s.button));
        // Fatal, because from the wrong page this press and those after it would say nothing about
        // their own buttons.
        ASSERT_EQ(shownPages(ui), std::vector<std::string>{s.from});
        press(at(*s.page, s.button));
        EXPECT_EQ(shownPages(ui), std::vector<std::string>{s.to});
    }
    // The turntable shows with the shop only.
    EXPECT_FALSE(ui._upgradepage->GunParent->activeSelf());
    // The walk chose career mode and level 1, so the loading page must hand over to Theme_1 within
    // this second.
    driver.advanceSeconds(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Theme_1");
}

// No unlock preference is written, so the list must fall back to level 1 alone. Each button is
// checked for its number, its lock, its selection mark and its picture, which is faded to an alpha
// of 0.3 while locked.
TEST_F(PageMenu, AFreshInstallsLevelListOpensLevelOneOnlyAndALockedButtonDoesNothing) {
    UIManager& ui = open();
    press(at(*ui._menupage, "MainPanel/PlayButton"));
    press(at(*ui._gamemodepage, "ModePanel/CareerButton"));
    LevelselectionPage& levels = *ui._levelselectionpage;
    ASSERT_TRUE(levels.gameObject().activeSelf());
    EXPECT_EQ(at(levels, content::kLevelListTitle).getComponent<engine::Text>()->text, content::kCareerListTitle);
    for (size_t i = 0; i < levels.AllLevels.size(); ++i) {
        SCOPED_TRACE(fmt::format("level {}", i + 1));
        engine::Transform& b = levels.AllLevels[i]->transform();
        const bool open = i == 0;
        EXPECT_EQ(b.find("LevelNo")->gameObject().getComponent<engine::Text>()->text, std::to_string(i + 1));
        EXPECT_EQ(b.find("Lock")->gameObject().activeSelf(), !open);
        EXPECT_EQ(b.find("Select")->gameObject().activeSelf(), open);
        EXPECT_FLOAT_EQ(b.find("IMG")->gameObject().getComponent<engine::Image>()->colour.w, open ? 1.0f : 0.3f);
    }
    EXPECT_FLOAT_EQ(levels.Harizontalbar->value(), 0) << "the list at its start";
    // Index 1 is level 2, the first locked one. Both the page and CurrentLevel have to stay as
    // they were, since a press that was accepted would change them.
    press(*levels.AllLevels[1]);
    EXPECT_EQ(shownPages(ui), std::vector<std::string>{"LevelSelectionPage"}) << "level 2 is locked";
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 1);
}

TEST_F(PageMenu, TheLevelListsArrowsAndAFingerScrollItAndItNamesTheModeItLists) {
    Prefs::setInt(StoreManager::LEVELS_CHALLENGING, 20);
    UIManager& ui = open();
    // Set before the page is shown, because the list's title and its unlocked levels depend on the
    // mode.
    UIcontrol::isChallengeMode = true;
    ui.ShowLevelSelectionPage();
    LevelselectionPage& levels = *ui._levelselectionpage;
    driver.advanceSeconds(0.8);
    EXPECT_EQ(at(levels, content::kLevelListTitle).getComponent<engine::Text>()->text, content::kChallengeListTitle);
    EXPECT_FLOAT_EQ(levels.Harizontalbar->value(), 1) << "every level open: the list at its end";
    const float lastX = engine::RectTransform::of(*levels.AllLevels[19]).screenCenter().x;
    EXPECT_LT(lastX, 1280) << "the last level is in view";

    press(at(levels, content::kScrollLeftButton));
    const float stepped = engine::RectTransform::of(*levels.AllLevels[19]).screenCenter().x;
    // One press of the arrow moves the content by two buttons of 360 pixels each, hence 720.
    EXPECT_NEAR(stepped - lastX, 720, 1) << "two buttons on";

    // A drag to the right brings the earlier levels in under the finger.
    engine::EventSystem& events = *engine::EventSystem::current(world);
    const engine::Vector2 from = engine::RectTransform::of(*levels.AllLevels[18]).screenCenter();
    // The finger lands on level 19's button and moves in ten steps of 30 pixels, 300 in all; the
    // button must follow it to within 2 pixels.
    events.pointerDown(3, from);
    for (int i = 1; i <= 10; ++i) events.pointerMove(3, from + engine::Vector2{30.0f * float(i), 0});
    events.pointerUp(3, from + engine::Vector2{300, 0});
    driver.advanceFrames(1);
    EXPECT_NEAR(engine::RectTransform::of(*levels.AllLevels[18]).screenCenter().x - from.x, 300, 2);
    // All 20 levels are open here, so a release taken as a press would have chosen level 19.
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 1) << "a drag is not a press";
}

TEST_F(PageMenu, TheShopShowsEachGunsNamePriceAndBarsFromTheTables) {
    Prefs::setInt(StoreManager::KEY_COINS, 12345);
    UIManager& ui = open();
    UIcontrol::isCareerMode = true;
    ui.ShowUpgradePage();
    UpgradePage& shop = *ui._upgradepage;
    driver.advanceSeconds(0.8);
    EXPECT_EQ(at(shop, std::string("MenuSet/CoinsPanel/") + content::kCoinsText).getComponent<engine::Text>()->text,
              "12345");
    const std::vector<engine::Image*> bars = {shop.im_DamageBar.get(), shop.im_ReloadBar.get(), shop.im_MagazineBar.get(),
                                              shop.im_StabilityBar.get(), shop.im_ZoomBar.get()};
    // Holds each bar's fill from the gun before, in the order of `bars`. Starting from 0 lets the
    // first gun pass the comparison.
    std::vector<float> previous(bars.size(), 0);
    for (size_t gun = 0; gun < content::kGuns.size(); ++gun) {
        SCOPED_TRACE(fmt::format("gun {}", gun));
        EXPECT_EQ(shop.Text_GunName->text, content::kGuns[gun].name);
        // Nothing has been bought, so only gun 0 counts as owned and reads Select; the others show
        // their price from GunCost.
        EXPECT_EQ(shop.PlayText->text, gun == 0 ? std::string("Select") : fmt::format("$ {}", StoreManager::GunCost[gun]));
        for (size_t b = 0; b < bars.size(); ++b) {
            const float fill = bars[b]->fillAmount();
            EXPECT_GT(fill, 0);
            EXPECT_LE(fill, 1);
            // Further along the shelf, every stat is at least as good.
            EXPECT_GE(fill, previous[b]) << "bar " << b;
            previous[b] = fill;
        }
        // The last gun gets no press, since its next arrow is expected to be hidden.
        if (gun + 1 < content::kGuns.size()) {
            press(*shop.NextBtn);
            driver.advanceSeconds(0.5);
        }
    }
    // The last gun is the best at everything it is measured against.
    for (engine::Image* bar : {shop.im_DamageBar.get(), shop.im_ReloadBar.get(), shop.im_MagazineBar.get(),
                               shop.im_ZoomBar.get()})
        EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_FALSE(shop.NextBtn->activeSelf()) << "no arrow past the last gun";
}

TEST_F(PageMenu, ABuyShowsTheNewBalanceInTheShopAndBackOnTheMainPage) {
    // Exactly the price of the second gun, so buying it must leave 5000 - 5000 = 0 on both pages.
    Prefs::setInt(StoreManager::KEY_COINS, 5000);
    UIManager& ui = open();
    // Taken before the shop opens and read again at the end, so it shows whether the main page's
    // own text is refreshed on return.
    engine::Text& mainCoins =
        *at(*ui._menupage, std::string("CoinsPanel/") + content::kCoinsText).getComponent<engine::Text>();
    EXPECT_EQ(mainCoins.text, "5000");
    UIcontrol::isCareerMode = true;
    ui.ShowUpgradePage();
    UpgradePage& shop = *ui._upgradepage;
    press(*shop.NextBtn);
    // Confirms which gun and price are showing before the buy; otherwise the balance checked below
    // would prove little.
    ASSERT_EQ(shop.PlayText->text, "$ 5000");
    press(*shop.PlayButton);
    EXPECT_EQ(shop.PlayText->text, "Select");
    EXPECT_EQ(at(shop, std::string("MenuSet/CoinsPanel/") + content::kCoinsText).getComponent<engine::Text>()->text, "0");
    ui.ShowMenuPage();
    driver.advanceFrames(1);
    EXPECT_EQ(mainCoins.text, "0");
}
