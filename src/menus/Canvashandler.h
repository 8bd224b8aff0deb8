#pragma once
// Switches a canvas with its object: drawn, touchable and scaled only while
// the object is on.

#include "platform/core/ClassInfo.h"

class Canvashandler : public engine::Component {
    ENGINE_COMPONENT(Canvashandler, engine::Component)
public:
    void onEnable() override;
    void onDisable() override;

private:
    void setCanvasOn(bool on);
};
