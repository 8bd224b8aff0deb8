#include "player/CameraControllesAssaults.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<CameraControllesAssaults> CameraControllesAssaults::myScript;
float CameraControllesAssaults::_targetFieldOfView = 60;
float CameraControllesAssaults::speed = 20;
int CameraControllesAssaults::CamerafingerId = -1;
bool CameraControllesAssaults::Ignorenow = false;

namespace {
engine::StaticField<engine::Ref<CameraControllesAssaults>> regmyScript("CameraControllesAssaults.myScript", CameraControllesAssaults::myScript);
engine::StaticField<float> regtargetFieldOfView("CameraControllesAssaults._targetFieldOfView", CameraControllesAssaults::_targetFieldOfView);
engine::StaticField<float> regspeed("CameraControllesAssaults.speed", CameraControllesAssaults::speed);
engine::StaticField<int> regCamerafingerId("CameraControllesAssaults.CamerafingerId", CameraControllesAssaults::CamerafingerId);
engine::StaticField<bool> regIgnorenow("CameraControllesAssaults.Ignorenow", CameraControllesAssaults::Ignorenow);
}  // namespace

ENGINE_CLASS_TABLE(CameraControllesAssaults, (void)b)
