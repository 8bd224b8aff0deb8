#include <fmt/format.h>

#include <array>

#include "content/Content.h"
#include "content/MissionController.h"
#include "mission/Controlstutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// One hint per step of the tutorial, the last for its end.
const std::array<const char*, 9> kHints = {
    "Swipe the screen to look around",
    "Hold the joystick to walk",
    "Tap the crouch button to crouch",
    "Tap the button again to stand up",
    "Tap JUMP to jump",
    "Tap SCOPE to zoom in",
    "Hold the fire button to shoot",
    "Tap SCOPE again to zoom out",
    "Well done! You are ready for your first mission",
};

// A yard the size of a shooting range: flat ground, a few crates to walk
// round and boards down range to aim the scope at.
void buildYard(engine::World& w) {
    GameObject& yard = w.createObject("TrainingYard");
    GameObject& ground = w.createObject("Ground", &yard);
    ground.addComponent<engine::BoxCollider>()->size = {120, 1, 120};
    ground.transform().setPosition({0, -0.5f, 0});
    const std::array<Vector3, 3> crates = {Vector3{-6, 1, -30}, Vector3{6, 1, -28}, Vector3{0, 1, -20}};
    for (size_t i = 0; i < crates.size(); ++i) {
        GameObject& crate = w.createObject(fmt::format("Crate{}", i + 1), &yard);
        crate.addComponent<engine::BoxCollider>()->size = {2, 2, 2};
        crate.transform().setPosition(crates[i]);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& board = w.createObject(fmt::format("Board{}", i + 1), &yard);
        board.addComponent<engine::BoxCollider>()->size = {2, 3, 0.2f};
        board.transform().setPosition({-10.0f + 10.0f * float(i), 1.5f, 20});
    }
}

// The hints stand over the HUD's controls.
void buildTutorial(engine::World& w, UIcontrol& c) {
    auto* tutorial = w.createObject("Controlstutorial").addComponent<Controlstutorial>();
    tutorial->Joystick = hudControl(c, "Joystick");
    tutorial->Jumpbtn = hudControl(c, "JumpButton");
    tutorial->Zoombtn = hudControl(c, "ScopeButton");
    tutorial->Crouch = hudControl(c, "CrouchButton");
    tutorial->Shootbtn = hudControl(c, "FireButton");
    tutorial->Alltexts = buildHints(c, kHints, 160);
}

void buildHelp(engine::World& w) {
    engine::RenderSettings::of(w).fog = false;
    auto* events = w.createObject("EventSystem").addComponent<engine::EventSystem>();
    buildYard(w);
    // The ambience of the first theme: the yard sits beside its levels.
    UIcontrol& controller = buildMissionController(w, *events, 1);
    buildTutorial(w, controller);
}

}  // namespace

void registerHelpScene() { engine::SceneManager::registerScene(kHelpScene, kHelpBuildIndex, buildHelp); }

}  // namespace content
