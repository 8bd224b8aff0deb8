#pragma once
// Objects that set up others the moment they come to life.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

// Switches `Objecttobeenabled` on when created.
class Enableobjectnow : public engine::Component {
    ENGINE_COMPONENT(Enableobjectnow, engine::Component)
public:
    engine::Ref<engine::GameObject> Objecttobeenabled;

    void onCreate() override;
};

// Hides `Arrow` when created.
class FadeScreen : public engine::Component {
    ENGINE_COMPONENT(FadeScreen, engine::Component)
public:
    engine::Ref<engine::GameObject> Arrow;

    void onCreate() override;
};
