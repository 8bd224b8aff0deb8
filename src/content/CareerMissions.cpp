#include "content/CareerMissions.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <vector>

#include "content/PropKit.h"
#include "content/SoldierKit.h"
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

// One layout per career level, 1 to 20. Briefings that speak of order,
// secret agents or a ten-second alarm get plain soldiers until the squads
// arrive; their mission files will then replace these guards.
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
        // 5: five in a row (the order comes with the squads)
        {{{-16, 10, 180, I, false, -18, 26}, {-8, 12, 180, I, false, -10, 26}, {0, 14, 180, I, false, 2, 26},
          {8, 12, 180, I, false, 10, 26}, {16, 10, 180, I, false, 18, 26}},
         {},
         {},
         {},
         {}},
        // 6: a guard post; whoever walks into it raises the alarm
        {{{-10, 0, 180, I, true, -12, 22}, {-2, 6, 180, I, false, -4, 26}, {6, 8, 180, I, false, 8, 26},
          {14, 0, 180, I, true, 16, 22}},
         {},
         {},
         {{{0, 1, 14}, {12, 2, 6}}},
         {}},
        // 7: guards among the workers
        {{{-14, 4, 180, I, false, -16, 24}, {-6, 12, 180, I, true, -8, 26}, {4, 8, 180, I, false, 6, 26},
          {12, 16, 180, I, true, 14, 26}, {20, 6, 180, I, false, 22, 24}},
         {{{-18, -8}, {18, -8}}, {{10, 20}, {-10, 20}}},
         {},
         {},
         {}},
        // 8: a line of five with a pair at its end
        {{{-18, 6, 180, I, false, -20, 24}, {-9, 9, 180, I, false, -11, 26}, {0, 12, 180, I, false, 2, 26},
          {9, 15, 90, I, false, 11, 26}, {13, 15, 270, I, false, 16, 26}},
         {},
         {},
         {},
         {}},
        // 9: the escape; everyone is on the move
        {{{-16, 2, 180, R, true, -18, 24}, {-6, 8, 180, R, true, -8, 26}, {4, 4, 180, R, true, 6, 24},
          {12, 12, 180, R, true, 14, 26}, {20, 0, 180, R, true, 22, 22}},
         {},
         {{0, -20}},
         {{{0, 1, 26}, {60, 2, 4}}},
         {}},
        // 10: the second guard post
        {{{-16, 4, 180, I, true, -18, 24}, {-6, 10, 180, I, false, -8, 26}, {4, 6, 180, I, false, 6, 26},
          {12, 12, 180, I, false, 14, 26}, {20, 2, 180, I, true, 22, 22}},
         {},
         {},
         {{{0, 1, 16}, {16, 2, 6}}},
         {}},
        // 11: surrounded; they are already waiting, some behind the player
        {{{-12, 0, 180, A, false, -14, 22}, {10, 4, 180, A, false, 12, 24}, {0, 16, 180, A, false, 2, 26},
          {-28, -40, 90, A, false, -30, -30}, {28, -44, 270, A, false, 30, -34}, {0, -78, 0, A, false, 4, -80}},
         {},
         {{-6, -30}, {6, -50}},
         {},
         {}},
        // 12: six in two rows
        {{{-15, 4, 180, I, false, -17, 22}, {-5, 4, 180, I, false, -7, 22}, {5, 4, 180, I, false, 7, 22},
          {15, 4, 180, I, false, 17, 22}, {-10, 18, 180, I, false, -12, 27}, {10, 18, 180, I, false, 12, 27}},
         {},
         {},
         {},
         {}},
        // 13: guards and workers in the yard
        {{{-16, 6, 180, I, true, -18, 24}, {-6, 14, 180, I, false, -8, 26}, {4, 10, 180, I, false, 6, 26},
          {14, 16, 180, I, true, 16, 26}, {22, 4, 180, I, false, 24, 24}},
         {{{-22, -6}, {0, -2}, {22, -6}}, {{16, 22}, {-16, 22}}},
         {},
         {},
         {}},
        // 14: a mined approach to a guard post
        {{{-12, 6, 180, I, false, -14, 24}, {-4, 12, 180, I, true, -6, 26}, {6, 8, 180, I, false, 8, 26},
          {14, 14, 180, I, true, 16, 26}, {22, 2, 180, I, false, 24, 22}},
         {},
         {{0, -24}, {-10, -16}, {10, -16}},
         {{{4, 1, 18}, {14, 2, 6}}},
         {}},
        // 15: six in a crescent
        {{{-20, 2, 200, I, false, -22, 22}, {-12, 10, 190, I, false, -14, 26}, {-4, 14, 180, I, false, -6, 26},
          {4, 14, 180, I, false, 6, 26}, {12, 10, 170, I, false, 14, 26}, {20, 2, 160, I, false, 22, 22}},
         {},
         {},
         {},
         {}},
        // 16: inside the base; patrols, a worker and an alarm zone
        {{{-18, 4, 180, I, true, -20, 24}, {-8, 10, 90, I, false, -10, 26}, {-4, 10, 270, I, false, -2, 26},
          {6, 6, 180, I, true, 8, 24}, {14, 14, 180, I, false, 16, 26}, {22, 0, 180, I, true, 24, 22}},
         {{{-20, -12}, {20, -12}}},
         {},
         {{{0, 1, 0}, {10, 2, 6}}},
         {}},
        // 17: agents and workers everywhere
        {{{-18, 6, 180, I, false, -20, 24}, {-10, 14, 180, I, true, -12, 26}, {-2, 8, 180, I, false, -4, 26},
          {6, 16, 180, I, false, 8, 27}, {14, 8, 180, I, true, 16, 26}, {22, 14, 180, I, false, 24, 26}},
         {{{-22, -4}, {22, -4}}, {{0, -20}, {0, 20}}, {{18, 20}, {-18, 20}}},
         {},
         {},
         {}},
        // 18: the third guard post, two pairs at the gate
        {{{-14, 4, 180, I, true, -16, 24}, {-8, 10, 90, I, false, -10, 26}, {-4, 10, 270, I, false, -2, 26},
          {6, 10, 90, I, false, 4, 26}, {10, 10, 270, I, false, 12, 26}, {20, 4, 180, I, true, 22, 24}},
         {},
         {},
         {{{0, 1, 12}, {20, 2, 6}}},
         {}},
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

}  // namespace

void buildCareerMission(engine::GameObject& mission, int level) {
    if (level < 1 || level > 20) {
        engine::Log::error("no career layout for level {}", level);
        return;
    }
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
