/*
 * Turns changes in a gun's shot count and a health's last damage time into sounds. onFrame
 * compares both with the values it saw last, and catchUp moves those marks forward without playing
 * anything. OnAIDeath plays the death clip directly, outside that comparison.
 */
#include "platform/squad/SquadSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/squad/SquadGun.h"
#include "platform/squad/SquadHealth.h"

namespace engine {

ENGINE_CLASS_TABLE(SquadSound, b.field("shotClips", &SquadSound::shotClips)
                                   .field("hurtClips", &SquadSound::hurtClips)
                                   .field("deathClips", &SquadSound::deathClips)
                                   .field("source", &SquadSound::source)
                                   .field("gun", &SquadSound::gun)
                                   .field("health", &SquadSound::health)
                                   .op("OnAIDeath", &SquadSound::OnAIDeath)
                                   .op("ShotsPlayed", &SquadSound::ShotsPlayed)
                                   .op("HurtsPlayed", &SquadSound::HurtsPlayed)
                                   .op("DeathsPlayed", &SquadSound::DeathsPlayed))

void SquadSound::onCreate() {
    if (!source) source = getComponent<AudioSource>();
    if (!gun) gun = gameObject().getComponentInChildren<SquadGun>(true);
    if (!health) health = gameObject().getComponentInParent<SquadHealth>();
    // Has to follow the lookups above, because catchUp reads the marks from the gun and the health
    // just found.
    catchUp();
}

// Shots and hits from the time it was off are marked as seen, so they are not heard late.
void SquadSound::onEnable() { catchUp(); }

void SquadSound::catchUp() {
    if (const SquadGun* g = gun.get()) shotsSeen_ = g->ShotsFired();
    if (const SquadHealth* h = health.get()) hurtSeen_ = h->lastDamageTime();
}

void SquadSound::play(const std::vector<AudioClip>& clips, size_t& turn) {
    AudioSource* s = source.get();
    if (!s || clips.empty()) return;
    // Three clips play as 0, 1, 2, 0. The remainder here keeps the index in range even if the list
    // was shortened since the last call.
    s->playOneShot(clips[turn % clips.size()]);
    turn = (turn + 1) % clips.size();
}

void SquadSound::onFrame() {
    // Several shots in one frame are one sound: the clip carries the burst.
    if (const SquadGun* g = gun.get(); g && g->ShotsFired() != shotsSeen_) {
        shotsSeen_ = g->ShotsFired();
        play(shotClips, shotTurn_);
        ++shotsPlayed_;
    }
    if (const SquadHealth* h = health.get(); h && h->lastDamageTime() != hurtSeen_) {
        hurtSeen_ = h->lastDamageTime();
        // The killing hit is heard as the death cry alone.
        if (!h->IsDead()) {
            play(hurtClips, hurtTurn_);
            ++hurtsPlayed_;
        }
    }
}

void SquadSound::OnAIDeath() {
    // Comes before the enabled check so the marks move either way; the next frame then finds
    // neither the killing hit nor shots fired before it as new.
    catchUp();
    // The message reaches a switched-off soldier too, which stays silent.
    if (!isActiveAndEnabled()) return;
    play(deathClips, deathTurn_);
    ++deathsPlayed_;
}

}  // namespace engine
