#pragma once
// Input as game code reads it: the state of the current frame of the
// current world (see InputSystem.h for how a frame's input is settled).
//
//   for (int i = 0; i < Input::touchCount(); ++i) {
//       const Touch t = Input::getTouch(i);
//       if (t.phase == TouchPhase::Moved) look(t.deltaPosition);
//   }
//   if (Input::getKeyDown(KeyCode::Z)) ZoomCamera();
//   if (Input::getButton("Jump")) jump();
//
// While no world exists nothing is pressed or touched (one warning says
// so) and the multi-touch switch is ignored with a warning.

#include <string_view>

#include "platform/input/InputSystem.h"

namespace engine {

class Input {
public:
    static int touchCount();
    // The touch at `index` (0 .. touchCount() - 1); outside that range a
    // warning and a lifted touch of finger -1.
    static Touch getTouch(int index);
    static std::vector<Touch> touches();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);

    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    // By name ("z", "Space", "LeftArrow"); an unknown name reads as
    // released, with one warning per name.
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    static float getAxis(std::string_view name);

    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
};

}  // namespace engine
