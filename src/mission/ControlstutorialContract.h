#pragma once
// The controls tutorial, as the mission controller's buttons, the look
// controller and the joystick reach it: through its static, its step counter
// `Count`, its joystick lock, and the operation of each step that shows the
// next control. The controls tutorial is written later.

#include "state/NameContract.h"

namespace controlstutorial {

inline constexpr const char* kClass = "Controlstutorial";
inline constexpr const char* kObjField = "Obj";
inline constexpr const char* kObj = "Controlstutorial.Obj";

// The current step. Upper case here; the tutorial's is "count".
inline constexpr const char* kCount = "Count";
inline constexpr const char* kDisablejoystick = "Disablejoystick";

inline constexpr const char* kEnabletexts = "Enabletexts";
inline constexpr const char* kShowJoystick = "ShowJoystick";
inline constexpr const char* kShowCrouchbutton = "ShowCrouchbutton";
inline constexpr const char* kShowstandbutton = "Showstandbutton";
inline constexpr const char* kShowJumpbutton = "ShowJumpbutton";
inline constexpr const char* kShowZoomInbutton = "ShowZoomInbutton";
inline constexpr const char* kShowshootbutton = "Showshootbutton";
inline constexpr const char* kShowZoomOutbutton = "ShowZoomOutbutton";
inline constexpr const char* kEnableallbuttons = "Enableallbuttons";

inline constexpr contract::Member kMembers[] = {
    {kObjField, contract::Kind::Static, "reference"},
    {kCount, contract::Kind::Field, "int"},
    {kDisablejoystick, contract::Kind::Field, "bool"},
    {kEnabletexts, contract::Kind::Operation, nullptr, 1},
    {kShowJoystick, contract::Kind::Operation, nullptr, 0},
    {kShowCrouchbutton, contract::Kind::Operation, nullptr, 0},
    {kShowstandbutton, contract::Kind::Operation, nullptr, 0},
    {kShowJumpbutton, contract::Kind::Operation, nullptr, 0},
    {kShowZoomInbutton, contract::Kind::Operation, nullptr, 0},
    {kShowshootbutton, contract::Kind::Operation, nullptr, 0},
    {kShowZoomOutbutton, contract::Kind::Operation, nullptr, 0},
    {kEnableallbuttons, contract::Kind::Operation, nullptr, 0},
};
inline constexpr contract::Contract kContract{"the controls tutorial", kClass, contract::Status::ClassToCome, kMembers};

}  // namespace controlstutorial
