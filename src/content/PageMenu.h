#pragma once
// The page manager's menu as a designer lays it out. The names here are
// the ones the bot, the driver and the tests reach its pieces by; the rest
// of the scene is found through the pages' own fields.

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace engine {
class World;
}
class UIManager;
class UpgradePage;

namespace content {

inline constexpr const char* kPageMenuCanvas = "MenuCanvas";
// Every page's way out, and the level list's arrows.
inline constexpr const char* kBackButton = "BackButton";
inline constexpr const char* kScrollLeftButton = "ScrollLeftButton";
inline constexpr const char* kScrollRightButton = "ScrollRightButton";
// The level list says whose levels it shows.
inline constexpr const char* kLevelListTitle = "ListTitle";
inline constexpr const char* kCareerListTitle = "CAREER";
inline constexpr const char* kChallengeListTitle = "CHALLENGE";
// The main balance, on the main page and in the gun shop.
inline constexpr const char* kCoinsText = "CoinsText";
// The turntable's camera; the gun shop is the only page that shows it.
inline constexpr const char* kMenuCamera = "MenuCamera";

// Gun shop fill of a stat bar, 0..1: the gun's value against the best of
// all guns (for the reload and the zoom, smaller is better).
float gunDamageFill(int gun);
float gunReloadFill(int gun);
float gunMagazineFill(int gun);
float gunStabilityFill(int gun);
float gunZoomFill(int gun);

// The main balance on a panel of its own, kept current while it shows.
engine::Text& coinsPanel(engine::GameObject& parent, engine::Vector2 at);

// The gun shop with its turntable (PageMenuShop.cpp).
UpgradePage& buildGunShop(engine::World& world, engine::GameObject& canvas, UIManager& manager);

}  // namespace content

// The level list is wider than the screen: it follows its scroll bar, the
// two arrows move it a few buttons at a time and a finger drags it. It also
// names the mode whose levels it shows.
class LevelListScroller : public engine::Component, public engine::DragHandler {
    ENGINE_COMPONENT(LevelListScroller, engine::Component)
public:
    engine::Ref<engine::Scrollbar> Bar;
    engine::Ref<engine::GameObject> Content;  // the row of buttons
    engine::Ref<engine::GameObject> Handle;   // slides along the bar
    engine::Ref<engine::Text> Title;
    float ViewWidth = 1280;
    float BarWidth = 1000;
    // How far one arrow press moves the list, in list units.
    float StepWidth = 720;

    void onEnable() override;
    void onLateFrame() override;
    void onDrag(const engine::PointerEventData& data) override;

    // -1 back towards the first level, +1 on towards the last.
    void Step(int direction);

private:
    float scrollRange() const;
};

// Keeps a page's balance current while it shows: the shop's offer and its
// purchases change it after the page has opened, and the main page is
// opened again after them.
class CoinsLabel : public engine::Component {
    ENGINE_COMPONENT(CoinsLabel, engine::Component)
public:
    void onLateFrame() override;
};

// A panel's own close button (the level list's warning).
class PanelCloser : public engine::Component {
    ENGINE_COMPONENT(PanelCloser, engine::Component)
public:
    void Close();
};
