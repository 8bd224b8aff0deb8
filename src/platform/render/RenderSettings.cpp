/*
 * Gives the fog switch, colour and density their starting values and passes each one to
 * ENGINE_STATIC_FIELD.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/StaticRegistry.h"

namespace engine {

bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogDensity = 0.01f;

namespace {
ENGINE_STATIC_FIELD(RenderSettings, fog);
ENGINE_STATIC_FIELD(RenderSettings, fogColor);
ENGINE_STATIC_FIELD(RenderSettings, fogDensity);
}  // namespace

}  // namespace engine
