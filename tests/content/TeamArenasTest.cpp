// Team mode as the first level scene hands it over: a level table that
// rises, arenas with enough spawners for the largest sides, respawn points,
// the pages the mission controller shows (the target pop-up that used to
// freeze the game for want of a close button, the score, the result page
// and its button home), the rounds kept behind each line, and the loading
// screen's lists from the same table.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Content.h"
#include "content/TeamArenas.h"
#include "enemies/AIproperties.h"
#include "enemies/CollectObject.h"
#include "enemies/CreateAIplayer.h"
#include "enemies/Teammodehandler.h"
#include "menus/Menupage.h"
#include "mission/Setplayerposition.h"
#include "mission/UIcontrol.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/squad/Squad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/Loadinganim.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;

// Brings up a scene in team or solo mode and gives the tests short ways to reach its UI, its root
// objects and its buttons.
struct TeamScene : testsupport::GameFixture {
    TeamScene() { content::registerAll(); }

    // The mode flags are static and outlive a scene, so each one is set on every call, before the
    // load. Without a storedLevel the preference is left as it is. The two frames let the scene's
    // objects start before a test looks at them.
    void load(const char* scene, bool team, std::optional<int> storedLevel = std::nullopt) {
        UIcontrol::isCareerMode = !team;
        UIcontrol::isChallengeMode = UIcontrol::isFreeWorldMode = false;
        Menupage::IsSolomode = !team;
        if (storedLevel) engine::Prefs::setInt(Teammodehandler::Storeteammodelevel, *storedLevel);
        ASSERT_TRUE(world.scenes().load(scene));
        driver.advanceFrames(2);
    }

    // Valid only after load, since it dereferences the controller that the scene brings.
    UIcontrol& ui() { return *UIcontrol::Obj; }

    // A root by name, active or not.
    GameObject* root(const std::string& name) {
        // Objects on their way out are skipped; otherwise one left from the previous scene could
        // pass for part of the new one.
        for (GameObject* r : world.roots())
            if (r->name() == name && !r->isDestroying()) return r;
        return nullptr;
    }

    // Presses the button component itself, so no pointer position or layout is involved. The name
    // is looked up from the page's own transform.
    static void press(const engine::Ref<GameObject>& page, const char* name) {
        ASSERT_TRUE(page);
        engine::Transform* button = page->transform().find(name);
        ASSERT_NE(button, nullptr) << name;
        button->gameObject().getComponent<engine::Button>()->press();
    }
};

TEST(TeamLevelTable, RisesLevelByLevelWithinWhatTheMatchCanField) {
    const auto& table = content::teamLevelTable();
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Teamodedetails& row = table[i];
        EXPECT_GE(row.Teamtarget, 1);
        EXPECT_GE(row.Maxnumberofplayers, Teammodehandler::kMinTeamSize);
        EXPECT_LE(row.Maxnumberofplayers, Teammodehandler::kMaxTeamSize);
        EXPECT_GT(row.AIplayerteamHealthvalue, 0);
        EXPECT_GT(row.PlayerteamHealthvalue, 0);
        EXPECT_GT(row.Damagevaluetoplayer, 0);
        // The pop-up counts whole minutes.
        EXPECT_GE(row.Timervalue, 60);
        // The first row has no row before it. From the second on, enemy health and damage to the
        // player must rise at every step, while target, time, team health and side size may also
        // stay level.
        if (i == 0) continue;
        const Teamodedetails& before = table[i - 1];
        EXPECT_GE(row.Teamtarget, before.Teamtarget);
        EXPECT_GE(row.Timervalue, before.Timervalue);
        EXPECT_GT(row.AIplayerteamHealthvalue, before.AIplayerteamHealthvalue);
        EXPECT_GE(row.PlayerteamHealthvalue, before.PlayerteamHealthvalue);
        EXPECT_GT(row.Damagevaluetoplayer, before.Damagevaluetoplayer);
        EXPECT_GE(row.Maxnumberofplayers, before.Maxnumberofplayers);
    }
    EXPECT_EQ(table.back().Maxnumberofplayers, Teammodehandler::kMaxTeamSize) << "the last levels field full sides";

    const auto& names = content::teamPlayerNames();
    // The set drops repeats, so equal sizes mean that every name occurs once.
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size()) << "no two soldiers share a name by design";
    // Two full sides need a name for every place: with six a side that is twelve.
    EXPECT_GE(names.size(), size_t(2 * Teammodehandler::kMaxTeamSize));
    EXPECT_EQ(distinct.count(""), 0u);
}

TEST_F(TeamScene, EveryArenaHasSpawnersForTheLargestSidesAndAStartPoint) {
    // Level 16 fields full sides, which the agent count further down relies on.
    load("Theme_1", true, 16);
    Teammodehandler* match = Teammodehandler::Obj.get();
    ASSERT_NE(match, nullptr);
    ASSERT_GE(match->Allteammodelevels.size(), 3u);
    int active = 0;
    for (const auto& arena : match->Allteammodelevels) {
        SCOPED_TRACE(arena->name());
        active += arena->activeSelf();
        int ours = 0, theirs = 0;
        // The true takes in inactive children as well. Only one arena is switched on, and the
        // others have to be complete too.
        for (CreateAIplayer* s : arena->getComponentsInChildren<CreateAIplayer>(true)) {
            (s->_Currentplayerteamtype == PlayerTeam::PlayerTeam ? ours : theirs) += 1;
            EXPECT_TRUE(s->Patrolingnode) << s->gameObject().name() << " has a key point";
        }
        EXPECT_GE(theirs, Teammodehandler::kMaxTeamSize);
        // The player fills one place on his own side, so one spawner fewer is enough there.
        EXPECT_GE(ours, Teammodehandler::kMaxTeamSize - 1);
        const auto starts = arena->getComponentsInChildren<Setplayerposition>(true);
        ASSERT_FALSE(starts.empty());
        EXPECT_GE(arena->getComponentsInChildren<engine::SquadCoverPoint>(true).size(), 4u);
        // A long match outlasts the rifle: rounds lie behind the line, but
        // not where the player starts, or he would take them unasked.
        int ammo = 0;
        for (CollectObject* p : arena->getComponentsInChildren<CollectObject>(true)) {
            // Only ammo is counted, but the distance rule below holds for every pickup, whatever
            // its kind.
            ammo += p->_collectObejct == CollectlableObject::Ammo;
            EXPECT_GE(engine::math::distance(p->transform().position(), starts[0]->transform().position()), 5.0f)
                << p->gameObject().name();
        }
        EXPECT_GE(ammo, 2);
    }
    // The level chooses a single arena; two at once would mix their spawners and start points.
    EXPECT_EQ(active, 1);
    // Level 16 fields six a side: five team-mates with the player.
    EXPECT_EQ(ui().AllAIagents.size(), size_t(2 * Teammodehandler::kMaxTeamSize - 1));
    ASSERT_GE(match->Respawnpositions.size(), 4u);
    for (const auto& p : match->Respawnpositions) {
        ASSERT_NE(p->getComponent<engine::MeshRenderer>(), nullptr);
        // The points carry a mesh, but it must not be drawn during a match.
        EXPECT_FALSE(p->getComponent<engine::MeshRenderer>()->enabled());
        EXPECT_NE(p->transform().position(), engine::Vector3{0}) << "the origin reads as no point";
    }
}

TEST_F(TeamScene, TheTargetPopupClosesAndTheMatchRunsToItsResultPageAndHome) {
    load("Theme_1", true);
    // The pop-up needs a moment to appear, and once it is up game time stands still until it is
    // closed.
    driver.advanceSeconds(0.6);
    ASSERT_TRUE(ui().Teamtargetpopup->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(ui().TeamTargettext->text, "TEAM WITH 5 KILLS WIN");
    // The capacity counts both sides, so three a side reads as 6.
    EXPECT_EQ(ui().Teamcapacity->text, " UP TO 6 PLAYERS");
    EXPECT_EQ(ui().Totaltimervalue->text, "2 MINUTES TIME LEFT");
    press(ui().Teamtargetpopup, "CloseButton");
    driver.advanceFrames(1);
    EXPECT_FALSE(ui().Teamtargetpopup->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the game runs on";

    // The score and timer are checked only after game time has run for a while again.
    driver.advanceSeconds(1.2);
    EXPECT_TRUE(ui().Teammodetargetset->activeInHierarchy());
    EXPECT_TRUE(ui().TimerTxt->gameObject().activeInHierarchy());
    EXPECT_EQ(ui().TeamAkillscounttext->text, "0 / 5");
    EXPECT_EQ(ui().TeamBkillscountext->text, "0 / 5");

    // Sets the enemy losses to the target of 5 and asks for the check directly, which stands in
    // for playing out five kills. The victory page must show at once, the result page after about
    // three seconds.
    Teammodehandler::AIteammemberskilled = 5;
    Teammodehandler::Obj->CheckTeamstats();
    EXPECT_TRUE(ui().Prelevelvictorypage->activeInHierarchy());
    driver.advanceSeconds(3.2);
    ASSERT_TRUE(ui().Teammodepage->activeInHierarchy());
    EXPECT_EQ(ui().Buttontext->text, "NEXT");
    // The player is the last row of his own team's list.
    EXPECT_EQ(ui().Playerteammemberstext.back()->text, "YOU");
    EXPECT_FALSE(ui().AIPlayerteammemberstext.front()->text.empty()) << "the enemies are listed by name";
    // The win moves the stored level on, so the next match is level 2.
    EXPECT_EQ(engine::Prefs::getInt(Teammodehandler::Storeteammodelevel), 2);

    press(ui().Teammodepage, "NextButton");
    driver.advanceFrames(1);
    EXPECT_TRUE(ui().Loadingset->activeInHierarchy());
    EXPECT_EQ(Loadinganim::Levelname, "Menu");
    // The flag is static, so if it stayed set it would carry over into the next match.
    EXPECT_FALSE(Teammodehandler::Stopchecking);
}

TEST_F(TeamScene, OnlyTheFirstThemeHoldsAMatchAndSoloModeSwitchesItOff) {
    load("Theme_1", false);
    // In solo mode the handler object is in the scene but switched off, and Obj stays empty. Code
    // that runs in both modes has to test Obj first.
    EXPECT_FALSE(Teammodehandler::Obj);
    GameObject* handler = root("Teammodehandler");
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->activeSelf());

    load("Theme_2", true);
    // In Theme_2 the object itself is absent, even with team mode on.
    EXPECT_EQ(root("Teammodehandler"), nullptr);
}

TEST_F(TeamScene, TheLoadingScreenTellsTheStoredLevelsMatchFromTheSameTable) {
    // Level 30 is expected to pick the table's last row, which the texts below are compared with.
    load("Theme_1", true, 30);
    Loadinganim* shown = ui().Loadingset->getComponent<Loadinganim>();
    ASSERT_NE(shown, nullptr);
    Loadinganim& loading = *shown;
    const auto& table = content::teamLevelTable();
    // Checked with ASSERT because the loop goes by the table's size and indexes the screen's lists
    // with it.
    ASSERT_EQ(loading.TotaltimeNew.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(loading.TotalteamcapacityNew[i], table[i].Maxnumberofplayers);
        EXPECT_EQ(loading.TotaltimeNew[i], table[i].Timervalue);
        EXPECT_EQ(loading.TotalteamtargetNew[i], table[i].Teamtarget);
    }
    Loadinganim::Levelname.clear();  // show the screen without leaving
    // Switching the set on fills in the texts; no frame is advanced before they are read.
    ui().Loadingset->setActive(true);
    ASSERT_TRUE(loading.Teammodeset->activeSelf());
    const Teamodedetails& last = table.back();
    EXPECT_EQ(loading.Teamtarget->text, "TEAM WITH " + std::to_string(last.Teamtarget) + " KILLS WIN");
    // The table holds the size of one side and the screen shows both: 6 becomes "UP TO 12
    // PLAYERS".
    EXPECT_EQ(loading.Teamcapacity->text, " UP TO " + std::to_string(2 * last.Maxnumberofplayers) + " PLAYERS");
    // Whole-number division drops the rest, so 150 seconds would read as 2 minutes.
    EXPECT_EQ(loading.Teamleveltimer->text, std::to_string(last.Timervalue / 60) + " MINUTES TIME LEFT");
}

}  // namespace
