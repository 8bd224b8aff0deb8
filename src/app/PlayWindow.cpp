#include "app/PlayWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "app/Autoplay.h"
#include "app/FreeWorldBot.h"
#include "app/MissionBot.h"
#include "app/Session.h"
#include "content/SquadKit.h"
#include "platform/core/FieldTraits.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/World.h"
#include "platform/window/FrontEnd.h"
#include "state/LayersAndTags.h"

namespace app {

namespace {
// An hour of frames at 60 a second, as the driver's frame limit.
constexpr long long kMaxFrames = 216000;
}  // namespace

engine::SceneLook gameLook() {
    using engine::Color;
    using engine::ObjectLook;
    using engine::SpriteLook;
    using engine::SpriteShape;
    engine::SceneLook look;
    // First match wins: a civilian's parts are tagged like a soldier's, so
    // the civilian above them is asked first.
    look.objects = {
        {tags::kPlayer, -1, "", true, {}, true},
        {tags::kCivilian, -1, "", true, {0.25f, 0.55f, 0.95f, 1}},
        {tags::kHead, -1, "", false, {0.95f, 0.35f, 0.15f, 1}},
        {tags::kHitbox, -1, "", false, {0.75f, 0.1f, 0.1f, 1}},
        // A squad soldier's head and neck are one box, of the head's colour
        // (its name gains a mark once it has taken a head-shot).
        {tags::kSquadHitBox, layers::kSquadBody, content::kNeckHeadName, false, {0.95f, 0.35f, 0.15f, 1}},
        {tags::kSquadHitBox, -1, "", false, {0.75f, 0.1f, 0.1f, 1}},
        {"", layers::kEnemyBody, "", false, {0.75f, 0.1f, 0.1f, 1}},
        {"", layers::kSquadBody, "", false, {0.75f, 0.1f, 0.1f, 1}},
        {tags::kHelicopter, -1, "", true, {0.3f, 0.33f, 0.2f, 1}},
        {tags::kBalloon, -1, "", true, {0.95f, 0.2f, 0.75f, 1}},
        {tags::kBonusPoint, -1, "", true, {1.0f, 0.85f, 0.1f, 1}},
        {"", -1, "Ground", false, {0.45f, 0.55f, 0.3f, 1}},
        {"", -1, "Crate", false, {0.55f, 0.4f, 0.22f, 1}},
        {"", -1, "Cover", false, {0.55f, 0.4f, 0.22f, 1}},
        {"", layers::kUnhittable, "", false, {0.8f, 0.8f, 0.75f, 1}},
        {"", -1, "HealthPickup", false, {0.9f, 0.15f, 0.15f, 1}},
        {"", -1, "AmmoPickup", false, {0.85f, 0.7f, 0.1f, 1}},
        {"", -1, "CashPickup", false, {0.15f, 0.8f, 0.25f, 1}},
        // The gun shop's turntable.
        {"", -1, "GunStock", false, {0.42f, 0.28f, 0.16f, 1}},
        {"", -1, "GunScope", false, {0.12f, 0.12f, 0.14f, 1}},
        {"", -1, "Gun", false, {0.32f, 0.34f, 0.36f, 1}},
    };
    look.fallbackColour = {0.6f, 0.6f, 0.62f, 1};
    // The game's sprites are the soldiers' map icons, laid on the ground
    // under the map camera: only the minimap shows them.
    look.spritesInFramesOnly = true;
    const Color white{1, 1, 1, 1};
    look.sprites = {
        {"Scope_*", SpriteShape::ScopeSight, white},
        {"Crosshair", SpriteShape::Crosshair, white},
        {"ResumeRing*", SpriteShape::Ring, white},
        {"Blood_*", SpriteShape::Rect, {0.7f, 0.0f, 0.0f, 0.35f}},
        {"HealthBar", SpriteShape::Rect, {0.2f, 0.85f, 0.25f, 0.9f}},
        {"FireButton", SpriteShape::Rect, {0.85f, 0.2f, 0.15f, 0.55f}},
        {"JoystickPad", SpriteShape::Rect, {1, 1, 1, 0.18f}},
        {"JoystickKnob", SpriteShape::Rect, {1, 1, 1, 0.45f}},
        // A result page dims the mission behind its figures.
        {"ResultPage", SpriteShape::Rect, {0.04f, 0.05f, 0.08f, 0.78f}},
        {"FreeWorldPage", SpriteShape::Rect, {0.04f, 0.05f, 0.08f, 0.92f}},
        {"DifficultyButton_Normal", SpriteShape::Rect, {0.15f, 0.2f, 0.3f, 0.75f}},
        {"DifficultyButton_Selected", SpriteShape::Rect, {0.8f, 0.65f, 0.15f, 0.9f}},
        {"DropdownBox", SpriteShape::Rect, {0.1f, 0.12f, 0.16f, 0.9f}},
        {"*_bg", SpriteShape::Rect, {0.15f, 0.2f, 0.3f, 0.75f}},
        {"*Button", SpriteShape::Rect, {0.15f, 0.2f, 0.3f, 0.6f}},
        {"MissionTitle", SpriteShape::Rect, {0.8f, 0.65f, 0.15f, 0.9f}},
        {"LevelCompleteBadge", SpriteShape::Rect, {0.2f, 0.7f, 0.3f, 0.9f}},
        {"LevelStatusTitle", SpriteShape::Rect, {0.5f, 0.38f, 0.06f, 0.9f}},
        {"LoadingBackdrop", SpriteShape::Rect, {0.05f, 0.06f, 0.09f, 1}},
        {"LoadingBar", SpriteShape::Rect, {0.85f, 0.7f, 0.2f, 0.95f}},
        {"LevelFailBadge", SpriteShape::Rect, {0.8f, 0.15f, 0.1f, 0.9f}},
        {"Bonus*", SpriteShape::Rect, {1.0f, 0.8f, 0.1f, 0.9f}},
        {"ResumeBg_*", SpriteShape::Rect, {0.05f, 0.05f, 0.08f, 0.85f}},
        // The page manager's menu: dark grounds, gold for what is chosen or
        // paid for, locks that darken what they cover.
        {"MenuBackdrop", SpriteShape::Rect, {0.06f, 0.08f, 0.12f, 1}},
        {"ShopTopBar", SpriteShape::Rect, {0.06f, 0.08f, 0.12f, 0.9f}},
        {"StatsPanel", SpriteShape::Rect, {0.06f, 0.08f, 0.12f, 0.85f}},
        {"SettingsPanel", SpriteShape::Rect, {0.1f, 0.13f, 0.19f, 0.9f}},
        {"CoinsPanel", SpriteShape::Rect, {0.1f, 0.13f, 0.19f, 0.9f}},
        {"CoinIcon", SpriteShape::Rect, {1.0f, 0.8f, 0.15f, 1}},
        {"LevelTile", SpriteShape::Rect, {0.2f, 0.32f, 0.5f, 1}},
        {"LevelSelectStrip", SpriteShape::Rect, {0.2f, 0.65f, 0.3f, 0.95f}},
        {"LevelLock", SpriteShape::Rect, {0.02f, 0.02f, 0.04f, 0.55f}},
        {"ModeLock", SpriteShape::Rect, {0.02f, 0.02f, 0.04f, 0.7f}},
        {"Padlock", SpriteShape::Rect, {0.85f, 0.7f, 0.2f, 0.95f}},
        {"ScrollTrack", SpriteShape::Rect, {0.2f, 0.22f, 0.28f, 0.9f}},
        {"ScrollHandle", SpriteShape::Rect, {0.85f, 0.7f, 0.2f, 1}},
        {"StatTrack", SpriteShape::Rect, {0.2f, 0.22f, 0.28f, 0.9f}},
        {"StatFill", SpriteShape::Rect, {0.85f, 0.7f, 0.2f, 1}},
        {"SoundOn", SpriteShape::Rect, {0.2f, 0.65f, 0.3f, 0.95f}},
        {"SoundOff", SpriteShape::Rect, {0.75f, 0.2f, 0.15f, 0.95f}},
        {"Speaker", SpriteShape::Rect, {1, 1, 1, 0.85f}},
        {"QualityNormal", SpriteShape::Rect, {0.15f, 0.2f, 0.3f, 0.75f}},
        {"QualitySelected", SpriteShape::Rect, {0.8f, 0.65f, 0.15f, 0.9f}},
        {"HandPointer", SpriteShape::Rect, {1, 1, 1, 0.9f}},
    };
    // The weapon camera draws the rifle over the view, and the rifle has no
    // shape of its own yet; the map camera's top view is the minimap.
    look.cameras = {{"WeaponCamera", true, ""}, {"MapCamera", false, "Mapset"}};
    look.shortcuts = {
        {engine::KeyCode::Mouse1, "ScopeButton"},
        {engine::KeyCode::C, "CrouchButton"},
    };
    return look;
}

std::optional<std::string> parsePlayOptions(const std::string& mode, const std::string& level, bool autoplay,
                                            const std::string& frames, const std::string& screenshot,
                                            const std::string& inputScript, PlayOptions& options) {
    AutoplayOptions choice;
    choice.mode = mode;
    if (auto problem = parseLevelChoice(level, "", choice)) return problem;
    if (!level.empty() || !mode.empty()) options.level = choice.first;
    options.mode = mode.empty() ? "career" : mode;
    options.autoplay = autoplay;
    // The bot starts in a mission, as `longshot autoplay` does.
    if (autoplay && !options.level) options.level = 1;
    if (!frames.empty()) {
        long long n = 0;
        if (!engine::text::parseInt(frames, n) || n < 1 || n > kMaxFrames)
            return fmt::format("--frames {} is not a frame count (1 to {})", frames, kMaxFrames);
        options.frames = n;
    }
    if (!inputScript.empty()) {
        if (autoplay) return std::string("--input-script and --autoplay: only one of them can play");
        std::string problem;
        options.inputScript = engine::InputScript::load(inputScript, problem);
        if (!options.inputScript) return "--input-script " + problem;
        if (options.inputScript->lastFrame() > kMaxFrames)
            return fmt::format("--input-script {}: frame {} is past the frame limit {}", inputScript,
                               options.inputScript->lastFrame(), kMaxFrames);
        // The script's own length, unless a frame count is given.
        if (options.frames == 0) options.frames = std::max(1LL, options.inputScript->lastFrame());
    }
    if (!screenshot.empty()) {
        if (options.frames == 0) return std::string("--screenshot needs --frames: the picture is the last of those frames");
        const std::filesystem::path path(screenshot);
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) return "--screenshot " + screenshot + ": no folder " + folder.string();
        if (std::filesystem::is_directory(path, ec)) return "--screenshot " + screenshot + " is a folder";
        options.screenshot = path;
    }
    return std::nullopt;
}

int runPlay(Session& session, const PlayOptions& options, std::ostream& out, std::ostream& err) {
    engine::World& world = session.startWorld();
    // A level that cannot start is refused before a window flashes up.
    std::unique_ptr<MissionBot> bot;
    std::unique_ptr<FreeWorldBot> freeWorld;
    if (options.level) {
        if (auto problem = startMission(session, *modeNamed(options.mode), *options.level)) {
            err << "longshot: " << *problem << "\n";
            return 1;
        }
        if (options.autoplay) {
            bot = std::make_unique<MissionBot>(world, session.frameTime(), out);
            // Free world starts at its set-up page; the bot chooses what autoplay chooses by default.
            if (*modeNamed(options.mode) == AutoplayMode::FreeWorld) {
                const AutoplayOptions choice;
                freeWorld = std::make_unique<FreeWorldBot>(*bot, choice.enemies, choice.difficulty);
                bot->setModePlay(freeWorld.get());
            }
            bot->begin(*options.level);
        }
    } else if (!world.scenes().load(0)) {
        err << "longshot: no boot scene\n";
        return 1;
    }

    engine::FrontEndOptions front;
    front.look = gameLook();
    front.frames = options.frames;
    front.frameTime = session.frameTime();
    front.screenshot = options.screenshot;
    front.inputScript = options.inputScript;
    std::unique_ptr<engine::FrontEnd> window;
    try {
        window = std::make_unique<engine::FrontEnd>(world, std::move(front));
    } catch (const std::exception& e) {
        err << "longshot: " << e.what() << "\n";
        return 1;
    }
    // Sound only for a person at the window: a fixed run of frames (the
    // screenshot tests) has nobody listening, and no device to open in CI.
    engine::SdlAudioOutput sound;
    if (options.frames == 0 && sound.open())
        window->setAfterFrame([&sound](engine::World& w) { sound.feed(w, w.unscaledDeltaTime()); });

    std::function<void(double)> step;
    if (bot) {
        // The bot plays its mission to the end; the game then runs on for
        // the player to look at.
        bool playing = true;
        step = [&world, &bot, playing](double frameTime) mutable {
            if (playing) playing = bot->step();
            else world.frame(frameTime);
        };
    }
    const std::string problem = window->run(step);
    const engine::FrontEndFigures& f = window->figures();
    out << fmt::format("play: {} frames at {} x {}, {} objects drawn, draw submission {:.0f} us a frame, {:.1f} frames a second\n",
                       f.framesShown, f.width, f.height, f.objectsDrawn, f.submitMicrosPerFrame, f.framesPerSecond);
    if (!problem.empty()) {
        err << "longshot: " << problem << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
