#include "player/raycastfire.h"

#include "platform/core/StaticRegistry.h"

bool raycastfire::IsShooting = false;

namespace {
engine::StaticField<bool> regIsShooting("raycastfire.IsShooting", raycastfire::IsShooting);
}  // namespace

ENGINE_CLASS_TABLE(raycastfire, (void)b)
