#pragma once
// The team match, as the player's body and the mission controller reach it:
// members of `Teammodehandler` that join it with the match itself. Until
// then the body's death in team mode is counted but nobody is told, and the
// target pop-up says nothing of team size and time.

#include "state/NameContract.h"

namespace teammatch {

inline constexpr const char* kClass = "Teammodehandler";
inline constexpr const char* kMaxnoofplayers = "Maxnoofplayers";
inline constexpr const char* kGametimervalue = "Gametimervalue";
inline constexpr const char* kCheckTeamstats = "CheckTeamstats";
// Takes the asker's position and answers with a respawn point.
inline constexpr const char* kGetrandomspawnpositon = "Getrandomspawnpositon";

inline constexpr contract::Member kMembers[] = {
    {kMaxnoofplayers, contract::Kind::Field, "int"},
    {kGametimervalue, contract::Kind::Field, "float"},
    {kCheckTeamstats, contract::Kind::Operation, nullptr, 0},
    {kGetrandomspawnpositon, contract::Kind::Operation, nullptr, 1},
};
inline constexpr contract::Contract kContract{"the team match", kClass, contract::Status::MembersToCome, kMembers};

}  // namespace teammatch
