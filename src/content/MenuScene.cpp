#include "content/Content.h"
#include "content/UiKit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/EventSystem.h"

namespace content {
namespace {

// Stands in for the menu until its pages exist, so that leaving a level
// arrives somewhere a tester can see.
void buildMenu(engine::World& world) {
    engine::RenderSettings::of(world).fog = false;
    world.createObject("EventSystem").addComponent<engine::EventSystem>();
    engine::GameObject& canvas = ui::canvas(world, "MenuCanvas");
    ui::text(canvas, "Title", "Longshot", {0, 120}, {600, 100}, 64);
}

}  // namespace

void registerMenuScene() { engine::SceneManager::registerScene(kMenuScene, 1, buildMenu); }

}  // namespace content
