// The mission controller's team-mode pages: the target pop-up at the start,
// the player's respawn countdown, and the victory and defeat pages with the
// statistics of both teams. The match itself is stood in for by a fixture.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/Text.h"
#include "enemies/Teammodehandler.h"
#include "support/GameFixture.h"

namespace teampagestest {

// A squad soldier of either team with its match record.
class TeamSquadProbe : public engine::Component {
    ENGINE_COMPONENT(TeamSquadProbe, engine::Component)
public:
    int AIteamtype = 0;  // 0 the enemies, 1 the player's allies
    int Noofenemieskilledbyme = 0;
    int Nooftimesdied = 0;
    // Counts the calls rather than switching anything off, so a test can tell one shutdown from
    // two.
    int disabled = 0;
    void Disableallcomponents() { ++disabled; }
};

// The match controller without its own match steps, so the test decides
// what the match holds (the pop-up reads its team size and time).
class MatchProbe : public Teammodehandler {
    ENGINE_COMPONENT(MatchProbe, Teammodehandler)
public:
    void onCreate() override {}
    void onFirstRun() override {}
    void onFrame() override {}
    void onLateFrame() override {}
};

// UIcontrol cannot know this test's own type, and it holds the soldiers as plain engine::Component
// references, so it can reach these members only through the names registered here. A changed
// string would cut the page off from the probe even though the member still exists.
ENGINE_CLASS_TABLE(TeamSquadProbe, b.field("AIteamtype", &TeamSquadProbe::AIteamtype)
                                       .field("Noofenemieskilledbyme", &TeamSquadProbe::Noofenemieskilledbyme)
                                       .field("Nooftimesdied", &TeamSquadProbe::Nooftimesdied)
                                       .op("Disableallcomponents", &TeamSquadProbe::Disableallcomponents))
ENGINE_CLASS_TABLE(MatchProbe, (void)b)

struct Column {
    std::vector<engine::Text*> rows;
    // Copies the rows from top to bottom, so that one expectation can compare a whole column,
    // blanks included.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (auto* t : rows) out.push_back(t->text);
        return out;
    }
};

// The constructor sets the statics and registers the assets, startMatch builds the pages and the
// UIcontrol, and startPlaying also gets past the pop-up. addSoldier writes to ui, so it must come
// after one of those two; addMatch needs just the world and may come first.
struct TeamFixture : testsupport::GameFixture {
    // Filled in by startMatch and without a value until then. They only point at objects that
    // belong to the world.
    engine::GameObject *allcontrols, *popup, *preStats, *preVictory, *preDefeat, *resultPage, *aiEliminated,
        *playerEliminated, *respawnSet;
    engine::Text *targetText, *unlimitedText, *capacity, *timeLeft, *buttonText, *totalPlayer, *totalAI, *respawnText;
    engine::Image *statsImg, *respawnImg;
    Column names, kills, deaths, aiNames, aiKills, aiDeaths;
    std::vector<engine::GameObject*> maincontrols;
    engine::AudioSource *ambience, *sounds;
    UIcontrol* ui = nullptr;

    TeamFixture() {
        // The number in the clip's name is also its index in Othersoundclips, so the name found on
        // the sound source tells which entry was played.
        for (int i = 0; i < 10; ++i) engine::AudioClips::add("clip" + std::to_string(i), 1.5);
        engine::AudioClips::add("ambience", 60);
        // The two sprites differ in both width and height, so the size of the statistics image
        // shows which of them was applied.
        engine::SpriteRegistry::add("stats_victory", {400, 120});
        engine::SpriteRegistry::add("stats_defeat", {380, 110});
        // Statics outlive a single test, so the mode flags and the level are set again for every
        // fixture.
        UIcontrol::isCareerMode = UIcontrol::isChallengeMode = UIcontrol::isFreeWorldMode = false;
        Menupage::IsSolomode = false;
        LevelselectionPage::CurrentLevel = 1;
    }

    engine::GameObject& object(const std::string& name, engine::GameObject* parent, bool active = true) {
        engine::GameObject& o = world.createObject(name, parent);
        engine::RectTransform::of(o);
        o.setActive(active);
        return o;
    }
    engine::Text& text(const std::string& name, engine::GameObject* parent, const std::string& initial = "") {
        auto& t = *object(name, parent).addComponent<engine::Text>();
        t.text = initial;
        return t;
    }
    // Six rows to a column. In the player's team the last one, index 5, is kept for the player,
    // which leaves 0 to 4 for team mates.
    Column column(const std::string& name, engine::GameObject* parent) {
        Column c;
        // Left over from a page shown before: every row must be written or cleared.
        for (int i = 0; i < 6; ++i) c.rows.push_back(&text(name + std::to_string(i), parent, "stale"));
        return c;
    }

    // Call it once in a test: maincontrols is appended to and not cleared, so a second call would
    // leave six entries instead of three, the first three from the older canvas.
    UIcontrol& startMatch() {
        engine::GameObject* c = &object("Canvas", nullptr);
        c->addComponent<engine::Canvas>();
        allcontrols = &object("Allcontrols", c);
        for (int i = 0; i < 3; ++i) maincontrols.push_back(&object("Control" + std::to_string(i), allcontrols));
        popup = &object("Teamtargetpopup", c, false);
        // The texts begin with recognisable words, so a test can tell a line the pop-up wrote from
        // one it left alone.
        targetText = &text("TeamTargettext", popup, "scene target");
        unlimitedText = &text("TeamUnlimitedtargettext", popup, "PLAY ON TIME");
        capacity = &text("Teamcapacity", popup, "scene capacity");
        timeLeft = &text("Totaltimervalue", popup, "scene time");
        preStats = &object("Teamprelevelstatsset", c, false);
        preVictory = &object("Prelevelvictorypage", preStats, false);
        preDefeat = &object("Preleveldefeatpage", preStats, false);
        resultPage = &object("Teammodepage", c, false);
        statsImg = object("Teammodestatsimg", resultPage).addComponent<engine::Image>();
        buttonText = &text("Buttontext", resultPage);
        aiEliminated = &object("AIteameliminatedimg", resultPage);
        playerEliminated = &object("Playerteameliminatedimg", resultPage);
        names = column("Name", resultPage);
        kills = column("Kills", resultPage);
        deaths = column("Deaths", resultPage);
        aiNames = column("AIName", resultPage);
        aiKills = column("AIKills", resultPage);
        aiDeaths = column("AIDeaths", resultPage);
        totalPlayer = &text("Totalplayerkillstext", resultPage);
        totalAI = &text("TotalAIplayerkillstext", resultPage);
        respawnSet = &object("Playerrespawntimerset", c, false);
        respawnText = &text("Playerrespawntext", respawnSet);
        respawnImg = object("Playerrespawnimg", respawnSet).addComponent<engine::Image>();
        ambience = world.createObject("Ambience").addComponent<engine::AudioSource>();
        ambience->setClip(*engine::AudioClips::find("ambience"));
        ambience->playOnAwake = false;
        // A looping clip does not run out by itself, so when the result test finds the ambience
        // silent, something has stopped it.
        ambience->loop = true;
        sounds = world.createObject("Sounds").addComponent<engine::AudioSource>();
        sounds->playOnAwake = false;

        // The component is filled in while it is still detached and joins the world in the last
        // step, so no engine callback can run on a half-wired page.
        auto owned = std::make_unique<UIcontrol>();
        UIcontrol& u = *owned;
        u.Allcontrols = allcontrols;
        for (auto* m : maincontrols) u.Maincontrols.push_back(m);
        u.Teamtargetpopup = popup;
        u.TeamTargettext = targetText;
        u.TeamUnlimitedtargettext = unlimitedText;
        u.Teamcapacity = capacity;
        u.Totaltimervalue = timeLeft;
        u.Teamprelevelstatsset = preStats;
        u.Prelevelvictorypage = preVictory;
        u.Preleveldefeatpage = preDefeat;
        u.Teammodepage = resultPage;
        u.Teammodestatsimg = statsImg;
        // Victory first, defeat second. The result cases expect the sprite that fits the outcome,
        // so swapping the two would show the wrong picture.
        u.Statsimgs = {"stats_victory", "stats_defeat"};
        u.Buttontext = buttonText;
        u.AIteameliminatedimg = aiEliminated;
        u.Playerteameliminatedimg = playerEliminated;
        for (auto* t : names.rows) u.Playerteammemberstext.push_back(t);
        for (auto* t : kills.rows) u.Playerkillcountext.push_back(t);
        for (auto* t : deaths.rows) u.Playerdeathcountext.push_back(t);
        for (auto* t : aiNames.rows) u.AIPlayerteammemberstext.push_back(t);
        for (auto* t : aiKills.rows) u.AIPlayerkillcountext.push_back(t);
        for (auto* t : aiDeaths.rows) u.AIPlayerdeathcountext.push_back(t);
        u.Totalplayerkillstext = totalPlayer;
        u.TotalAIplayerkillstext = totalAI;
        u.Playerrespawntimerset = respawnSet;
        u.Playerrespawntext = respawnText;
        u.Playerrespawnimg = respawnImg;
        u.Ambiencesource = ambience;
        u.Othersoundsource = sounds;
        for (int i = 0; i < 10; ++i) u.Othersoundclips.push_back(*engine::AudioClips::find("clip" + std::to_string(i)));
        // Ownership passes to the new object here; ui is only a pointer to a component the world
        // now holds.
        ui = static_cast<UIcontrol*>(world.createObject("UIcontrol").addComponent(std::move(owned)));
        return *ui;
    }

    // Past the target pop-up, with the clock running.
    UIcontrol& startPlaying() {
        // 0.6 s is enough for the pop-up, which opens after half a second and holds the time scale
        // at 0. Closing it sets the scale back to 1 for the timed steps that follow. No match
        // object is needed, as the pop-up also opens without one.
        startMatch();
        driver.advanceSeconds(0.6);
        ui->Closeteamtargetpopup();
        return *ui;
    }

    // Obj is set by hand because MatchProbe's onCreate is empty and registers nothing. For the
    // pop-up to find the match, this must run before the half second is over.
    MatchProbe& addMatch(int teamSize, float seconds) {
        auto* match = world.createObject("Teammodehandler").addComponent<MatchProbe>();
        match->Maxnoofplayers = teamSize;
        match->Gametimervalue = seconds;
        Teammodehandler::Obj = match;
        return *match;
    }

    // The object's name is what the statistics show as the soldier's name. The order of the calls
    // matters too: AllAIagents keeps it, and the rows of each team follow it.
    TeamSquadProbe& addSoldier(const std::string& name, bool playerTeam, int killsScored, int died) {
        auto* s = world.createObject(name).addComponent<TeamSquadProbe>();
        s->AIteamtype = playerTeam ? 1 : 0;
        s->Noofenemieskilledbyme = killsScored;
        s->Nooftimesdied = died;
        ui->AllAIagents.push_back(engine::Ref<engine::Component>(s));
        return *s;
    }
};

}  // namespace teampagestest

using namespace teampagestest;

// ---- the target pop-up ------------------------------------------------------------------------------------

struct PopupCase {
    // Zero or less means there is no kill target and the match is played on time alone.
    int target;
    int teamSize;
    float matchSeconds;
    bool unlimited;
    const char* targetLine;
    const char* capacityLine;
    const char* timeLine;
};

// gtest prints a parameter through this operator; without it a failing case would appear as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const PopupCase& c) {
    return os << "target " << c.target << ", " << c.teamSize << " a side, " << c.matchSeconds << " s";
}

struct TeamTargetPopup : TeamFixture, ::testing::WithParamInterface<PopupCase> {};

TEST_P(TeamTargetPopup, ShowsTheMatchHalfASecondInAndPauses) {
    const PopupCase& c = GetParam();
    // The target and the match are in place before the scene starts, since the pop-up reads them
    // when it opens by itself.
    Teammodehandler::Teamtargetvalue = c.target;
    addMatch(c.teamSize, c.matchSeconds);
    startMatch();
    // The two waits enclose the half second: still closed at 0.4 s, open at 0.6 s.
    driver.advanceSeconds(0.4);
    EXPECT_FALSE(popup->activeSelf());
    driver.advanceSeconds(0.2);
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    EXPECT_EQ(unlimitedText->gameObject().activeSelf(), c.unlimited);
    EXPECT_EQ(targetText->gameObject().activeSelf(), !c.unlimited);
    EXPECT_EQ(targetText->text, c.targetLine);
    EXPECT_EQ(unlimitedText->text, "PLAY ON TIME") << "the scene's own words";
    EXPECT_EQ(capacity->text, c.capacityLine);
    EXPECT_EQ(timeLeft->text, c.timeLine);

    // Called by its registered name instead of directly, so the check covers the registration as
    // well as the closing.
    ASSERT_TRUE(ui->call("Closeteamtargetpopup"));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
}

// The capacity is both teams together, so 4 a side gives 8. The time is rounded up to whole
// seconds and then cut to whole minutes: 119.2 becomes 120 and gives 2, while 59 gives 0. Without
// the rounding up, 119.2 would give 1.
INSTANTIATE_TEST_SUITE_P(
    ResumeAndRespawn, TeamTargetPopup,
    ::testing::Values(
        PopupCase{5, 4, 180, false, "TEAM WITH 5 KILLS WIN", " UP TO 8 PLAYERS", "3 MINUTES TIME LEFT"},
        // Part of a minute left over is not a minute; a started second is a second.
        PopupCase{12, 3, 119.2f, false, "TEAM WITH 12 KILLS WIN", " UP TO 6 PLAYERS", "2 MINUTES TIME LEFT"},
        PopupCase{1, 6, 59, false, "TEAM WITH 1 KILLS WIN", " UP TO 12 PLAYERS", "0 MINUTES TIME LEFT"},
        // Time only: the capacity and time texts stay as the scene has them.
        PopupCase{0, 4, 180, true, "scene target", "scene capacity", "scene time"},
        PopupCase{-3, 4, 180, true, "scene target", "scene capacity", "scene time"}));

TEST_F(TeamFixture, APopupWithoutAMatchStillShowsTheTarget) {
    Teammodehandler::Teamtargetvalue = 7;
    UIcontrol& u = startMatch();
    driver.advanceFrames(1);
    engine::LogCapture log;
    // Opened directly, without the half-second wait. The target is a static and needs no match,
    // but the team size comes from the match, so the capacity line keeps the scene's words and a
    // warning is logged.
    u.Showteammodetargetpopup();
    EXPECT_EQ(targetText->text, "TEAM WITH 7 KILLS WIN");
    EXPECT_EQ(capacity->text, "scene capacity");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no team-mode match"));
    EXPECT_TRUE(popup->activeSelf());
}

// ---- respawn -------------------------------------------------------------------------------------------------

TEST_F(TeamFixture, TheRespawnCountsDownFiveSecondsThenGivesTheControlsBack) {
    UIcontrol& u = startPlaying();
    // The controls are taken away first; otherwise finding them active at the end would prove
    // nothing about the countdown.
    u.Maincontrolstats(false);
    for (auto* m : maincontrols) ASSERT_FALSE(m->activeSelf());

    ASSERT_TRUE(u.call("Playerrespawn"));
    struct Step {
        const char* text;
        float fill;
    };
    // The fill is the seconds left divided by five, so 4 seconds left gives 0.8.
    const Step steps[] = {{"RESET IN 5 SEC", 1}, {"RESET IN 4 SEC", 0.8f}, {"RESET IN 3 SEC", 0.6f},
                          {"RESET IN 2 SEC", 0.4f}, {"RESET IN 1 SEC", 0.2f}};
    // Read at once, then half-way through each later second.
    for (const Step& step : steps) {
        EXPECT_TRUE(respawnSet->activeSelf());
        EXPECT_EQ(respawnText->text, step.text);
        EXPECT_FLOAT_EQ(respawnImg->fillAmount(), step.fill) << step.text;
        for (auto* m : maincontrols) EXPECT_FALSE(m->activeSelf()) << step.text;
        // Only the first step waits 1.5 s, which moves the later readings to 1.5, 2.5, 3.5 and 4.5
        // s, well away from the moments when the text changes. The wait after the last step ends
        // at 5.5 s, past the end of the countdown.
        driver.advanceSeconds(&step == steps ? 1.5 : 1.0);
    }
    EXPECT_FLOAT_EQ(respawnImg->fillAmount(), 0);
    EXPECT_EQ(respawnText->text, "RESET IN 1 SEC") << "the last text stays";
    EXPECT_FALSE(respawnSet->activeSelf());
    for (auto* m : maincontrols) EXPECT_TRUE(m->activeSelf());
}

TEST_F(TeamFixture, AMatchThatEndsDuringTheCountdownKeepsTheControlsAway) {
    UIcontrol& u = startPlaying();
    u.Maincontrolstats(false);
    u.call("Playerrespawn");
    driver.advanceSeconds(2.5);
    // The match ends 2.5 s into the countdown. The next wait reaches 5.5 s, so the fill has run
    // down to 0, but the last step, hiding the countdown and returning the controls, must not
    // happen.
    Teammodehandler::Stopchecking = true;
    driver.advanceSeconds(3);
    EXPECT_FLOAT_EQ(respawnImg->fillAmount(), 0) << "the countdown still runs to its end";
    EXPECT_TRUE(respawnSet->activeSelf());
    for (auto* m : maincontrols) EXPECT_FALSE(m->activeSelf());
}

// ---- victory and defeat ----------------------------------------------------------------------------------------

struct ResultCase {
    bool victory;
    // The name handed to call(), so one test body serves both outcomes.
    const char* operation;
    const char* button;
    const char* sprite;
    // Must equal the size registered for the sprite in TeamFixture's constructor, because the
    // image is expected to take its sprite's own size.
    engine::Vector2 nativeSize;
};

std::ostream& operator<<(std::ostream& os, const ResultCase& c) { return os << c.operation; }

struct TeamResult : TeamFixture, ::testing::WithParamInterface<ResultCase> {};

// The order checked is: soldiers and controls off at once together with the short victory or
// defeat page, statistics filled in after 1 s, and the full result page in place by 3.1 s.
TEST_P(TeamResult, StatisticsFirstThenTheResultPage) {
    const ResultCase& c = GetParam();
    UIcontrol& u = startPlaying();
    TeamSquadProbe& mate = addSoldier("Rex", true, 2, 1);
    TeamSquadProbe& enemy = addSoldier("Viper", false, 4, 3);
    ambience->play();

    ASSERT_TRUE(u.call(c.operation));
    // Marks the match's result as already shown; the opposite call further down must then have no
    // effect.
    EXPECT_TRUE(u.Isshown);
    EXPECT_EQ(mate.disabled, 1);
    EXPECT_EQ(enemy.disabled, 1);
    EXPECT_FALSE(allcontrols->activeSelf());
    EXPECT_TRUE(preStats->activeSelf());
    EXPECT_EQ(preVictory->activeSelf(), c.victory);
    EXPECT_EQ(preDefeat->activeSelf(), !c.victory);
    EXPECT_EQ(sounds->clip().name, "clip3");
    EXPECT_FALSE(ambience->isPlaying());

    // A second result of the same match changes nothing.
    ASSERT_TRUE(u.call(c.victory ? "Showteamdefeatpage" : "Showteamvictorypage"));
    // The opposite page was asked for. The call itself succeeds, but the first outcome stays and
    // the soldiers are not disabled a second time.
    EXPECT_EQ(preVictory->activeSelf(), c.victory);
    EXPECT_EQ(mate.disabled, 1);

    driver.advanceSeconds(0.9);
    // At 0.9 s the row still holds its old text, so the statistics have not been written yet; the
    // next reading, at 1.1 s, finds them.
    EXPECT_EQ(names.rows[0]->text, "stale");
    driver.advanceSeconds(0.2);
    EXPECT_EQ(names.rows[0]->text, "Rex") << "statistics after 1 s";
    EXPECT_FALSE(resultPage->activeSelf());
    driver.advanceSeconds(2);
    EXPECT_FALSE(preStats->activeSelf());
    EXPECT_TRUE(resultPage->activeSelf());
    EXPECT_EQ(buttonText->text, c.button);
    EXPECT_EQ(statsImg->sprite, c.sprite);
    EXPECT_EQ(statsImg->rectTransform()->sizeDelta, c.nativeSize);
    EXPECT_EQ(aiEliminated->activeSelf(), c.victory);
    EXPECT_EQ(playerEliminated->activeSelf(), !c.victory);

    // Runs on to about 8.1 s after the result, to catch a late step that would hide the page
    // again.
    driver.advanceSeconds(5);
    EXPECT_TRUE(resultPage->activeSelf()) << "never back";
}

INSTANTIATE_TEST_SUITE_P(ResumeAndRespawn, TeamResult,
                         ::testing::Values(ResultCase{true, "Showteamvictorypage", "NEXT", "stats_victory", {400, 120}},
                                           ResultCase{false, "Showteamdefeatpage", "RETRY", "stats_defeat",
                                                      {380, 110}}));

TEST_F(TeamFixture, TheStatisticsListBothTeamsAndThePlayerLast) {
    UIcontrol& u = startPlaying();
    addSoldier("Rex", true, 2, 1);
    addSoldier("Viper", false, 4, 3);
    addSoldier("Hawk", true, 3, 0);
    addSoldier("Cobra", false, 1, 2);
    addSoldier("Jackal", false, 0, 5);
    // The player has no soldier record. The last row is filled from these two statics, and the 6
    // kills also join the team total: 2 + 3 + 6 = 11.
    UIcontrol::NoofAIplayerkilledbyplayer = 6;
    UIcontrol::Nooftimesplayeredead = 2;
    // Its reference stays in AllAIagents after the object is gone, so the listing has to skip it.
    // Were it counted, its 9 kills would raise the total from 11 to 20. The frame that follows
    // lets the destruction take effect before the list is read.
    world.destroy(addSoldier("Gone", true, 9, 9).gameObject());  // a soldier that no longer exists
    driver.advanceFrames(1);

    ASSERT_TRUE(u.call("Assigndetails"));
    EXPECT_EQ(u.Playerteammembers.size(), 2u);
    EXPECT_EQ(u.AIteammembers.size(), 3u);
    EXPECT_EQ(names.texts(), (std::vector<std::string>{"Rex", "Hawk", "", "", "", "YOU"}));
    EXPECT_EQ(kills.texts(), (std::vector<std::string>{"2", "3", "", "", "", "6"}));
    EXPECT_EQ(deaths.texts(), (std::vector<std::string>{"1", "0", "", "", "", "2"}));
    EXPECT_EQ(totalPlayer->text, "11");
    // Enemies fill their rows from the top and the rest are cleared. Their total has no player's
    // share: 4 + 1 + 0 = 5.
    EXPECT_EQ(aiNames.texts(), (std::vector<std::string>{"Viper", "Cobra", "Jackal", "", "", ""}));
    EXPECT_EQ(aiKills.texts(), (std::vector<std::string>{"4", "1", "0", "", "", ""}));
    EXPECT_EQ(aiDeaths.texts(), (std::vector<std::string>{"3", "2", "5", "", "", ""}));
    EXPECT_EQ(totalAI->text, "5");

    // Shown again, the lists are rebuilt rather than appended to.
    u.Assigndetails();
    // Appending would leave four members here and a total of 16, with both mates counted twice.
    EXPECT_EQ(u.Playerteammembers.size(), 2u);
    EXPECT_EQ(totalPlayer->text, "11");
}

TEST_F(TeamFixture, ASixthTeamMateNeverTakesThePlayersRow) {
    UIcontrol& u = startPlaying();
    // One mate more than there is room for: Mate0 to Mate4 take rows 0 to 4, and Mate5 is left out
    // with a warning. Its kill still counts, so the total is 6 × 1 + 3 = 9.
    for (int i = 0; i < 6; ++i) addSoldier("Mate" + std::to_string(i), true, 1, 0);
    UIcontrol::NoofAIplayerkilledbyplayer = 3;
    engine::LogCapture log;
    u.Assigndetails();
    EXPECT_EQ(names.rows[4]->text, "Mate4");
    EXPECT_EQ(names.rows[5]->text, "YOU");
    EXPECT_EQ(kills.rows[5]->text, "3");
    EXPECT_EQ(totalPlayer->text, "9") << "every mate's kills still count";
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "not listed"));
}

TEST_F(TeamFixture, ASecondDeathDuringTheCountdownStartsItAgain) {
    UIcontrol& u = startPlaying();
    u.Maincontrolstats(false);
    u.call("Playerrespawn");
    // The restart comes 3.5 s into the first countdown, which would have ended 1.5 s later. The
    // next check is 2.5 s after the restart, so the old end has passed while the new countdown
    // still shows 3. Another 3 s brings it to 5.5 s, past its own end.
    driver.advanceSeconds(3.5);
    u.call("Playerrespawn");  // shot again while waiting
    EXPECT_EQ(respawnText->text, "RESET IN 5 SEC");
    driver.advanceSeconds(2.5);
    EXPECT_TRUE(respawnSet->activeSelf()) << "the first countdown's end gives nothing back";
    for (auto* m : maincontrols) EXPECT_FALSE(m->activeSelf());
    EXPECT_EQ(respawnText->text, "RESET IN 3 SEC");
    driver.advanceSeconds(3);
    EXPECT_FALSE(respawnSet->activeSelf());
    for (auto* m : maincontrols) EXPECT_TRUE(m->activeSelf());
}
