#include "content/Content.h"
#include "content/UiKit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

// The way out of the notifications page: straight back to the menu, as the
// ad hub came here straight from wherever the player was.
class PushControllerPage : public engine::Component {
    ENGINE_COMPONENT(PushControllerPage, engine::Component)
public:
    void BackToMenu() { world().scenes().load(content::kMenuScene); }
};

ENGINE_CLASS_TABLE(PushControllerPage, b.op("BackToMenu", &PushControllerPage::BackToMenu))

namespace content {
namespace {

void buildPushController(engine::World& world) {
    world.createObject("EventSystem").addComponent<engine::EventSystem>();
    engine::GameObject& canvas = ui::canvas(world, "PushCanvas");
    auto* page = canvas.addComponent<PushControllerPage>();
    ui::text(canvas, "Title", "NOTIFICATIONS", {0, 150}, {700, 90}, 56);
    ui::text(canvas, "Desc", "No new messages from headquarters. Check back after your next mission.", {0, 40},
             {900, 80}, 28);
    ui::button(canvas, "BackButton", "BACK TO MENU", {0, -150}, {300, 80})
        .onClick.addPersistent(engine::Ref<engine::Object>(page), "BackToMenu");
}

}  // namespace

void registerPushControllerScene() {
    engine::SceneManager::registerScene(kPushControllerScene, kPushControllerBuildIndex, buildPushController);
}

}  // namespace content
