#pragma once
// What every drawn thing shares: whether it is drawn (the component's
// enabled flag), the material it is drawn with, by name, and the colour
// that material is tinted with.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component)
public:
    std::string material;
    Color color{1, 1, 1, 1};
};

}  // namespace engine
