#pragma once
// The autoplay bot's side of a team match. It reads the match the way a
// player does: the target pop-up it closes, the map marks that tell the red
// enemies from the green team-mates (it shoots the first and never fires
// through the second), the respawn countdown it waits out, and the result
// page whose button takes it back to the menu. The mission bot aims and
// fires; this tells it when and at whom.
//
// It also tells the transcript what a player would notice: the match's
// target, the score each time it changes, the clock now and then, the
// player's own deaths, and the result with the team level the save holds.

#include <string>
#include <vector>

#include "app/BotSight.h"

namespace engine {
class GameObject;
class World;
}

namespace app {

class BotHand;
class MissionTranscript;

class TeamMatchBot {
public:
    TeamMatchBot(engine::World& world, BotHand& hand) : world_(&world), hand_(&hand) {}

    // A team match is what the level scene plays.
    static bool playing();
    // The arena the match is fought in, once it is chosen.
    static const engine::GameObject* arena();
    void begin();

    // Before the bot may fight this frame: the target pop-up is closed, the
    // player is not waiting to respawn, the match has not ended (on the
    // result page it presses the button). False while any of them holds.
    bool readyToFight(double now);
    // Keeps the enemies among `soldiers`; returns the team-mates' parts,
    // which the shot must keep clear of.
    static std::vector<AimPoint> sortOut(std::vector<Target>& soldiers);

    // After every frame.
    void observe(MissionTranscript& transcript);

    // A squad soldier's map mark is red (the enemy) or green (the player's side).
    static bool markedEnemy(const engine::GameObject& root);
    static bool markedAlly(const engine::GameObject& root);

private:
    void observeStart(MissionTranscript& transcript);
    void observeScore(MissionTranscript& transcript);
    void observeEnding(MissionTranscript& transcript);

    engine::World* world_;
    BotHand* hand_;
    double popupSeenAt_ = -1;
    double lastTap_ = -1e9;
    double resultSeenAt_ = -1;
    bool popupShown_ = false;
    bool popupClosed_ = false;
    bool resultAnnounced_ = false;
    bool statisticsShown_ = false;
    std::string ourScore_, theirScore_;
    int deaths_ = 0;
    double nextClockAt_ = 0;
};

}  // namespace app
