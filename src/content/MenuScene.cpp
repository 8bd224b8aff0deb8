#include "content/Content.h"
#include "content/MenuKit.h"
#include "content/UiKit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/EventSystem.h"
#include "services/FBLikeHandler.h"
#include "services/FBShareHandler.h"
#include "services/InstagramFollowHandler.h"
#include "services/RateBtnHandler.h"
#include "services/TwitterFollowHandler.h"
#include "services/YoutubeSubscribeHandler.h"

namespace content {

// Along the bottom of the menu: rate us, and the maker's pages. These pay
// nothing, as a press could be repeated at will; the follow-us panel pays
// once per service.
void buildFollowRow(engine::GameObject& canvas) {
    ui::button(canvas, "RateButton", "RATE US", {-500, -300}, {180, 60}).gameObject().addComponent<RateBtnHandler>();
    ui::button(canvas, "LikeButton", "LIKE", {-300, -300}, {150, 60}).gameObject().addComponent<FBLikeHandler>();
    ui::button(canvas, "ShareButton", "SHARE", {-140, -300}, {150, 60}).gameObject().addComponent<FBShareHandler>();
    ui::button(canvas, "TwitterButton", "TWITTER", {20, -300}, {150, 60}).gameObject().addComponent<TwitterFollowHandler>();
    ui::button(canvas, "InstagramButton", "INSTAGRAM", {200, -300}, {190, 60})
        .gameObject()
        .addComponent<InstagramFollowHandler>();
    ui::button(canvas, "YoutubeButton", "YOUTUBE", {390, -300}, {170, 60}).gameObject().addComponent<YoutubeSubscribeHandler>();
}

namespace {

const bool g_menuSettings = [] {
    engine::Settings::current().declare(kMenuStyleSetting, kPageMenuStyle,
                                        "which menu the Menu scene shows: pages or classic");
    return true;
}();

void buildMenu(engine::World& world) {
    engine::RenderSettings::of(world).fog = false;
    world.createObject("EventSystem").addComponent<engine::EventSystem>();
    if (engine::Settings::current().getString(kMenuStyleSetting) != kClassicMenuStyle) {
        // The main page carries the rate and follow row.
        buildPageMenu(world);
        return;
    }
    // Its main page carries the rate and follow row too.
    buildClassicMenu(world);
}

}  // namespace

void registerMenuScene() { engine::SceneManager::registerScene(kMenuScene, 1, buildMenu); }

}  // namespace content
