#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (entry points
// through libepoxy), resizable, vsync where the driver allows it, F11 full
// screen. The picture is drawn into an offscreen framebuffer of the window's
// size times the quality level's resolution scale and stretched onto the
// window, so a screenshot reads exactly what the player saw, and a lower
// quality level draws fewer pixels.

#include <cstdint>
#include <string>
#include <vector>

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;

namespace engine {

class GameWindow {
public:
    struct Options {
        std::string title = "Longshot";
        int width = 1280;
        int height = 720;
        bool hidden = false;  // screenshots need no window on the screen
        bool vsync = true;
    };

    // Throws std::runtime_error naming what failed (no display, no OpenGL 3.3).
    explicit GameWindow(const Options& options);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // The window's drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // After a resize event (or at any time): reads the drawable size again.
    void refreshSize();
    void toggleFullScreen();
    bool fullScreen() const { return fullScreen_; }

    // Binds the offscreen picture at `scale` (0.25 … 1) of the window size,
    // with `samples` per pixel (1: no anti-aliasing), for drawing; returns
    // its size through the arguments.
    void beginFrame(float scale, int samples, int& frameWidth, int& frameHeight);
    // The picture is drawn: smooths its samples into pixels.
    void endFrame();
    // Stretches the picture onto the window and shows it.
    void present();
    // The last picture as 8-bit RGBA rows, top row first.
    std::vector<std::uint8_t> readPixels(int& width, int& height) const;

    SDL_Window* sdlWindow() const { return window_; }
    std::string rendererName() const;

private:
    void makeTarget(int width, int height, int samples);
    void freeTarget();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullScreen_ = false;
    // The picture, and with anti-aliasing the samples it is smoothed from.
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    unsigned sampled_ = 0, sampledColour_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0, samples_ = 1;
};

}  // namespace engine
