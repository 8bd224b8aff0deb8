/*
 * Runs the six scene registrations in one call, made before any world loads.
 */
#include "content/Content.h"

namespace content {

void registerAll() {
    registerBootScene();
    registerMenuScene();
    registerHelpScene();
    registerLevelScenes();
    registerPushControllerScene();
    registerIngameScene();
}

}  // namespace content
