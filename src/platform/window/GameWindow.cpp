/*
 * Owns an SDL window with its OpenGL context, and the offscreen picture that a frame is drawn
 * into. A frame goes through beginFrame, the drawing, endFrame and present, in that order. The
 * offscreen buffers are kept from frame to frame and rebuilt when the wanted size or sample count
 * changes. readPixels reads the same buffer that present copies to the window, so with several
 * samples per pixel it needs endFrame first.
 */
#include "platform/window/GameWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

// Each failure releases what was already made before it throws, because the destructor does not
// run for an object whose constructor threw.
GameWindow::GameWindow(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("cannot open a window (is there a display?)");
    // Without a display SDL falls back to drawing offscreen: fine for a
    // picture nobody watches, but a window to play in would run unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // A driver chosen through SDL_VIDEODRIVER is accepted even if it shows nothing; only SDL's own
    // fallback is refused.
    if (!options.hidden && (name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set and reachable?); "
                                 "--frames with --screenshot runs without one");
    }
    // SDL uses these attributes when it creates the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height), flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw sdlError("cannot open a window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw sdlError("no OpenGL 3.3 core context");
    }
    // Late swap tearing first; plain vsync where it is not offered.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    refreshSize();
}

GameWindow::~GameWindow() {
    // The buffers go first, while the context they belong to still exists; the context goes before
    // its window.
    freeTarget();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string GameWindow::rendererName() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}

void GameWindow::refreshSize() {
    // Pixels, not window units: on a high-DPI display a 1280 x 720 window can have a drawable of
    // 2560 x 1440. The lower bound of 1 keeps a zero side out of the offscreen buffers.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    width_ = std::max(1, width_);
    height_ = std::max(1, height_);
}

void GameWindow::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    refreshSize();
}

void GameWindow::freeTarget() {
    for (unsigned* fb : {&framebuffer_, &sampled_})
        if (*fb) glDeleteFramebuffers(1, fb);
    for (unsigned* rb : {&colour_, &depth_, &sampledColour_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    // Zeroed names make a second call harmless, and a zero target size makes the next beginFrame
    // build again, since it asks for at least 1 x 1.
    framebuffer_ = colour_ = depth_ = sampled_ = sampledColour_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

void GameWindow::makeTarget(int width, int height, int samples) {
    freeTarget();
    // Leaves the new renderbuffer unattached; the caller attaches it to whichever framebuffer is
    // bound.
    auto storage = [&](GLenum format, int count) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (count > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width, height);
        else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        return rb;
    };
    auto complete = [] {
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the OpenGL driver cannot draw offscreen");
    };
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    colour_ = storage(GL_RGBA8, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (samples > 1) {
        // Drawn into the samples; the plain picture only receives the result.
        complete();
        glGenFramebuffers(1, &sampled_);
        glBindFramebuffer(GL_FRAMEBUFFER, sampled_);
        sampledColour_ = storage(GL_RGBA8, samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColour_);
    }
    // The depth buffer joins the framebuffer bound last: the sampled one if there is one,
    // otherwise the plain one. Its sample count has to match the colour buffer beside it, or the
    // framebuffer is incomplete.
    depth_ = storage(GL_DEPTH_COMPONENT24, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete();
    // Recorded only once the buffers are complete. After a throw the size stays 0, so the next
    // beginFrame tries again.
    targetWidth_ = width;
    targetHeight_ = height;
    samples_ = samples;
}

void GameWindow::beginFrame(float scale, int samples, int& frameWidth, int& frameHeight) {
    // A NaN would pass through clamp unchanged and has no meaningful rounding, so a scale that is
    // not finite counts as full size.
    scale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
    samples = std::clamp(samples, 1, 8);
    // A 1280 x 720 drawable at scale 0.75 gives a 960 x 540 picture.
    const int w = std::max(1, int(std::lround(float(width_) * scale)));
    const int h = std::max(1, int(std::lround(float(height_) * scale)));
    if (w != targetWidth_ || h != targetHeight_ || samples != samples_) makeTarget(w, h, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, sampled_ ? sampled_ : framebuffer_);
    frameWidth = w;
    frameHeight = h;
}

void GameWindow::endFrame() {
    // With one sample the drawing went straight into the plain picture, so there is nothing to
    // resolve.
    if (!sampled_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GameWindow::present() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal widths are copied pixel for pixel; a smaller picture is stretched with linear
    // filtering.
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      targetWidth_ == width_ ? GL_NEAREST : GL_LINEAR);
    // The window's own framebuffer stays bound, so the next picture has to start with beginFrame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
}

std::vector<std::uint8_t> GameWindow::readPixels(int& width, int& height) const {
    width = targetWidth_;
    height = targetHeight_;
    std::vector<std::uint8_t> rows(size_t(width) * size_t(height) * 4);
    // Empty before the first beginFrame, when there is no target yet.
    if (rows.empty()) return rows;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL reads bottom up; pictures are stored top down.
    const size_t stride = size_t(width) * 4;
    // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3, and
    // row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rows.begin() + std::ptrdiff_t(size_t(y) * stride), rows.begin() + std::ptrdiff_t(size_t(y + 1) * stride),
                         rows.begin() + std::ptrdiff_t(size_t(height - 1 - y) * stride));
    return rows;
}

}  // namespace engine
