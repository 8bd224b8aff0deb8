#include "content/AdHubKit.h"
#include "content/Content.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "state/DefaultPrefSet.h"

namespace content {
namespace {

// The first scene the engine loads. Its first-run writers put the save's
// defaults in place before any menu reads them; the ad hub then boots the
// game into the welcome page or the menu and stays for the whole run.
void buildBoot(engine::World& world) {
    engine::GameObject& defaults = world.createObject("DefaultPrefSet");
    defaults.addComponent<DefaultPrefSet>();
    buildAdHub(world);
}

}  // namespace

void registerBootScene() { engine::SceneManager::registerScene(kBootScene, 0, buildBoot); }

}  // namespace content
