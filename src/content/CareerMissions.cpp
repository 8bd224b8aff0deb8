#include "content/CareerMissions.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <vector>

#include "content/ChopperKit.h"
#include "content/PropKit.h"
#include "content/SoldierKit.h"
#include "content/SquadKit.h"
#include "enemies/AIplayercontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace content {
namespace {

using engine::Vector3;
using State = AIplayerstate;

// The player starts at (0, 0, -40) looking along +Z; the crates of the yard
// stand in a row at z 30 to 40, so whoever stands beyond them is out of
// sight. Hiding points lie beside cover, where a crouching soldier is still a
// target for a patient sniper.
struct Guard {
    float x, z;
    float yaw;  // 180 faces the player's side
    State start;
    bool walkable;
    float hideX, hideZ;
};

struct Box {
    Vector3 centre, size;
};

struct Layout {
    std::vector<Guard> guards;
    // Civilians walk these loops (x, z), starting at the first way-point.
    std::vector<std::vector<engine::Vector2>> civilians;
    // Mines lie where a player who leaves the start point would walk.
    std::vector<engine::Vector2> mines;
    std::vector<Box> alertVolumes;
    std::optional<Vector3> finish;
};

constexpr State I = State::Idle;
constexpr State R = State::Run;
constexpr State A = State::ShootingIdle;

// One layout per career level, 1 to 20. The levels whose briefings speak of
// an order, secret agents or a ten-second alarm are fought by squads (below)
// and keep only their workers and mines here.
const std::array<Layout, 20>& careerLayouts() {
    static const std::array<Layout, 20> layouts = {{
        // 1: the cargo yard, three guards who never saw it coming
        {{{-6, 0, 180, I, false, -10, 24}, {4, 6, 200, I, false, 8, 26}, {12, 14, 160, I, false, 18, 26}}, {}, {}, {}, {}},
        // 2: the enemy base; two patrol, a worker crosses the yard
        {{{-12, 4, 180, I, true, -12, 24}, {0, 10, 180, I, false, 2, 27}, {10, 2, 180, I, true, 12, 24},
          {20, 16, 220, I, false, 20, 27}},
         {{{-20, -10}, {20, -10}}},
         {},
         {},
         {}},
        // 3: two pairs talking face to face, one sentry
        {{{-10, 8, 90, I, false, -12, 26}, {-6, 8, 270, I, false, -3, 26}, {8, 12, 90, I, false, 6, 26},
          {12, 12, 270, I, false, 16, 26}, {0, 20, 180, I, false, 0, 27}},
         {},
         {},
         {},
         {}},
        // 4: the hideout; the way in is mined and the exit lies beyond the yard
        {{{-14, 6, 180, I, false, -18, 24}, {-4, 12, 180, I, true, -6, 26}, {6, 4, 180, I, false, 9, 24},
          {14, 14, 180, I, true, 18, 26}, {0, 22, 180, I, false, 2, 27}},
         {},
         {{0, -22}, {-8, -12}},
         {},
         Vector3{0, 1, 60}},
        // 5: squads, in an order of their own
        {},
        // 6: squads on the clock
        {},
        // 7: squads with an agent among them, and the workers of the yard
        {{}, {{{-18, -8}, {18, -8}}, {{10, 20}, {-10, 20}}}, {}, {}, {}},
        // 8: squads, in an order of their own
        {},
        // 9: the escape; everyone is on the move
        {{{-16, 2, 180, R, true, -18, 24}, {-6, 8, 180, R, true, -8, 26}, {4, 4, 180, R, true, 6, 24},
          {12, 12, 180, R, true, 14, 26}, {20, 0, 180, R, true, 22, 22}},
         {},
         {{0, -20}},
         {{{0, 1, 26}, {60, 2, 4}}},
         {}},
        // 10: squads on the clock
        {},
        // 11: surrounded; they are already waiting, some behind the player
        {{{-12, 0, 180, A, false, -14, 22}, {10, 4, 180, A, false, 12, 24}, {0, 16, 180, A, false, 2, 26},
          {-28, -40, 90, A, false, -30, -30}, {28, -44, 270, A, false, 30, -34}, {0, -78, 0, A, false, 4, -80}},
         {},
         {{-6, -30}, {6, -50}},
         {},
         {}},
        // 12: squads, in an order of their own
        {},
        // 13: squads with an agent among them, and the workers of the yard
        {{}, {{{-22, -6}, {0, -2}, {22, -6}}, {{16, 22}, {-16, 22}}}, {}, {}, {}},
        // 14: squads on the clock beyond a mined approach
        {{}, {}, {{0, -24}, {-10, -16}, {10, -16}}, {}, {}},
        // 15: squads, in an order of their own
        {},
        // 16: inside the base; patrols, a worker and an alarm zone
        {{{-18, 4, 180, I, true, -20, 24}, {-8, 10, 90, I, false, -10, 26}, {-4, 10, 270, I, false, -2, 26},
          {6, 6, 180, I, true, 8, 24}, {14, 14, 180, I, false, 16, 26}, {22, 0, 180, I, true, 24, 22}},
         {{{-20, -12}, {20, -12}}},
         {},
         {{{0, 1, 0}, {10, 2, 6}}},
         {}},
        // 17: squads with an agent among them, and workers everywhere; the
        // one in the middle crosses the view, for one walking to and fro
        // along it would hide the middle knot for good
        {{}, {{{-22, -4}, {22, -4}}, {{-12, -24}, {12, -24}}, {{18, 20}, {-18, 20}}}, {}, {}, {}},
        // 18: squads on the clock at the gate
        {},
        // 19: the ambush; enemies on every side and the way out mined
        {{{-14, 2, 180, A, false, -16, 22}, {0, 12, 180, A, false, 2, 26}, {14, 4, 180, A, false, 16, 24},
          {-30, -36, 90, A, false, -32, -28}, {30, -46, 270, A, false, 32, -38}, {-10, -80, 0, A, false, -14, -82},
          {12, -76, 0, A, false, 16, -78}},
         {},
         {{0, -56}, {-6, -64}},
         {},
         Vector3{0, 1, -100}},
        // 20: the final showdown
        {{{-20, 4, 180, I, true, -22, 24}, {-12, 12, 90, I, false, -14, 26}, {-8, 12, 270, I, false, -6, 26},
          {0, 6, 180, I, true, 2, 24}, {8, 18, 180, I, false, 10, 27}, {16, 8, 180, I, true, 18, 24},
          {24, 16, 180, A, false, 24, 27}},
         {{{-24, -8}, {24, -8}}, {{18, 22}, {-18, 22}}},
         {{0, -26}},
         {{{-4, 1, 4}, {14, 2, 8}}},
         {}},
    }};
    return layouts;
}

// A squad soldier's spawn point. Soldiers number themselves in the order of
// this list, which is the order a kill-in-order mission wants them dead.
struct Squaddie {
    float x, z;
    float yaw;  // 180 faces the player's side
    AItype tactics;
    // Where it walks before it has noticed anyone (x, z).
    std::optional<engine::Vector2> patrol;
    // The notice distance as the package takes it, squared: 10000 is 100 units.
    float lineOfSight = 10000;
};

struct SquadLayout {
    int level;
    std::vector<Squaddie> soldiers;
    // Low crates (x, z) with a cover point behind each: a soldier there is
    // out of the cover finder's sight but still shows his head.
    std::vector<engine::Vector2> crates;
};

constexpr AItype F = AItype::Followplayer;
constexpr AItype T = AItype::Tacticalplayer;
// Facing away, or walking across the player's view: unaware of him until hit.
constexpr float kAway = 0;
constexpr float kAcross = 90;
// Far enough that a soldier walking about the yard notices nobody at the
// start point (50 units) until a shot wakes it.
constexpr float kShortSight = 2500;

const std::vector<SquadLayout>& squadLayouts() {
    static const std::vector<SquadLayout> layouts = {
        // Kill in order: the numbers run neither left to right nor front to
        // back, and the walkers cross, so the player reads each number off
        // the soldier before he fires.
        {5,
         {{6, 14, 180, F, engine::Vector2{-6, 14}, kShortSight},
          {-16, 8, 180, F, std::nullopt, kShortSight},
          {16, 6, kAcross, F, engine::Vector2{2, 6}, kShortSight},
          {-4, 18, 180, T, std::nullopt, kShortSight},
          {-8, 4, kAcross, F, engine::Vector2{10, 4}, kShortSight}},
         {{-10, -6}, {10, -8}}},
        {8,
         {{12, 16, 180, T, std::nullopt, kShortSight},
          {-18, 6, kAcross, F, engine::Vector2{-4, 6}, kShortSight},
          {0, 12, 180, F, std::nullopt, kShortSight},
          {16, 4, kAcross, F, engine::Vector2{4, 4}, kShortSight},
          {-9, 16, 180, T, engine::Vector2{9, 16}, kShortSight}},
         {{-8, -8}, {8, -12}}},
        {12,
         {{10, 18, 180, T, std::nullopt, kShortSight},
          {-15, 4, kAcross, F, std::nullopt, kShortSight},
          {-10, 18, 180, T, std::nullopt, kShortSight},
          {15, 4, -kAcross, F, std::nullopt, kShortSight},
          {-5, 4, kAcross, F, engine::Vector2{5, 4}, kShortSight},
          {5, 8, kAcross, F, engine::Vector2{-5, 8}, kShortSight}},
         {{-12, -6}, {0, -10}, {12, -6}}},
        {15,
         {{-4, 14, 180, F, std::nullopt, kShortSight},
          {20, 2, 160, T, std::nullopt, kShortSight},
          {-20, 2, 200, T, std::nullopt, kShortSight},
          {12, 10, kAcross, F, engine::Vector2{-12, 12}, kShortSight},
          {4, 14, 180, F, std::nullopt, kShortSight},
          {-12, 10, kAcross, F, engine::Vector2{12, 8}, kShortSight}},
         {{-14, -8}, {14, -8}}},

        // Ten seconds from the first hit: the soldiers walk the yard unaware,
        // and one that is hit runs for the low crates and fires from there.
        // A body shot that does not kill starts a race.
        {6,
         {{-12, 6, kAcross, T, engine::Vector2{0, 6}},
          {-2, 14, kAway, T, std::nullopt},
          {8, 10, kAcross, T, engine::Vector2{16, 10}},
          {16, 2, kAway, F, std::nullopt}},
         {{-10, -8}, {6, -6}, {16, -10}}},
        {10,
         {{-16, 4, kAcross, T, engine::Vector2{-4, 4}},
          {-6, 12, kAway, T, std::nullopt},
          {4, 8, kAcross, T, engine::Vector2{14, 8}},
          {12, 14, kAway, F, std::nullopt},
          {20, 2, kAcross, T, engine::Vector2{8, 0}}},
         {{-14, -6}, {-2, -10}, {10, -6}, {20, -10}}},
        {14,
         {{-12, 6, kAway, T, std::nullopt},
          {-4, 12, kAcross, T, engine::Vector2{6, 12}},
          {6, 8, kAway, F, std::nullopt},
          {14, 14, kAcross, T, engine::Vector2{22, 14}},
          {22, 2, kAway, T, std::nullopt}},
         {{-12, -4}, {2, -6}, {16, -4}}},
        {18,
         {{-14, 4, kAcross, T, engine::Vector2{-6, 4}},
          {-8, 10, kAway, T, std::nullopt},
          {-2, 10, kAway, F, std::nullopt},
          {6, 10, kAcross, T, engine::Vector2{14, 10}},
          {12, 14, kAway, T, std::nullopt},
          {20, 4, kAcross, F, engine::Vector2{10, 2}}},
         {{-12, -6}, {-2, -8}, {8, -6}, {18, -8}}},

        // A secret agent among the enemies: they stand and walk in tight
        // knots, so whichever of them is the agent has enemies at his
        // shoulder and a hurried shot finds the wrong man. One of each knot
        // has seen the player; the others turn when the shooting starts.
        {7,
         {{-8, 10, 180, F, std::nullopt},
          {-6.5f, 11, kAcross, T, std::nullopt},
          {6, 8, 180, F, std::nullopt},
          {7.5f, 9.5f, kAway, T, std::nullopt},
          {6.5f, 12, kAcross, F, engine::Vector2{-7, 12}}},
         {{-8, -6}, {8, -6}}},
        {13,
         {{-16, 6, 180, F, std::nullopt},
          {-14.5f, 7, kAcross, T, std::nullopt, kShortSight},
          {0, 12, kAway, F, std::nullopt, kShortSight},
          {1.5f, 13, 180, T, std::nullopt},
          {14, 8, kAcross, F, engine::Vector2{0, 9}, kShortSight},
          {15.5f, 9, kAway, T, std::nullopt, kShortSight}},
         {{-12, -6}, {0, -8}, {12, -6}}},
        // Here every soldier keeps to cover: whoever is the agent, he must
        // not run up to the player, where he would stand in the view and
        // shoot at a player who may not shoot back.
        {17,
         {{-18, 6, kAcross, T, engine::Vector2{-2, 7}, kShortSight},
          {-16.5f, 7, 180, T, std::nullopt},
          {-2, 8, kAway, T, std::nullopt, kShortSight},
          {-0.5f, 9, 180, T, std::nullopt},
          {14, 8, kAcross, T, engine::Vector2{0, 9}, kShortSight},
          {15.5f, 9, kAway, T, std::nullopt, kShortSight},
          {6, 16, 180, T, std::nullopt, kShortSight}},
         {{-14, -8}, {0, -6}, {14, -8}}},
    };
    return layouts;
}

// The squad missions that end with the gunship, one of each kind: the
// order, the agent, the clock. It waits beyond the yard, high over the far
// crates, and comes when the soldiers are down to their last.
constexpr int kHelicopterLevels[] = {8, 13, 18};
const Vector3 kHelicopterArrival{0, 28, 90};

const SquadLayout* squadLayoutOf(int level) {
    for (const SquadLayout& l : squadLayouts())
        if (l.level == level) return &l;
    return nullptr;
}

void buildSquads(engine::GameObject& mission, const SquadLayout& layout) {
    int n = 0;
    for (const Squaddie& s : layout.soldiers) {
        SquadPlacement placement;
        placement.position = {s.x, 0, s.z};
        placement.yaw = s.yaw;
        placement.tactics = s.tactics;
        if (s.patrol) placement.patrol = Vector3{s.patrol->x, 0, s.patrol->y};
        placement.lineOfSight = s.lineOfSight;
        buildSquadSpawner(mission, fmt::format("CreateAIplayer{}", ++n), placement);
    }
    int c = 0;
    for (const engine::Vector2& at : layout.crates) buildCoverCrate(mission, fmt::format("CoverCrate{}", ++c), {at.x, 0, at.y});
}

}  // namespace

bool hasSquads(int level) { return squadLayoutOf(level) != nullptr; }

bool hasHelicopter(int level) {
    for (int l : kHelicopterLevels)
        if (l == level) return true;
    return false;
}

int squadCount(int level) {
    const SquadLayout* layout = squadLayoutOf(level);
    return layout ? int(layout->soldiers.size()) : 0;
}

void buildCareerMission(engine::GameObject& mission, int level) {
    if (level < 1 || level > 20) {
        engine::Log::error("no career layout for level {}", level);
        return;
    }
    if (const SquadLayout* squads = squadLayoutOf(level)) buildSquads(mission, *squads);
    if (hasHelicopter(level)) buildChopperSetup(mission, kHelicopterArrival);
    const Layout& layout = careerLayouts()[size_t(level - 1)];
    int n = 0;
    for (const Guard& g : layout.guards) {
        SoldierPlacement placement;
        placement.position = {g.x, 0, g.z};
        placement.yaw = g.yaw;
        placement.start = g.start;
        placement.walkable = g.walkable;
        placement.hidePoints = {{g.hideX, 0, g.hideZ}};
        buildScriptedSoldier(mission, fmt::format("AIplayer{}", ++n), placement);
    }
    int c = 0;
    for (const auto& loop : layout.civilians) {
        std::vector<Vector3> points;
        for (const engine::Vector2& p : loop) points.push_back({p.x, 0, p.y});
        buildCivilian(mission, fmt::format("Civilian{}", ++c), points.front(), points);
    }
    int m = 0;
    for (const engine::Vector2& p : layout.mines) buildExplosive(mission, fmt::format("Mine{}", ++m), {p.x, 0, p.y}, {3, 2, 3});
    int a = 0;
    for (const Box& b : layout.alertVolumes) buildAlertVolume(mission, fmt::format("AlertVolume{}", ++a), b.centre, b.size);
    if (layout.finish) buildFinishTrigger(mission, "Finish", *layout.finish, {6, 2, 2});
}

}  // namespace content
