#pragma once
// The first level's tutorial, as the mission controller, the rifle, the
// look controller and the joystick reach it: through its static, its step
// counter `count`, its joystick lock and shoot button, and the operations
// that show the next hint. The tutorial is written later.

#include "state/NameContract.h"

namespace tutorial {

inline constexpr const char* kClass = "Tutorial";
inline constexpr const char* kObjField = "Obj";
inline constexpr const char* kObj = "Tutorial.Obj";

// The current step. Lower case here; the controls tutorial's is "Count".
inline constexpr const char* kCount = "count";
inline constexpr const char* kDisablejoystick = "Disablejoystick";
inline constexpr const char* kShootbtn = "Shootbtn";

inline constexpr const char* kEnabletexts = "Enabletexts";
inline constexpr const char* kEnableshootnow = "Enableshootnow";

inline constexpr contract::Member kMembers[] = {
    {kObjField, contract::Kind::Static, "reference"},
    {kCount, contract::Kind::Field, "int"},
    {kDisablejoystick, contract::Kind::Field, "bool"},
    {kShootbtn, contract::Kind::Field, "reference"},
    {kEnabletexts, contract::Kind::Operation, nullptr, 1},
    {kEnableshootnow, contract::Kind::Operation, nullptr, 0},
};
inline constexpr contract::Contract kContract{"the tutorial", kClass, contract::Status::ClassToCome, kMembers};

}  // namespace tutorial
