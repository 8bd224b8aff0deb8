#pragma once
// Team mode's controller. For now it holds the key of the team-mode level;
// the match itself joins it later.

#include <string>

#include "platform/core/ClassInfo.h"

class Teammodehandler : public engine::Component {
    ENGINE_COMPONENT(Teammodehandler, engine::Component)
public:
    static std::string Storeteammodelevel;
};
