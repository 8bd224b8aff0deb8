#pragma once
// A whole texture by name (downloaded cross-promotion pictures, camera
// views), tinted by its colour.

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage, Graphic)
public:
    std::string texture;

    void setTexture(std::string name) { texture = std::move(name); }
};

}  // namespace engine
