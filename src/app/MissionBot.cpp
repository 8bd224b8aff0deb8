#include "app/MissionBot.h"

#include "app/BootRun.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/AssaultTrigger.h"
#include "app/ChopperHunt.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "player/playercontroller.h"

namespace app {

namespace {

// A player reads the briefing for a moment before tapping on.
constexpr double kReadingTime = 0.5;
constexpr double kTapRetry = 0.5;
// An enemy hidden from every side the bot tried is left alone this long.
constexpr double kHiddenPause = 3;
// Walk only once the view points this close to the finish.
constexpr float kWalkCone = 15;
// The HUD label over the agent of a do-not-kill mission.
constexpr const char* kNotToKill = "Not To Kill";
// Losing this share of the health bar within the window means soldiers have
// the bot in their sights: it steps aside this long, and as long back.
constexpr float kFastLoss = 0.08f;
constexpr double kLossWindow = 1.5;
constexpr double kStepAside = 0.6;
constexpr double kDodgeRest = 2.5;
// The agent stands in the line of fire this long: the bot walks this long to
// the side away from it, for a line past him.
constexpr double kAgentInTheWay = 0.5;
constexpr double kWalkPastAgent = 1.0;

}  // namespace

MissionBot::MissionBot(engine::World& world, double frameTime, std::ostream& out)
    : world_(&world), frameTime_(frameTime), sight_(world), hand_(world), marksman_(sight_, hand_), transcript_(world, out),
      team_(world, hand_), teamSupplies_(*this, false) {}

void MissionBot::begin(int level) {
    marksman_.reset();
    transcript_.begin(level);
    team_.begin();
    startedAt_ = world_->unscaledTime();
    briefingSeenAt_ = -1;
    lastContinueTap_ = -1e9;
    current_ = nullptr;
    hidden_.clear();
    known_.clear();
    lastLabel_.clear();
    lastResumeTap_ = -1e9;
    health_.reset();
    losses_.clear();
    stepOutUntil_ = stepBackUntil_ = -1;
    nextStep_ = 0;
    stepSide_ = 0;
    dodgeSide_ = -1;
    dodges_ = 0;
    agentInTheWaySince_ = -1;
    agentSide_ = 0;
}

MissionKind MissionBot::missionKind() {
    if (UIcontrol::isSerialAiTarget) return MissionKind::InOrder;
    if (UIcontrol::isAiNotToKill) return MissionKind::DoNotKill;
    if (UIcontrol::isKillAiWithinTime) return MissionKind::TenSeconds;
    return MissionKind::Plain;
}

bool MissionBot::step() {
    if (transcript_.outcome() != MissionTranscript::Outcome::Playing) return false;
    act();
    const bool fired = hand_.firing();
    const bool atHead = marksman_.lastShotAtHead();
    const bool turns = sight_.viewTurns();
    const std::optional<int> roundsBefore = sight_.cartridgesLeft();
    world_->frame(frameTime_);
    if (const std::optional<int> roundsAfter = sight_.cartridgesLeft(); roundsBefore && roundsAfter)
        roundsSpent_ += std::max(0, *roundsBefore - *roundsAfter);
    marksman_.afterFrame(world_->deltaTime(), turns && world_->deltaTime() > 0);
    if (TeamMatchBot::playing()) team_.observe(transcript_);
    else transcript_.observe(fired, atHead);
    if (transcript_.outcome() != MissionTranscript::Outcome::Playing) {
        hand_.releaseAll();
        return false;
    }
    return true;
}

MissionTranscript::Outcome MissionBot::play(int level, double timeLimit) {
    begin(level);
    while (step())
        if (world_->unscaledTime() - startedAt_ >= timeLimit) {
            hand_.releaseAll();
            transcript_.timedOut(timeLimit);
            break;
        }
    return transcript_.outcome();
}

bool MissionBot::closeBriefing(double now) {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || !ui->Targetpage || !ui->Targetpage->activeInHierarchy()) {
        briefingSeenAt_ = -1;
        return false;
    }
    hand_.releaseAll();
    if (briefingSeenAt_ < 0) briefingSeenAt_ = now;
    if (now - briefingSeenAt_ >= kReadingTime && now - lastContinueTap_ >= kTapRetry && ui->TargetContinueBtn) {
        hand_.tap(*ui->TargetContinueBtn);
        lastContinueTap_ = now;
    }
    return true;
}

bool MissionBot::onResumePage(double now) {
    if (!sight_.resumePageShown()) return false;
    hand_.releaseAll();
    // Its button asks for a rewarded video; where none can be had the
    // page's countdown ends the mission.
    UIcontrol* ui = UIcontrol::Obj.get();
    engine::Transform* button = ui->Resumepageset->transform().find("WatchVideoButton");
    if (button && now - lastResumeTap_ >= kTapRetry && hand_.tap(button->gameObject())) lastResumeTap_ = now;
    return true;
}

bool MissionBot::blocked(const engine::GameObject* root, double now) const {
    for (const Hidden& h : hidden_)
        if (h.root == root && h.until > now) return true;
    return false;
}

MissionBot::Known& MissionBot::known(const engine::Ref<engine::GameObject>& root) {
    for (Known& k : known_)
        if (k.root.get() == root.get()) return k;
    known_.push_back({root, std::nullopt, false});
    return known_.back();
}

void MissionBot::read(const std::vector<Target>& enemies) {
    const MissionKind kind = missionKind();
    for (const Target& t : enemies) {
        if (t.kind != Target::Kind::SquadSoldier) continue;
        Known& k = known(t.root);
        if (t.cyanMarker) k.agent = true;
        if (kind == MissionKind::InOrder && t.floating && t.floatingInView) k.number = t.floating;
    }
    // The label comes up the moment the crosshair reaches the agent, and
    // stays until it meets something other than a soldier: only its coming
    // up names the one under the crosshair.
    const std::string label = sight_.soldierLabel();
    if (label == kNotToKill && lastLabel_ != kNotToKill)
        if (std::optional<engine::RaycastHit> hit = sight_.underCrosshair())
            for (const Target& t : enemies)
                if (BotSight::belongsTo(*hit, *t.root)) known(t.root).agent = true;
    lastLabel_ = label;
}

Candidate MissionBot::candidateOf(const Target& t, MissionKind kind, double now) {
    const Known& k = known(t.root);
    Candidate c;
    c.number = k.number;
    c.agent = k.agent;
    c.hidden = blocked(t.root.get(), now);
    c.current = t.root.get() == current_;
    c.helicopter = t.kind == Target::Kind::Helicopter;
    const AimPoint& best = t.aimPoints.front();
    c.angle = angleBetween(sight_.forward(), best.position - sight_.eye());
    c.range = glm::length(best.position - sight_.eye());
    if (kind == MissionKind::InOrder && !c.number && t.floatingInView) c.hidden = true;  // looked at, nothing to read
    if (kind == MissionKind::TenSeconds) {
        c.timer = t.floating;
        c.headInSight = best.head && sight_.clearLineTo(best.position, *t.root);
    }
    return c;
}

const Target* MissionBot::choose(const std::vector<Target>& targets, double now, bool& mayFire) {
    const bool squads =
        std::any_of(targets.begin(), targets.end(), [](const Target& t) { return t.kind == Target::Kind::SquadSoldier; });
    const MissionKind kind = squads ? missionKind() : MissionKind::Plain;
    std::vector<Candidate> candidates;
    candidates.reserve(targets.size());
    for (const Target& t : targets) candidates.push_back(candidateOf(t, kind, now));
    const Pick pick = pickTarget(kind, UIcontrol::Noofenemieskilled, candidates);
    mayFire = pick.mayFire;
    return pick.index < 0 ? nullptr : &targets[size_t(pick.index)];
}

void MissionBot::spareAgents(const std::vector<Target>& enemies) {
    std::vector<AimPoint> parts;
    for (const Target& t : enemies)
        if (t.kind == Target::Kind::SquadSoldier && known(t.root).agent)
            parts.insert(parts.end(), t.aimPoints.begin(), t.aimPoints.end());
    marksman_.spare(std::move(parts));
}

void MissionBot::hunt(const std::vector<Target>& targets, double now) {
    hand_.releaseStick();
    std::erase_if(hidden_, [&](const Hidden& h) { return h.until <= now; });
    bool mayFire = true;
    const Target* target = choose(targets, now, mayFire);
    if (!target) {
        hand_.liftLookFinger();
        return;
    }
    current_ = target->root.get();
    const Marksman::Result result = marksman_.engage(*target, world_->time(), mayFire);
    if (const float side = marksman_.sparedInTheWay(); side != 0) {
        if (agentInTheWaySince_ < 0) agentInTheWaySince_ = now;
        agentSide_ = side;
    } else {
        agentInTheWaySince_ = -1;
    }
    if (result == Marksman::Result::Blocked) {
        hidden_.push_back({current_, now + kHiddenPause});
        current_ = nullptr;
    }
}

void MissionBot::startStep(double now, float side, double out, double back) {
    // The scope slows the body down, and the view need not follow. The
    // marksman keeps the game's clock, which the kill cameras' slow motion
    // leaves behind the bot's own: a tap timed on the bot's clock would
    // keep the scope from coming back for seconds.
    marksman_.unscope(world_->time());
    hand_.liftLookFinger();
    hand_.releaseFire();
    stepSide_ = side;
    stepOutUntil_ = now + out;
    stepBackUntil_ = stepOutUntil_ + back;
    nextStep_ = stepBackUntil_ + kDodgeRest;
}

bool MissionBot::stepAside(double now) {
    const std::optional<float> health = sight_.healthShown();
    if (health && health_ && *health < *health_) losses_.push_back({now, *health_ - *health});
    health_ = health;
    std::erase_if(losses_, [&](const Loss& l) { return now - l.at > kLossWindow; });

    engine::GameObject* stick = sight_.hudControl("Joystick");
    if (now < stepBackUntil_ && stick) {
        // Out of the line of fire, then back to where the bot stood.
        hand_.pushStick(*stick, engine::Vector2{now < stepOutUntil_ ? stepSide_ : -stepSide_, 0});
        return true;
    }
    if (stepBackUntil_ > 0) {
        hand_.releaseStick();
        stepBackUntil_ = -1;
    }
    if (!stick || now < nextStep_) return false;
    float lost = 0;
    for (const Loss& l : losses_) lost += l.amount;
    // With the assault rifle the fight is close and the soldiers many: a
    // step aside leaves the line of none of them, and the time is better
    // spent shooting.
    if (lost >= kFastLoss && !AssaultTrigger::rifleInHand()) {
        losses_.clear();
        ++dodges_;
        dodgeSide_ = -dodgeSide_;
        startStep(now, dodgeSide_, kStepAside, kStepAside);
    } else if (agentInTheWaySince_ >= 0 && now - agentInTheWaySince_ >= kAgentInTheWay) {
        agentInTheWaySince_ = -1;
        startStep(now, -agentSide_, kWalkPastAgent, 0);
    } else {
        return false;
    }
    hand_.pushStick(*stick, engine::Vector2{stepSide_, 0});
    return true;
}

void MissionBot::walkTo(engine::GameObject& place) {
    // The scope slows the body down; walk with the hip view.
    marksman_.unscope(world_->time());
    const Heading error = marksman_.faceToward(place.transform().position());
    engine::GameObject* stick = sight_.hudControl("Joystick");
    if (stick && std::abs(error.yaw) < kWalkCone) hand_.pushStick(*stick, 1);
    else hand_.releaseStick();
}

void MissionBot::act() {
    const double now = world_->unscaledTime();
    // An ad covers the game: nothing else can be pressed until it is closed.
    if (adOnScreen(*world_)) {
        hand_.releaseAll();
        closeAdPage(*world_);
        return;
    }
    if (!UIcontrol::Obj || !sight_.hasView()) return;
    const bool teamMatch = TeamMatchBot::playing();
    if (teamMatch) {
        if (!team_.readyToFight(now)) return;
    } else {
        if (closeBriefing(now)) return;
        if (onResumePage(now)) return;
        if (mode_ && mode_->setUp(now)) return;
        // A player hears the briefing out before the first shot.
        if (!transcript_.briefingDone()) return;
    }
    playercontroller* body = playercontroller::Obj.get();
    if (body && body->Finalbulletnow) {
        hand_.releaseAll();
        return;
    }
    if (!sight_.viewTurns()) return;
    if (mode_ && mode_->errand(now)) return;
    // Behind its line a team arena keeps rounds and first aid for a long match.
    if (teamMatch && teamSupplies_.run(TeamMatchBot::arena(), now)) return;

    std::vector<Target> enemies = sight_.liveEnemies();
    // In a team match the soldiers of the player's side are spared as agents are.
    std::vector<AimPoint> allies;
    if (teamMatch) allies = TeamMatchBot::sortOut(enemies);
    read(enemies);
    if (!onlyHelicopters(enemies) && stepAside(now)) return;
    if (!enemies.empty()) {
        if (teamMatch) marksman_.spare(std::move(allies));
        else spareAgents(enemies);
        hunt(enemies, now);
        return;
    }
    if (UIcontrol::IsBonusLevel()) {
        std::vector<Target> prizes = sight_.bonusTargets();
        if (!prizes.empty()) hunt(prizes, now);
        else hand_.liftLookFinger();
        return;
    }
    if (engine::GameObject* finish = sight_.finishTrigger()) {
        walkTo(*finish);
        return;
    }
    hand_.liftLookFinger();
    hand_.releaseStick();
}

}  // namespace app
