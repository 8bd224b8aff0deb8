#pragma once
// Marks its scene object to outlive every later scene load: the boot scene's
// ad hub.

#include "platform/core/ClassInfo.h"

class DontDestroyOnLoad : public engine::Component {
    ENGINE_COMPONENT(DontDestroyOnLoad, engine::Component)
public:
    void onCreate() override;
};
