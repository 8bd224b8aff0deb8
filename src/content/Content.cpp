#include "content/Content.h"

namespace content {

void registerAll() {
    registerBootScene();
    registerMenuScene();
    registerLevelScenes();
    registerPushControllerScene();
}

}  // namespace content
