/*
 * Finds the look for an object, sprite or camera by scanning its table from the top, so a narrow
 * row must stand before a broad one. The pointer returned aims into the table's vector and dangles
 * once that reallocates.
 */
#include "platform/render/gl/SceneLook.h"

#include "platform/core/GameObject.h"

namespace engine {

namespace {

// A string shorter than the prefix compares unequal; compare clamps the length.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool tagMatches(const ObjectLook& row, const GameObject& object) {
    if (row.tag.empty()) return true;
    if (object.tag() == row.tag) return true;
    if (!row.tagAbove) return false;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().tag() == row.tag) return true;
    return false;
}

}  // namespace

const ObjectLook* SceneLook::lookOf(const GameObject& object) const {
    for (const ObjectLook& row : objects) {
        if (row.layer >= 0 && object.layer() != row.layer) continue;
        if (!row.namePrefix.empty() && !startsWith(object.name(), row.namePrefix)) continue;
        // Last, as it may climb the whole parent chain.
        if (!tagMatches(row, object)) continue;
        return &row;
    }
    return nullptr;
}

const SpriteLook* SceneLook::spriteLookOf(const std::string& sprite) const {
    for (const SpriteLook& row : sprites) {
        const std::string& p = row.pattern;
        // A lone "*" leaves an empty tail and matches every name.
        if (!p.empty() && p.front() == '*') {
            const std::string tail = p.substr(1);
            // Without the size test, "bg" against "_bg" would wrap 2 - 3 around and compare would
            // throw.
            if (sprite.size() >= tail.size() && sprite.compare(sprite.size() - tail.size(), tail.size(), tail) == 0) return &row;
        } else if (!p.empty() && p.back() == '*') {
            if (startsWith(sprite, p.substr(0, p.size() - 1))) return &row;
        } else if (sprite == p) {
            return &row;
        }
    }
    return nullptr;
}

const CameraLook* SceneLook::cameraLookOf(const std::string& objectName) const {
    for (const CameraLook& row : cameras)
        if (row.objectName == objectName) return &row;
    return nullptr;
}

}  // namespace engine
