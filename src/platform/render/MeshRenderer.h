#pragma once
// A rigid mesh (a box, a capsule, a gun part), drawn by name.

#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)
public:
    std::string mesh;
};

}  // namespace engine
