#include "content/Content.h"
#include "platform/core/SceneManager.h"

namespace content {
namespace {

void buildIngame(engine::World& /*world*/) {}

}  // namespace

void registerIngameScene() { engine::SceneManager::registerScene(kIngameScene, kIngameBuildIndex, buildIngame); }

}  // namespace content
