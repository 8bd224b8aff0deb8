#include "app/BootRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "content/AdHubKit.h"
#include "content/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/AudienceNetwork.h"
#include "platform/device/EngineAds.h"
#include "platform/device/MobileAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "services/WelcomePageHandler.h"

namespace app {
namespace {

constexpr int kBotPointer = 7;

bool pressable(const engine::GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    const auto* b = o->getComponent<engine::Button>();
    return b && b->isInteractable();
}

// Through the event system, as a finger would: whatever lies on top takes it.
bool press(engine::World& world, engine::GameObject& o) {
    engine::EventSystem* events = engine::EventSystem::current(world);
    if (!events) return false;
    events->click(engine::RectTransform::of(o).screenCenter(), kBotPointer);
    return true;
}

template <class Network>
engine::GameObject* adPageOf(const engine::World& world) {
    const Network* network = world.findService<Network>();
    return network ? network->page() : nullptr;
}

// The page each network has up, null where none.
std::array<engine::GameObject*, 3> adPages(const engine::World& world) {
    return {adPageOf<engine::MobileAds>(world), adPageOf<engine::EngineAds>(world),
            adPageOf<engine::AudienceNetwork>(world)};
}

}  // namespace

bool adOnScreen(const engine::World& world) {
    const auto pages = adPages(world);
    return std::any_of(pages.begin(), pages.end(), [](const engine::GameObject* p) { return p != nullptr; });
}

bool closeAdPage(engine::World& world) {
    for (engine::GameObject* page : adPages(world)) {
        if (!page) continue;
        engine::Transform* close = page->transform().find("CloseButton");
        if (close && pressable(&close->gameObject())) return press(world, close->gameObject());
    }
    return false;
}

bool acceptWelcomePage(engine::World& world) {
    WelcomePageHandler* welcome = WelcomePageHandler::instance.get();
    if (!welcome || !welcome->gameObject().activeInHierarchy() || !welcome->PopUp) return false;
    // Not while it is still springing in: the button is not where it will be.
    if (std::abs(welcome->PopUp->transform().localPosition().y) > 1.0f) return false;
    engine::Transform* accept = welcome->PopUp->transform().find(content::kWelcomeAcceptButton);
    if (!accept || !pressable(&accept->gameObject())) return false;
    return press(world, accept->gameObject());
}

std::optional<std::string> bootToMenu(engine::World& world, double frameTime, double timeout) {
    if (!world.scenes().load(0)) return std::string("no boot scene");
    bool menuUp = false;
    const int handler = world.scenes().onSceneLoaded(
        [&menuUp](const std::string& name, int) { menuUp = name == content::kMenuScene; });
    const double started = world.unscaledTime();
    // On past an ad as well, so the first level starts with the screen clear
    // whether or not the network had one to show.
    while ((!menuUp || adOnScreen(world)) && world.unscaledTime() - started < timeout) {
        world.frame(frameTime);
        if (!closeAdPage(world)) acceptWelcomePage(world);
    }
    world.scenes().removeSceneLoaded(handler);
    if (!menuUp) return fmt::format("the menu did not open within {:.0f} s of boot", timeout);
    return std::nullopt;
}

}  // namespace app
