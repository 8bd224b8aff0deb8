#include "platform/render/RenderSettings.h"

#include "platform/core/StaticRegistry.h"

namespace engine {

bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogDensity = 0.01f;

namespace {
StaticField<bool> regFog("RenderSettings.fog", RenderSettings::fog);
StaticField<Color> regFogColor("RenderSettings.fogColor", RenderSettings::fogColor);
StaticField<float> regFogDensity("RenderSettings.fogDensity", RenderSettings::fogDensity);
}  // namespace

}  // namespace engine
