// Team mode's side of the mission controller: the target pop-up, the
// player's respawn countdown, and the result pages with each side's
// statistics. The match itself runs in the team-mode controller.

#include "mission/UIcontrol.h"

#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "enemies/SquadSoldierContract.h"
#include "mission/SceneRefs.h"
#include "platform/core/FieldByName.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/CoinMath.h"
#include "enemies/Teammodehandler.h"

using scenerefs::setActive;
using scenerefs::setText;

namespace {

constexpr int kPlayerRow = 5;  // the sixth row of the player team's statistics

// Squad soldiers are written later; their side and scores are read by name.
bool onPlayerTeam(const engine::Component& agent) {
    // The side is read as text, and both the name and the number 1 are accepted for the player's
    // team. An agent without a readable side gives false, so Assigndetails lists it with the
    // enemies.
    const std::optional<std::string> type = engine::readFieldText(agent, squadsoldier::kAIteamtype);
    return type && (*type == "Playerteam" || *type == "1");
}

// A score that can't be read counts as 0, so the totals and rows can still be built.
int score(const engine::Component& agent, const char* field) { return engine::readField<int>(agent, field).value_or(0); }

void setRow(const std::vector<engine::Ref<engine::Text>>& column, size_t row, std::string value) {
    // A row past the end of the column is dropped silently, so columns of different lengths can be
    // filled by the same loop.
    if (row < column.size()) setText(column[row], std::move(value));
}

void clearColumn(const std::vector<engine::Ref<engine::Text>>& column) {
    for (const auto& t : column) setText(t, "");
}

}  // namespace

void UIcontrol::Showteammodetargetpopup() {
    // Both target texts are hidden first, so a pop-up shown again with another kind of target
    // never shows the two together.
    if (TeamTargettext) TeamTargettext->gameObject().setActive(false);
    if (TeamUnlimitedtargettext) TeamUnlimitedtargettext->gameObject().setActive(false);

    int target = Teammodehandler::Teamtargetvalue;
    // A target of zero or less means unlimited play; the team size and time texts are then left as
    // they were.
    if (target <= 0) {
        if (TeamUnlimitedtargettext) TeamUnlimitedtargettext->gameObject().setActive(true);
    } else {
        if (TeamTargettext) {
            TeamTargettext->gameObject().setActive(true);
            TeamTargettext->setText(fmt::format("TEAM WITH {} KILLS WIN", target));
        }
        if (const Teammodehandler* team = Teammodehandler::Obj.get()) {
            setText(Teamcapacity, fmt::format(" UP TO {} PLAYERS", 2 * team->Maxnoofplayers));
            // The time is rounded up to a whole second, then the integer division drops the rest:
            // 299.5 becomes 300 and shows 5 minutes, while 299 shows 4.
            setText(Totaltimervalue, fmt::format("{} MINUTES TIME LEFT", int(std::ceil(team->Gametimervalue)) / 60));
        } else {
            engine::Log::warning("UIcontrol: no team-mode match to read the team size and time from");
        }
    }

    // The time scale stays at 0 until Closeteamtargetpopup sets it back to 1, so each showing
    // needs that call.
    engine::Time::setTimeScale(0);
    setActive(Teamtargetpopup, true);
}

void UIcontrol::Closeteamtargetpopup() {
    engine::Time::setTimeScale(1);
    setActive(Teamtargetpopup, false);
}

void UIcontrol::Maincontrolstats(bool show) {
    for (const auto& control : Maincontrols) setActive(control, show);
}

engine::Routine UIcontrol::Playerrespawn() {
    // A player shot again while he waits starts a new countdown; the older
    // one must not hand the controls back before the new one is through.
    const int countdown = ++respawnCountdown_;
    setActive(Playerrespawntimerset, true);
    for (int left = 5; left >= 1; --left) {
        // The ring goes from 5/5 = 1 down to 1/5 = 0.2 within the loop; the line after the loop
        // empties it.
        if (Playerrespawnimg) Playerrespawnimg->setFillAmount(float(left) / 5);
        setText(Playerrespawntext, fmt::format("RESET IN {} SEC", left));
        co_await engine::WaitSeconds(1);
        // If a second call raises the counter from 1 to 2, the first routine still holds 1 and
        // ends here at its next wake-up, leaving the ring and text to the newer one.
        if (countdown != respawnCountdown_) co_return;
    }
    if (Playerrespawnimg) Playerrespawnimg->setFillAmount(0);
    // A match that ended meanwhile keeps its result on screen.
    if (!Teammodehandler::Stopchecking) {
        setActive(Playerrespawntimerset, false);
        Maincontrolstats(true);
    }
}

void UIcontrol::Showteamvictorypage() { showTeamResult(true); }
void UIcontrol::Showteamdefeatpage() { showTeamResult(false); }
void UIcontrol::Showteamvictorypagenow() { showTeamResultNow(true); }
void UIcontrol::Showteamdefeatpagenow() { showTeamResultNow(false); }

void UIcontrol::showTeamResult(bool victory) {
    // The first result wins: nothing in this function clears the flag, so a defeat reported after
    // a victory is ignored.
    if (Isshown) return;
    Isshown = true;
    DisEngageallAgents();
    setActive(Allcontrols, false);
    setActive(Teamprelevelstatsset, true);
    setActive(Prelevelvictorypage, victory);
    setActive(Preleveldefeatpage, !victory);
    // The statistics are filled after a delay of 1 and the page opens after 3, so the columns are
    // ready before they are seen.
    invoke("Assigndetails", 1);
    // These calls go by name and carry no argument, which is why each outcome has its own method;
    // renaming one means changing its string too.
    invoke(victory ? "Showteamvictorypagenow" : "Showteamdefeatpagenow", 3);
    Playothersoundsource(3);
    stopAmbience();
}

void UIcontrol::showTeamResultNow(bool victory) {
    setActive(Teamprelevelstatsset, false);
    setText(Buttontext, victory ? "NEXT" : "RETRY");
    size_t picture = victory ? 0 : 1;
    if (Teammodestatsimg) {
        // Statsimgs must hold victory at 0 and defeat at 1. With a shorter list the image keeps
        // its present sprite and a warning is logged.
        if (picture < Statsimgs.size()) Teammodestatsimg->setSprite(Statsimgs[picture]);
        else engine::Log::warning("UIcontrol: no statistics picture {} ({} set)", picture, Statsimgs.size());
        Teammodestatsimg->setNativeSize();
    }
    setActive(Teammodepage, true);
    setActive(AIteameliminatedimg, victory);
    setActive(Playerteameliminatedimg, !victory);
    Playothersoundsource(3);
    stopAmbience();
}

void UIcontrol::Assigndetails() {
    // Both lists are rebuilt from AllAIagents, so a repeated call doesn't enter an agent twice.
    Playerteammembers.clear();
    AIteammembers.clear();
    for (const auto& agent : AllAIagents) {
        if (!agent) continue;
        (onPlayerTeam(*agent) ? Playerteammembers : AIteammembers).push_back(agent);
    }

    clearColumn(Playerteammemberstext);
    clearColumn(Playerkillcountext);
    clearColumn(Playerdeathcountext);
    int memberKills = 0;
    for (size_t i = 0; i < Playerteammembers.size(); ++i) {
        const engine::Component& member = *Playerteammembers[i];
        int kills = score(member, squadsoldier::kNoofenemieskilledbyme);
        // Kills are added before the row check, so with seven team-mates the last two have no row
        // but still count in the total.
        memberKills = coinmath::add(memberKills, kills);
        // The sixth row is the player's own: a sixth team-mate is counted but not listed.
        if (i >= size_t(kPlayerRow)) continue;
        setRow(Playerteammemberstext, i, member.gameObject().name());
        setRow(Playerkillcountext, i, std::to_string(kills));
        setRow(Playerdeathcountext, i, std::to_string(score(member, squadsoldier::kNooftimesdied)));
    }
    if (Playerteammembers.size() > size_t(kPlayerRow))
        engine::Log::warning("UIcontrol: {} team-mates, {} rows; the rest are not listed", Playerteammembers.size(),
                             kPlayerRow);
    // The player's row is fixed: with three team-mates, rows 0 to 2 are theirs, 3 and 4 stay blank
    // and 5 is the player.
    setRow(Playerteammemberstext, kPlayerRow, "YOU");
    setRow(Playerkillcountext, kPlayerRow, std::to_string(NoofAIplayerkilledbyplayer));
    setRow(Playerdeathcountext, kPlayerRow, std::to_string(Nooftimesplayeredead));
    setText(Totalplayerkillstext, std::to_string(coinmath::add(memberKills, NoofAIplayerkilledbyplayer)));

    clearColumn(AIPlayerteammemberstext);
    clearColumn(AIPlayerkillcountext);
    clearColumn(AIPlayerdeathcountext);
    int enemyKills = 0;
    // No row is reserved on this side, so the text columns alone limit how many enemies are
    // listed; setRow drops the others, though their kills are still summed.
    for (size_t i = 0; i < AIteammembers.size(); ++i) {
        const engine::Component& member = *AIteammembers[i];
        int kills = score(member, squadsoldier::kNoofenemieskilledbyme);
        enemyKills = coinmath::add(enemyKills, kills);
        setRow(AIPlayerteammemberstext, i, member.gameObject().name());
        setRow(AIPlayerkillcountext, i, std::to_string(kills));
        setRow(AIPlayerdeathcountext, i, std::to_string(score(member, squadsoldier::kNooftimesdied)));
    }
    setText(TotalAIplayerkillstext, std::to_string(enemyKills));
}
