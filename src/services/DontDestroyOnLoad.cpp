#include "services/DontDestroyOnLoad.h"

#include "platform/core/StaticRegistry.h"


namespace {
}  // namespace

ENGINE_CLASS_TABLE(DontDestroyOnLoad, (void)b)

void DontDestroyOnLoad::onCreate() {}
