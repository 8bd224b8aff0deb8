/*
 * Plays the menus and reads the signs of a team match for the bot, and writes the match into the
 * transcript. readyToFight taps the target pop-up and the result page away and says when fighting
 * makes sense; sortOut then reduces the targets to enemies by map mark colour. observe follows the
 * same pages and settles the outcome. Both sides share the pop-up flags, and the pop-up's notes
 * are written only if observe sees it before readyToFight does. begin must run before each match
 * to reset this state.
 */
#include "app/TeamMatchBot.h"

#include <fmt/format.h>

#include "app/BotHand.h"
#include "app/Driver.h"
#include "app/MissionTranscript.h"
#include "enemies/CheckMapobject.h"
#include "enemies/Teammodehandler.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

// A player reads a page for a moment before tapping on.
constexpr double kReadingTime = 0.5;
constexpr double kResultReadingTime = 1.5;
constexpr double kTapRetry = 0.5;
// The clock goes into the transcript this often (match seconds).
constexpr double kClockEvery = 30;

bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

std::string textOf(const engine::Ref<engine::Text>& t) { return t ? t->text : std::string(); }

// A text the player sees: its object is on screen.
std::string shownText(const engine::Ref<engine::Text>& t) {
    return t && t->gameObject().activeInHierarchy() ? t->text : std::string();
}

// The renderer whose colour tells the sides apart: the marker's own minimap sprite when set, else
// the one on its icon object. Null when there is no marker or neither is found.
const engine::SpriteRenderer* mapMark(const engine::GameObject& root) {
    const CheckMapobject* marker = root.getComponentInChildren<CheckMapobject>(true);
    if (!marker) return nullptr;
    if (const engine::SpriteRenderer* icon = marker->MiniMap.get()) return icon;
    return marker->Iconobj ? marker->Iconobj->getComponent<engine::SpriteRenderer>() : nullptr;
}

// All three channels must fit: (1, 0, 0) is red, while yellow (1, 1, 0) is neither red nor green.
// A mark can therefore fail both tests, so "not an ally" does not mean "an enemy".
bool red(const engine::Color& c) { return c.x > 0.7f && c.y < 0.3f && c.z < 0.3f; }
bool green(const engine::Color& c) { return c.x < 0.3f && c.y > 0.7f && c.z < 0.3f; }

// False when the page or button is missing or the hand did not tap; callers then leave lastTap_
// alone and may try again on the next call.
bool tapChild(BotHand& hand, const engine::Ref<engine::GameObject>& page, const char* name) {
    if (!page) return false;
    engine::Transform* button = page->transform().find(name);
    return button && hand.tap(button->gameObject());
}

}  // namespace

bool TeamMatchBot::playing() { return !Menupage::IsSolomode; }

const engine::GameObject* TeamMatchBot::arena() {
    const Teammodehandler* match = Teammodehandler::Obj.get();
    if (!match) return nullptr;
    for (const auto& a : match->Allteammodelevels)
        if (a && a->activeSelf()) return a.get();
    return nullptr;
}

bool TeamMatchBot::markedEnemy(const engine::GameObject& root) {
    const engine::SpriteRenderer* mark = mapMark(root);
    return mark && red(mark->color);
}

bool TeamMatchBot::markedAlly(const engine::GameObject& root) {
    const engine::SpriteRenderer* mark = mapMark(root);
    return mark && green(mark->color);
}

void TeamMatchBot::begin() {
    // A negative time stands for "not seen yet", and a lastTap_ far in the past lets the first tap
    // through without the retry wait.
    popupSeenAt_ = resultSeenAt_ = -1;
    lastTap_ = -1e9;
    popupShown_ = popupClosed_ = resultAnnounced_ = statisticsShown_ = false;
    ourScore_.clear();
    theirScore_.clear();
    // The counter is static and not reset here, so deaths it already holds must not be noted as
    // new ones.
    deaths_ = UIcontrol::Nooftimesplayeredead;
    nextClockAt_ = 0;
}

bool TeamMatchBot::readyToFight(double now) {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return false;
    if (shown(ui->Teamtargetpopup)) {
        hand_->releaseAll();
        popupShown_ = true;
        if (popupSeenAt_ < 0) popupSeenAt_ = now;
        // A pop-up first seen at 10.0 is tapped at 10.5 at the earliest; if it is still up after
        // that, the next tap comes at 11.0 or later.
        if (now - popupSeenAt_ >= kReadingTime && now - lastTap_ >= kTapRetry &&
            tapChild(*hand_, ui->Teamtargetpopup, "CloseButton"))
            lastTap_ = now;
        return false;
    }
    // Reached only with the pop-up off the screen, so having seen it before means it has closed.
    // Until it has been seen once, the check further down holds the bot back.
    if (popupShown_) popupClosed_ = true;
    if (shown(ui->Teammodepage)) {
        hand_->releaseAll();
        if (resultSeenAt_ < 0) resultSeenAt_ = now;
        if (now - resultSeenAt_ >= kResultReadingTime && now - lastTap_ >= kTapRetry &&
            tapChild(*hand_, ui->Teammodepage, "NextButton"))
            lastTap_ = now;
        return false;
    }
    // The pop-up comes up half a second in; nothing to fight before it has gone.
    if (!popupClosed_ || Teammodehandler::Stopchecking || shown(ui->Playerrespawntimerset)) {
        hand_->releaseAll();
        return false;
    }
    return true;
}

// Leaves the enemies in soldiers and returns only the aim points of the allies taken out. Targets
// of other kinds stay without a look at their mark. A squad soldier's root must not be null, as it
// is dereferenced here.
std::vector<AimPoint> TeamMatchBot::sortOut(std::vector<Target>& soldiers) {
    std::vector<AimPoint> allies;
    std::vector<Target> enemies;
    for (Target& t : soldiers) {
        if (t.kind == Target::Kind::SquadSoldier && markedAlly(*t.root)) {
            allies.insert(allies.end(), t.aimPoints.begin(), t.aimPoints.end());
            continue;
        }
        // A soldier whose mark the bot cannot read is no target either.
        if (t.kind == Target::Kind::SquadSoldier && !markedEnemy(*t.root)) continue;
        enemies.push_back(std::move(t));
    }
    soldiers = std::move(enemies);
    return allies;
}

void TeamMatchBot::observe(MissionTranscript& transcript) {
    if (transcript.outcome() != MissionTranscript::Outcome::Playing) return;
    observeStart(transcript);
    observeScore(transcript);
    transcript.observePickups(arena());
    observeEnding(transcript);
}

void TeamMatchBot::observeStart(MissionTranscript& transcript) {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    if (!popupShown_ && shown(ui->Teamtargetpopup)) {
        popupShown_ = true;
        const std::string target = shownText(ui->TeamTargettext) + shownText(ui->TeamUnlimitedtargettext);
        transcript.note(fmt::format("target pop-up: \"{}\", \"{}\", \"{}\"", driverText(target),
                                    driverText(textOf(ui->Teamcapacity)), driverText(textOf(ui->Totaltimervalue))));
        transcript.note(fmt::format("team level {}, {} a side, health {} (ours) / {} (theirs)",
                                    Teammodehandler::Teammodelevelnumber,
                                    Teammodehandler::Obj ? Teammodehandler::Obj->Maxnoofplayers : 0,
                                    Teammodehandler::Playerteamhealthvalue, Teammodehandler::AIteamhealthvalue));
    }
    if (popupShown_ && !popupClosed_ && !shown(ui->Teamtargetpopup)) {
        popupClosed_ = true;
        transcript.timedNote("target pop-up closed");
    }
}

void TeamMatchBot::observeScore(MissionTranscript& transcript) {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    const std::string ours = textOf(ui->TeamAkillscounttext);
    const std::string theirs = textOf(ui->TeamBkillscountext);
    // Written only on a change: 2 to 1 read again adds nothing, 3 to 1 does. begin() empties the
    // stored pair, so the first readable score is noted too, even 0 to 0.
    if (!ours.empty() && (ours != ourScore_ || theirs != theirScore_)) {
        transcript.timedNote(fmt::format("score: our team {}, enemy team {}", ours, theirs));
        ourScore_ = ours;
        theirScore_ = theirs;
    }
    if (UIcontrol::Nooftimesplayeredead > deaths_) {
        deaths_ = UIcontrol::Nooftimesplayeredead;
        transcript.timedNote(fmt::format("the player fell ({} so far), respawn countdown", deaths_));
    }
    // Due first at 0, then at multiples of kClockEvery. If the next note was due at 30 and the
    // call comes at 65, one line is written and the next is due at 90; skipped marks are not made
    // up for.
    if (ui->TimerTxt && ui->TimerTxt->gameObject().activeInHierarchy() && transcript.missionTime() >= nextClockAt_) {
        transcript.timedNote("clock " + ui->TimerTxt->text);
        while (nextClockAt_ <= transcript.missionTime()) nextClockAt_ += kClockEvery;
    }
}

void TeamMatchBot::observeEnding(MissionTranscript& transcript) {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    // The pages tell the result; the button's caption is the scene's until the result page sets it.
    const bool victory = shown(ui->Prelevelvictorypage) || shown(ui->AIteameliminatedimg);
    // Whichever of the two pages shows first triggers the announcement, once a match. Without
    // either victory object on screen it reads as a defeat.
    if (!resultAnnounced_ && (shown(ui->Teamprelevelstatsset) || shown(ui->Teammodepage))) {
        resultAnnounced_ = true;
        // Our score is the number of enemy members killed and theirs the number of ours, hence the
        // crossed names.
        transcript.timedNote(fmt::format("{}: our team {}, enemy team {}", victory ? "victory" : "defeat",
                                         Teammodehandler::AIteammemberskilled, Teammodehandler::Playerteammemberskilled));
    }
    if (!statisticsShown_ && shown(ui->Teammodepage)) {
        statisticsShown_ = true;
        // The player's row is read from the last slot of a full-size team; a column too short for
        // it yields an empty text instead of an out-of-range read.
        const size_t you = size_t(Teammodehandler::kMaxTeamSize - 1);
        auto row = [](const std::vector<engine::Ref<engine::Text>>& column, size_t i) {
            return i < column.size() ? textOf(column[i]) : std::string();
        };
        transcript.note(fmt::format("statistics: {} {} kills {} deaths; kills {} (our team) / {} (enemy team)",
                                    row(ui->Playerteammemberstext, you), row(ui->Playerkillcountext, you),
                                    row(ui->Playerdeathcountext, you), textOf(ui->Totalplayerkillstext),
                                    textOf(ui->TotalAIplayerkillstext)));
        transcript.note(fmt::format("result page \"{}\", stored team level {}", textOf(ui->Buttontext),
                                    engine::Prefs::getInt(Teammodehandler::Storeteammodelevel)));
    }
    // The result page's button leaves for the menu: the match is over for the bot.
    if (statisticsShown_ && shown(ui->Loadingset)) {
        transcript.timedNote("left for the menu");
        const bool won = shown(ui->AIteameliminatedimg);
        transcript.settle(won ? MissionTranscript::Outcome::Won : MissionTranscript::Outcome::Lost,
                          won ? std::string() : fmt::format("defeat {} : {}", Teammodehandler::AIteammemberskilled, Teammodehandler::Playerteammemberskilled));
    }
}

}  // namespace app
