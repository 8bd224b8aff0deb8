#pragma once
// A pick-up lying about the map: health, ammunition or coins for the player
// who walks up to it. It is taken once, by coming within reach or by
// stepping into its trigger, whichever happens first, and then it is gone.

#include <array>
#include <string_view>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"

enum class CollectlableObject : int { Health = 0, Ammo = 1, Cash = 2, none = 3 };

template <>
struct engine::EnumNames<CollectlableObject> {
    static constexpr std::array<std::string_view, 4> names{"Health", "Ammo", "Cash", "none"};
};

class CollectObject : public engine::Component {
    ENGINE_COMPONENT(CollectObject, engine::Component)
public:
    // What the pick-up gives.
    CollectlableObject _collectObejct = CollectlableObject::none;
    // The designers' notes of the amounts; the rewards themselves are fixed.
    int HealthVal = 0;
    int Cash = 0;
    int ammo = 0;
    // The player, found by his tag when the scene leaves it unset.
    engine::Ref<engine::GameObject> player;

    // Reach within which the pick-up is taken, units.
    static constexpr float kReach = 5;
    static constexpr int kHealthGiven = 25;
    static constexpr int kRoundsGiven = 20;
    static constexpr int kCoinsGiven = 100;

    void onFirstRun() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    void ObjectCollect();

private:
    void giveAmmunition();
    // Reach and trigger can both fire in one frame, before the pick-up is gone.
    bool collected_ = false;
};
