#pragma once
// The game in a desktop window: the frame loop of the engine, a picture of
// the world after each frame, and the mouse and keyboard as the player's
// input. It is a view and an input source over the engine layer; the game
// does not know it is there.
//
// Interactive, the loop is the interactive frame driver on the real clock,
// paced by vsync; it stands still while the window has no focus. With a
// frame count it runs that many frames on the fixed frame time, without
// the player's input, and can keep the last picture as a PNG.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/gl/SceneLook.h"
#include "platform/window/InputScript.h"

namespace engine {

class EventSystem;
class GameWindow;
class UiRegistry;
class WindowInput;
class World;
namespace gl {
class SceneRenderer;
class UiPainter;
}  // namespace gl

struct FrontEndOptions {
    SceneLook look;
    // Frames to run on `frameTime` without the player's input; 0 plays
    // until the window is closed.
    long long frames = 0;
    double frameTime = 1.0 / 60.0;
    // Where the last picture goes (fixed frame count only).
    std::optional<std::filesystem::path> screenshot;
    // The mouse and keys of a fixed run, frame by frame; without one a
    // fixed run takes no input at all.
    std::optional<InputScript> inputScript;
};

// What a run measured.
struct FrontEndFigures {
    long long framesShown = 0;
    int width = 0, height = 0;
    double submitMicrosPerFrame = 0;  // CPU time of the draw calls
    double framesPerSecond = 0;       // whole loop, wall clock
    int objectsDrawn = 0;             // in the last picture
};

class FrontEnd {
public:
    // Opens the window; throws std::runtime_error when there is no display
    // or no OpenGL 3.3.
    FrontEnd(World& world, FrontEndOptions options);
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;
    ~FrontEnd();

    // Runs the loop. `step` advances the world one frame (the bot plays
    // through it); without one the frame driver does. Returns an error
    // message, empty on success.
    std::string run(const std::function<void(double frameTime)>& step = {});

    // Called after every frame the world ran, before its picture is drawn:
    // the audio output is fed from here.
    void setAfterFrame(std::function<void(World&)> afterFrame) { afterFrame_ = std::move(afterFrame); }

    const FrontEndFigures& figures() const { return figures_; }

    // The mouse wheel: the slider under the point (the front hit or a
    // control above it) moves a step a notch, a whole number or a
    // twentieth of its travel. False when no slider takes it.
    static bool nudgeSliderAt(EventSystem& events, Vector2 point, int notches);
    // A shortcut: a click at the centre of the drawn control of that name,
    // only where it is the first thing there. False when none was pressed.
    static bool pressControl(EventSystem& events, UiRegistry& ui, const std::string& objectName);

private:
    // Events since the last call; false once the player closed the window.
    bool pumpEvents();
    void pressShortcuts();
    // The script's events of this frame into the window's event queue; its
    // screenshots of this frame after it is drawn.
    void pushScripted(long long frame);
    std::string keepScriptedPictures(long long frame);
    void nudgeSlider(EventSystem& events, int notches);
    void draw();
    void adoptWindowSize();
    void pauseUntilFocused();

    World& world_;
    FrontEndOptions options_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<gl::SceneRenderer> scene_;
    std::unique_ptr<gl::UiPainter> ui_;
    std::unique_ptr<WindowInput> input_;
    std::function<void(World&)> afterFrame_;
    bool interactive_ = true;
    bool takesInput_ = true;
    size_t scriptAt_ = 0;
    // Where the script last put the pointer: the right button is pressed there.
    std::pair<int, int> scriptPointer_{0, 0};
    bool hidden_ = false;
    bool quit_ = false;
    bool focused_ = true;
    FrontEndFigures figures_;
    double submitSeconds_ = 0;
};

}  // namespace engine
