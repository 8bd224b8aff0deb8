#pragma once
// The free-world part of a mission's transcript: what the set-up page
// offered and what the player chose on it, and every pick-up he took with
// what it gave him (health, cartridges, coins before and after) — in the
// free-world map or, in a team match, in the arena.

#include <optional>
#include <string>
#include <vector>

#include "enemies/CollectObject.h"
#include "platform/core/Ref.h"

namespace app {

class MissionTranscript;

class FreeWorldTranscript {
public:
    explicit FreeWorldTranscript(MissionTranscript& transcript) : transcript_(&transcript) {}

    void begin();
    // After every frame until it returns true: the set-up page was closed
    // and the map has made its soldiers (or had a moment to).
    bool observeSetUp();
    // After every frame once the mission runs: the pick-ups under `area`
    // (listed once it is switched on).
    void observePickups(const engine::GameObject* area);

    // What each kind is called in the transcript.
    static const char* kindName(CollectlableObject kind);

private:
    struct Pickup {
        engine::Ref<CollectObject> object;
        CollectlableObject kind;
        bool gone = false;
    };
    struct Reading {
        int health = 0;
        int cartridges = 0;
        int coins = 0;
    };
    static Reading read();

    MissionTranscript* transcript_;
    bool pageSeen_ = false;
    std::optional<double> closedAt_;
    std::string count_;
    std::string difficulty_;
    bool listed_ = false;
    std::vector<Pickup> pickups_;
    Reading last_;
};

}  // namespace app
