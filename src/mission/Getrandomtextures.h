#pragma once
// Gives a character one of several looks, so a squad is not a row of twins.

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"

class Getrandomtextures : public engine::Component {
    ENGINE_COMPONENT(Getrandomtextures, engine::Component)
public:
    // The character's body; optional.
    engine::Ref<engine::SkinnedMeshRenderer> Objtoassignmat;
    // Material names to choose from.
    std::vector<std::string> Allmat;

    void onFirstRun() override;
};
