// The older animated menu: its pages handing over to each other, the
// mission list's locks, and a locked mission's button doing nothing but click.

#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "menus/Daynightmodeselection.h"
#include "menus/Menupage.h"
#include "menus/Missionselectionpage.h"
#include "menus/Modeselectionpage.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// Builds the older menu's pages by hand, presses their buttons by calling the click methods, and
// reads which page objects are on, what the fade, music and background do, and which statics and
// stored values changed. A page change is spread over time: the next page shows about half a
// second after the press, and the old one goes about half a second after that, so the tests stop
// the clock around both moments. Statics of Menupage carry the way taken through the pages, and a
// test about the menu's start sets them before build().
constexpr int kMissions = 5;

struct OlderMenu : testsupport::GameFixture {
    Menupage* menu = nullptr;
    Modeselectionpage* modes = nullptr;
    Daynightmodeselection* daynight = nullptr;
    Missionselectionpage* missions = nullptr;
    Upgradepage* gunPage = nullptr;
    GameObject* fade = nullptr;
    engine::Image* background = nullptr;
    engine::Scrollbar* scroll = nullptr;
    std::vector<GameObject*> locks, unlocks;

    // Called by the tests instead of running in a constructor, so that a test can first set the
    // statics the menu looks at when it starts, as the return to the mission list does.
    void build() {
        auto& menuObj = world.createObject("Menupage");
        menu = menuObj.addComponent<Menupage>();
        menu->Setanim = menuObj.addComponent<engine::Animator>();
        fade = &world.createObject("Fade");
        fade->setActive(false);
        menu->Fadeobj = fade;
        background = world.createObject("Bgimage").addComponent<engine::Image>();
        menu->Bgimage = background;
        auto& bgAnim = world.createObject("Bganim");
        bgAnim.addComponent<engine::Image>();
        menu->Bganim = bgAnim.addComponent<engine::Animator>();
        menu->Normlabg = "menu_bg";
        menu->Levelsbg = "levels_bg";
        menu->AudiosourceMenu = world.createObject("MenuMusic").addComponent<engine::AudioSource>();
        menu->Selectionaudiosource = world.createObject("SelectionMusic").addComponent<engine::AudioSource>();
        auto* click = world.createObject("Click").addComponent<engine::AudioSource>();
        click->playOnAwake = false;
        // The clip gives the source 0.3 seconds of sound, so isPlaying() can show right after a
        // press that the click was played.
        click->setClip(engine::AudioClips::add("Click", 0.3));
        menu->Butttonsound = click;

        auto& modesObj = world.createObject("Modeselectionpage");
        modes = modesObj.addComponent<Modeselectionpage>();
        modes->Setanim = modesObj.addComponent<engine::Animator>();
        auto& daynightObj = world.createObject("Daynightmodeselection");
        daynight = daynightObj.addComponent<Daynightmodeselection>();
        auto& missionsObj = world.createObject("Missionselectionpage");
        missions = missionsObj.addComponent<Missionselectionpage>();
        missions->Setanim = missionsObj.addComponent<engine::Animator>();
        scroll = world.createObject("Scrollbar", &missionsObj).addComponent<engine::Scrollbar>();
        missions->_scrollrectref = scroll;
        for (int i = 0; i < kMissions; ++i) {
            locks.push_back(&world.createObject(fmt::format("Lock{}", i), &missionsObj));
            unlocks.push_back(&world.createObject(fmt::format("Open{}", i), &missionsObj));
            missions->Totallocks.emplace_back(locks.back());
            missions->Totalunlocks.emplace_back(unlocks.back());
        }
        gunPage = world.createObject("Upgradepage").addComponent<Upgradepage>();
        // The pages are all created switched on. This frame lets them start, and from then on only
        // the page the menu chose is on.
        driver.advanceFrames(1);
    }
    bool shows(const engine::Component* page) const { return page->gameObject().activeSelf(); }
};

}  // namespace

TEST_F(OlderMenu, OnlyTheMainPageShowsAtStartAndTheMissionKeysAreWritten) {
    build();
    EXPECT_TRUE(shows(menu));
    EXPECT_FALSE(shows(modes) || shows(daynight) || shows(missions) || shows(gunPage));
    // The fallback of -1 tells a key that was never written from a stored 1.
    EXPECT_EQ(engine::Prefs::getInt(Upgradepage::Totalmissionsunlocked, -1), 1);
    EXPECT_TRUE(Menupage::Isstarted);
    EXPECT_EQ(background->sprite, "menu_bg");
    EXPECT_FALSE(menu->AudiosourceMenu->mute);
    EXPECT_TRUE(menu->Selectionaudiosource->mute);
}

TEST_F(OlderMenu, APageSlidesOutBehindTheFadeAndTheNextComesInHalfASecondLater) {
    build();
    // Both marks are set first, so that finding them false later proves the change of page cleared
    // them.
    Menupage::IsMultiplayer = Menupage::IsFromChallengespage = true;
    menu->ShowModeselectionnow();
    EXPECT_TRUE(menu->Setanim->isTriggerSet("Setout"));
    EXPECT_TRUE(fade->activeSelf());
    // 0.45 and then 0.55 seconds after the press lie on either side of the half second at which
    // the next page appears.
    driver.advanceSeconds(0.45);
    EXPECT_FALSE(shows(modes));
    driver.advanceSeconds(0.1);
    EXPECT_TRUE(shows(modes));
    EXPECT_TRUE(modes->Setanim->isTriggerSet("Setin"));
    EXPECT_FALSE(Menupage::IsMultiplayer || Menupage::IsFromChallengespage) << "a new way through the pages";
    EXPECT_TRUE(shows(menu)) << "still sliding out";
    driver.advanceSeconds(0.5);
    EXPECT_FALSE(shows(menu));

    modes->Backclicked();
    driver.advanceSeconds(1.05);
    EXPECT_TRUE(shows(menu));
    EXPECT_FALSE(shows(modes));
}

TEST_F(OlderMenu, TheMissionListShowsTheOpenMissions) {
    // Pairs of open missions and expected scrollbar value. Up to three open the list stays at 0;
    // with four it moves to 4/35 and with five to 5/35.
    const std::pair<int, float> cases[] = {{1, 0}, {3, 0}, {4, 4.0f / 35}, {5, 5.0f / 35}};
    build();
    for (auto [open, scrollValue] : cases) {
        engine::Prefs::setInt(Upgradepage::Totalmissionsunlocked, open);
        // The same scrollbar serves all the cases, so it goes back to 0 before the list opens and
        // no value is carried over.
        scroll->setValue(0);
        missions->Missionselectionup();
        for (int i = 0; i < kMissions; ++i) {
            // Indexes count from 0: with 3 open, missions 0 to 2 show the open mark and 3 and 4
            // the lock.
            EXPECT_EQ(locks[size_t(i)]->activeSelf(), i >= open) << fmt::format("mission {} of {} open", i, open);
            EXPECT_EQ(unlocks[size_t(i)]->activeSelf(), i < open) << fmt::format("mission {} of {} open", i, open);
        }
        EXPECT_FLOAT_EQ(scroll->value(), scrollValue) << open;
    }
    EXPECT_EQ(background->sprite, "levels_bg");
    EXPECT_FALSE(menu->Bganim->enabled());
    EXPECT_TRUE(menu->AudiosourceMenu->mute);
    EXPECT_FALSE(menu->Selectionaudiosource->mute);
}

TEST_F(OlderMenu, ALockedMissionOnlyClicksAnOpenOneGoesOnToTheGunPage) {
    build();
    engine::Prefs::setInt(Upgradepage::Totalmissionsunlocked, 2);
    missions->Missionselectionup();
    UIcontrol::Levelselected = 0;

    // With two missions open, indexes 0 and 1 are playable. Tried here are the first locked one,
    // the last in the list, one far beyond the five entries and a negative one.
    for (int locked : {2, 4, 30, -1}) {
        // Silenced before the press, so a sound left from the round before cannot pass for this
        // one.
        menu->Butttonsound->stop();
        missions->Challengeclicked(locked);
        EXPECT_TRUE(menu->Butttonsound->isPlaying()) << locked;
        EXPECT_EQ(UIcontrol::Levelselected, 0) << locked;
        EXPECT_FALSE(Menupage::IsFromChallengespage) << locked;
        EXPECT_FALSE(missions->isInvoking()) << locked;
    }
    // Longer than a whole page change of about one second, so a change that was merely delayed
    // would show here.
    driver.advanceSeconds(1.5);
    EXPECT_TRUE(shows(missions));
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_FALSE(shows(gunPage));

    missions->Challengeclicked(1);
    // The click takes an index from 0, the selected level counts from 1: index 1 is level 2.
    EXPECT_EQ(UIcontrol::Levelselected, 2);
    EXPECT_TRUE(Menupage::IsFromChallengespage);
    EXPECT_TRUE(fade->activeSelf());
    driver.advanceSeconds(0.55);
    EXPECT_TRUE(shows(gunPage));
    driver.advanceSeconds(0.5);
    EXPECT_FALSE(shows(missions));
}

TEST_F(OlderMenu, BackFromAMissionOfTheListTheListOpensAgain) {
    // Both statics have to be set before build(), because its first frame is when the menu decides
    // where to go.
    Menupage::Isstarted = true;
    Menupage::IsFromChallengespage = true;
    build();
    driver.advanceSeconds(0.55);
    EXPECT_TRUE(shows(missions));
    driver.advanceSeconds(0.5);
    EXPECT_FALSE(shows(menu));
}

TEST_F(OlderMenu, EachDayOrNightOptionMarksTheWayBackAndLeavesThePopup) {
    build();
    using Option = void (Daynightmodeselection::*)();
    for (Option option : {&Daynightmodeselection::Daymodeonewayclicked, &Daynightmodeselection::Daymodetwowayclicked,
                          &Daynightmodeselection::Nightmodeonewayclicked,
                          &Daynightmodeselection::Nightmodetwowayclicked}) {
        // Cleared in each round, so the mark has to come from the option just pressed.
        Menupage::IsFromDayNightmodepage = false;
        daynight->Daynightpopup();
        ASSERT_TRUE(shows(daynight));
        std::invoke(option, daynight);
        EXPECT_TRUE(Menupage::IsFromDayNightmodepage);
        driver.advanceSeconds(1.05);
        EXPECT_FALSE(shows(daynight));
        EXPECT_TRUE(shows(gunPage));
        // Hidden again, or the next option would find the gun page already on and its check would
        // prove nothing.
        gunPage->gameObject().setActive(false);
    }
}
