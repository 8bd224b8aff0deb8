/*
 * Drives the two loading screens frame by frame and checks what they display. Most tests build a
 * switched-off overlay, adjust its references, tables or the stored settings, and then activate
 * it, because activation is what makes Loadinganim fill in its texts and request the scene. The
 * scene name, the solo or team choice and the stored team level reach it through statics and
 * Prefs, so these must be set before activation. The last test covers LoadingPage, which fills by
 * elapsed time instead of following a scene load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "menus/Menupage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/LoadingPage.h"
#include "state/Loadinganim.h"
#include "support/GameFixture.h"
#include "support/ScopedScene.h"

using engine::GameObject;

namespace {

// Notes what the loading screen shows at the end of each frame's updates,
// which is what the player sees, also in the frame the new scene replaces it.
class ShownProbe : public engine::Component {
    ENGINE_COMPONENT(ShownProbe, engine::Component)
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> bar;
    // Both vectors belong to the test, so what was recorded can still be read after the probe's
    // scene is gone. All four members must be set before the next frame, since onLateFrame uses
    // them unchecked.
    std::vector<std::string>* texts = nullptr;
    std::vector<float>* fills = nullptr;
    void onLateFrame() override {
        texts->push_back(text->text);
        fills->push_back(bar->fillAmount());
    }
};

}  // namespace

ENGINE_CLASS_TABLE(ShownProbe, (void)b)

namespace {

// Compared as whole strings, so the uneven spacing, the wording and the comma that ends the last
// fact are part of the expected text.
const std::vector<std::string> kFacts = {
    "Around one out of every five guns in the world is an AK-47",
    "The AS50 is a massively powerful Sniper that can engage targets at a very long range",
    "The SA80 is the standard issue rifle that is used for the British Army,Navy,and Air Force",
    "The FAMAS assault rifle has a very high fire rate of 1,100 round per minute",
    "The M16 is most produced 5.56 mm caliber rifle in the world",
    "AS50 is fire an impressive 5 rounds every 1.6 seconds",
    "Desert Eagle Mark XIX Pistol can easily kill a person with just one shot,",
};

// A loading overlay as a scene has it: kept off until someone shows it.
struct Overlay {
    GameObject* root;
    Loadinganim* anim;
    engine::Image* bar;
    engine::Text* percent;
    engine::Text* fact;
    // These stay null unless the overlay is built with its team set.
    GameObject* teamSet = nullptr;
    engine::Image *themeBg = nullptr, *factoryBg = nullptr;
    engine::Text *target = nullptr, *capacity = nullptr, *timer = nullptr;
};

// Returns the overlay wired but still off. A test can change any reference or table first and then
// start it with root->setActive(true).
Overlay buildOverlay(engine::World& w, bool withTeamSet = false) {
    Overlay o{};
    o.root = &w.createObject("Loading");
    // Switched off before Loadinganim is added; otherwise it could start while its references are
    // still empty.
    o.root->setActive(false);
    o.anim = o.root->addComponent<Loadinganim>();
    o.bar = w.createObject("Bar", o.root).addComponent<engine::Image>();
    o.percent = w.createObject("Percent", o.root).addComponent<engine::Text>();
    o.fact = w.createObject("Fact", o.root).addComponent<engine::Text>();
    o.anim->ProgressBarSlider = o.bar;
    o.anim->Loadingnumbertext = o.percent;
    o.anim->FactText = o.fact;
    if (withTeamSet) {
        o.teamSet = &w.createObject("Teammodeset", o.root);
        auto text = [&](const char* name) { return w.createObject(name, o.teamSet).addComponent<engine::Text>(); };
        o.themeBg = w.createObject("Themebg", o.teamSet).addComponent<engine::Image>();
        o.factoryBg = w.createObject("Factorybg", o.teamSet).addComponent<engine::Image>();
        o.target = text("Teamtarget");
        o.capacity = text("Teamcapacity");
        o.timer = text("Teamleveltimer");
        o.anim->Teammodeset = o.teamSet;
        o.anim->Themebgimg = o.themeBg;
        o.anim->Factoryimg = o.factoryBg;
        o.anim->Allthembgs = {"ThemeBg1", "ThemeBg2"};
        o.anim->Allfacotybgs = {"FactoryBg1", "FactoryBg2", "FactoryBg3"};
        o.anim->Teamtarget = o.target;
        o.anim->Teamcapacity = o.capacity;
        o.anim->Teamleveltimer = o.timer;
        // Row L - 1 of team-mode level L: team of L, (L + 1) minutes and a
        // few seconds, target 10 + L - 1 except level 3, which has none.
        for (int i = 0; i < 25; ++i) {
            // For level 3, i is 2: a team of 3, 60 * 4 + 59 = 299 seconds and target 0. The screen
            // is expected to show 6 players, both teams together, and 4 minutes, the seconds being
            // dropped.
            o.anim->TotalteamcapacityNew.push_back(i + 1);
            o.anim->TotaltimeNew.push_back(60 * (i + 2) + 59);
            o.anim->TotalteamtargetNew.push_back(i == 2 ? 0 : 10 + i);
        }
    }
    return o;
}

struct LoadingScreen : testsupport::GameFixture {
    // Registers a small scene under the name the tests load, so that a load has somewhere to go
    // without building a real level.
    testsupport::ScopedScene next{"Theme_2", [](engine::World& w) { w.createObject("LevelRoot"); }};
    // A fixed seed makes the choice of facts and backgrounds the same on each run.
    LoadingScreen() { engine::Random::seed(5); }
};

}  // namespace

TEST_F(LoadingScreen, BarFollowsTheLoadFromTenPercentToFull) {
    Overlay o = buildOverlay(world);
    // Half full on purpose, so the 0.1 checked below must come from the overlay itself.
    o.bar->setFillAmount(0.5f);
    Loadinganim::Levelname = "Theme_2";
    o.root->setActive(true);
    EXPECT_EQ(Loadinganim::Obj.get(), o.anim);

    // The first entry is taken straight after activation, before a frame has run. That is why 10%
    // appears twice in the expected list: once from here and once from the probe's first frame.
    std::vector<std::string> shown{o.percent->text};
    std::vector<float> fills{o.bar->fillAmount()};
    auto* probe = o.root->addComponent<ShownProbe>();
    probe->text = o.percent;
    probe->bar = o.bar;
    probe->texts = &shown;
    probe->fills = &fills;
    // The limit of 20 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 20 && world.scenes().activeSceneName() != "Theme_2"; ++frame) driver.advanceFrames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Theme_2");
    // The list is exact, so a skipped, repeated or extra step fails. The 100% entry matters most:
    // the full bar has to be visible before the new scene takes over.
    EXPECT_EQ(shown, (std::vector<std::string>{"10%", "10%", "40%", "70%", "100%"}));
    EXPECT_FLOAT_EQ(fills.front(), 0.1f);
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
}

TEST_F(LoadingScreen, ShowsOneOfTheSevenFacts) {
    std::set<std::string> seen;
    // Twelve fresh overlays are shown one after another, since the fact is picked on activation.
    // Each is destroyed and a frame is run before the next one is built.
    for (int i = 0; i < 12; ++i) {
        Overlay o = buildOverlay(world);
        o.root->setActive(true);
        EXPECT_NE(std::find(kFacts.begin(), kFacts.end(), o.fact->text), kFacts.end()) << o.fact->text;
        seen.insert(o.fact->text);
        world.destroy(*o.root);
        driver.advanceFrames(1);
    }
    // More than two different facts must turn up, which rules out a fixed choice or a switch
    // between two.
    EXPECT_GT(seen.size(), 2u);

    // The fact text is optional.
    Overlay bare = buildOverlay(world);
    // Cleared before activation, so the overlay has to start without it. The text object still
    // exists and must remain empty.
    bare.anim->FactText.reset();
    bare.root->setActive(true);
    EXPECT_EQ(bare.fact->text, "");
}

TEST_F(LoadingScreen, NoSceneNameOrAnUnknownOneStartsNoLoad) {
    Overlay o = buildOverlay(world);
    o.bar->setFillAmount(0.7f);
    o.root->setActive(true);
    // The bar is emptied from 0.7 even though nothing loads. It goes to 0 and not to the 10% that
    // marks a started load.
    EXPECT_EQ(o.bar->fillAmount(), 0);
    EXPECT_FALSE(world.scenes().loadPending());
    // Both steps are also called by name, to show that neither requests a load while there is no
    // scene to go to.
    ASSERT_TRUE(o.anim->call("StarLoading"));
    ASSERT_TRUE(o.anim->call("ieRequestToLoadNextScene"));
    driver.advanceFrames(5);
    EXPECT_FALSE(world.scenes().loadPending());
    EXPECT_EQ(o.percent->text, "");

    // Capturing starts before the call so that the error naming the unknown scene is caught.
    engine::LogCapture log;
    Loadinganim::Levelname = "Theme_9";
    o.anim->StarLoading();
    driver.advanceFrames(5);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Theme_9"));
    EXPECT_FALSE(world.scenes().loadPending());
    EXPECT_TRUE(o.root->activeSelf());  // the screen stays up
}

TEST_F(LoadingScreen, TeamModeShowsTheStoredLevelsMatchClampedToTheTable) {
    struct Case {
        int stored;  // -1: key absent
        std::string target, capacity, timer;
    };
    // Level L uses row L - 1. An absent key and 0 both fall back to row 0, with 10 kills, 2
    // players and 2 minutes. Level 25 uses row 24: target 10 + 24 = 34, 2 * 25 = 50 players and
    // 1619 seconds, shown as 26 minutes. Level 30 lies past the 25 rows and is held at row 24.
    const std::vector<Case> cases = {
        {-1, "TEAM WITH 10 KILLS WIN", " UP TO 2 PLAYERS", "2 MINUTES TIME LEFT"},
        {0, "TEAM WITH 10 KILLS WIN", " UP TO 2 PLAYERS", "2 MINUTES TIME LEFT"},
        {3, "TAKE DOWN ENEMIES AS MUCH AS POSSIBLE", " UP TO 6 PLAYERS", "4 MINUTES TIME LEFT"},
        {25, "TEAM WITH 34 KILLS WIN", " UP TO 50 PLAYERS", "26 MINUTES TIME LEFT"},
        {30, "TEAM WITH 34 KILLS WIN", " UP TO 50 PLAYERS", "26 MINUTES TIME LEFT"},
    };
    Menupage::IsSolomode = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Deleted first because the value stored by the previous case would otherwise remain, and
        // the -1 case needs the key to be absent.
        engine::Prefs::deleteKey("Storeteammodelevel");
        if (c.stored >= 0) engine::Prefs::setInt("Storeteammodelevel", c.stored);
        Overlay o = buildOverlay(world, true);
        o.root->setActive(true);
        EXPECT_TRUE(o.teamSet->activeSelf());
        EXPECT_EQ(o.target->text, c.target);
        EXPECT_EQ(o.capacity->text, c.capacity);
        EXPECT_EQ(o.timer->text, c.timer);
        EXPECT_TRUE(o.themeBg->sprite == "ThemeBg1" || o.themeBg->sprite == "ThemeBg2") << o.themeBg->sprite;
        // rfind at position 0 is a prefix test, so any of the three factory backgrounds passes.
        EXPECT_EQ(o.factoryBg->sprite.rfind("FactoryBg", 0), 0u) << o.factoryBg->sprite;
        world.destroy(*o.root);
        driver.advanceFrames(1);
    }
}

TEST_F(LoadingScreen, TeamDetailsStayHiddenOutsideTeamModeAndShortTablesAreReported) {
    Menupage::IsSolomode = true;
    Overlay solo = buildOverlay(world, true);
    solo.root->setActive(true);
    // buildOverlay leaves the team set switched on, so finding it off means the overlay hid it.
    EXPECT_FALSE(solo.teamSet->activeSelf());
    EXPECT_EQ(solo.target->text, "");

    Menupage::IsSolomode = false;
    engine::Prefs::setInt("Storeteammodelevel", 12);
    Overlay shortTable = buildOverlay(world, true);
    // Level 12 needs row 11, which five rows do not have. Only the time table is cut, so the timer
    // stays empty with an error naming the table, while the target still shows 10 + 11 = 21.
    shortTable.anim->TotaltimeNew.resize(5);
    engine::LogCapture log;
    shortTable.root->setActive(true);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "TotaltimeNew"));
    EXPECT_EQ(shortTable.timer->text, "");
    EXPECT_EQ(shortTable.target->text, "TEAM WITH 21 KILLS WIN");
}

TEST_F(LoadingScreen, MenuLoadingPageFillsInAboutOneAndAThirdSeconds) {
    GameObject& o = world.createObject("LoadingPage");
    o.setActive(false);
    auto* page = o.addComponent<LoadingPage>();
    page->Bar = world.createObject("Bar", &o).addComponent<engine::Image>();
    page->Bar->setFillAmount(0);
    page->LoadingText = world.createObject("LoadingText", &o).addComponent<engine::Text>();
    ASSERT_TRUE(page->call("Open"));
    EXPECT_TRUE(o.activeSelf());

    struct Step {
        long long frame;  // frames of 1/60 s since opening
        float fill;
        const char* text;
    };
    // 75 % a second; the text rounds up.
    const std::vector<Step> steps = {
        {1, 0.0125f, "2%"}, {30, 0.375f, "38%"}, {60, 0.75f, "75%"}, {80, 1.0f, "100%"}, {180, 1.0f, "100%"},
    };
    long long elapsed = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        // Steps count from opening, so only the frames since the previous step are run: 1, 29, 30,
        // 20 and 100.
        driver.advanceFrames(s.frame - elapsed);
        elapsed = s.frame;
        EXPECT_NEAR(page->Bar->fillAmount(), s.fill, 1e-3);
        EXPECT_EQ(page->LoadingText->text, s.text);
    }
    // It stopped once full.
    EXPECT_LE(page->timervalue, 101.25f);

    // Full after about 1.33 s, not before.
    page->timervalue = 0;
    page->Bar->setFillAmount(0);
    // 1.30 s gives 97.5%, just short of full. Another 0.05 s gives 101.25%, which the bar must
    // show as exactly 1.
    driver.advanceSeconds(1.30);
    EXPECT_LT(page->Bar->fillAmount(), 1);
    driver.advanceSeconds(0.05);
    EXPECT_EQ(page->Bar->fillAmount(), 1);

    ASSERT_TRUE(page->call("Close"));
    EXPECT_FALSE(o.activeSelf());
}
