#pragma once
// Draws the UI over the 3-D view: the graphics of every drawing canvas, back
// to front, as the world's UI registry orders them. An image is a rectangle
// in its colour, cut to its fill amount (from the left: health, loading and
// stat bars), or the shape its sprite's look names (the scope's sight, the
// crosshair, a ring); a text is rendered through the text cache, centred in
// its rect and wrapped to its width. A raw image shows its picture from the
// texture store (an image whose sprite names one does too), tinted by its
// colour; until the picture is there it is a rectangle in its colour.
//
// Before the canvases come the texts standing in the world, as the scene
// renderer's cameras saw them: over the 3-D view, under every panel.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/TextCache.h"
#include "platform/render/gl/WorldLabel.h"

namespace engine {
class Graphic;
class TextureStore;
class World;
struct SceneLook;
struct Rect;
}  // namespace engine

namespace engine::gl {

class UiPainter {
public:
    explicit UiPainter(std::unique_ptr<TextCache> text);
    ~UiPainter();

    // Over the bound framebuffer of `width` × `height` pixels; `scale` turns
    // screen pixels into framebuffer pixels.
    void draw(World& world, const SceneLook& look, int width, int height, float scale);
    // The same, with the world's texts first.
    void draw(World& world, const SceneLook& look, int width, int height, float scale,
              const std::vector<WorldLabel>& labels);

    TextCache& text() { return *text_; }
    int drawnGraphics() const { return drawn_; }

private:
    void quad(const Rect& rect, const Color& colour, int mode, float fill = 1);
    // In framebuffer pixels.
    void quadPixels(const glm::vec4& rect, const Color& colour, int mode, float fill = 1);
    void drawLabels(const std::vector<WorldLabel>& labels);
    // The GL texture of the store's picture `name`, uploaded on first use;
    // 0 when the store has none by that name.
    GLuint picture(World& world, const std::string& name);
    void forgetPictures();

    GlProgram program_;
    std::unique_ptr<TextCache> text_;
    GLuint vao_ = 0;
    GLint uRect_ = -1, uScreen_ = -1, uColour_ = -1, uMode_ = -1, uFill_ = -1, uTexture_ = -1;
    float scale_ = 1;
    long long frame_ = 0;
    int drawn_ = 0;
    // This frame's graphics; its storage stays from frame to frame.
    std::vector<Graphic*> graphics_;
    // Uploaded pictures of the texture store, valid for the version below.
    std::vector<std::pair<std::string, GLuint>> pictures_;
    const TextureStore* picturesStore_ = nullptr;
    unsigned long long picturesVersion_ = 0;
};

}  // namespace engine::gl
