#pragma once
// Text standing in the world (a number floating over a soldier), drawn
// upright and facing the eye at its object's point, over the scene; the
// colour is the renderer's.

#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
    ENGINE_COMPONENT(TextMesh, Renderer)
public:
    std::string text;
    // Height of a line, units.
    float characterSize = 0.5f;
};

}  // namespace engine
