// The mission controller as the player meets it: the briefing at the start,
// the reward and unlock on completion, the reason and the fail set on
// failure, and the bonus-level clock.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/InGameUIManager.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/Text.h"
#include "player/Finalbullet.h"
#include "player/playercontroller.h"
#include "state/StoreManager.h"
#include "enemies/Teammodehandler.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"

using engine::Prefs;

namespace missiontest {

// Answers the two calls the controller makes on a squad soldier.
class AgentProbe : public engine::Component {
    // The controller keeps its soldiers as plain engine::Component references, so it can reach
    // these two operations only by name. The class table further down registers those names;
    // without it the calls would find nothing here and both counts would stay at 0.
    ENGINE_COMPONENT(AgentProbe, engine::Component)
public:
    // Counts rather than flags, so a test can tell one call from a repeated one. The failure tests
    // expect exactly 1 after a single failure.
    int disabled = 0;
    int enabled = 0;
    void Disableallcomponents() { ++disabled; }
    void Enableallcomponents() { ++enabled; }
};

// Unset stands for a mission started with none of the mode flags raised. It is not the same as
// Team, which also raises none of the three flags but clears Menupage::IsSolomode.
enum class Mode { Career, Challenge, FreeWorld, Team, Unset };

// The switch has no default, so a compiler with the usual warnings on can point out a Mode added
// without a name here. The "?" is reached only by a value outside the enumeration.
inline const char* modeName(Mode m) {
    switch (m) {
        case Mode::Career: return "career";
        case Mode::Challenge: return "challenge";
        case Mode::FreeWorld: return "free world";
        case Mode::Team: return "team";
        case Mode::Unset: return "no mode";
    }
    return "?";
}

// Writes every mode flag on each call, so no flag from an earlier choice stays up. Team gives
// false, false, false and IsSolomode false; Unset gives the same three but IsSolomode true. These
// are statics that the controller reads, so call this before startMission; a level changed later
// is seen only by what reads CurrentLevel afterwards.
inline void chooseMode(Mode m, int level) {
    UIcontrol::isCareerMode = m == Mode::Career;
    UIcontrol::isChallengeMode = m == Mode::Challenge;
    UIcontrol::isFreeWorldMode = m == Mode::FreeWorld;
    Menupage::IsSolomode = m != Mode::Team;
    LevelselectionPage::CurrentLevel = level;
}

// Rewards rise by a hundred a level: level n pays 100 × n.
inline std::vector<int> risingRewards() {
    // The list counts from 0 while levels count from 1, so level n is paid from index n - 1: index
    // 0 holds 100 and index 4 holds the 500 that level 5 pays. It ends at level 20, which is why a
    // level such as 200 has no reward to find.
    std::vector<int> r;
    for (int n = 1; n <= 20; ++n) r.push_back(100 * n);
    return r;
}

// Plain pointers into the scene; the world owns the objects. Only root and ui have initial values
// of their own, so nothing else here may be read before startMission has filled it, and a pointer
// is dead once a test destroys its object.
struct Hud {
    engine::GameObject* root = nullptr;
    engine::GameObject *allcontrols, *targetpage, *targetTitle, *badge, *coin, *continueBtn, *targetSet, *timerSet,
        *bonusCoinSet, *levelcompleteset, *bonusLevelComplete, *levelfailset, *failMessage, *waveBar, *helpPage,
        *freeWorldPage, *chopperAlert, *teamTargetSet, *pauseset;
    engine::Text *targetText, *counter, *timer, *bonusCoinText, *bonusCoinEarned, *lcBonusCoins, *totCoinsBonusLc,
        *failText, *totalkills, *totalheadshots, *levelReward, *totalreward, *nextText, *waveText, *coinsA, *coinsB;
    engine::Image *title, *scope;
    engine::AudioSource *ambience, *sounds;
    std::vector<engine::GameObject*> enemies;
    std::vector<AgentProbe*> agents;
    UIcontrol* ui = nullptr;
};

struct MissionFixture : testsupport::GameFixture {
    Hud hud;

    MissionFixture() {
        // The size is what the title tests look for: after a result is shown, the title's
        // sizeDelta must be 320 by 90, which shows that the controller fitted the image to its
        // sprite.
        engine::SpriteRegistry::add("title_result", {320, 90});
        // The number in a clip's name is also its position in Othersoundclips, so a test that
        // finds "clip2" on the source knows that index 2 was asked for. Renaming the clips or
        // changing their order breaks that reading.
        for (int i = 0; i < 10; ++i) engine::AudioClips::add("clip" + std::to_string(i), 1.5);
        engine::AudioClips::add("ambience", 60);
    }

    engine::GameObject& object(const std::string& name, engine::GameObject* parent, bool active = true) {
        engine::GameObject& o = world.createObject(name, parent);
        engine::RectTransform::of(o);
        o.setActive(active);
        return o;
    }
    engine::Text& text(const std::string& name, engine::GameObject* parent) {
        return *object(name, parent).addComponent<engine::Text>();
    }

    // Builds the scene; `tune` sets the controller's fields before it is created.
    UIcontrol& startMission(bool timerPulses = true, const std::function<void(UIcontrol&)>& tune = {}) {
        // A test may start more than one mission. Enemies and agents are added with push_back, so
        // without this reset the second mission would also list the soldiers of the first.
        // Value-initialising also sets the remaining pointers to null.
        hud = Hud{};
        hud.root = &object("Canvas", nullptr);
        hud.root->addComponent<engine::Canvas>();
        engine::GameObject* c = hud.root;
        hud.allcontrols = &object("Allcontrols", c);
        hud.targetpage = &object("Targetpage", c, false);
        hud.targetText = &text("TargetText", hud.targetpage);
        hud.targetTitle = &object("Target_Title", hud.targetpage);
        hud.badge = &object("BonusTarget_badge", hud.targetpage);
        hud.coin = &object("BonusTarget_coin", hud.targetpage);
        hud.continueBtn = &object("Continue", hud.targetpage);
        // The starting states are chosen against the expected ones, so that a pass proves the
        // controller acted. The kill counter starts hidden because the mission start must show it;
        // in the same way the chopper alert starts visible because the start must hide it.
        hud.targetSet = &object("TargetSet", hud.allcontrols, false);
        hud.counter = &text("Targettext", hud.targetSet);
        hud.timerSet = &object("TimerSet", hud.allcontrols, false);
        hud.timer = &text("TimerTxt", hud.timerSet);
        hud.timer->gameObject().setActive(false);
        // The pulse is an Animator on the clock's text, switched off until the clock turns red.
        // With timerPulses false there is no Animator at all, which is the case where the clock
        // must stay white to the end.
        if (timerPulses) hud.timer->gameObject().addComponent<engine::Animator>()->setEnabled(false);
        hud.bonusCoinSet = &object("BonusCoinSet", hud.allcontrols, false);
        hud.bonusCoinText = &text("BonusCoinText", hud.bonusCoinSet);
        hud.bonusCoinEarned = &text("BonusCoinEarned", hud.bonusCoinSet);
        hud.levelcompleteset = &object("Levelcompleteset", c, false);
        hud.bonusLevelComplete = &object("BonusLevelComplete", c, false);
        hud.lcBonusCoins = &text("LcBonusCoins", hud.bonusLevelComplete);
        hud.totCoinsBonusLc = &text("TotCoinsBonusLc", hud.bonusLevelComplete);
        hud.levelfailset = &object("Levelfailset", c, false);
        hud.failMessage = &object("LevelFailMessage", c, false);
        hud.failText = &text("LevelFailMessagetext", hud.failMessage);
        engine::GameObject& results = object("Results", c);
        hud.totalkills = &text("Totalkills", &results);
        hud.totalheadshots = &text("Totalheadshots", &results);
        hud.levelReward = &text("LevelReward", &results);
        hud.totalreward = &text("Totalreward", &results);
        hud.nextText = &text("Nextbuttontext", &results);
        hud.title = object("Levelstatustitle", &results).addComponent<engine::Image>();
        hud.title->setSprite("title_result");
        hud.coinsA = &text("CoinsA", &results);
        hud.coinsB = &text("CoinsB", &results);
        hud.waveBar = &object("WaveMessageBar", c, false);
        hud.waveText = &text("waveMsgText", hud.waveBar);
        hud.helpPage = &object("HelpPage", c, false);
        hud.freeWorldPage = &object("FreeWorldTargetPage", c, false);
        hud.chopperAlert = &object("Chopperalert", c);
        hud.teamTargetSet = &object("Teammodetargetset", c, false);
        hud.pauseset = &object("Pauseset", c, false);
        hud.scope = object("Sniperscope", c).addComponent<engine::Image>();
        engine::GameObject& audio = world.createObject("Audio");
        hud.ambience = audio.addComponent<engine::AudioSource>();
        hud.ambience->setClip(*engine::AudioClips::find("ambience"));
        // With this off, ambience heard after the first frame can only have been started by the
        // controller. The other sound source is kept silent at the start for the same reason.
        hud.ambience->playOnAwake = false;
        hud.ambience->loop = true;
        hud.sounds = world.createObject("Sounds").addComponent<engine::AudioSource>();
        hud.sounds->playOnAwake = false;
        for (int i = 0; i < 3; ++i) hud.enemies.push_back(&world.createObject("Enemy" + std::to_string(i)));
        for (int i = 0; i < 2; ++i)
            hud.agents.push_back(world.createObject("Squad" + std::to_string(i)).addComponent<AgentProbe>());

        // The controller is built outside the world so that its fields can be filled before the
        // world creates it as a component. Creation already runs the mission reset and reads the
        // fields, so wiring done after addComponent would come too late for that part.
        auto owned = std::make_unique<UIcontrol>();
        UIcontrol& u = *owned;
        u.Allcontrols = hud.allcontrols;
        u.Targetpage = hud.targetpage;
        u.TargetText = hud.targetText;
        u.Target_Title = hud.targetTitle;
        u.BonusTarget_badge = hud.badge;
        u.BonusTarget_coin = hud.coin;
        u.TargetContinueBtn = hud.continueBtn;
        u.TargetSet = hud.targetSet;
        u.Targettext = hud.counter;
        u.TimerSet = hud.timerSet;
        u.TimerTxt = hud.timer;
        u.BonusCoinSet = hud.bonusCoinSet;
        u.BonusCoinText = hud.bonusCoinText;
        u.BonusCoinEarned = hud.bonusCoinEarned;
        u.Levelcompleteset = hud.levelcompleteset;
        u.BonusLevelComplete = hud.bonusLevelComplete;
        u.LcBonusCoins = hud.lcBonusCoins;
        u.TotCoinsBonusLc = hud.totCoinsBonusLc;
        u.Levelfailset = hud.levelfailset;
        u.LevelFailMessage = hud.failMessage;
        u.LevelFailMessagetext = hud.failText;
        u.Totalkills = hud.totalkills;
        u.Totalheadshots = hud.totalheadshots;
        u.LevelReward = hud.levelReward;
        u.Totalreward = hud.totalreward;
        u.Nextbuttontext = hud.nextText;
        u.Levelstatustitle = hud.title;
        // Two displays, so that a test can tell whether the coin total reaches the whole list and
        // not just its first entry.
        u.Totalcoinstext = {hud.coinsA, hud.coinsB};
        u.WaveMessageBar = hud.waveBar;
        u.waveMsgText = hud.waveText;
        u.HelpPage = hud.helpPage;
        u.FreeWorldTargetPage = hud.freeWorldPage;
        u.Chopperalertmessageobj = hud.chopperAlert;
        u.Teammodetargetset = hud.teamTargetSet;
        u.Pauseset = hud.pauseset;
        u.Sniperscope = hud.scope;
        // The entry is picked by the selected gun: with Upgradepage::Gunindexvalue at 2, the
        // overlay must carry "scope_2".
        u.Allsniperscopes = {"scope_0", "scope_1", "scope_2"};
        u.Ambiencesource = hud.ambience;
        u.Othersoundsource = hud.sounds;
        for (int i = 0; i < 10; ++i) u.Othersoundclips.push_back(*engine::AudioClips::find("clip" + std::to_string(i)));
        for (auto* e : hud.enemies) u.AllAiplayers.push_back(e);
        // Held as references to the base class, which is how a destroyed soldier can be skipped
        // and how a component of another type can sit in the list.
        for (auto* a : hud.agents) u.AllAIagents.push_back(engine::Ref<engine::Component>(a));
        u.LevelRewardvalues = risingRewards();
        // Runs after the defaults, so whatever it sets wins. The check is needed because calling
        // an empty std::function throws.
        if (tune) tune(u);
        // Moving the unique_ptr hands over ownership but leaves the object where it is, so the
        // reference u stays good up to here. The controller gets an object of its own with no
        // parent, so destroying the canvas does not destroy it.
        hud.ui = static_cast<UIcontrol*>(world.createObject("UIcontrol").addComponent(std::move(owned)));
        return *hud.ui;
    }

    // The save as text, to show that nothing in it changed.
    std::vector<std::string> saveSnapshot() const {
        std::vector<std::string> out;
        // A value is either a 32-bit integer or a string; another type in the variant would make
        // std::get throw. Strings are put in quotes so that the number 5 and the text "5" give
        // different lines, and a change of type alone shows up in a comparison.
        for (const auto& e : store->entries()) {
            if (const auto* i = std::get_if<std::int32_t>(&e.value)) out.push_back(e.key + "=" + std::to_string(*i));
            else out.push_back(e.key + "=\"" + std::get<std::string>(e.value) + "\"");
        }
        return out;
    }

    const std::string& soundPlaying() const {
        static const std::string none = "(silent)";
        return hud.sounds->isPlaying() ? hud.sounds->clip().name : none;
    }
};

// The quoted names are the ones the controller calls by, so they must match its spelling exactly,
// capitals included.
ENGINE_CLASS_TABLE(AgentProbe, b.op("Disableallcomponents", &AgentProbe::Disableallcomponents)
                                   .op("Enableallcomponents", &AgentProbe::Enableallcomponents))

const std::vector<std::string> kFirstFour = {
    "The terrorists have taken over the cargo yard, \n \n Clear them out soldier",
    "You have invaded the enemy base soldier, \n \n Hunt them all down.",
    "Soldier, Eliminate all the enemies",
    "Soldier you finally found out the enemy's hideout, \n \n Clear them all.",
};

// The comparison is exact, with the spaces around the line breaks included. The four texts are the
// career briefings of levels 1 to 4, so a change to one of those has to be made in both lists.
bool isOneOfFirstFour(const std::string& s) {
    for (const auto& b : kFirstFour)
        if (b == s) return true;
    return false;
}

}  // namespace missiontest

using namespace missiontest;

// ---- mission start ------------------------------------------------------------------

struct MissionControl : MissionFixture {};

// Every static is first given a value that the reset would have to change, or that must survive
// it. The checks then come in two groups: before any frame, for what creation alone does, and
// after one frame, for what waits until the controller first runs.
TEST_F(MissionControl, ResetsTheMissionCountersButKeepsWhatOutlivesAMission) {
    UIcontrol::Leveltarget = 4;
    UIcontrol::Noofenemieskilled = 3;
    UIcontrol::AiNummberIndex = 6;
    UIcontrol::AiPlayerNotToKill = 2;
    UIcontrol::Noofheadshots = 2;
    UIcontrol::Nooftimesplayeredead = 1;
    UIcontrol::NoofAIplayerkilledbyplayer = 5;
    UIcontrol::CheckCrouch = UIcontrol::Enablezoom = UIcontrol::Enableshoot = true;
    UIcontrol::CheckJump = true;
    UIcontrol::ResumePageCount = 2;
    UIcontrol::TotalBonusCoins = 40;
    Teammodehandler::Stopchecking = true;
    InGameUIManager::isFromIngame = false;
    Finalbullet::IsFinalBullet = true;
    Upgradepage::Gunindexvalue = 2;
    chooseMode(Mode::Career, 4);

    // No frame has run yet at this point, so the checks that follow see only the work done while
    // the component was created. Moving advanceFrames above them would hide the difference for
    // IsFinalBullet and TotalRewards.
    UIcontrol& ui = startMission();
    EXPECT_EQ(UIcontrol::Obj.get(), &ui);
    for (int v : {UIcontrol::Leveltarget, UIcontrol::Noofenemieskilled, UIcontrol::AiNummberIndex,
                  UIcontrol::AiPlayerNotToKill, UIcontrol::Noofheadshots, UIcontrol::Nooftimesplayeredead,
                  UIcontrol::NoofAIplayerkilledbyplayer})
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(UIcontrol::CheckCrouch || UIcontrol::Enablezoom || UIcontrol::Enableshoot);
    EXPECT_FALSE(Teammodehandler::Stopchecking);
    EXPECT_TRUE(InGameUIManager::isFromIngame);
    EXPECT_TRUE(UIcontrol::CheckJump) << "not a mission-start reset";
    EXPECT_EQ(UIcontrol::ResumePageCount, 2) << "the resume variant carries on";
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 40) << "cleared only by leaving the level";
    EXPECT_TRUE(Finalbullet::IsFinalBullet) << "cleared when it first runs, not when created";
    EXPECT_FALSE(Prefs::hasKey("TotalRewards"));

    driver.advanceFrames(1);
    EXPECT_FALSE(Finalbullet::IsFinalBullet);
    // The default of -1 tells a stored 0 from a missing key. The first frame has to write the 0,
    // since the key was absent just before.
    EXPECT_EQ(Prefs::getInt("TotalRewards", -1), 0);
    EXPECT_FALSE(hud.scope->enabled()) << "the scope overlay is hidden until the player zooms";
    EXPECT_EQ(hud.scope->sprite, "scope_2");
    EXPECT_TRUE(hud.ambience->isPlaying());
    EXPECT_FALSE(hud.chopperAlert->activeSelf());
    EXPECT_TRUE(hud.targetSet->activeSelf());
}

TEST_F(MissionControl, KeepsTheRewardTotalAndClearsTheFinalBulletInFreeWorldToo) {
    Prefs::setInt("TotalRewards", 900);
    Finalbullet::IsFinalBullet = true;
    chooseMode(Mode::FreeWorld, 3);
    startMission();
    // Long enough to pass both the half-second mark, where other modes open the target page, and
    // the one-second mark, where they set the counter. The empty counter is therefore a result and
    // not just an early look.
    driver.advanceSeconds(1.5);
    EXPECT_EQ(Prefs::getInt("TotalRewards"), 900);
    EXPECT_FALSE(Finalbullet::IsFinalBullet);
    EXPECT_TRUE(hud.freeWorldPage->activeSelf()) << "free world briefs the player on its own page";
    EXPECT_FALSE(hud.targetpage->activeSelf());
    EXPECT_EQ(hud.counter->text, "") << "the free-world page sets the target";
    EXPECT_TRUE(hud.targetSet->activeSelf()) << "the kill counter is on the HUD for the hunt";
}

// ---- briefing ---------------------------------------------------------------------------

struct BriefingCase {
    // One row is one way of starting a mission. The test reads the row at three moments: after the
    // first frame, just after half a second, and just after one second.
    Mode mode;
    int level;
    bool helpDone;
    bool targetPage;         // shown 0.5 s after the start, game paused
    std::string briefing;    // "" with a target page: one of the first four
    std::string counterAtStart;  // the HUD counter right after the first frame
};

// Lets the test framework print the row in words when a case fails. It has to be in the same
// namespace as BriefingCase, because that is where the lookup for << finds it.
std::ostream& operator<<(std::ostream& os, const BriefingCase& c) {
    return os << modeName(c.mode) << " level " << c.level << (c.helpDone ? " after the tutorial" : " first run");
}

struct Briefing : MissionFixture, ::testing::WithParamInterface<BriefingCase> {};

TEST_P(Briefing, ByModeLevelAndTutorial) {
    const BriefingCase& c = GetParam();
    // On a first run the key is left out altogether rather than set to 0, as on a save where the
    // tutorial has not been finished.
    if (c.helpDone) Prefs::setInt("Help", 1);
    chooseMode(c.mode, c.level);
    engine::LogCapture log;
    startMission();
    // Must come after startMission, since creating the controller sets Leveltarget back to 0. Set
    // earlier, the counter would read "0 / 0" instead of "0 / 7".
    UIcontrol::Leveltarget = 7;  // the spawners count their soldiers in
    driver.advanceFrames(1);
    EXPECT_EQ(hud.counter->text, c.counterAtStart);

    // Together with the first frame this reaches about 0.42 s, and the next step about 0.62 s, so
    // the two checks stand on either side of the half-second mark.
    driver.advanceSeconds(0.4);
    EXPECT_FALSE(hud.targetpage->activeSelf()) << "not before half a second";
    driver.advanceSeconds(0.2);
    EXPECT_EQ(hud.targetpage->activeSelf(), c.targetPage);
    // Team mode pauses for its own pop-up instead of the target page.
    EXPECT_EQ(engine::Time::timeScale(), c.targetPage || c.mode == Mode::Team ? 0.0 : 1.0);
    // The pop-up holds game time at 0. It has to be closed here, or the half second that follows
    // would not move the mission on to the counter.
    if (c.mode == Mode::Team) hud.ui->Closeteamtargetpopup();
    if (c.targetPage) {
        if (c.briefing.empty()) {
            EXPECT_TRUE(isOneOfFirstFour(hud.targetText->text)) << hud.targetText->text;
        } else {
            EXPECT_EQ(hud.targetText->text, c.briefing);
        }
        EXPECT_TRUE(hud.targetTitle->activeSelf());
        EXPECT_FALSE(hud.badge->activeSelf() || hud.coin->activeSelf());
        // The page brings the counter up to date itself. It has stopped game time at about half a
        // second, so the update due a second in cannot have happened yet.
        EXPECT_EQ(hud.counter->text, "0 / 7");

        hud.ui->CloseTargetPage();
        EXPECT_EQ(engine::Time::timeScale(), 1.0);
        EXPECT_FALSE(hud.targetpage->activeSelf());
    } else {
        EXPECT_EQ(hud.targetText->text, "");
    }
    driver.advanceSeconds(0.5);
    EXPECT_EQ(hud.counter->text, c.mode == Mode::FreeWorld ? "" : "0 / 7") << "the counter is set a second in";
    if (c.mode == Mode::Team) {
        EXPECT_FALSE(log.contains(engine::LogLevel::Warning, "target pop-up"));
    }
}

const std::string kLevel2 = "You have invaded the enemy base soldier, \n \n Hunt them all down.";
// The exact spacing matters. This text has two spaces before "do not", while levels 13 and 17 say
// almost the same with other spacing and punctuation, so one text cannot stand in for another.
const std::string kLevel7 =
    "Kill all enemies soldier, \n \n the green dots on the map are secret agents \n \n  do not fire at them";

// Level 1 is the special case: without "Help" the counter is filled on the very first frame, and
// with it the mission starts with neither page nor counter until a second has passed. From level 2
// on, the tutorial makes no difference, as the two career rows for level 2 show.
INSTANTIATE_TEST_SUITE_P(
    MissionController, Briefing,
    ::testing::Values(
        // Level 1: the controls tutorial leads a first-time player; after it, no briefing at all.
        BriefingCase{Mode::Career, 1, false, false, "", "0 / 7"},
        BriefingCase{Mode::Career, 1, true, false, "", ""},
        BriefingCase{Mode::Challenge, 1, false, false, "", "0 / 7"},
        BriefingCase{Mode::Challenge, 1, true, false, "", ""},
        BriefingCase{Mode::Career, 2, false, true, kLevel2, ""},
        BriefingCase{Mode::Career, 2, true, true, kLevel2, ""},
        BriefingCase{Mode::Career, 7, true, true, kLevel7, ""},
        BriefingCase{Mode::Challenge, 7, true, true, "", ""},
        BriefingCase{Mode::Challenge, 12, false, true, "", ""},
        // Team mode opens its own pop-up; free world its own page; the older
        // menu's missions choose no mode and get no target page.
        BriefingCase{Mode::Team, 2, true, false, "", ""},
        BriefingCase{Mode::FreeWorld, 2, true, false, "", ""},
        BriefingCase{Mode::Unset, 2, true, false, "", ""}));

TEST_F(MissionControl, ThePromotedGameButtonsOpenTheGamesOfTheLevelList) {
    UIcontrol& ui = startMission();
    // The opener keeps the addresses in the order they were asked for, so this checks which button
    // opens which game as well as that both open. The expected values come from the settings under
    // the level list's own keys, so the two screens cannot drift apart unnoticed.
    auto& opener = world.service<engine::UrlOpener>();
    ui.DownloadGame_1();
    ui.DownloadGame_2();
    const engine::Settings& s = engine::Settings::current();
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{s.getString(LevelselectionPage::kPromotedGame1),
                                                         s.getString(LevelselectionPage::kPromotedGame2)}));
}

TEST_F(MissionControl, EveryCareerLevelHasItsOwnBriefing) {
    const std::vector<std::string> expected = {
        "The terrorists have taken over the cargo yard, \n \n Clear them out soldier",
        "You have invaded the enemy base soldier, \n \n Hunt them all down.",
        "Soldier, Eliminate all the enemies",
        "Soldier you finally found out the enemy's hideout, \n \n Clear them all.",
        "Eliminate all the enemies \n \n in the sequence given in the map",
        "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the "
        "alarm, \n \n get the job done soldier",
        "Kill all enemies soldier, \n \n the green dots on the map are secret agents \n \n  do not fire at them",
        "Eliminate all the enemies \n \n in the sequence given in the map",
        "Soldier, the terrorists are trying to escape \n \n stop them at any cost",
        "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the "
        "alarm, \n \n get the job done soldier.",
        "You are surrounded soldier,\n \n fight your way out.",
        "Eliminate all the enemies \n \n in the sequence given in the map",
        "Kill all enemies soldier,\n \n the green dots on the map are secret agents \n \n do not fire at them.",
        "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the "
        "alarm,\n \n  get the job done soldier",
        "Eliminate all the enemies \n \n in the sequence given in the map",
        "You have found your way inside \n \n the enemy base soldier, clear them out.",
        "all enemies soldier, \n \n the green dots on the map are secret agents \n \n do not fire at them.",
        "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the "
        "alarm,\n \n get the job done soldier ",
        "The enemies have ambushed you soldier,\n \n  fight your way out",
        "This is the final showdown \n \n soldier, eliminate them all.",
    };
    // The mission starts just once, and the loop then calls ShowTargetPage directly. This works
    // because the page reads CurrentLevel each time it is shown. A single frame is also too short
    // for the page to open by itself.
    chooseMode(Mode::Career, 1);
    UIcontrol& ui = startMission();
    driver.advanceFrames(1);
    for (int level = 1; level <= 20; ++level) {
        LevelselectionPage::CurrentLevel = level;
        ui.ShowTargetPage();
        // Level 1 is entry 0, so level 20 is entry 19. Several briefings differ only in a space or
        // a full stop, so the level in the message matters when one fails.
        EXPECT_EQ(hud.targetText->text, expected[size_t(level - 1)]) << "level " << level;
    }
}

TEST_F(MissionControl, OtherModesDrawAmongTheFirstFourBriefings) {
    chooseMode(Mode::Challenge, 9);
    UIcontrol& ui = startMission();
    driver.advanceFrames(1);
    std::set<std::string> seen;
    // With four equally likely texts, 40 draws that all agree would have a chance of about 1 in 4
    // to the power 39. Asking only for more than one text keeps the test independent of the random
    // sequence.
    for (int i = 0; i < 40; ++i) {
        ui.ShowTargetPage();
        ASSERT_TRUE(isOneOfFirstFour(hud.targetText->text)) << hud.targetText->text;
        seen.insert(hud.targetText->text);
    }
    EXPECT_GT(seen.size(), 1u) << "a different one may come on each start";
}

// The pulse runs from 1.2 down to 1.0 in half a second and back up in the next. If the swing is
// even, the first four readings, taken about 0.05 s late, come to 1.18, 1.08, 1.02 and 1.12, so
// the tolerance of 0.04 covers the delay but not a wrong phase.
TEST_F(MissionControl, TheContinueButtonPulsesWhileTheGameIsPaused) {
    chooseMode(Mode::Career, 5);
    startMission();
    driver.advanceSeconds(0.55);
    ASSERT_TRUE(hud.targetpage->activeSelf());
    ASSERT_EQ(engine::Time::timeScale(), 0.0);
    auto scaleX = [&] { return hud.continueBtn->transform().localScale().x; };
    EXPECT_NEAR(scaleX(), 1.2f, 0.04f);
    driver.advanceSeconds(0.25);
    EXPECT_NEAR(scaleX(), 1.1f, 0.04f) << "runs on the unscaled clock";
    driver.advanceSeconds(0.25);
    EXPECT_NEAR(scaleX(), 1.0f, 0.04f);
    driver.advanceSeconds(0.25);
    EXPECT_NEAR(scaleX(), 1.1f, 0.04f) << "and back again";
    // The pulse is flat: the depth scale must be left at 1.
    EXPECT_FLOAT_EQ(hud.continueBtn->transform().localScale().z, 1.0f);

    // Opened again mid-pulse (after the help page), it starts over from its own size.
    hud.ui->ShowHelpPage();
    // The help page interrupts the briefing. Hiding it again starts a new half-second wait for the
    // target page, which is why the next step is 0.55 s, as at the start.
    EXPECT_TRUE(hud.helpPage->activeSelf());
    hud.ui->CloseTargetPage();
    hud.ui->HideHelpPage();
    driver.advanceSeconds(0.55);
    ASSERT_TRUE(hud.targetpage->activeSelf());
    driver.advanceSeconds(0.5);
    // A second pulse that took the scale reached by the interrupted one as its base would miss 1.0
    // here or 1.2 half a second later. Both ends are checked for that reason.
    EXPECT_NEAR(scaleX(), 1.0f, 0.04f);
    driver.advanceSeconds(0.5);
    EXPECT_NEAR(scaleX(), 1.2f, 0.04f) << "never beyond its pulse";
}

TEST_F(MissionControl, TeamModeShowsTheTeamCounterInsteadOfTheKillCounter) {
    auto& team = *world.createObject("Team").addComponent<Teammodehandler>();
    // The handler is registered before the mission starts, so that one is in place while the
    // controller sets up its HUD.
    Teammodehandler::Obj = &team;
    chooseMode(Mode::Team, 3);
    startMission();
    driver.advanceFrames(1);
    EXPECT_FALSE(hud.targetSet->activeSelf());
    EXPECT_TRUE(hud.teamTargetSet->activeSelf());
}

// ---- completion ----------------------------------------------------------------------------------

struct CompletionCase {
    // A row gives both unlock counters before and after the win. Listing the counter of the other
    // mode as well is what shows that a career win leaves the challenge counter alone, and the
    // reverse.
    Mode mode;
    int level;
    int careerCounter;     // "LEVELSUNLOCK" (and its mirror) before
    int challengeCounter;  // "LEVELS_CHALLENGING" (and its mirror) before
    int careerAfter, careerMirrorAfter;
    int challengeAfter, challengeMirrorAfter;
};

std::ostream& operator<<(std::ostream& os, const CompletionCase& c) {
    return os << modeName(c.mode) << " level " << c.level;
}

struct Completion : MissionFixture, ::testing::WithParamInterface<CompletionCase> {};

// The win is reached the way the game reaches it, by a delayed call made by name, and it arrives
// with the pause set still up. For level 3 the figures are: reward 300, coins 1000 to 1300, reward
// total 500 to 800.
TEST_P(Completion, PaysTheRewardRaisesTheCounterAndShowsTheResult) {
    const CompletionCase& c = GetParam();
    StoreManager::SET_COINS(1000);
    Prefs::setInt("TotalRewards", 500);
    Prefs::setInt("LEVELSUNLOCK", c.careerCounter);
    Prefs::setInt("LEVELSUNLOCK_Original", c.careerCounter);
    Prefs::setInt("LEVELS_CHALLENGING", c.challengeCounter);
    Prefs::setInt("LEVELS_CHALLENGING_Original", c.challengeCounter);
    chooseMode(c.mode, c.level);
    UIcontrol& ui = startMission();
    driver.advanceSeconds(0.6);
    // Free world opens no target page, so closing it has to depend on whether it is there. For the
    // other modes it must be closed, because it holds game time at 0.
    if (hud.targetpage->activeSelf()) ui.CloseTargetPage();
    // Set after startMission, which clears the kills, the headshots and the target. Set before it,
    // the result page would show 0 for both kills and headshots.
    UIcontrol::Leveltarget = 7;
    UIcontrol::Noofenemieskilled = 7;
    UIcontrol::Noofheadshots = 3;
    ui.Showpauseset();

    // The final bullet asks for the completion by name, 3 s after its hit.
    ui.invoke("ShowLevelComplete", 3);
    driver.advanceSeconds(0.1);
    EXPECT_FALSE(hud.levelcompleteset->activeSelf()) << "the paused game holds the call";
    // Only the clock is started again; the pause set is left open on purpose. That way the later
    // check that it is hidden tests the completion and not this step.
    engine::Time::setTimeScale(1);
    // The 0.1 s spent paused does not count towards the 3 s delay. This brings it to 2.8 s, just
    // short, and the next 0.3 s brings it to 3.1 s.
    driver.advanceSeconds(2.8);
    EXPECT_FALSE(hud.levelcompleteset->activeSelf());
    driver.advanceSeconds(0.3);

    int reward = 100 * c.level;
    EXPECT_TRUE(hud.levelcompleteset->activeSelf());
    EXPECT_FALSE(hud.levelfailset->activeSelf());
    EXPECT_FALSE(hud.bonusLevelComplete->activeSelf());
    EXPECT_FALSE(hud.pauseset->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_FALSE(hud.allcontrols->activeSelf());
    for (auto* e : hud.enemies) EXPECT_FALSE(e->activeSelf());
    EXPECT_EQ(hud.nextText->text, "NEXT");
    EXPECT_EQ(hud.totalkills->text, "7");
    EXPECT_EQ(hud.totalheadshots->text, "3");
    EXPECT_EQ(hud.levelReward->text, std::to_string(reward));
    EXPECT_EQ(hud.totalreward->text, std::to_string(500 + reward));
    EXPECT_EQ(Prefs::getInt("TotalRewards"), 500 + reward);
    EXPECT_EQ(StoreManager::GET_COINS(), 1000 + reward);
    EXPECT_EQ(hud.coinsA->text, std::to_string(1000 + reward));
    EXPECT_EQ(hud.coinsB->text, std::to_string(1000 + reward));
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK"), c.careerAfter);
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK_Original"), c.careerMirrorAfter);
    EXPECT_EQ(Prefs::getInt("LEVELS_CHALLENGING"), c.challengeAfter);
    EXPECT_EQ(Prefs::getInt("LEVELS_CHALLENGING_Original"), c.challengeMirrorAfter);
    EXPECT_EQ(hud.title->rectTransform()->sizeDelta, engine::Vector2(320, 90)) << "the title at its native size";
    EXPECT_EQ(hud.sounds->clip().name, "clip2");
    EXPECT_TRUE(hud.sounds->isPlaying());
    EXPECT_FALSE(hud.ambience->isPlaying());
}

// A win moves a counter only when the level played has caught up with it: level 7 at counter 7
// gives 8, while level 3 at counter 7 leaves 7. Level 20 gives 21, one past the last level. In
// free world, level 5 at counter 3 leaves both counters at 3, since the mode and not just the
// level decides.
INSTANTIATE_TEST_SUITE_P(
    MissionController, Completion,
    ::testing::Values(
        // Replaying an older level pays again but never lowers the counter.
        CompletionCase{Mode::Career, 3, 7, 2, 7, 7, 2, 2},
        CompletionCase{Mode::Career, 7, 7, 2, 8, 8, 2, 2},
        CompletionCase{Mode::Career, 20, 20, 2, 21, 21, 2, 2},
        CompletionCase{Mode::Challenge, 4, 9, 4, 9, 9, 5, 5},
        CompletionCase{Mode::Challenge, 2, 9, 6, 9, 9, 6, 6},
        // Free world pays the last selected level's reward and opens nothing.
        CompletionCase{Mode::FreeWorld, 5, 3, 3, 3, 3, 3, 3}));

TEST_F(MissionControl, AFirstCareerWinOnAFreshSaveOpensLevelTwoAndWritesTheMirror) {
    chooseMode(Mode::Career, 1);
    UIcontrol& ui = startMission();
    // The first frame stores a reward total of 0, to which the win adds 100. No unlock counter is
    // set in this test, so the controller has to treat a missing one as level 1 for the win to
    // give 2.
    driver.advanceFrames(1);
    ui.ShowLevelComplete();
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK"), 2);
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK_Original"), 2);
    EXPECT_EQ(StoreManager::GET_COINS(), 100);
    EXPECT_EQ(Prefs::getInt("TotalRewards"), 100);
}

TEST_F(MissionControl, TheMissionCashBonusIsPaidOnlyTheFirstTime) {
    Upgradepage::Initializedata();  // what the older menu writes on a fresh install
    chooseMode(Mode::Career, 4);
    // The new menus leave the older list's mission at 1, the one open mission.
    ASSERT_EQ(UIcontrol::Levelselected, 1);
    // Two wins of the same mission, each reported twice. Level rewards add up to 2 × 400 = 800,
    // while the mission cash stays at 100, because after the first win mission 1 is no longer the
    // newest one open.
    for (int mission = 0; mission < 2; ++mission) {
        UIcontrol& ui = startMission();
        driver.advanceSeconds(0.6);
        ui.CloseTargetPage();
        ui.ShowLevelComplete();
        ui.ShowLevelComplete();  // a second ending of the same mission pays nothing
        driver.advanceFrames(1);
        // The controller is not a child of the canvas, so each needs its own destroy. A frame runs
        // before the next startMission, so that the old controller is out of the way when the new
        // one starts.
        world.destroy(*hud.root);
        world.destroy(hud.ui->gameObject());
        driver.advanceFrames(1);
    }
    EXPECT_EQ(Upgradepage::CheckCash(), 100) << "mission 1's reward, once";
    EXPECT_EQ(Prefs::getInt("Totalmissionsunlocked"), 2);
    EXPECT_EQ(StoreManager::GET_COINS(), 800) << "level 4's reward on each win, not on repeats within one";
    EXPECT_EQ(Prefs::getInt("TotalRewards"), 800);
}

TEST_F(MissionControl, AnUnarmedBonusNumberIsNoLevelOfTheList) {
    Prefs::setInt("LEVELSUNLOCK", 7);
    // The number 200 is a bonus level only while its key holds 1. With 2 it is an ordinary number
    // beyond the list, so it gets a drawn briefing and the normal result page with no reward.
    Prefs::setInt("BonusLevel_7", 2);  // already played
    chooseMode(Mode::Career, 200);
    engine::LogCapture log;
    UIcontrol& ui = startMission();
    driver.advanceSeconds(0.6);
    EXPECT_TRUE(isOneOfFirstFour(hud.targetText->text)) << "no career briefing for 200";
    ui.CloseTargetPage();
    ui.ShowLevelComplete();
    EXPECT_TRUE(hud.levelcompleteset->activeSelf());
    // The usual rule of level plus one would store 201 here. The counter must stay at 7 for a
    // number outside the level list.
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK"), 7) << "must not open every level";
    EXPECT_EQ(hud.levelReward->text, "0");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no reward set for level 200"));
}

// ---- bonus levels ----------------------------------------------------------------------------------

struct BonusCase {
    int level;
    // The key's value is the state of the bonus level: 1 means ready to play and 2 means played.
    // The mission writes the 2 when it completes.
    const char* key;
};

struct BonusLevel : MissionFixture, ::testing::WithParamInterface<BonusCase> {};

// Runs the clock for its full length, from the briefing to the result. Title, badge, coin and
// counters are the reverse of an ordinary level: the badge, coin, clock and bonus coins show, and
// the title and kill counter do not.
TEST_P(BonusLevel, TheCountdownEndsInTheBonusResult) {
    const BonusCase& c = GetParam();
    Prefs::setInt(c.key, 1);
    Prefs::setInt("LEVELSUNLOCK", 3);
    StoreManager::SET_COINS(1000);
    playercontroller::Gunindexvalue = 5;
    chooseMode(Mode::Career, c.level);
    UIcontrol& ui = startMission(/*timerPulses=*/false);
    driver.advanceSeconds(0.6);
    ASSERT_TRUE(hud.targetpage->activeSelf());
    EXPECT_EQ(hud.targetText->text, "Bonus Level! \n \n Get Free coins");
    EXPECT_TRUE(hud.badge->activeSelf() && hud.coin->activeSelf());
    EXPECT_FALSE(hud.targetTitle->activeSelf());
    EXPECT_TRUE(hud.timerSet->activeSelf() && hud.bonusCoinSet->activeSelf());
    EXPECT_FALSE(hud.targetSet->activeSelf());
    ui.CloseTargetPage();

    // ShowBonusCoins shows the number it is given, while ShowBonusCoinsEarned takes none and shows
    // this static. The static is also what is paid at the end: 1000 + 250 = 1250.
    UIcontrol::TotalBonusCoins = 250;
    ui.ShowBonusCoins(250);
    ui.ShowBonusCoinsEarned();
    EXPECT_EQ(hud.bonusCoinText->text, "250");
    EXPECT_EQ(hud.bonusCoinEarned->text, "250");

    // At most 85.6 s of the 90 have run here, since the briefing stops the clock. That leaves
    // under 15 s, where a clock with a pulse would be red. The 6 s that follow take it past zero.
    driver.advanceSeconds(85);
    EXPECT_FALSE(hud.bonusLevelComplete->activeSelf());
    EXPECT_EQ(hud.timer->colour, engine::Color(1, 1, 1, 1)) << "no pulse on this clock: it stays white";
    driver.advanceSeconds(6);
    EXPECT_EQ(hud.timer->text, "00:00");
    EXPECT_TRUE(hud.bonusLevelComplete->activeSelf());
    EXPECT_FALSE(hud.levelcompleteset->activeSelf());
    EXPECT_FALSE(hud.allcontrols->activeSelf());
    EXPECT_EQ(Prefs::getInt(c.key), 2) << "played";
    EXPECT_EQ(hud.lcBonusCoins->text, "250");
    EXPECT_EQ(StoreManager::GET_COINS(), 1250);
    EXPECT_EQ(hud.totCoinsBonusLc->text, "1250");
    EXPECT_EQ(hud.coinsA->text, "1250");
    EXPECT_EQ(playercontroller::Gunindexvalue, UIcontrol::BonusGunIndex);
    // The key may exist, because the mission start can store a 0. Only a value other than 0 would
    // mean that the bonus level was counted as an ordinary reward.
    EXPECT_FALSE(Prefs::hasKey("TotalRewards") && Prefs::getInt("TotalRewards") != 0);
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK"), 3) << "a bonus level opens nothing";
    EXPECT_EQ(hud.sounds->clip().name, "clip2");
    EXPECT_FALSE(hud.ambience->isPlaying());

    // The clock stays at zero in these frames. A completion that was repeated on each of them
    // would add 250 every time.
    driver.advanceSeconds(2);
    EXPECT_EQ(StoreManager::GET_COINS(), 1250) << "completed once";
}

INSTANTIATE_TEST_SUITE_P(MissionController, BonusLevel,
                         ::testing::Values(BonusCase{100, "BonusLevel_3"}, BonusCase{200, "BonusLevel_7"}));

TEST_F(MissionControl, TheBonusClockByRemainingTime) {
    Prefs::setInt("BonusLevel_7", 1);
    StoreManager::SET_COINS(1000);
    chooseMode(Mode::Career, 200);
    UIcontrol& ui = startMission();
    driver.advanceSeconds(0.6);
    ui.CloseTargetPage();
    // Needs the default timerPulses; without the Animator this pointer would be null and the
    // checks in the loop would crash.
    auto* pulse = hud.timer->gameObject().getComponent<engine::Animator>();
    const engine::Color white(1, 1, 1, 1), red(1, 0, 0, 1);

    struct Row {
        float remaining;  // before one 1/60 s frame
        const char* shown;
        bool red;
    };
    // The seconds are rounded up after the frame is taken off, and red starts below 15. From 15.5
    // a frame leaves about 15.48, shown as 00:16 in white; from 15.01 it leaves about 14.99, shown
    // as 00:15 in red. So 00:15 is the first figure the player sees in red.
    const Row rows[] = {
        {90, "01:30", false}, {61, "01:01", false},    {60, "01:00", false},  {59, "00:59", false},
        {16, "00:16", false}, {15.5f, "00:16", false}, {15.01f, "00:15", true}, {14, "00:14", true},
        {1, "00:01", true},
    };
    for (const Row& r : rows) {
        // Setting the remaining time directly saves waiting out the clock. The rows run downwards,
        // as in play.
        ui.GameTimer = r.remaining;
        driver.advanceFrames(1);
        EXPECT_EQ(hud.timer->text, r.shown) << r.remaining;
        EXPECT_TRUE(hud.timer->gameObject().activeSelf());
        EXPECT_EQ(hud.timer->colour, r.red ? red : white) << r.remaining;
        EXPECT_EQ(pulse->enabled(), r.red) << r.remaining;
    }
    EXPECT_FALSE(hud.bonusLevelComplete->activeSelf());

    // One long frame jumps from half a second left to well past zero.
    UIcontrol::TotalBonusCoins = 30;
    ui.GameTimer = 0.5f;
    // Calls the world directly to get one step of 2 s in place of the driver's short ones. The
    // clock would stand at 0.5 - 2 = -1.5 if it were not held at zero, and the ending must still
    // be noticed although no frame lands on zero itself.
    world.frame(2.0);
    EXPECT_EQ(hud.timer->text, "00:00") << "never a negative time";
    EXPECT_TRUE(hud.bonusLevelComplete->activeSelf());
    EXPECT_EQ(StoreManager::GET_COINS(), 1030);
    driver.advanceSeconds(1);
    EXPECT_EQ(StoreManager::GET_COINS(), 1030);
}

TEST_F(MissionControl, AClockThatStartsBelowFifteenSecondsIsRedAtOnce) {
    Prefs::setInt("BonusLevel_3", 1);
    chooseMode(Mode::Career, 100);
    // The clock never passes 15 s in this mission, so the red must depend on the time left and not
    // on the moment of crossing. GameTimer is set through tune so that it is in place when the
    // controller is created.
    startMission(true, [](UIcontrol& u) { u.GameTimer = 10; });
    driver.advanceFrames(1);
    EXPECT_EQ(hud.timer->text, "00:10");
    EXPECT_EQ(hud.timer->colour, engine::Color(1, 0, 0, 1));
}

TEST_F(MissionControl, NoClockOnAnOrdinaryLevel) {
    chooseMode(Mode::Career, 3);
    UIcontrol& ui = startMission();
    // The target page stops game time after half a second, but a running clock would by then read
    // about 89.5, so the exact 90 is a real check.
    driver.advanceSeconds(2);
    EXPECT_EQ(ui.GameTimer, 90.0f);
    EXPECT_EQ(hud.timer->text, "");
    EXPECT_FALSE(hud.timerSet->activeSelf());
}

// ---- failure ------------------------------------------------------------------------------------------

struct FailureCase {
    // The index picks the banner from the controller's own list of messages, so the rows depend on
    // the order of that list.
    int index;
    const char* banner;
};

struct Failure : MissionFixture, ::testing::WithParamInterface<FailureCase> {};

// Follows a failure from the banner to the fail set. The coins, kills and headshots are given
// values of their own, so that the result page has something to show while the save must remain
// exactly as it was.
TEST_P(Failure, ShowsTheReasonThenTheFailSetAndStoresNothing) {
    const FailureCase& c = GetParam();
    StoreManager::SET_COINS(640);
    chooseMode(Mode::Career, 6);
    UIcontrol& ui = startMission();
    driver.advanceSeconds(0.6);
    ui.CloseTargetPage();
    UIcontrol::Noofenemieskilled = 2;
    UIcontrol::Noofheadshots = 1;
    driver.advanceFrames(1);
    ui.Showpauseset();  // a failure can arrive while the pause set is up
    // Taken after the mission start, because the start itself writes the reward total. A snapshot
    // from before it would differ even if the failure stored nothing.
    const auto before = saveSnapshot();

    ui.ShowLevelFailMessage(c.index);
    EXPECT_TRUE(hud.failMessage->activeSelf());
    EXPECT_EQ(hud.failText->text, c.banner);
    EXPECT_FALSE(hud.pauseset->activeSelf());
    // The delay before the fail set runs on game time, so a failure that left the game paused
    // would keep the banner up for good.
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_FALSE(hud.allcontrols->activeSelf());
    for (auto* e : hud.enemies) EXPECT_FALSE(e->activeSelf());
    for (auto* a : hud.agents) EXPECT_EQ(a->disabled, 1);

    // The two steps reach 1.9 s and then 2.1 s, on either side of the 2 s the banner stands.
    driver.advanceSeconds(1.9);
    EXPECT_FALSE(hud.levelfailset->activeSelf()) << "the banner stands for 2 s";
    driver.advanceSeconds(0.2);
    EXPECT_TRUE(hud.levelfailset->activeSelf());
    EXPECT_FALSE(hud.levelcompleteset->activeSelf());
    EXPECT_EQ(hud.nextText->text, "RETRY");
    EXPECT_EQ(hud.totalkills->text, "2");
    EXPECT_EQ(hud.totalheadshots->text, "1");
    EXPECT_EQ(hud.totalreward->text, "0");
    EXPECT_EQ(hud.coinsA->text, "640");
    EXPECT_EQ(hud.title->rectTransform()->sizeDelta, engine::Vector2(320, 90));
    EXPECT_EQ(hud.sounds->clip().name, "clip3");
    EXPECT_TRUE(hud.sounds->isPlaying());
    EXPECT_FALSE(hud.ambience->isPlaying());
    EXPECT_EQ(saveSnapshot(), before) << "nothing is stored on failure";

    // The mission is over: a late completion pays nothing.
    ui.ShowLevelComplete();
    EXPECT_FALSE(hud.levelcompleteset->activeSelf());
    EXPECT_EQ(saveSnapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(MissionController, Failure,
                         ::testing::Values(FailureCase{0, "You miss the target!"},
                                           FailureCase{1, "You killed Wrong Enemie!"},
                                           FailureCase{2, "Time up!,You miss the target!"},
                                           FailureCase{3, "Out of Health!"},
                                           FailureCase{4, "You killed civilian!"}));

TEST_F(MissionControl, AnUnknownReasonStillFailsTheMission) {
    // Level 1 after the tutorial has no target page, so nothing stops game time and the 2 s delay
    // can run without closing anything first.
    Prefs::setInt("Help", 1);
    chooseMode(Mode::Career, 1);
    UIcontrol& ui = startMission();
    driver.advanceFrames(1);
    engine::LogCapture log;
    // The list ends at index 4, so 5 is the first value past it. The text stays empty and the
    // error is logged, but the mission has to end all the same, or the player would be left with
    // no way on.
    ui.ShowLevelFailMessage(5);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no failure reason 5"));
    EXPECT_EQ(hud.failText->text, "");
    driver.advanceSeconds(2.1);
    EXPECT_TRUE(hud.levelfailset->activeSelf());
}

TEST_F(MissionControl, TheFailPageGoesStraightToTheFailSet) {
    chooseMode(Mode::Career, 2);
    UIcontrol& ui = startMission();
    // Waits until the briefing has paused the game, so the check on the time scale shows that this
    // path starts the clock again as well.
    driver.advanceSeconds(0.6);
    ASSERT_EQ(engine::Time::timeScale(), 0.0);
    // Called by name, as a delayed or scripted call would do it. A false result means the name is
    // not registered, and then the checks below would mean nothing. No time passes afterwards, so
    // the fail set must appear at once.
    ASSERT_TRUE(ui.call("ShowLevelFailPage"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_TRUE(hud.levelfailset->activeSelf());
    EXPECT_FALSE(hud.failMessage->activeSelf()) << "no banner on this path";
}

// ---- the HUD's small displays -----------------------------------------------------------------------------

TEST_F(MissionControl, HudDisplaysAndSounds) {
    chooseMode(Mode::Career, 2);
    UIcontrol& ui = startMission();
    auto* ammo = &text("Ammo", hud.root);
    auto* number = &text("AiNumber", hud.root);
    // startMission leaves these two fields empty, and the tests that do not wire them show that a
    // mission runs without them. They can be set this late because they are used only when
    // something is shown.
    ui.AmmoCount = ammo;
    ui.AiRandomIndex = number;
    driver.advanceFrames(1);

    ui.ShowAmmoCount(3, 10);
    EXPECT_EQ(ammo->text, "3/10");
    ASSERT_TRUE(ui.call("ShowAiRandomIndex", 4));
    EXPECT_EQ(number->text, "4");
    // Zero means that there is no number to show, so the text is cleared instead of reading "0".
    ui.ShowAiRandomIndex(0);
    EXPECT_EQ(number->text, "");

    // Hidden by hand first, so the two calls can be told apart: 0 must leave the text hidden and
    // empty, and 15 must bring it back.
    hud.bonusCoinText->gameObject().setActive(false);
    ui.ShowBonusCoins(0);
    EXPECT_EQ(hud.bonusCoinText->text, "");
    EXPECT_FALSE(hud.bonusCoinText->gameObject().activeSelf());
    ui.ShowBonusCoins(15);
    EXPECT_EQ(hud.bonusCoinText->text, "15");
    EXPECT_TRUE(hud.bonusCoinText->gameObject().activeSelf());

    ASSERT_TRUE(ui.call("ShowWaveCompleteMessage"));
    EXPECT_TRUE(hud.waveBar->activeSelf());
    EXPECT_EQ(hud.waveText->text, "Next Wave...");

    UIcontrol::Noofenemieskilled = 3;
    UIcontrol::Leveltarget = 7;
    ui.Settarget();
    EXPECT_EQ(hud.counter->text, "3 / 7");

    // CheckCash on the controller shows the coins of StoreManager. It is not the function of the
    // same name on Upgradepage, which reports the separate mission cash.
    StoreManager::SET_COINS(75);
    ui.CheckCash();
    EXPECT_EQ(hud.coinsA->text, "75");
    EXPECT_EQ(hud.coinsB->text, "75");

    ui.CivilianHurtSound();
    EXPECT_EQ(hud.sounds->clip().name, "clip7");
    ui.BonusBoardSound();
    EXPECT_EQ(hud.sounds->clip().name, "clip9");
    ASSERT_TRUE(ui.call("Playothersoundsource", 1));
    EXPECT_EQ(hud.sounds->clip().name, "clip1");
    EXPECT_TRUE(hud.sounds->isPlaying());
    engine::LogCapture log;
    // The clips run from 0 to 9. The lookup has to be refused before the source is touched, or the
    // clip set just before would be lost.
    ui.Playothersoundsource(12);
    EXPECT_EQ(hud.sounds->clip().name, "clip1") << "an unknown clip leaves the sound alone";
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no sound clip 12"));

    ui.EnableEngageallAgents();
    for (auto* a : hud.agents) EXPECT_EQ(a->enabled, 1);
}

// Takes one soldier out of each list and adds a component that knows no soldier operations. The
// survivors checked come after the gaps, so a loop that stopped at the first missing entry would
// fail here.
TEST_F(MissionControl, SoldiersThatAreGoneAreSkipped) {
    chooseMode(Mode::Career, 2);
    UIcontrol& ui = startMission();
    driver.advanceFrames(1);
    // From here on hud.enemies[1] and hud.agents[0] point at destroyed objects and must not be
    // used, which is why the checks name the others one by one instead of looping.
    world.destroy(*hud.enemies[1]);
    world.destroy(hud.agents[0]->gameObject());
    ui.AllAIagents.push_back(engine::Ref<engine::Component>(hud.ambience));  // not a soldier: ignores the call
    driver.advanceFrames(1);
    ui.ShowLevelFailMessage(0);
    EXPECT_FALSE(hud.enemies[0]->activeSelf());
    EXPECT_FALSE(hud.enemies[2]->activeSelf());
    EXPECT_EQ(hud.agents[1]->disabled, 1);
}

// ---- automation ----------------------------------------------------------------------------------------------

TEST_F(MissionControl, TheDriverPlaysAMissionThroughItsNamedFieldsAndOperations) {
    Prefs::setInt("LEVELSUNLOCK", 5);
    chooseMode(Mode::Career, 5);
    startMission();
    // A driver of its own on the same world, stepping at 60 frames a second. It reads the script
    // and does not share the fixture's driver.
    app::Driver drive(world, 1.0 / 60.0);
    // Only the commands that ask for something print a line: get, pref get and timescale. The
    // wait, set and call commands print nothing, so 15 commands give 11 lines, and a new query
    // needs its answer added at the same place below.
    std::istringstream script(
        "wait 0.6\n"
        "get UIcontrol.Obj.Targetpage.active\n"
        "get UIcontrol.Obj.TargetText.text\n"
        "timescale\n"
        "call UIcontrol.Obj.CloseTargetPage\n"
        "timescale\n"
        "set UIcontrol.Noofenemieskilled 4\n"
        "call UIcontrol.Obj.ShowLevelComplete\n"
        "get UIcontrol.Obj.LevelReward.text\n"
        "get UIcontrol.Obj.Nextbuttontext.text\n"
        "get UIcontrol.Obj.Totalkills.text\n"
        "get UIcontrol.Obj.Levelcompleteset.active\n"
        "pref get LEVELSUNLOCK\n"
        "get UIcontrol.Obj.LevelfailMessages.3\n"
        "get UIcontrol.Obj.GameTimer\n");
    std::ostringstream out;
    EXPECT_TRUE(drive.run(script, out)) << out.str();
    // Line breaks inside a text are printed as a backslash and an n, so each answer keeps to one
    // line. The last line is the untouched 90 of a clock that does not run on an ordinary level.
    EXPECT_EQ(out.str(),
              "true\n"
              "Eliminate all the enemies \\n \\n in the sequence given in the map\n"
              "0\n"
              "1\n"
              "500\n"
              "NEXT\n"
              "4\n"
              "true\n"
              "6\n"
              "Out of Health!\n"
              "90\n");
}
