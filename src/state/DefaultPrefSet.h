#pragma once
// Placed in a scene to write the first-run gun keys and level counters. Each
// key is written only when missing, so the order in which scenes create it
// and the other first-run writers does not matter.

#include <array>
#include <string>

#include "platform/core/ClassInfo.h"

class DefaultPrefSet : public engine::Component {
    ENGINE_COMPONENT(DefaultPrefSet, engine::Component)
public:
    DefaultPrefSet();

    std::array<std::string, 20> UpgradeLocks;

    void onCreate() override;
};
