#pragma once
// A level-optimisation switchboard for detail-level groups: a designer (or
// the driver) flips one of the switches and it acts once on every group
// below this level root.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Lodhandler : public engine::Component {
    ENGINE_COMPONENT(Lodhandler, engine::Component)
public:
    // Every object below this root that carries a detail-level group.
    std::vector<engine::Ref<engine::GameObject>> Alllodobjects;
    // Keep only the low-detail child of each group visible.
    bool Disableobjects = false;
    // Stop every group from switching levels.
    bool Disablelods = false;
    // Let every group switch levels again.
    bool Enablelods = false;

    void onFirstRun() override;
    void onFrame() override;

private:
    void setGroupsEnabled(bool on);
};
