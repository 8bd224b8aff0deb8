#include <fmt/format.h>

#include <array>

#include "content/CareerMissions.h"
#include "content/ClassicMenuKit.h"
#include "content/Content.h"
#include "content/MissionController.h"
#include "content/SquadKit.h"
#include "mission/Levelshandler.h"
#include "mission/Setplayerposition.h"
#include "mission/Tutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderSettings.h"
#include "platform/squad/SquadController.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "state/LayersAndTags.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The older missions are fought in a walled compound the size of the
// theme yards, so every career layout finds its ground and its cover.
constexpr float kCompoundSide = 240;
constexpr float kNavCellSize = 0.5f;
constexpr int kSceneryLayer = 0;
// Where the player starts each mission: the layouts put their soldiers
// ahead of this point.
constexpr Vector3 kStart{0, 0, -40};

// Low walls across the compound where the layouts expect cover (their
// guards hide beside it), each with a place behind it to hide in.
struct Wall {
    Vector3 centre;
    Vector3 size;
};
constexpr std::array<Wall, 7> kWalls = {{
    {{-27, 1, 31}, {3, 2, 1.5f}},
    {{-16, 1, 36}, {4, 2, 1.5f}},
    {{-5, 1, 32}, {3, 2, 1.5f}},
    {{6, 1, 37}, {4, 2, 1.5f}},
    {{16, 1, 33}, {3, 2, 1.5f}},
    {{27, 1, 38}, {4, 2, 1.5f}},
    {{0, 1.5f, 60}, {14, 3, 2}},
}};

// The older tutorial's hints by index: they are shown out of step order
// (the jump comes before the crouch).
constexpr std::array<const char*, 9> kOlderHints = {
    "Drag across the screen to look around",
    "Press the joystick to move",
    "Press FIRE to shoot",
    "Press SCOPE to zoom in",
    "Press SCOPE again to zoom out",
    "Press the crouch button to duck",
    "Press it again to stand",
    "Press JUMP to jump",
    "Good! Now finish the mission",
};

void buildCompound(engine::World& w) {
    GameObject& compound = w.createObject("Compound");
    GameObject& ground = w.createObject("Ground", &compound);
    ground.addComponent<engine::BoxCollider>()->size = {kCompoundSide, 1, kCompoundSide};
    ground.transform().setPosition({0, -0.5f, 0});
    for (size_t i = 0; i < kWalls.size(); ++i) {
        GameObject& wall = w.createObject(fmt::format("Wall{}", i + 1), &compound);
        wall.addComponent<engine::BoxCollider>()->size = kWalls[i].size;
        wall.transform().setPosition(kWalls[i].centre);
        const Vector3 behind{kWalls[i].centre.x, 0, kWalls[i].centre.z + kWalls[i].size.z / 2 + 1};
        buildCoverPoint(compound, fmt::format("Wall{}_Cover", i + 1), behind);
    }
}

// What the soldiers' eyes and guns cannot pass: the compound, the bodies,
// and the player's hit area on the layer his own rays ignore.
void buildSquads(engine::World& w) {
    auto* squads = w.createObject("SquadController").addComponent<engine::SquadController>();
    squads->targetLayerMask =
        layers::maskOf(kSceneryLayer) | layers::maskOf(layers::kSquadBody) | layers::maskOf(layers::kUnhittable);
}

// The first mission teaches the controls. The tutorial sits inside that
// mission's object, so it only comes to life when mission 1 is played.
void buildOlderTutorial(engine::World& w, GameObject& firstMission, UIcontrol& c) {
    auto* tutorial = w.createObject("Tutorial", &firstMission).addComponent<Tutorial>();
    tutorial->Pausebtn = hudControl(c, "PauseButton");
    tutorial->Joystickbtn = hudControl(c, "Joystick");
    tutorial->Shootbtn = hudControl(c, "FireButton");
    tutorial->Zoombtn = hudControl(c, "ScopeButton");
    tutorial->Crouchbtn = hudControl(c, "CrouchButton");
    tutorial->Jumpbtn = hudControl(c, "JumpButton");
    tutorial->Alltutorialtexts = buildHints(c, kOlderHints, 170);
}

void buildIngame(engine::World& w) {
    engine::RenderSettings::of(w).fog = false;
    engine::NavMeshSettings nav = engine::NavMesh::of(w).settings();
    nav.cellSize = kNavCellSize;
    engine::NavMesh::of(w).setSettings(nav);
    auto* events = w.createObject("EventSystem").addComponent<engine::EventSystem>();
    buildCompound(w);
    buildSquads(w);

    // Before the mission controller: the level setup switches the chosen
    // mission on before the controller first looks for a tutorial.
    GameObject& missions = w.createObject("Missions");
    auto* handler = w.createObject("Levelshandler").addComponent<Levelshandler>();
    GameObject* first = nullptr;
    for (int n = 1; n <= kClassicMissions; ++n) {
        GameObject& m = w.createObject(fmt::format("Level{}", n), &missions);
        GameObject& start = w.createObject("StartPoint", &m);
        start.transform().setPosition(kStart);
        start.addComponent<Setplayerposition>();
        m.setActive(false);
        buildCareerMission(m, n);
        handler->Alllevels.push_back(&m);
        if (n == 1) first = &m;
    }

    UIcontrol& controller = buildMissionController(w, *events, 1);
    buildOlderTutorial(w, *first, controller);
}

}  // namespace

void registerIngameScene() { engine::SceneManager::registerScene(kIngameScene, kIngameBuildIndex, buildIngame); }

}  // namespace content
