#pragma once
// What the front end needs to know about a game to show it, and nothing
// more: which colour each kind of object is drawn in, which pictures the UI
// sprites stand for, which cameras are not full-screen views, and which
// keys press which on-screen controls. The engine knows no game; the program
// fills this in from the game's own layers, tags and names.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

class GameObject;

// One row of the colour table. The first row that matches wins; an empty
// tag or name, or a layer of -1, matches anything.
struct ObjectLook {
    std::string tag;
    int layer = -1;
    std::string namePrefix;
    // The tag may sit on the object or on any object above it (a civilian's
    // body parts carry their own tag under the civilian's).
    bool tagAbove = false;
    Color colour{0.6f, 0.6f, 0.6f, 1};
    // Never drawn (the player's own body: the camera sits inside it).
    bool hidden = false;
};

// How a sprite without artwork is drawn.
enum class SpriteShape {
    Rect,        // a plain rectangle in the image's colour
    ScopeSight,  // a clear round sight with a black surround and a reticle
    Crosshair,   // four short strokes around a clear middle
    Ring,        // a ring, filled around the clock by the fill amount
};

struct SpriteLook {
    // A sprite name, "Scope_*" for every name that starts so, or "*_bg" for
    // every name that ends so.
    std::string pattern;
    SpriteShape shape = SpriteShape::Rect;
    // Multiplies the image's own colour (white artwork is tinted by it).
    Color tint{1, 1, 1, 1};
};

// A camera that is not a view of its own on the whole screen.
struct CameraLook {
    std::string objectName;
    // Not drawn at all (a camera whose picture the game composes elsewhere).
    bool skip = true;
    // Drawn into the screen rect of the UI object of this name while it is
    // shown, under the UI (the minimap's top view into its frame).
    std::string intoObject;
};

// A key or mouse button that presses an on-screen control by its object
// name, through the event system, as a finger on it would.
struct ControlShortcut {
    KeyCode key = KeyCode::None;
    std::string objectName;
};

struct SceneLook {
    std::vector<ObjectLook> objects;
    Color fallbackColour{0.6f, 0.6f, 0.6f, 1};
    std::vector<SpriteLook> sprites;
    // Artwork that no row names: a dim panel, so a full-screen picture the
    // game shows does not turn the screen white.
    Color unknownSpriteTint{0.25f, 0.25f, 0.28f, 0.6f};
    std::vector<CameraLook> cameras;
    // The world's sprites only in the views drawn into a UI frame: a game
    // whose sprites are map icons lays them on the ground for its map
    // camera, and the eye walking past must not find them there.
    bool spritesInFramesOnly = false;
    std::vector<ControlShortcut> shortcuts;

    // The row for this object, or null when none matches.
    const ObjectLook* lookOf(const GameObject& object) const;
    const SpriteLook* spriteLookOf(const std::string& sprite) const;
    const CameraLook* cameraLookOf(const std::string& objectName) const;
};

}  // namespace engine
