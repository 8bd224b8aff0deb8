#pragma once
// The balloon spawner of a bonus range: one balloon at a time, each at a
// random spawn point, the first a second after the range starts.

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class CreateBaloon : public engine::Component {
    ENGINE_COMPONENT(CreateBaloon, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> BaloonPosi;  // spawn points
    std::string Baloon;                                       // the balloon's template

    void onFirstRun() override;

    void InstanceBaloon();
};
