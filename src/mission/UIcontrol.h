#pragma once
// The mission controller at the centre of every level scene. Its statics
// carry the mode and the mission counters between the menu and the level
// and between the components of one level.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class UIcontrol : public engine::Component {
    ENGINE_COMPONENT(UIcontrol, engine::Component)
public:
    // The mission controller of the loaded level.
    static engine::Ref<UIcontrol> Obj;
    // Career mode selected.
    static bool isCareerMode;
    // Challenge mode selected.
    static bool isChallengeMode;
    // Free-world mode selected.
    static bool isFreeWorldMode;
    // Mission chosen in the older mission list.
    static int Levelselected;
    // Enemies must be killed in the order of their numbers.
    static bool isSerialAiTarget;
    // One numbered soldier is a friendly agent that must not be killed.
    static bool isAiNotToKill;
    // After the first hit on an enemy the player has a limited time to kill it.
    static bool isKillAiWithinTime;
    // Kills that complete the mission (or the current wave).
    static int Leveltarget;
    // Kills so far.
    static int Noofenemieskilled;
    // Head-shots so far.
    static int Noofheadshots;
    // The player's deaths.
    static int Nooftimesplayeredead;
    // The player's kills in team mode.
    static int NoofAIplayerkilledbyplayer;
    // Numbered soldiers so far.
    static int AiNummberIndex;
    // Number of the soldier that must not be killed (1-based).
    static int AiPlayerNotToKill;
    // Background variant of the next resume page; never reset by a mission.
    static int ResumePageCount;
    // Bonus coins collected in the current bonus level.
    static int TotalBonusCoins;
    // Gun given to the player when a bonus level is completed.
    static int BonusGunIndex;
    // The fire button is held.
    static bool Enableshoot;
    // The scope is zoomed in.
    static bool Enablezoom;
    // The player crouches.
    static bool CheckCrouch;
    // A jump was requested.
    static bool CheckJump;
};
