#pragma once
// A line or block of text in one font size and colour.

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    std::string text;
    int fontSize = 14;

    void setText(std::string value) { text = std::move(value); }
};

}  // namespace engine
