#pragma once
// A mesh bent by its animator's bones (characters, the player's arms).

#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer, Renderer)
public:
    std::string mesh;
};

}  // namespace engine
