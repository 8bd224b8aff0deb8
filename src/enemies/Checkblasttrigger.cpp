/*
 * Switches Blastobj on when an object with the player tag enters; other objects are ignored.
 */
#include "enemies/Checkblasttrigger.h"

#include "platform/physics/Collider.h"
#include "state/LayersAndTags.h"

ENGINE_CLASS_TABLE(Checkblasttrigger, b.field("Blastobj", &Checkblasttrigger::Blastobj))

void Checkblasttrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(tags::kPlayer) && Blastobj) Blastobj->setActive(true);
}
