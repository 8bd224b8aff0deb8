#pragma once
// A text standing in the world (a number floating over a soldier) as one
// camera sees it this frame: where its point falls in the framebuffer and
// how tall a line of it is there. The scene renderer finds them, the UI
// painter writes them over the 3-D view; the text itself stays the
// component's, so a label lives only until the world's next frame.

#include <string>

#include "platform/core/Math.h"

namespace engine::gl {

struct WorldLabel {
    const std::string* text = nullptr;
    // Framebuffer pixels, origin bottom left: the text is centred here.
    Vector2 at{0};
    float linePixels = 0;
    Color colour{1, 1, 1, 1};
    // The view it was seen in (x, y, width, height): a label of the map's
    // small view stays inside the map's frame.
    int clip[4] = {0, 0, 0, 0};
};

}  // namespace engine::gl
