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
    {kClass, kObjField, contract::Kind::Static, "reference"},
    {kClass, kCount, contract::Kind::Field, "int"},
    {kClass, kDisablejoystick, contract::Kind::Field, "bool"},
    {kClass, kEnabletexts, contract::Kind::Operation, nullptr, 1},
    {kClass, kShowJoystick, contract::Kind::Operation, nullptr, 0},
    {kClass, kShowCrouchbutton, contract::Kind::Operation, nullptr, 0},
    {kClass, kShowstandbutton, contract::Kind::Operation, nullptr, 0},
    {kClass, kShowJumpbutton, contract::Kind::Operation, nullptr, 0},
    {kClass, kShowZoomInbutton, contract::Kind::Operation, nullptr, 0},
    {kClass, kShowshootbutton, contract::Kind::Operation, nullptr, 0},
    {kClass, kShowZoomOutbutton, contract::Kind::Operation, nullptr, 0},
    {kClass, kEnableallbuttons, contract::Kind::Operation, nullptr, 0},
};
inline constexpr contract::Contract kContract{"the controls tutorial", true, kMembers};

}  // namespace controlstutorial
