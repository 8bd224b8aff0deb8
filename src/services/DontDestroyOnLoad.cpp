/*
 * Registers at creation, so even the first scene change spares its object.
 */
#include "services/DontDestroyOnLoad.h"

#include "platform/core/World.h"

ENGINE_CLASS_TABLE(DontDestroyOnLoad, (void)b)

void DontDestroyOnLoad::onCreate() { world().keepAcrossLoads(gameObject()); }
