#pragma once
// The look controller of the first-person mission scenes (sniper and assault
// alike): a finger dragged anywhere but on the joystick or the zoom slider
// turns the camera on this object. The turn is scaled by the screen size, by
// the field of view (a zoomed scope turns slower), by the fingers down and by
// the player's sensitivity step; it is smoothed, swayed a little while idle
// and its pitch is clamped by limits that move with the zoom. The field of
// view eases toward `_targetFieldOfView`, which the active gun writes every
// frame.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class Camera;
class GraphicRaycaster;
struct Touch;
}  // namespace engine

class Controlstutorial;
class Tutorial;

class CameraControllesAssaults : public engine::Component {
    ENGINE_COMPONENT(CameraControllesAssaults, engine::Component)
public:
    // The controller created last.
    static engine::Ref<CameraControllesAssaults> myScript;
    // Field of view the camera eases to; the gun writes it every frame.
    static float _targetFieldOfView;
    // Easing speed of the field of view, degrees per second.
    static float speed;
    // The finger that drags the view.
    static int CamerafingerId;
    // While set, the controller does nothing.
    static bool Ignorenow;

    // Pitch limits in degrees, before the field-of-view offsets.
    float _minYAngle = -60;
    float _maxYAngle = 60;
    engine::Ref<engine::Camera> _targetCamera;
    // Target pitch (positive looks up) and yaw, degrees.
    float rotationY = 0;
    float rotationX = 0;
    // Smoothed yaw (x) and pitch (y).
    engine::Vector2 FinalRotWithLerp{0};
    // Idle sway offsets.
    float extraXVal = 0;
    float extraYVal = 0;
    // The mission controller's UI ray caster, and the pointer record its hit
    // tests are made with.
    engine::Ref<engine::GraphicRaycaster> _Raycaster;
    engine::PointerEventData _pointereventdata;
    // Present only in tutorial levels.
    engine::Ref<Tutorial> _Tutorialref;
    engine::Ref<Controlstutorial> _Controlstutorialref;
    // Look gain by sensitivity step 0..10.
    std::vector<int> Sensitivityvalues{200, 300, 500, 600, 700, 800, 850, 900, 950, 1000, 1050};
    // Starting yaw and pitch per challenge level (entry level - 1).
    std::vector<float> Cam_X_RotationVal;
    std::vector<float> Cam_Y_RotationVal;
    // The larger side of the screen, pixels.
    float screenSize = 0;
    engine::Vector2 touchDeltaPosition{0};
    engine::Vector2 touchDeltaPercentage{0};
    // Index of the touch lying on the joystick or the zoom slider, -1 for none.
    int Ignorevalue = -1;
    // Drag detection for the tutorials.
    engine::Vector2 Firstposition{0};
    engine::Vector2 checkmagnitude{0};

    void onCreate() override;
    void onFirstRun() override;
    void onFrame() override;

    // Eases the camera's field of view toward `_targetFieldOfView`.
    void SetFieldOfView();

    // The look gain of the saved sensitivity step (the step clamped to the table).
    float sensitivityGain() const;

private:
    bool touchesLookBlocker(engine::Vector2 screenPoint);
    void tutorialHooks(const engine::Touch& touch);
};
