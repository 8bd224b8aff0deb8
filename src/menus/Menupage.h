#pragma once
// The older animated menu. Its statics remember the chosen play style and
// the way back through its pages across a level visit.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Menupage : public engine::Component {
    ENGINE_COMPONENT(Menupage, engine::Component)
public:
    // False means team-deathmatch mode.
    static bool IsSolomode;
    // The older main menu has started once in this process.
    static bool Isstarted;
    // The gun page was reached from the mission list.
    static bool IsFromChallengespage;
    // The gun page was reached from the day/night choice.
    static bool IsFromDayNightmodepage;
    // The gun page was reached from the multiplayer entry.
    static bool IsMultiplayer;
};
