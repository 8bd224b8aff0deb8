// The older menu as the "Menu" scene builds it with menu.style "classic":
// every page wired to what it needs, every button calling an operation of
// its page, and every page reached and left by a finger on its buttons.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/ClassicMenuKit.h"
#include "content/Content.h"
#include "content/GunTable.h"
#include "content/MenuKit.h"
#include "menus/Daynightmodeselection.h"
#include "menus/Menupage.h"
#include "menus/Missionselectionpage.h"
#include "menus/Modeselectionpage.h"
#include "menus/Settingspage.h"
#include "mission/UIcontrol.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;

// Runs the older menu like a player would: the style setting is chosen first, load() then builds
// the scene from it, and the tests tap buttons and compare the pages on screen with what they
// expect. tap() sends a click to a point on the screen and lets game time pass, and shown() reads
// the result back from the scene. The style lives in the shared settings and the pages are reached
// through their static Obj pointers, so load() has to come before a test touches a page. Two tests
// look at the wiring itself, the rest at what taps lead to.
struct ClassicMenu : testsupport::GameFixture {
    // The style has to be set before the scene loads, so it is done here and each test calls
    // load() itself. The fixed screen size gives the button centres used by tap() the same pixel
    // positions on each run.
    ClassicMenu() {
        content::registerAll();
        engine::Canvas::setScreenSize({1280, 720});
        engine::Settings::current().set(content::kMenuStyleSetting, content::kClassicMenuStyle);
    }
    // Puts the page style back so that a later test in the same process does not start with the
    // classic menu. It writes that style outright and does not restore whatever was set before.
    ~ClassicMenu() override { engine::Settings::current().set(content::kMenuStyleSetting, content::kPageMenuStyle); }

    // The ASSERT macros need a function that returns void, so this helper and tap() return
    // nothing. A failed one ends the helper, not the test that called it.
    void load() {
        ASSERT_TRUE(world.scenes().load(content::kMenuScene));
        driver.advanceFrames(2);
        ASSERT_TRUE(Menupage::Obj) << "no older main page in the menu";
    }

    // Searches below each root in turn and gives the first match, or null when no root has that
    // child. Switched-off objects are found too: the walk test looks up Fadeobj this way after it
    // has gone dark.
    GameObject* page(const char* name) const {
        for (GameObject* root : world.roots())
            if (engine::Transform* t = root->transform().find(name)) return &t->gameObject();
        return nullptr;
    }
    // The older pages on screen, by name.
    std::set<std::string> shown() const {
        // Counts a page only if its parents are active as well, and silently leaves out one that
        // does not exist. Comparing the whole set means that a page left open by mistake fails a
        // test just as a missing one does.
        std::set<std::string> out;
        for (const char* name : {content::kClassicMainPage, content::kClassicModePage, content::kClassicDayNightPage,
                                 content::kClassicMissionPage, content::kClassicGunPage, content::kClassicSettingsPage})
            if (GameObject* p = page(name); p && p->activeInHierarchy()) out.insert(name);
        return out;
    }
    // A finger's tap on the button's centre, then the time a page change takes.
    void tap(const char* pageName, const std::string& button, double settle = 1.1) {
        // The button may be a path below the page, since it goes straight to find().
        GameObject* p = page(pageName);
        ASSERT_NE(p, nullptr) << pageName;
        engine::Transform* b = p->transform().find(button);
        ASSERT_NE(b, nullptr) << pageName << "/" << button;
        // The click goes to a screen position and not to the button object, so a hidden button is
        // ruled out first. Otherwise the tap could land on whatever else lies at that point.
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << pageName << "/" << button << " is not on screen";
        engine::EventSystem::current(world)->click(engine::RectTransform::of(b->gameObject()).screenCenter(), 3);
        // Callers rely on the page change being over when tap() returns. One that wants to see the
        // moment just after the press passes a shorter time, such as 0.05.
        driver.advanceSeconds(settle);
    }
};

// Climbs from the object to its root and puts each name in front, so a button Play under a page
// Main reads "/Main/Play". It serves the failure messages of the wiring test.
std::string pathOf(const GameObject& g) {
    std::string path;
    for (const engine::Transform* t = &g.transform(); t; t = t->parent()) path = "/" + t->gameObject().name() + path;
    return path;
}

// Goes through the class information of each page instead of naming fields, so a reference field
// added to one of these classes is checked without a change here. A new page class, however, has
// to be added to the list by hand.
TEST_F(ClassicMenu, EveryOlderComponentHasItsReferencesAndTheGunPageTheStoreAndGunTables) {
    load();
    const std::vector<engine::Component*> components = {Menupage::Obj.get(),
                                                        Modeselectionpage::Obj.get(),
                                                        Daynightmodeselection::Obj.get(),
                                                        Missionselectionpage::Obj.get(),
                                                        Upgradepage::Obj.get(),
                                                        Settingspage::Obj.get()};
    for (engine::Component* c : components) {
        ASSERT_NE(c, nullptr);
        for (const engine::FieldInfo* f : c->classInfo().allFields()) {
            // Plain values have no target to follow, so only reference fields with an accessor are
            // looked at.
            if (f->isReference && f->target) {
                EXPECT_NE(f->target(*c), nullptr) << c->classInfo().name() << "." << f->name << " is not set";
            }
        }
    }

    const Missionselectionpage& list = *Missionselectionpage::Obj;
    // Both sizes are asserted before the loop because it indexes the two lists by mission number.
    ASSERT_EQ(list.Totallocks.size(), size_t(content::kClassicMissions));
    ASSERT_EQ(list.Totalunlocks.size(), size_t(content::kClassicMissions));
    for (int i = 0; i < content::kClassicMissions; ++i) {
        EXPECT_TRUE(list.Totallocks[size_t(i)] && list.Totalunlocks[size_t(i)]) << i;
        // The lock and the open mark must be two objects: with one object in both lists, a mission
        // could not show the one and hide the other.
        EXPECT_NE(list.Totallocks[size_t(i)].get(), list.Totalunlocks[size_t(i)].get()) << i;
    }

    const Upgradepage& guns = *Upgradepage::Obj;
    ASSERT_EQ(guns.Allguns.size(), content::kGuns.size());
    // A set drops duplicates, so two guns sharing one model would leave it one short of the gun
    // table.
    std::set<const GameObject*> models;
    for (const auto& gun : guns.Allguns) models.insert(gun.get());
    EXPECT_EQ(models.size(), content::kGuns.size()) << "one model per gun";
    // Given both ends of both ranges, std::equal also compares the lengths, so a price missing at
    // the end fails as well as a wrong one.
    EXPECT_TRUE(std::equal(guns.Bikescosts.begin(), guns.Bikescosts.end(), StoreManager::GunCost.begin(),
                           StoreManager::GunCost.end()));
    ASSERT_EQ(guns.UpgradeWeapons.size(), content::kGuns.size());
    for (size_t i = 0; i < content::kGuns.size(); ++i) {
        EXPECT_EQ(guns.UpgradeWeapons[i].Damage, content::kGuns[i].damage) << i;
        EXPECT_EQ(guns.UpgradeWeapons[i].Bullets, content::kGuns[i].magazine) << i;
        // Damage and bullets must match the gun table exactly, while the power value only has to
        // be above zero.
        EXPECT_GT(guns.UpgradeWeapons[i].Powervalue, 0) << i;
    }
    EXPECT_FALSE(guns.Randomloadingtexts.empty());
    // Compares the pointers: both pages must use the same loading object, not two that look alike.
    EXPECT_TRUE(Menupage::Obj->Loadingset.get() == guns.Loadingset.get());
}

// Works in two directions. Each wired call found in the scene must name an operation its target
// really has, and each entry of the wanted list must turn up among those calls. Calls beyond the
// wanted list are allowed.
TEST_F(ClassicMenu, EveryButtonCallsAnOperationOfItsTargetAndEveryPageOperationHasAButton) {
    load();
    // (class, operation, argument) of every wired button of the older menu.
    std::set<std::tuple<std::string, std::string, std::string>> bound;
    // The true takes in inactive objects. Without it the buttons of the pages that are still
    // hidden after loading would be missed.
    for (GameObject* root : world.roots())
        for (engine::Button* b : root->getComponentsInChildren<engine::Button>(true))
            for (const engine::PersistentCall& call : b->onClick.persistent) {
                // The cast gives null both for a target that was never set and for one that is not
                // a component, and either ends the test with the button's path.
                auto* target = dynamic_cast<engine::Component*>(call.target.get());
                ASSERT_NE(target, nullptr) << pathOf(b->gameObject()) << " is wired to nothing";
                // Operations are bound by name, so a misspelt one would otherwise show up only
                // when somebody pressed the button.
                EXPECT_NE(target->classInfo().findOperation(call.operation), nullptr)
                    << pathOf(b->gameObject()) << " -> " << target->classInfo().name() << "." << call.operation;
                // No argument reads as "" here.
                bound.emplace(target->classInfo().name(), call.operation,
                              call.argument.describe() == engine::Value().describe() ? "" : call.argument.describe());
            }

    // Kept by hand: an operation added to a page is not demanded here until it gets a line. The
    // three strings must match a bound call exactly, the empty one standing for a call without
    // argument.
    std::vector<std::tuple<std::string, std::string, std::string>> wanted = {
        {"Menupage", "ShowModeselectionnow", ""},
        {"Menupage", "ShowUpgradenow", ""},
        {"Menupage", "ShowSettingsnow", ""},
        {"Modeselectionpage", "Daynightclicked", ""},
        {"Modeselectionpage", "Missionsclicked", ""},
        {"Modeselectionpage", "Multiplayerclicked", ""},
        {"Modeselectionpage", "Backclicked", ""},
        {"Daynightmodeselection", "Daymodeonewayclicked", ""},
        {"Daynightmodeselection", "Daymodetwowayclicked", ""},
        {"Daynightmodeselection", "Nightmodeonewayclicked", ""},
        {"Daynightmodeselection", "Nightmodetwowayclicked", ""},
        {"Daynightmodeselection", "Backclicked", ""},
        {"Missionselectionpage", "Homeclicked", ""},
        {"Missionselectionpage", "Modeclicked", ""},
        {"Upgradepage", "Nextbuttonclicked", ""},
        {"Upgradepage", "Prevbuttonclicked", ""},
        {"Upgradepage", "Purchasegunnow", ""},
        {"Upgradepage", "Playbuttonclicked", ""},
        {"Upgradepage", "Backbuttonclicked", ""},
        {"Upgradepage", "ShowMenunow", ""},
        {"Upgradepage", "CloseUpgradeWeaponPopup", ""},
        {"Settingspage", "Soundonfunc", ""},
        {"Settingspage", "Soundofffunc", ""},
        {"Settingspage", "SettingsDown", ""},
    };
    // The missions are passed counting from 0, so the last argument is kClassicMissions - 1. Both
    // sides are turned into text by describe(), which keeps the comparison independent of how it
    // writes a number.
    for (int i = 0; i < content::kClassicMissions; ++i)
        wanted.emplace_back("Missionselectionpage", "Challengeclicked", engine::Value(i).describe());
    for (const auto& w : wanted)
        EXPECT_TRUE(bound.count(w)) << std::get<0>(w) << "." << std::get<1>(w) << "(" << std::get<2>(w)
                                    << ") has no button";
}

// Ways through the older pages, one press at a time, with the page that
// shows after each.
struct Walk {
    const char* name;
    std::vector<std::tuple<const char*, const char*, const char*>> steps;  // page, button, page shown after
};

// All walks run in one loaded scene, so each must end on the main page for the next one to begin
// there. A new walk has to keep to that.
TEST_F(ClassicMenu, EveryPageIsReachedAndLeftByItsButtons) {
    using namespace content;
    // The gun page is entered from the day/night page, the mission list and the multiplayer
    // button, and its BackButton must return to whichever of them the player came from, while
    // HomeButton goes to the main page. The mission list's ModeButton is expected on the main page
    // too, not on the mode page.
    const Walk walks[] = {
        {"mode page and back",
         {{kClassicMainPage, kClassicPlayButton, kClassicModePage}, {kClassicModePage, "BackButton", kClassicMainPage}}},
        {"day/night options to the gun page and back",
         {{kClassicMainPage, kClassicPlayButton, kClassicModePage},
          {kClassicModePage, "DaynightButton", kClassicDayNightPage},
          {kClassicDayNightPage, "BackButton", kClassicModePage},
          {kClassicModePage, "DaynightButton", kClassicDayNightPage},
          {kClassicDayNightPage, "Nightmodetwoway", kClassicGunPage},
          {kClassicGunPage, "BackButton", kClassicDayNightPage},
          {kClassicDayNightPage, "Daymodeoneway", kClassicGunPage},
          {kClassicGunPage, "HomeButton", kClassicMainPage}}},
        {"mission list home, modes and a mission",
         {{kClassicMainPage, kClassicPlayButton, kClassicModePage},
          {kClassicModePage, kClassicMissionsButton, kClassicMissionPage},
          {kClassicMissionPage, "HomeButton", kClassicMainPage},
          {kClassicMainPage, kClassicPlayButton, kClassicModePage},
          {kClassicModePage, kClassicMissionsButton, kClassicMissionPage},
          {kClassicMissionPage, "ModeButton", kClassicMainPage},
          {kClassicMainPage, kClassicPlayButton, kClassicModePage},
          {kClassicModePage, kClassicMissionsButton, kClassicMissionPage},
          {kClassicMissionPage, "Mission1", kClassicGunPage},
          {kClassicGunPage, "BackButton", kClassicMissionPage},
          {kClassicMissionPage, "HomeButton", kClassicMainPage}}},
        {"multiplayer to the gun page and back",
         {{kClassicMainPage, kClassicPlayButton, kClassicModePage},
          {kClassicModePage, "MultiplayerButton", kClassicGunPage},
          {kClassicGunPage, "BackButton", kClassicModePage},
          {kClassicModePage, "BackButton", kClassicMainPage}}},
        {"gun page from the main page, home again",
         {{kClassicMainPage, kClassicUpgradeButton, kClassicGunPage}, {kClassicGunPage, "HomeButton", kClassicMainPage}}},
        {"settings over the main page",
         {{kClassicMainPage, kClassicSettingsButton, kClassicSettingsPage},
          {kClassicSettingsPage, "CloseButton", kClassicMainPage}}},
    };
    load();
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        // Stops the test if the previous walk ended elsewhere, since the taps that follow would
        // then fail for a reason that has nothing to do with them.
        ASSERT_EQ(shown(), std::set<std::string>{kClassicMainPage});
        for (const auto& [from, button, to] : walk.steps) {
            SCOPED_TRACE(fmt::format("{}/{}", from, button));
            tap(from, button);
            std::set<std::string> expected{to};
            // The settings pop up over the main page, which stays.
            if (std::string(to) == kClassicSettingsPage) expected.insert(kClassicMainPage);
            // The set must match exactly. Opening the settings expects two pages, and closing them
            // expects the main page alone again.
            ASSERT_EQ(shown(), expected);
            EXPECT_FALSE(page("Fadeobj")->activeSelf()) << "the fade is gone once the page is in";
        }
    }
}

// Plays from a fresh save in one go: locked missions first, then the open one, then the gun page.
// The order matters, because the later checks build on the mission chosen and the cash added
// before them.
TEST_F(ClassicMenu, ALockedMissionOnlyClicksAndTheGunPageShowsWhatTheSaveHolds) {
    load();
    tap(content::kClassicMainPage, content::kClassicPlayButton);
    tap(content::kClassicModePage, content::kClassicMissionsButton);
    // A marker that neither mission 2 nor mission 20 would write. If it is still 9 after the taps,
    // the locked entries have chosen nothing.
    UIcontrol::Levelselected = 9;
    // A fresh install: mission 1 open, the others locked.
    GameObject* list = page(content::kClassicMissionPage);
    EXPECT_TRUE(list->transform().find("Mission1/Open")->gameObject().activeSelf());
    EXPECT_FALSE(list->transform().find("Mission1/Lock")->gameObject().activeSelf());
    for (const char* locked : {"Mission2", "Mission20"}) {
        EXPECT_TRUE(list->transform().find(fmt::format("{}/Lock", locked))->gameObject().activeSelf()) << locked;
        // The taps that led here may have left the click sounding, so it is stopped first and a
        // playing sound can only come from this tap.
        Menupage::Obj->Butttonsound->stop();
        // The short wait catches the click while it is still sounding. The longer one after it
        // gives a page change time to happen, so that its absence means something.
        tap(content::kClassicMissionPage, locked, 0.05);
        EXPECT_TRUE(Menupage::Obj->Butttonsound->isPlaying()) << locked << " gives no click";
        driver.advanceSeconds(1.1);
        EXPECT_EQ(shown(), std::set<std::string>{content::kClassicMissionPage}) << locked;
        EXPECT_EQ(UIcontrol::Levelselected, 9) << locked;
    }

    // Mission 1 leads to the gun page: gun 0 owned, its numbers, the cash.
    Upgradepage::Addcash(1234);
    tap(content::kClassicMissionPage, "Mission1");
    ASSERT_EQ(shown(), std::set<std::string>{content::kClassicGunPage});
    // The marker 9 has given way to 1: the chosen level counts from 1, although the buttons pass
    // arguments that count from 0.
    EXPECT_EQ(UIcontrol::Levelselected, 1);
    Upgradepage& guns = *Upgradepage::Obj;
    EXPECT_TRUE(guns.Playbutton->activeSelf());
    EXPECT_FALSE(guns.Buytbutton->activeSelf());
    // The exact text holds because a fresh save has no cash, so adding 1234 makes 1234.
    EXPECT_EQ(guns.Availablecahtext->text, "1234");
    EXPECT_EQ(guns.Assigndamage->text, std::to_string(content::kGuns[0].damage));
    EXPECT_TRUE(guns.Allguns[0]->activeInHierarchy());

    // The next gun is locked: its price from the store table, and too
    // little cash buys nothing.
    tap(content::kClassicGunPage, "NextButton");
    EXPECT_TRUE(guns.Buytbutton->activeSelf());
    EXPECT_EQ(guns._Pricetext->text, std::to_string(StoreManager::GunCost[1]));
    // Going on to the next gun must switch the old model off as well as the new one on, or two
    // guns would stand in the same place.
    EXPECT_TRUE(guns.Allguns[1]->activeInHierarchy());
    EXPECT_FALSE(guns.Allguns[0]->activeInHierarchy());
    tap(content::kClassicGunPage, content::kClassicBuyButton);
    // Rests on gun 1 costing more than 1234. If its price in the store table falls to that or
    // below, the amount added above has to go down too.
    EXPECT_EQ(Upgradepage::CheckCash(), 1234);
    // Gunsunlocked is the key of a saved string with a flag for each gun by position, so character
    // 1 is gun 1 and '0' means still locked.
    EXPECT_EQ(engine::Prefs::getString(Upgradepage::Gunsunlocked)[1], '0');
}

// The two sound buttons take turns: the one on screen is the change a tap would make, so Soundoff
// shows while the game can be heard. Soundoff must be tapped first, as tap() refuses a hidden
// button.
TEST_F(ClassicMenu, TheSettingsMuteTheGameForThisRunOnly) {
    load();
    tap(content::kClassicMainPage, content::kClassicSettingsButton);
    GameObject* settings = page(content::kClassicSettingsPage);
    EXPECT_TRUE(Settingspage::Obj->Soundoff->activeSelf());
    tap(content::kClassicSettingsPage, "Soundoff");
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_TRUE(Settingspage::Obj->Soundon->activeSelf());
    EXPECT_FALSE(Settingspage::Obj->Soundoff->activeSelf());
    tap(content::kClassicSettingsPage, "Soundon");
    // The volume is a static that outlives the page, so this step also leaves the sound on at the
    // end of the test.
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    tap(content::kClassicSettingsPage, "CloseButton");
    // The pointer fetched before the taps can still be asked here because closing hides the page
    // and does not destroy it.
    EXPECT_FALSE(settings->activeInHierarchy());
    // Asks whether the key exists at all, which reading it with a default could not tell apart
    // from a stored value.
    EXPECT_FALSE(engine::Prefs::value("IsPlayingSound").has_value()) << "the older mute is not saved";
}

}  // namespace
