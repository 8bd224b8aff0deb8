#pragma once
// A squad soldier's mark on the mini-map and the labels that float over it:
// the icon follows the soldier's ground point and sticks to the rim of the
// map's 50-unit circle when the soldier is farther; the number (or the kill
// timer) turns to face the player; in the team match the name and health
// bar show as well.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

class playercontroller;
class SoldierHealth;

class CheckMapobject : public engine::Component {
    ENGINE_COMPONENT(CheckMapobject, engine::Component)
public:
    engine::Ref<engine::GameObject> Playerobj;
    // A sprite, with an optional child text.
    engine::Ref<engine::GameObject> Iconobj;
    // Set while the soldier is dead.
    bool DontChecknow = false;
    // A 3-D text: the floating number or kill timer; optional.
    engine::Ref<engine::GameObject> Nametext;
    engine::Ref<playercontroller> _playerref;
    engine::Ref<engine::SpriteRenderer> MiniMap;
    engine::Ref<engine::GameObject> AiRandomTextObject;
    engine::Vector3 playerpos{0}, newpos{0}, rot{0}, Newdir{0}, Nametextrot{0}, currentpos{0}, Mappos{0}, healthbarpos{0};
    // The world-space health bar and its fill.
    engine::Ref<engine::GameObject> Healthbartransform;
    engine::Ref<engine::Image> Healthbarimg;
    engine::Ref<engine::GameObject> Usernametext;

    void onFirstRun() override;
    void onLateFrame() override;
    void onDestroy() override;

    // Cyan: the agent that must not be killed.
    void ChangeMapColor();
    void ActivateTimer();

private:
    SoldierHealth* health() const;
};
