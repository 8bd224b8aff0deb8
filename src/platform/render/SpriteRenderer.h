#pragma once
// A flat picture in the world (the minimap icons), drawn by sprite name: a
// unit square in its object's xz plane, so an unturned one lies on the ground.

#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer, Renderer)
public:
    std::string sprite;
};

}  // namespace engine
