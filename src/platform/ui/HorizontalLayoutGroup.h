#pragma once
// Lines up the active children of its object from left to right, from the
// top-left corner inside the padding, each at its own size, `spacing` apart.
// The layout follows the padding, the children and their sizes after every
// frame's updates (so a tween of the left padding slides the row), or at
// once through `layout()`.

#include "platform/core/ClassInfo.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

template <>
struct FieldTraits<RectOffset> {
    static constexpr const char* typeName = "padding";
    static std::string toText(const RectOffset& r) {
        return fmt::format("({}, {}, {}, {})", r.left, r.right, r.top, r.bottom);
    }
    // "left, right, top, bottom" in whole units.
    static bool fromText(std::string_view s, RectOffset& r) {
        float f[4];
        if (!text::parseFloats(s, f, 4)) return false;
        for (float v : f)
            if (v != static_cast<float>(static_cast<int>(v))) return false;
        r = {static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), static_cast<int>(f[3])};
        return true;
    }
};

class HorizontalLayoutGroup : public Component {
    ENGINE_COMPONENT(HorizontalLayoutGroup, Component)
public:
    RectOffset padding;
    float spacing = 0;

    void setPaddingLeft(int left) {
        padding.left = left;
        layout();
    }
    void layout();
    void onLateFrame() override { layout(); }
};

}  // namespace engine
