#pragma once
// Text standing in the world (a number floating over a soldier), drawn
// facing wherever its object turns; the colour is the renderer's.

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
