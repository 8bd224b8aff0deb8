#include "app/MissionBot.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

}  // namespace

MissionBot::MissionBot(engine::World& world, double frameTime, std::ostream& out)
    : world_(&world), frameTime_(frameTime), sight_(world), hand_(world), marksman_(sight_, hand_), transcript_(world, out) {}

void MissionBot::begin(int level) {
    marksman_.reset();
    transcript_.begin(level);
    startedAt_ = world_->unscaledTime();
    briefingSeenAt_ = -1;
    lastContinueTap_ = -1e9;
    current_ = nullptr;
    hidden_.clear();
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
    transcript_.observe(fired, atHead);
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

bool MissionBot::blocked(const engine::GameObject* root, double now) const {
    for (const Hidden& h : hidden_)
        if (h.root == root && h.until > now) return true;
    return false;
}

const Target* MissionBot::choose(const std::vector<Target>& targets, double now) const {
    // Stay on the one being aimed at while it stands and shows.
    for (const Target& t : targets)
        if (t.root.get() == current_ && !blocked(current_, now)) return &t;
    const engine::Vector3 eye = sight_.eye(), ahead = sight_.forward();
    const Target* best = nullptr;
    float bestAngle = 1e9f;
    for (int pass = 0; pass < 2 && !best; ++pass)
        for (const Target& t : targets) {
            if (pass == 0 && blocked(t.root.get(), now)) continue;
            const float a = angleBetween(ahead, t.aimPoints.front().position - eye);
            if (a < bestAngle) {
                bestAngle = a;
                best = &t;
            }
        }
    return best;
}

void MissionBot::hunt(const std::vector<Target>& targets, double now) {
    hand_.releaseStick();
    const Target* target = choose(targets, now);
    if (!target) return;
    current_ = target->root.get();
    if (marksman_.engage(*target, world_->time()) == Marksman::Result::Blocked) {
        hidden_.push_back({current_, now + kHiddenPause});
        current_ = nullptr;
    }
}

void MissionBot::walkTo(engine::GameObject& finish, double now) {
    // The scope slows the body down; walk with the hip view.
    marksman_.unscope(now);
    const Heading error = marksman_.faceToward(finish.transform().position());
    engine::GameObject* stick = sight_.hudControl("Joystick");
    if (stick && std::abs(error.yaw) < kWalkCone) hand_.pushStick(*stick, 1);
    else hand_.releaseStick();
}

void MissionBot::act() {
    const double now = world_->unscaledTime();
    if (!UIcontrol::Obj || !sight_.hasView()) return;
    if (closeBriefing(now)) return;
    // A player hears the briefing out before the first shot.
    if (!transcript_.briefingDone()) return;
    playercontroller* body = playercontroller::Obj.get();
    if (body && body->Finalbulletnow) {
        hand_.releaseAll();
        return;
    }
    if (!sight_.viewTurns()) return;

    std::vector<Target> enemies = sight_.liveEnemies();
    if (!enemies.empty()) {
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
        walkTo(*finish, now);
        return;
    }
    hand_.liftLookFinger();
    hand_.releaseStick();
}

}  // namespace app
