#pragma once
// A soldier's voice and gun, heard: a shot for every burst of shots its gun
// fired this frame, a grunt when its health takes a hit and a cry when it
// dies, all on one AudioSource. It listens to the package's own record of
// what happened (the gun's shot count, the health's last damage time and
// the "OnAIDeath" message) rather than hooking the gun or the health, so
// neither knows there is sound. A disabled soldier makes none, and what fell
// due while it was off is not played later.
//
// Clips are taken in turn, never drawn from the game's random generator, so
// sound never changes what the rest of the game draws.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource;
class SquadGun;
class SquadHealth;

class SquadSound : public Component {
    ENGINE_COMPONENT(SquadSound, Component)
public:
    std::vector<AudioClip> shotClips;
    std::vector<AudioClip> hurtClips;
    std::vector<AudioClip> deathClips;
    // Found on this object when created if not set.
    Ref<AudioSource> source;
    // The soldier's gun (below its object) and health (on it or above), found
    // when created if not set.
    Ref<SquadGun> gun;
    Ref<SquadHealth> health;

    // How many sounds of each kind it played.
    int ShotsPlayed() const { return shotsPlayed_; }
    int HurtsPlayed() const { return hurtsPlayed_; }
    int DeathsPlayed() const { return deathsPlayed_; }

    // The health's death message.
    void OnAIDeath();

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    void play(const std::vector<AudioClip>& clips, size_t& turn);
    void catchUp();

    int shotsSeen_ = 0;
    double hurtSeen_ = 0;
    size_t shotTurn_ = 0, hurtTurn_ = 0, deathTurn_ = 0;
    int shotsPlayed_ = 0, hurtsPlayed_ = 0, deathsPlayed_ = 0;
};

}  // namespace engine
