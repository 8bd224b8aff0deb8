#include "platform/window/FrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <thread>

#include "platform/core/FrameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/InputSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/render/gl/UiPainter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRegistry.h"
#include "platform/window/GameWindow.h"
#include "platform/window/PngWriter.h"
#include "platform/window/WindowInput.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Per quality level (low, medium, high): fewer pixels is what a slow
// machine needs most; smoothed edges come last.
constexpr std::array<float, QualitySettings::kLevelCount> kResolutionScale{0.5f, 0.75f, 1.0f};
constexpr std::array<int, QualitySettings::kLevelCount> kSamples{1, 1, 4};
constexpr std::array<bool, QualitySettings::kLevelCount> kShadows{false, false, true};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

FrontEnd::FrontEnd(World& world, FrontEndOptions options)
    : world_(world),
      options_(std::move(options)),
      interactive_(options_.frames <= 0),
      takesInput_(interactive_ || options_.inputScript.has_value()) {
    GameWindow::Options w;
    w.width = Screen::width;
    w.height = Screen::height;
    // A run that only keeps its last picture needs no window on the screen
    // (nor a display); one of fixed frames without a picture is watched.
    w.hidden = !interactive_ && (options_.screenshot.has_value() || options_.inputScript.has_value());
    hidden_ = w.hidden;
    // A fixed run is measured and compared, not watched: vsync would only
    // slow it down.
    w.vsync = interactive_;
    window_ = std::make_unique<GameWindow>(w);
    scene_ = std::make_unique<gl::SceneRenderer>();
    ui_ = std::make_unique<gl::UiPainter>(std::make_unique<gl::TextCache>(gl::TextCache::defaultFontPath()));
    input_ = std::make_unique<WindowInput>(KeyBindings::fromSettings(Settings::current()));
    adoptWindowSize();
    // Only the player's own hands, or the script that stands for them: a
    // fixed run takes no other input.
    if (takesInput_) world_.service<InputSystem>().addSource(*input_);
}

FrontEnd::~FrontEnd() {
    if (InputSystem* input = world_.findService<InputSystem>()) input->removeSource(*input_);
}

void FrontEnd::adoptWindowSize() {
    window_->refreshSize();
    // The window's size is the engine's screen: cameras and canvases lay
    // themselves out on it.
    Screen::setResolution(window_->width(), window_->height());
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &pointsW, &pointsH);
    input_->setScale(pointsW > 0 ? float(window_->width()) / float(pointsW) : 1,
                     pointsH > 0 ? float(window_->height()) / float(pointsH) : 1, window_->height());
}

bool FrontEnd::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: adoptWindowSize(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                default: break;
            }
            continue;
        }
        if (!takesInput_) continue;
        if (input_->handle(e)) continue;
        if (e.type == SDL_KEYDOWN && !e.key.repeat && keyCodeOfScancode(e.key.keysym.scancode) == input_->bindings().fullScreenKey()) {
            window_->toggleFullScreen();
            adoptWindowSize();
        }
    }
    return !quit_;
}

// A shortcut presses its control as a finger would: only where the control
// is the first thing under its own centre, so a page in front of it keeps
// it from being pressed, as it keeps the finger off.
void FrontEnd::pressShortcuts() {
    const std::vector<KeyCode> pressed = input_->takePressed();
    const int wheel = input_->takeWheel();
    EventSystem* events = EventSystem::current(world_);
    UiRegistry* ui = UiRegistry::find(world_);
    if (!events || !ui) return;
    if (wheel != 0) nudgeSlider(*events, wheel);
    if (pressed.empty() || options_.look.shortcuts.empty()) return;
    for (KeyCode key : pressed)
        for (const ControlShortcut& s : options_.look.shortcuts)
            if (s.key == key) pressControl(*events, *ui, s.objectName);
}

bool FrontEnd::pressControl(EventSystem& events, UiRegistry& ui, const std::string& objectName) {
    for (Graphic* g : ui.graphicsInDrawOrder()) {
        GameObject& o = g->gameObject();
        if (o.name() != objectName || !g->rectTransform()) continue;
        const Vector2 centre = g->rectTransform()->screenCenter();
        const std::vector<RaycastResult> hits = events.raycastAll(centre);
        if (hits.empty() || hits.front().gameObject.get() != &o) continue;
        events.click(centre, kMouseRightPointerId);
        return true;
    }
    return false;
}

bool FrontEnd::nudgeSliderAt(EventSystem& events, Vector2 point, int notches) {
    const std::vector<RaycastResult> hits = events.raycastAll(point);
    // Only what lies in front takes the wheel.
    if (hits.empty() || !hits.front().gameObject) return false;
    for (Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        if (Slider* slider = t->gameObject().getComponent<Slider>(); slider && slider->isInteractable()) {
            const float step = slider->wholeNumbers() ? 1.0f : (slider->maxValue() - slider->minValue()) / 20.0f;
            slider->setValue(slider->value() + float(notches) * step);
            return true;
        }
    return false;
}

void FrontEnd::nudgeSlider(EventSystem& events, int notches) {
    nudgeSliderAt(events, world_.service<InputSystem>().mousePosition(), notches);
}

void FrontEnd::draw() {
    const int level = QualitySettings::getQualityLevel();
    const size_t quality = size_t(std::clamp(level, 0, QualitySettings::kLevelCount - 1));
    int w = 0, h = 0;
    window_->beginFrame(kResolutionScale[quality], kSamples[quality], w, h);
    const auto started = Clock::now();
    const float pixels = float(w) / float(window_->width());
    scene_->draw(world_, options_.look, w, h, pixels, kShadows[quality]);
    ui_->draw(world_, options_.look, w, h, pixels, scene_->labels());
    submitSeconds_ += seconds(Clock::now() - started);
    window_->endFrame();
    ++figures_.framesShown;
    figures_.objectsDrawn = scene_->drawnObjects();
    figures_.width = window_->width();
    figures_.height = window_->height();
}

void FrontEnd::pushScripted(long long frame) {
    if (!options_.inputScript) return;
    using Kind = ScriptEvent::Kind;
    const std::vector<ScriptEvent>& events = options_.inputScript->events();
    for (size_t i = scriptAt_; i < events.size() && events[i].frame <= frame; ++i) {
        const ScriptEvent& s = events[i];
        SDL_Event e{};
        switch (s.kind) {
            case Kind::Move:
                e.type = SDL_MOUSEMOTION;
                e.motion.x = s.x;
                e.motion.y = s.y;
                break;
            case Kind::Press:
            case Kind::Release:
            case Kind::RightPress:
            case Kind::RightRelease: {
                const bool left = s.kind == Kind::Press || s.kind == Kind::Release;
                const bool down = s.kind == Kind::Press || s.kind == Kind::RightPress;
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = Uint8(left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
                e.button.state = Uint8(down ? SDL_PRESSED : SDL_RELEASED);
                e.button.clicks = 1;
                e.button.x = left ? s.x : scriptPointer_.first;
                e.button.y = left ? s.y : scriptPointer_.second;
                break;
            }
            case Kind::KeyDown:
            case Kind::KeyUp:
                e.type = s.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.state = Uint8(s.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED);
                e.key.keysym.scancode = static_cast<SDL_Scancode>(scancodeOfKeyCode(s.key));
                break;
            case Kind::Wheel:
                e.type = SDL_MOUSEWHEEL;
                e.wheel.y = s.x;
                e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
                break;
            case Kind::Screenshot: continue;
        }
        if (s.kind == Kind::Move || s.kind == Kind::Press || s.kind == Kind::Release) scriptPointer_ = {s.x, s.y};
        SDL_PushEvent(&e);
    }
}

std::string FrontEnd::keepScriptedPictures(long long frame) {
    if (!options_.inputScript) return {};
    const std::vector<ScriptEvent>& events = options_.inputScript->events();
    for (; scriptAt_ < events.size() && events[scriptAt_].frame <= frame; ++scriptAt_) {
        const ScriptEvent& s = events[scriptAt_];
        if (s.kind != ScriptEvent::Kind::Screenshot) continue;
        int w = 0, h = 0;
        const std::vector<std::uint8_t> pixels = window_->readPixels(w, h);
        if (std::string problem = writePng(s.file, pixels, w, h); !problem.empty()) return problem;
    }
    return {};
}

void FrontEnd::pauseUntilFocused() {
    if (focused_ || !interactive_) return;
    // Whatever was held stays behind with the player: let it all go.
    world_.service<InputSystem>().releaseAll();
    input_->forgetButtons();
    while (!focused_ && !quit_) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 200)) continue;
        SDL_PushEvent(&e);
        pumpEvents();
    }
}

std::string FrontEnd::run(const std::function<void(double)>& step) {
    const auto started = Clock::now();
    auto oneFrame = [&](double dt) {
        if (step) step(dt);
        else world_.frame(dt);
        // Sound is mixed from the frame just run.
        if (afterFrame_) afterFrame_(world_);
    };
    std::string problem;
    // Only a window the player sees opens links in the browser; the
    // scripted picture runs record them as headless runs do.
    if (interactive_) world_.service<UrlOpener>().setDesktop(true);
    if (interactive_ && !step) {
        // The driver runs the frame; between two frames the window shows
        // the last one and takes the player's input for the next.
        InteractiveDriver driver(world_);
        driver.run([&] {
            if (!pumpEvents()) return false;
            pauseUntilFocused();
            pressShortcuts();
            if (afterFrame_ && figures_.framesShown > 0) afterFrame_(world_);
            draw();
            window_->present();
            return !quit_;
        });
    } else if (interactive_) {
        // The bot steps the world itself, a fixed frame at a time, at the
        // pace of the real clock (vsync, or a wait where there is none).
        auto next = Clock::now();
        while (pumpEvents() && !world_.quitRequested()) {
            pauseUntilFocused();
            pressShortcuts();
            oneFrame(options_.frameTime);
            draw();
            window_->present();
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.frameTime));
            const auto now = Clock::now();
            if (next > now) std::this_thread::sleep_until(next);
            else next = now;  // behind: do not race to catch up
        }
    } else {
        for (long long i = 0; i < options_.frames && !world_.quitRequested() && problem.empty(); ++i) {
            pushScripted(i + 1);
            pumpEvents();
            if (options_.inputScript) pressShortcuts();
            oneFrame(options_.frameTime);
            draw();
            problem = keepScriptedPictures(i + 1);
            // A finished picture each frame, as on the screen.
            if (hidden_) glFlush();
            else window_->present();
        }
        if (options_.screenshot && problem.empty()) {
            int w = 0, h = 0;
            const std::vector<std::uint8_t> pixels = window_->readPixels(w, h);
            problem = writePng(*options_.screenshot, pixels, w, h);
        }
    }
    glFinish();
    const double wall = seconds(Clock::now() - started);
    if (figures_.framesShown > 0) {
        figures_.submitMicrosPerFrame = submitSeconds_ * 1e6 / double(figures_.framesShown);
        figures_.framesPerSecond = wall > 0 ? double(figures_.framesShown) / wall : 0;
    }
    return problem;
}

}  // namespace engine
