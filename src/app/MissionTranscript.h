#pragma once
// What the autoplay bot tells about a mission, in the order a player would
// see it: the briefing, the kill counter after each kill (with head-shots),
// the kill camera, the bonus coins and countdown, and the result texts or the
// failure reason. A mission of squad soldiers names its kind after the target
// ("in order", "do not kill N", "ten seconds") and each kill the number of the
// soldier who fell; a challenge mission tells each wave coming out and the
// kills of each wave cleared. It reads the HUD and the mission's counters after every
// frame and decides when the mission is over.
//
// Lines carry the mission's game time, so the same seed gives the same
// transcript.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/AssaultTranscript.h"
#include "app/ChopperHunt.h"
#include "app/FreeWorldTranscript.h"
#include "app/WaveWatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class World;
}

namespace app {

class MissionTranscript {
public:
    enum class Outcome { Playing, Won, Lost };

    MissionTranscript(engine::World& world, std::ostream& out) : world_(&world), out_(&out) {}

    // The mission scene has loaded: note the game time it starts at.
    void begin(int level);
    // After every frame. `shotAtHead`: the bot fired at a head in that frame.
    void observe(bool firedThisFrame, bool shotAtHead);
    // The run gave up: the mission did not end in time.
    void timedOut(double seconds);
    // For a game mode that watches its own HUD (the team match): a line,
    // a line with the mission time, and the outcome it decided.
    void note(const std::string& text) { line(text); }
    void timedNote(const std::string& text) { timedLine(text); }
    // The pick-ups lying under `area`, and each one the player takes.
    void observePickups(const engine::GameObject* area) { freeWorld_.observePickups(area); }
    void settle(Outcome outcome, std::string failure);

    Outcome outcome() const { return outcome_; }
    bool briefingShown() const { return briefingShown_; }
    // The briefing was shown and closed, or the mission started without one.
    bool briefingDone() const { return briefingDone_; }
    double missionTime() const;
    // A short reason when lost.
    const std::string& failure() const { return failure_; }
    // The assault rifle's rounds and reloads, when the mission is played with it.
    const AssaultTranscript& rifle() const { return rifle_; }

    // A line of the transcript, and one that carries the mission time.
    void line(const std::string& text);
    void timedLine(const std::string& text);

private:
    void observeBriefing();
    void observeKills(bool firedThisFrame, bool shotAtHead);
    void observeBonus();
    void observeEnding();
    void printResults();
    void printBonusResults();
    void printUnlock();
    void printRifle();
    // Kills `from` + 1 to `to` of a target of `target`, the last one by a
    // head-shot when `head`.
    void printKills(int from, int to, int target, bool head);
    // Numbers of the enemy squad soldiers who fell since the last look.
    std::vector<int> newlyFallen();

    engine::World* world_;
    std::ostream* out_;
    int level_ = 0;
    double start_ = 0;
    Outcome outcome_ = Outcome::Playing;
    std::string failure_;
    bool briefingShown_ = false;
    bool briefingDone_ = false;
    std::string target_;
    int kills_ = 0;
    int headshots_ = 0;
    int bonusCoins_ = 0;
    bool killCamera_ = false;
    bool countdownShown_ = false;
    bool reasonShown_ = false;
    std::vector<engine::Ref<engine::GameObject>> fallen_;
    AssaultTranscript rifle_;
    ChopperWatch helicopters_;
    WaveWatch waves_;
    FreeWorldTranscript freeWorld_{*this};
};

}  // namespace app
