#include "content/Content.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "state/DefaultPrefSet.h"

namespace content {
namespace {

// The first scene the engine loads. Its first-run writers put the save's
// defaults in place before any menu reads them.
void buildBoot(engine::World& world) {
    engine::GameObject& defaults = world.createObject("DefaultPrefSet");
    defaults.addComponent<DefaultPrefSet>();
}

}  // namespace

void registerBootScene() { engine::SceneManager::registerScene(kBootScene, 0, buildBoot); }

}  // namespace content
