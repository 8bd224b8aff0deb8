#pragma once
// The autoplay bot inside one mission: it closes the briefing, picks the
// next enemy still standing (the one nearest the crosshair, so the view
// turns least), lets the marksman aim and fire at it, and repeats until the
// mission ends. On a bonus level it shoots the boards and balloons it sees
// and waits for the countdown; on a finish-trigger mission with no enemy
// left it walks to the finish with the joystick.
//
// Against squad soldiers it plays the mission's kind as its briefing tells
// it: it reads the numbers floating over the soldiers and kills in their
// order, spares the agent with the cyan map mark (or the "Not To Kill"
// label), finishes a soldier it has hit while its clock runs. Soldiers shoot
// back: when its health bar falls fast it steps aside out of their line of
// fire, and comes back.
//
// Between two frames the bot only decides and gives input; the game runs
// the frame; then the transcript reads what happened.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/BotHand.h"
#include "app/BotSight.h"
#include "app/Marksman.h"
#include "app/MissionTranscript.h"
#include "app/PickupErrand.h"
#include "app/TargetPicker.h"
#include "app/TeamMatchBot.h"

namespace engine {
class World;
}

namespace app {

// What a game mode adds to the bot's play: a page of its own before the
// mission starts, and errands between the fights. Each returns true while it
// holds the frame.
class BotModePlay {
public:
    virtual ~BotModePlay() = default;
    virtual bool setUp(double now) = 0;
    virtual bool errand(double now) = 0;
};

class MissionBot {
public:
    MissionBot(engine::World& world, double frameTime, std::ostream& out);

    // Plays the mission of the level scene just loaded until it is won or
    // lost, or until `timeLimit` seconds of simulated time have passed
    // (which counts as lost).
    MissionTranscript::Outcome play(int level, double timeLimit);

    // The same, a frame at a time (tests): `begin` once, then `step` while
    // it returns true.
    void begin(int level);
    bool step();

    const MissionTranscript& transcript() const { return transcript_; }
    // Rounds the rifle spent: a pull of the trigger while it cycles or
    // reloads fires nothing.
    int shotsFired() const { return roundsSpent_; }
    Marksman& marksman() { return marksman_; }
    BotSight& sight() { return sight_; }
    BotHand& hand() { return hand_; }
    // One frame of walking to `place` with the joystick, the view turned level
    // toward it (and the scope down); the stick goes only once the view is
    // nearly there.
    void walkTo(engine::GameObject& place);
    // The mode's own part of the play, or none; it must outlive the play.
    void setModePlay(BotModePlay* mode) { mode_ = mode; }
    // The kind of mission the briefing announced.
    static MissionKind missionKind();
    // Times the bot stepped out of the line of fire.
    int dodges() const { return dodges_; }

private:
    int roundsSpent_ = 0;
    void act();
    bool closeBriefing(double now);
    bool onResumePage(double now);
    // What the bot has read of each soldier, kept for the mission.
    struct Known {
        engine::Ref<engine::GameObject> root;
        std::optional<int> number;
        bool agent = false;
    };
    Known& known(const engine::Ref<engine::GameObject>& root);
    void read(const std::vector<Target>& enemies);
    Candidate candidateOf(const Target& t, MissionKind kind, double now);
    const Target* choose(const std::vector<Target>& targets, double now, bool& mayFire);
    void hunt(const std::vector<Target>& targets, double now);
    void spareAgents(const std::vector<Target>& enemies);
    // Steps aside with the joystick when shot at hard (and back), or past the
    // agent when he stands in the line of fire; true while a step is on.
    bool stepAside(double now);
    void startStep(double now, float side, double out, double back);
    bool blocked(const engine::GameObject* root, double now) const;

    engine::World* world_;
    double frameTime_;
    BotModePlay* mode_ = nullptr;
    BotSight sight_;
    BotHand hand_;
    Marksman marksman_;
    MissionTranscript transcript_;
    TeamMatchBot team_;
    PickupErrand teamSupplies_;
    double startedAt_ = 0;  // unscaled
    double briefingSeenAt_ = -1;
    double lastContinueTap_ = -1e9;
    const engine::GameObject* current_ = nullptr;
    struct Hidden {
        const engine::GameObject* root;
        double until;
    };
    std::vector<Hidden> hidden_;
    std::vector<Known> known_;
    std::string lastLabel_;
    double lastResumeTap_ = -1e9;
    // Health lost in the last moments, and the step aside under way.
    std::optional<float> health_;
    struct Loss {
        double at;
        float amount;
    };
    std::vector<Loss> losses_;
    double stepOutUntil_ = -1;
    double stepBackUntil_ = -1;
    double nextStep_ = 0;
    float stepSide_ = 0;
    float dodgeSide_ = -1;  // the first dodge goes right
    int dodges_ = 0;
    double agentInTheWaySince_ = -1;
    float agentSide_ = 0;
};

}  // namespace app
