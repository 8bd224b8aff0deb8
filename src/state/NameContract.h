#pragma once
// The names by which the game reaches a class it cannot call typed: one that
// is still to be written (the ad scheduler, the squad soldier), members a
// class has not got yet (the challenge waves), or a callback another class
// calls by name. Each contract header lists, as constants, the
// static, the operations and fields and the callback names such a class must
// have; the callers use those constants, and a test checks each list against
// the class tables, so a renamed operation fails a test instead of leaving a
// warning in the log.

#include <span>

namespace contract {

enum class Kind {
    Field,      // a field of the class table, of kind `type` ("int", "bool", "reference" ...)
    Operation,  // an operation of the class table taking `arity` arguments
    Static,     // a registered static "Owner.name" of kind `type`
    StaticOperation,  // a registered static operation "Owner.name" taking `arity` arguments
};

struct Member {
    const char* name;
    Kind kind;
    const char* type = nullptr;  // fields and statics
    int arity = 0;               // operations
};

enum class Status {
    // Every member is there today and is checked.
    Checked,
    // The class is still to be written. Once its table or any member shows
    // up, every member must be there as listed, and the contract is marked
    // Checked.
    ClassToCome,
    // The class exists without these members. Once any of them shows up,
    // every one must be there as listed, and the contract is marked Checked.
    MembersToCome,
};

struct Contract {
    const char* what;
    // The class as its table names it; empty when the game finds the
    // component by a field rather than by its class.
    const char* owner;
    Status status;
    std::span<const Member> members;
};

// A name read by name that differs only in case from another class's member
// is easy to mistype and then silently misses; these are the ones meant,
// each the designers' own spelling.
struct CaseTwin {
    const char* first;  // "Class.member"; "(any).member" for one found by field
    const char* second;
    const char* why;
};
inline constexpr CaseTwin kIntendedCaseTwins[] = {
    {"(any).Isdead", "AIplayercontrol.IsDead",
     "the squad health's death flag is spelt apart from the scripted soldier's, which is read typed"},
    {"(any).Isdead", "playercontroller.IsDead",
     "the squad health's death flag is spelt apart from the player's, which is read typed"},
    {"(any).Isdead", "SoldierHealth.IsDead",
     "the game's death flag (the death handled) sits beside the package's own death query on the same health"},
    {"SoldierHealth.IsDead", "SoldierHealth.Isdead",
     "the package's death query and the game's death-handled flag, both on the squad health"},
    {"AIplayercontrol.IsDead", "SoldierHealth.Isdead",
     "the squad health's death flag is spelt apart from the scripted soldier's, which is read typed"},
    {"SoldierHealth.Isdead", "playercontroller.IsDead",
     "the squad health's death flag is spelt apart from the player's, which is read typed"},
};

}  // namespace contract
