#pragma once
// The names by which the game reaches a class it cannot call typed: one that
// is still to be written (the tutorials, the ad scheduler, the squad
// soldier) or one the game only talks to (the squad-AI package). Each
// contract header lists, as constants, the static, the operations and fields
// and the callback names such a class must have; the callers use those
// constants, and a test checks each list against the class tables, so a
// renamed operation fails a test instead of leaving a warning in the log.

#include <span>

namespace contract {

enum class Kind {
    Field,      // a field of the class table, of kind `type` ("int", "bool", "reference" ...)
    Operation,  // an operation of the class table taking `arity` arguments
    Static,     // a registered static "owner.name" of kind `type`
};

struct Member {
    const char* owner;  // the class, as its table names it
    const char* name;
    Kind kind;
    const char* type = nullptr;  // fields and statics
    int arity = 0;               // operations
};

struct Contract {
    const char* what;
    // The class, or these members of it, are still to come: until the first
    // of them is there the list is reported as pending; from then on every
    // member must be there, as listed.
    bool pending;
    std::span<const Member> members;
};

}  // namespace contract
