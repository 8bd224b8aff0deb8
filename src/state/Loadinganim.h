#pragma once
// The loading screen of the menu and of each level scene.

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Loadinganim : public engine::Component {
    ENGINE_COMPONENT(Loadinganim, engine::Component)
public:
    // The loading screen of the current scene.
    static engine::Ref<Loadinganim> Obj;
    // The scene to load next; while empty a loading screen loads nothing.
    static std::string Levelname;
};
