#pragma once
// A mine: the player stepping into its trigger sets off its blast.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Checkblasttrigger : public engine::Component {
    ENGINE_COMPONENT(Checkblasttrigger, engine::Component)
public:
    engine::Ref<engine::GameObject> Blastobj;

    void onTriggerEnter(engine::Collider& other) override;
};
