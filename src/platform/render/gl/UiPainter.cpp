/*
 * Paints a frame's world labels and then its UI graphics as blended quads, all through one shader
 * whose mode picks the shape. draw() sets the GL state and the program once, then works out a
 * rect, colour, mode and texture per graphic; quad() scales screen pixels to framebuffer pixels
 * and quadPixels() issues the draw call. Since depth testing is off, the order of the calls alone
 * decides what covers what. The helpers rely on the state draw() has set, and textures must be
 * bound on unit 0 before their quad is drawn.
 */
#include "platform/render/gl/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/TextureStore.h"
#include "platform/render/gl/SceneLook.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistry.h"

namespace engine::gl {

namespace {

// Modes of the one UI shader.
enum Mode { kFlat = 0, kText = 1, kScope = 2, kCrosshair = 3, kRing = 4, kPicture = 5 };

// The vertex index alone gives the corners: 0 to 3 become (0,0), (1,0), (0,1) and (1,1), the order
// a triangle strip needs. On a screen 800 wide, x = 400 maps to clip coordinate 0 and x = 800 to
// 1.
const char* const kVertex = R"(#version 330 core
uniform vec4 uRect;    // x, y, width, height in framebuffer pixels, origin bottom-left
uniform vec2 uScreen;
out vec2 vLocal;       // 0..1 across the rect
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    vLocal = corner;
    vec2 p = uRect.xy + corner * uRect.zw;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec2 vLocal;
uniform vec4 uRect;
uniform vec4 uColour;
uniform int uMode;
uniform float uFill;
uniform sampler2D uTexture;
out vec4 outColour;
void main() {
    vec2 px = vLocal * uRect.zw;  // pixels from the rect's lower-left corner
    vec2 c = uRect.zw * 0.5;
    if (uMode == 0) {
        if (vLocal.x > uFill) discard;
        outColour = uColour;
    } else if (uMode == 1) {
        // Texture rows run top down.
        float a = texture(uTexture, vec2(vLocal.x, 1.0 - vLocal.y)).a;
        outColour = vec4(uColour.rgb, uColour.a * a);
    } else if (uMode == 5) {
        // A picture from the texture store, rows top down like the text.
        outColour = uColour * texture(uTexture, vec2(vLocal.x, 1.0 - vLocal.y));
    } else if (uMode == 2) {
        // The sight: clear inside the circle, black outside, a thin reticle.
        float r = min(uRect.z, uRect.w) * 0.46;
        vec2 d = px - c;
        float dist = length(d);
        if (dist > r) { outColour = vec4(0.0, 0.0, 0.0, uColour.a); return; }
        float line = max(1.0, r * 0.006);
        bool reticle = (abs(d.x) < line || abs(d.y) < line) && dist > r * 0.04;
        if (reticle) { outColour = vec4(0.0, 0.0, 0.0, uColour.a * 0.85); return; }
        float rim = smoothstep(r - 3.0, r, dist);
        outColour = vec4(0.0, 0.0, 0.0, rim * uColour.a);
    } else if (uMode == 3) {
        // Four strokes around a clear middle.
        vec2 d = abs(px - c);
        float arm = min(c.x, c.y);
        float w = max(1.5, arm * 0.09);
        bool stroke = (d.x < w && d.y > arm * 0.3 && d.y < arm) || (d.y < w && d.x > arm * 0.3 && d.x < arm);
        if (!stroke) discard;
        outColour = uColour;
    } else {
        // A ring filled clockwise from the top by the fill amount.
        vec2 d = px - c;
        float r = min(c.x, c.y);
        float dist = length(d);
        if (dist > r || dist < r * 0.78) discard;
        float turn = fract(atan(d.x, d.y) / 6.28318530718 + 1.0);
        if (turn > uFill) discard;
        outColour = uColour;
    }
}
)";

// Multiplies alpha along with the colour, so two half-transparent inputs give a quarter.
Color tinted(const Color& a, const Color& b) { return a * b; }

// The sizes a world text is rendered at, stretched to its line on the
// screen: one that walks about changes size every frame, and must not
// render a texture every frame.
constexpr int kLabelSizes[] = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};

// Picks the next size up, so a texture is normally shrunk rather than enlarged: 20 pixels takes
// 24. Above 256 the largest size is stretched.
int labelSizeFor(float linePixels) {
    for (int size : kLabelSizes)
        if (float(size) >= linePixels) return size;
    return kLabelSizes[std::size(kLabelSizes) - 1];
}

}  // namespace

UiPainter::UiPainter(std::unique_ptr<TextCache> text) : text_(std::move(text)) {
    program_.build(kVertex, kFragment);
    uRect_ = program_.uniform("uRect");
    uScreen_ = program_.uniform("uScreen");
    uColour_ = program_.uniform("uColour");
    uMode_ = program_.uniform("uMode");
    uFill_ = program_.uniform("uFill");
    uTexture_ = program_.uniform("uTexture");
    // The core profile draws nothing without a vertex array, even one that
    // holds no buffers: the corners come from the vertex index.
    glGenVertexArrays(1, &vao_);
}

// Needs the GL context still current, also for the text cache, which is destroyed after this body
// and deletes its own textures.
UiPainter::~UiPainter() {
    forgetPictures();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiPainter::forgetPictures() {
    for (auto& entry : pictures_) glDeleteTextures(1, &entry.second);
    pictures_.clear();
}

// Pictures are cached by name for one store and one version of it. A name that yields nothing is
// not cached, so it is looked up again at the next call.
GLuint UiPainter::picture(World& world, const std::string& name) {
    if (name.empty()) return 0;
    const TextureStore* store = world.findService<TextureStore>();
    if (!store) return 0;
    // Pictures arrive and are replaced while the game runs; any change
    // re-uploads what is drawn next, which is a handful of small pictures.
    if (store != picturesStore_ || store->version() != picturesVersion_) {
        // The store and version are recorded after the old textures are deleted, so pictures_
        // never mixes two versions.
        forgetPictures();
        picturesStore_ = store;
        picturesVersion_ = store->version();
    }
    for (const auto& entry : pictures_)
        if (entry.first == name) return entry.second;
    const DecodedImage* image = store->find(name);
    // glTexImage2D reads width × height × 4 bytes whatever the buffer holds, so an image of
    // another length is refused; 16 by 16 must have exactly 1024 bytes.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != size_t(image->width) * size_t(image->height) * 4)
        return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pictures_.emplace_back(name, texture);
    return texture;
}

void UiPainter::quad(const Rect& rect, const Color& colour, int mode, float fill) {
    quadPixels({rect.min.x * scale_, rect.min.y * scale_, rect.size.x * scale_, rect.size.y * scale_}, colour, mode, fill);
}

void UiPainter::quadPixels(const glm::vec4& rect, const Color& colour, int mode, float fill) {
    // Written as negated comparisons so that a NaN size is rejected too. Skipped quads do not
    // count in drawn_.
    if (!(rect.z > 0) || !(rect.w > 0) || colour.w <= 0) return;
    glUniform4fv(uRect_, 1, glm::value_ptr(rect));
    glUniform4fv(uColour_, 1, glm::value_ptr(colour));
    glUniform1i(uMode_, mode);
    glUniform1f(uFill_, fill);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawn_;
}

// Each label's text pointer must be set and still alive, as it is dereferenced unchecked.
void UiPainter::drawLabels(const std::vector<WorldLabel>& labels) {
    if (labels.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    for (const WorldLabel& label : labels) {
        const TextTexture* t = text_->get(*label.text, labelSizeFor(label.linePixels), 0, frame_);
        if (!t || t->height <= 0) continue;
        glBindTexture(GL_TEXTURE_2D, t->texture);
        // The height is the exact line height wanted and the width follows the texture's
        // proportions: a 60 by 30 texture on a 20-pixel line is drawn 40 by 20.
        const float h = label.linePixels, w = float(t->width) * h / float(t->height);
        glScissor(label.clip[0], label.clip[1], label.clip[2], label.clip[3]);
        quadPixels({label.at.x - w * 0.5f, label.at.y - h * 0.5f, w, h}, label.colour, kText);
    }
    // Left on, the last label's clip would cut the canvases drawn next.
    glDisable(GL_SCISSOR_TEST);
}

void UiPainter::draw(World& world, const SceneLook& look, int width, int height, float scale) {
    static const std::vector<WorldLabel> kNone;
    draw(world, look, width, height, scale, kNone);
}

void UiPainter::draw(World& world, const SceneLook& look, int width, int height, float scale,
                     const std::vector<WorldLabel>& labels) {
    // Counts every call, even one that returns early below; it is the clock that the text cache's
    // entries are stamped with.
    ++frame_;
    drawn_ = 0;
    scale_ = scale;
    UiRegistry* ui = UiRegistry::find(world);
    if (!ui && labels.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(uScreen_, float(width), float(height));
    glUniform1i(uTexture_, 0);
    // Both caches bind to the active unit when they upload, so this has to come before any text or
    // picture is fetched.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    drawLabels(labels);
    if (ui) ui->graphicsInDrawOrder(graphics_);
    else graphics_.clear();
    for (Graphic* g : graphics_) {
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const RectPlacement placement = rt->placement();
        const Rect r = placement.screenRect();
        if (auto* image = dynamic_cast<Image*>(g)) {
            // A look registered for the sprite name wins over a stored picture of the same name.
            // With neither, an empty name keeps the image's own colour and an unknown one takes
            // the look's tint for unknown sprites.
            const SpriteLook* sprite = look.spriteLookOf(image->sprite);
            // A sprite made from a downloaded picture is drawn as that picture.
            if (!sprite) {
                if (const GLuint texture = picture(world, image->sprite)) {
                    glBindTexture(GL_TEXTURE_2D, texture);
                    quad(r, image->colour, kPicture);
                    continue;
                }
            }
            // No sprite draws the plain rect in the image's colour.
            const Color tint = sprite ? sprite->tint : image->sprite.empty() ? Color{1, 1, 1, 1} : look.unknownSpriteTint;
            const Color colour = tinted(image->colour, tint);
            const SpriteShape shape = sprite ? sprite->shape : SpriteShape::Rect;
            const int mode = shape == SpriteShape::ScopeSight ? kScope
                             : shape == SpriteShape::Crosshair ? kCrosshair
                             : shape == SpriteShape::Ring      ? kRing
                                                               : kFlat;
            quad(r, colour, mode, image->fillAmount());
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            // Until its picture has arrived a raw image is its plain colour.
            if (const GLuint texture = picture(world, raw->texture)) {
                glBindTexture(GL_TEXTURE_2D, texture);
                quad(r, raw->colour, kPicture);
            } else {
                quad(r, raw->colour, kFlat);
            }
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            // The font grows with the canvas, as the rest of the layout does.
            const float pixels = float(text->fontSize) * std::fabs(placement.scale.y) * scale_;
            // A rect less than one framebuffer pixel wide gives 0, which the cache takes as no
            // wrapping.
            const int wrap = int(r.size.x * scale_);
            const TextTexture* t = text_->get(text->text, int(std::lround(pixels)), wrap, frame_);
            if (!t) continue;
            glBindTexture(GL_TEXTURE_2D, t->texture);
            // Divided by scale_ because quad() multiplies by it again: the texture lands at one
            // texel per framebuffer pixel.
            const Vector2 size{float(t->width) / scale_, float(t->height) / scale_};
            // Snaps the corner to a whole framebuffer pixel, or linear filtering would blur the
            // glyphs. At scale 2, a texture 101 wide centred on x = 100 starts at 74.75, which is
            // pixel 149.5; it is floored to 149 and becomes 74.5.
            const Vector2 at = glm::floor((r.center() - size * 0.5f) * scale_) / scale_;
            quad({at, size}, text->colour, kText);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // An unused text goes after 301 to 599 frames: at frame 600 one last drawn in 299 is dropped,
    // while one from 301 stays until frame 900.
    if (frame_ % 300 == 0) text_->forgetUnusedSince(frame_ - 300);
}

}  // namespace engine::gl
