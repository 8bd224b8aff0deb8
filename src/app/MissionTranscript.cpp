/*
 * Turns a running mission into transcript lines by comparing the game's counters and pages, after
 * each frame, with the values kept from the frame before. The begin call takes the baselines;
 * observe then runs the watchers for briefing, kills, bonus, reload and ending, and does nothing
 * once an outcome is set. That outcome is also what stops the bot's frame loop, and the finished
 * briefing is what lets it start shooting outside team matches. A time limit or an outside caller
 * can settle the outcome without observe.
 */
#include "app/MissionTranscript.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

#include "app/BotSight.h"
#include "app/Driver.h"
#include "content/Content.h"
#include "enemies/SoldierHealth.h"
#include "menus/LevelselectionPage.h"
#include "mission/InGameUIManager.h"
#include "mission/LevelCompletePage.h"
#include "mission/LevelFailPage.h"
#include "mission/Levelshandler.h"
#include "mission/UIcontrol.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "player/genericShooter.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "state/LayersAndTags.h"
#include "state/StoreManager.h"
#include "state/Upgradepage.h"

namespace app {

namespace {

// Asks for active in the hierarchy, so a page whose own switch is on but whose parent is off
// counts as hidden.
bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

std::string textOf(const engine::Ref<engine::Text>& t) { return t ? t->text : std::string("(none)"); }

template <class Page>
bool pageShown(const engine::Ref<Page>& page) {
    return page && page->gameObject().activeInHierarchy();
}

// The mission's briefing wait: level 1 on a fresh save has none, every other
// level shows its page half a second in.
constexpr double kBriefingWait = 1.0;

}  // namespace

void MissionTranscript::line(const std::string& text) { *out_ << "  " << text << "\n"; }

void MissionTranscript::timedLine(const std::string& text) {
    *out_ << fmt::format("  [{:7.2f} s] {}\n", missionTime(), text);
}

// Runs on the game's clock, which slow motion holds back, while the bot's time limit uses unscaled
// time; the two can differ at the end of a mission.
double MissionTranscript::missionTime() const { return world_->time() - start_; }

// Call it once the level's scene is loaded. The kill, head-shot and coin counters are statics that
// may not stand at zero, so their present values become the baselines and only later changes are
// reported.
void MissionTranscript::begin(int level) {
    level_ = level;
    start_ = world_->time();
    outcome_ = Outcome::Playing;
    failure_.clear();
    briefingShown_ = briefingDone_ = killCamera_ = countdownShown_ = reasonShown_ = false;
    target_.clear();
    fallen_.clear();
    helicopters_.begin();
    waves_.begin();
    kills_ = UIcontrol::Noofenemieskilled;
    headshots_ = UIcontrol::Noofheadshots;
    bonusCoins_ = UIcontrol::TotalBonusCoins;
    rifle_.begin();
    freeWorld_.begin();
}

// Both flags describe the input held before the frame ran. Kills are read before the ending, so
// the last kill's line comes ahead of "level complete". The rifle summary prints once, because the
// next call returns at the top.
void MissionTranscript::observe(bool firedThisFrame, bool shotAtHead) {
    if (outcome_ != Outcome::Playing) return;
    observeBriefing();
    observeKills(firedThisFrame, shotAtHead);
    helicopters_.observe(*world_, [this](const std::string& text) { timedLine(text); });
    if (UIcontrol::isFreeWorldMode) {
        const Levelshandler* levels = Levelshandler::Obj.get();
        observePickups(levels ? levels->FreeWorld.get() : nullptr);
    }
    observeBonus();
    if (std::optional<std::string> reload = rifle_.observe()) timedLine(*reload);
    observeEnding();
    if (outcome_ != Outcome::Playing) printRifle();
}

void MissionTranscript::printRifle() {
    if (std::optional<std::string> summary = rifle_.summary()) line(*summary);
}

// Passes its first return in a single frame only, the one in which the briefing becomes done, so
// the target and variant lines print once. A page seen and then gone closes the briefing; no page
// by one second means there is none. At 0.4 s with no page yet, neither holds and it waits.
void MissionTranscript::observeBriefing() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || briefingDone_) return;
    if (UIcontrol::isFreeWorldMode) {
        // The set-up page is the free world's briefing.
        if (!freeWorld_.observeSetUp()) return;
        briefingDone_ = true;
    } else if (shown(ui->Targetpage)) {
        if (!briefingShown_) {
            briefingShown_ = true;
            line(fmt::format("briefing: \"{}\"", driverText(textOf(ui->TargetText))));
        }
        return;
    } else if (briefingShown_) {
        briefingDone_ = true;
        timedLine("briefing closed");
    } else if (missionTime() >= kBriefingWait) {
        briefingDone_ = true;
        line("briefing: none");
    }
    if (!briefingDone_ || UIcontrol::IsBonusLevel()) return;
    line(fmt::format("target: {} / {}", UIcontrol::Noofenemieskilled, UIcontrol::Leveltarget));
    if (UIcontrol::isSerialAiTarget) line("variant: in order");
    if (UIcontrol::isAiNotToKill) line(fmt::format("variant: do not kill {}", UIcontrol::AiPlayerNotToKill));
    if (UIcontrol::isKillAiWithinTime) line("variant: ten seconds");
    if (std::optional<std::string> weapon = rifle_.weaponLine()) line(*weapon);
}

// Gives the numbers of soldiers found dead since the last call, in the order of the game's list
// and not of their deaths. Each is remembered in fallen_, so a body that stays in the list is
// named once.
std::vector<int> MissionTranscript::newlyFallen() {
    std::vector<int> numbers;
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return numbers;
    for (const auto& entry : ui->AllAiplayers) {
        const engine::GameObject* root = entry.get();
        const SoldierHealth* health = root ? root->getComponentInChildren<SoldierHealth>(true) : nullptr;
        // A supporting soldier's death is no kill.
        if (!health || health->isHelpAi || !health->CheckIsAIteam || !BotSight::soldierDead(*root)) continue;
        if (std::any_of(fallen_.begin(), fallen_.end(), [&](const auto& f) { return f.get() == root; })) continue;
        fallen_.push_back(entry);
        numbers.push_back(health->AiRandomNumber);
    }
    return numbers;
}

// Prints the kills after `from` up to and including `to`: from 3 to 5 gives lines for 4 and 5,
// with fallen[0] and fallen[1]. A kill without a matching body goes unnamed. The head-shot mark
// covers the whole frame, so it goes on the last line alone.
void MissionTranscript::printKills(int from, int to, int target, bool head) {
    const std::vector<int> fallen = newlyFallen();
    for (int k = from + 1; k <= to; ++k) {
        const size_t i = size_t(k - from - 1);
        const std::string who = i < fallen.size() ? fmt::format(", soldier {}", fallen[i]) : "";
        const char* headShot = head && k == to ? ", head-shot" : "";
        timedLine(fmt::format("kill {} / {}{}{}", k, target, who, headShot));
    }
}

void MissionTranscript::observeKills(bool firedThisFrame, bool shotAtHead) {
    const int kills = UIcontrol::Noofenemieskilled;
    const int headshots = UIcontrol::Noofheadshots;
    // A squad soldier's neck box counts head-shots itself; a scripted
    // soldier dies of a head hit without counting one, so the shot that
    // killed tells.
    auto killedByHeadShot = [&] {
        if (headshots > headshots_) return true;
        // The resolver's hit may be left from an earlier shot, so it counts only in a frame with a
        // shot aimed at a head.
        if (firedThisFrame && shotAtHead)
            if (raycastfire* resolver = raycastfire::_instance.get(); resolver && resolver->hit.collider)
                return resolver->hit.collider->gameObject().compareTag(tags::kHead);
        return false;
    };
    if (const std::optional<WaveWatch::Opening> wave = waves_.observe()) {
        // The first wave has none before it to close. Later, with 8 kills known and a cleared
        // target of 10, kills 9 and 10 are printed here; the baseline then drops to 0, so kills of
        // the new wave count from its start.
        if (wave->wave > 1) {
            // The wave's last kill cleared the counter in the frame it fell.
            printKills(kills_, wave->clearedTarget, wave->clearedTarget, killedByHeadShot());
            timedLine(fmt::format("wave {} of {} cleared: {} kills", wave->wave - 1, wave->waves, wave->clearedTarget));
            kills_ = 0;
            // Taken over now, so the head-shot that ended the old wave is not reported again
            // below.
            headshots_ = headshots;
        }
        // The banner the player reads between two waves.
        UIcontrol* ui = UIcontrol::Obj.get();
        const std::string banner =
            ui && shown(ui->WaveMessageBar) ? fmt::format(" (\"{}\")", textOf(ui->waveMsgText)) : std::string();
        timedLine(fmt::format("wave {} of {}{}: target {} / {}", wave->wave, wave->waves, banner, kills, wave->target));
    }
    // A head-shot gets its own line only when no kill came in the same frame; otherwise the kill's
    // line carries it.
    if (kills > kills_) printKills(kills_, kills, UIcontrol::Leveltarget, killedByHeadShot());
    else if (headshots > headshots_) timedLine(fmt::format("head-shot ({} so far)", headshots));
    // Stored even when the counter has gone down, so that the next kill after a reset still shows
    // as a rise.
    kills_ = kills;
    headshots_ = headshots;

    playercontroller* body = playercontroller::Obj.get();
    if (!killCamera_ && body && body->Finalbulletnow) {
        killCamera_ = true;
        timedLine("kill camera");
    }
}

void MissionTranscript::observeBonus() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || !UIcontrol::IsBonusLevel()) return;
    if (!countdownShown_ && ui->TimerTxt && ui->TimerTxt->gameObject().activeInHierarchy()) {
        countdownShown_ = true;
        timedLine(fmt::format("bonus countdown {}", ui->TimerTxt->text));
    }
    if (UIcontrol::TotalBonusCoins != bonusCoins_) {
        timedLine(fmt::format("bonus coins +{} ({} in all)", UIcontrol::TotalBonusCoins - bonusCoins_,
                              UIcontrol::TotalBonusCoins));
        bonusCoins_ = UIcontrol::TotalBonusCoins;
    }
}

// Needs a live UIcontrol, which the caller has already checked.
void MissionTranscript::printResults() {
    UIcontrol* ui = UIcontrol::Obj.get();
    line(fmt::format("kills: {}, head-shots: {}, reward: {}, total: {}", textOf(ui->Totalkills),
                     textOf(ui->Totalheadshots), textOf(ui->LevelReward), textOf(ui->Totalreward)));
}

void MissionTranscript::printBonusResults() {
    UIcontrol* ui = UIcontrol::Obj.get();
    line(fmt::format("bonus coins: {}, balance: {}", textOf(ui->LcBonusCoins), textOf(ui->TotCoinsBonusLc)));
}

void MissionTranscript::printUnlock() {
    // The older menu's missions open on a list of their own.
    const bool olderList = world_->scenes().activeSceneName() == content::kIngameScene;
    // The older menu's scene decides first, even in challenge mode. A counter never saved reads as
    // 1.
    const std::string& key = olderList                  ? Upgradepage::Totalmissionsunlocked
                             : UIcontrol::isChallengeMode ? StoreManager::LEVELS_CHALLENGING
                                                          : StoreManager::LEVELS_UNLOCK;
    line(fmt::format("unlock counter {}: {}", key, engine::Prefs::getInt(key, 1)));
}

// Pages of a won mission are checked before those of a lost one. Failure comes in two steps: the
// message gives the reason once, while the outcome stays Playing until a fail page opens.
void MissionTranscript::observeEnding() {
    UIcontrol* ui = UIcontrol::Obj.get();
    InGameUIManager* pages = InGameUIManager::Obj.get();
    if (ui && shown(ui->Levelcompleteset)) {
        timedLine("level complete");
        printResults();
        printUnlock();
        outcome_ = Outcome::Won;
        return;
    }
    if (ui && shown(ui->BonusLevelComplete)) {
        timedLine("bonus level complete");
        printBonusResults();
        printUnlock();
        outcome_ = Outcome::Won;
        return;
    }
    if (pages && pageShown(pages->_levelcompletepage)) {
        timedLine("level complete (finish reached)");
        printUnlock();
        outcome_ = Outcome::Won;
        return;
    }
    if (ui && !reasonShown_ && shown(ui->LevelFailMessage)) {
        reasonShown_ = true;
        failure_ = textOf(ui->LevelFailMessagetext);
        timedLine(fmt::format("mission failed: \"{}\"", driverText(failure_)));
    }
    if ((ui && shown(ui->Levelfailset)) || (pages && pageShown(pages->_levelfailpage))) {
        // Covers a fail page that opened with no message seen before it, so a lost mission still
        // has a reason.
        if (failure_.empty()) failure_ = "the level-fail page opened";
        timedLine("level failed");
        // The fail page may be the other manager's, with no UIcontrol to read results from.
        if (ui && shown(ui->Levelfailset)) printResults();
        outcome_ = Outcome::Lost;
    }
}

// Sets the result without printing a line or the rifle summary.
void MissionTranscript::settle(Outcome outcome, std::string failure) {
    outcome_ = outcome;
    failure_ = std::move(failure);
}

// Prints the rifle summary itself, since observe returns early once the outcome is Lost.
void MissionTranscript::timedOut(double seconds) {
    failure_ = fmt::format("no ending after {:.0f} s", seconds);
    timedLine("gave up: " + failure_);
    outcome_ = Outcome::Lost;
    printRifle();
}

}  // namespace app
