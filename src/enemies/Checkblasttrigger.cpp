#include "enemies/Checkblasttrigger.h"

#include "platform/physics/Collider.h"

ENGINE_CLASS_TABLE(Checkblasttrigger, b.field("Blastobj", &Checkblasttrigger::Blastobj))

void Checkblasttrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player") && Blastobj) Blastobj->setActive(true);
}
