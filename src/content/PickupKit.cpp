/*
 * Turns a placement into one scene object: its kind picks a table row for name, mesh and colour,
 * then goes into the CollectObject, where it decides which amount is filled in.
 */
#include "content/PickupKit.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

using engine::GameObject;

struct PickupLook {
    const char* name;
    const char* mesh;
    engine::Color color;
};

const PickupLook& lookOf(CollectlableObject kind) {
    // Rows are found by the kind's numeric value, so their order must follow the enum and a kind
    // must lie within 0 to 3. Being static, the table outlives the call and the returned reference
    // stays valid.
    static const PickupLook looks[] = {
        {"HealthPickup", "HealthPack", {0.9f, 0.1f, 0.1f, 1}},
        {"AmmoPickup", "AmmoBox", {0.8f, 0.7f, 0.1f, 1}},
        {"CashPickup", "CashBundle", {0.1f, 0.8f, 0.2f, 1}},
        {"Pickup", "Crate", {1, 1, 1, 1}},
    };
    return looks[size_t(kind)];
}

// What a pick-up's amounts read in the scene; the pick-up pays the game's own.
void noteAmounts(CollectObject& pickup) {
    switch (pickup._collectObejct) {
        case CollectlableObject::Health: pickup.HealthVal = CollectObject::kHealthGiven; break;
        case CollectlableObject::Ammo: pickup.ammo = CollectObject::kRoundsGiven; break;
        case CollectlableObject::Cash: pickup.Cash = CollectObject::kCoinsGiven; break;
        // No amount is written here; all three fields keep what they held.
        case CollectlableObject::none: break;
    }
}

}  // namespace

void buildPickup(GameObject& parent, const PickupPlacement& p, int number) {
    const PickupLook& look = lookOf(p.kind);
    // A number of 3 on the first row gives "HealthPickup3".
    GameObject& o = parent.world().createObject(fmt::format("{}{}", look.name, number), &parent);
    o.transform().setPosition(p.position);
    auto* trigger = o.addComponent<engine::SphereCollider>();
    trigger->radius = 1;
    trigger->isTrigger = true;
    auto* mesh = o.addComponent<engine::MeshRenderer>();
    mesh->mesh = look.mesh;
    mesh->color = look.color;
    auto* pickup = o.addComponent<CollectObject>();
    pickup->_collectObejct = p.kind;
    // Must come after the kind is stored, since the switch reads it back from the component.
    noteAmounts(*pickup);
}


}  // namespace content
