#include "content/ChallengeMissions.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/SquadKit.h"
#include "enemies/ChallengeWave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The spawner's own notice distance: 100 units.
constexpr float kFullSight = 100;

// One wave as the designer lays it out, seen from the start point: a line of
// soldiers across the view at some range and bearing, the first few of them
// tactical (they keep to the cover near them), the rest rushing the player;
// the last few walk across the wave's front until something wakes them.
struct WaveRow {
    int soldiers;
    float range;    // units from the start point to the middle of the line
    float bearing;  // degrees off the start's view, positive to the right
    float width;    // units from the first soldier of the line to the last
    int tactical;
    int walkers;
    // How far the wave's soldiers notice the player, in units: a line out
    // beyond it stands unaware until the shooting reaches it.
    float sight = kFullSight;
};

struct ChallengeLayout {
    Vector3 start;
    std::vector<WaveRow> waves;
};

// The yard's tall crates stand across x -26..26 at z 29..43; a line is laid
// either short of them (z below 26) or out to their side (|x| over 30), so
// no soldier starts out of the player's view.
//
// The curve: one small wave at first, a second wave from level 3, a third
// from level 7, four from level 13; each wave a little larger and a little
// farther out than the one before it, up to a hundred units. The player's
// health lasts the whole mission, so the far waves of the last levels see
// less far: they stand unaware until the shooting or their wandering brings
// them in. Levels 10 and 20 are close quarters: every wave within 25 to 60
// units, among crates, the later waves not yet alert.
const std::array<ChallengeLayout, kChallengeLevels>& challengeLayouts() {
    static const std::array<ChallengeLayout, kChallengeLevels> layouts = {{
        // 1
        {{0, 0, -40}, {{2, 50, 0, 8, 0, 0}}},
        // 2
        {{0, 0, -40}, {{3, 55, -8, 14, 0, 1}}},
        // 3
        {{-20, 0, -45}, {{2, 50, 8, 10, 0, 0}, {2, 62, -12, 12, 1, 0}}},
        // 4
        {{20, 0, -45}, {{2, 55, 0, 12, 0, 1}, {3, 64, -14, 16, 1, 0}}},
        // 5
        {{0, 0, -40}, {{3, 52, -14, 14, 1, 0}, {3, 60, 14, 16, 1, 1}}},
        // 6
        {{0, 0, -50}, {{3, 58, 0, 16, 1, 1}, {4, 78, -40, 18, 2, 0}}},
        // 7
        {{-25, 0, -50}, {{2, 55, 10, 10, 0, 0}, {3, 66, -8, 16, 1, 1}, {3, 82, -40, 18, 1, 0}}},
        // 8
        {{25, 0, -50}, {{3, 56, -10, 16, 1, 0}, {3, 66, 8, 16, 1, 1}, {3, 84, 40, 18, 2, 0}}},
        // 9
        {{0, 0, -45}, {{3, 52, 0, 16, 1, 1}, {3, 78, -42, 18, 1, 0}, {4, 90, 42, 22, 2, 1}}},
        // 10: close quarters
        {{0, 0, -40}, {{3, 30, 0, 14, 1, 0}, {3, 40, -30, 16, 1, 1}, {4, 50, 28, 20, 2, 0, 45}}},
        // 11
        {{-20, 0, -50}, {{3, 58, 12, 18, 1, 0}, {4, 80, -36, 20, 2, 1}, {4, 92, 44, 22, 2, 0}}},
        // 12
        {{20, 0, -50}, {{4, 60, -12, 20, 1, 1}, {4, 82, 36, 20, 2, 0}, {4, 96, -44, 24, 2, 1}}},
        // 13
        {{0, 0, -55}, {{2, 60, 0, 10, 0, 0}, {3, 72, -32, 16, 1, 1}, {3, 86, 40, 18, 2, 0}, {4, 100, -46, 24, 2, 1}}},
        // 14
        {{-25, 0, -55}, {{3, 62, 10, 16, 1, 0}, {3, 74, -20, 18, 1, 1}, {4, 90, 40, 22, 2, 0}, {4, 100, -40, 24, 2, 1}}},
        // 15
        {{0, 0, -50}, {{3, 58, 10, 16, 1, 0}, {4, 70, -12, 20, 2, 1}, {4, 86, 42, 22, 2, 0}, {4, 100, -46, 24, 2, 1}}},
        // 16
        {{25, 0, -55}, {{4, 62, -10, 18, 1, 1}, {4, 76, 20, 20, 2, 0}, {4, 90, -40, 22, 2, 1}, {5, 100, 40, 26, 2, 1, 80}}},
        // 17
        {{-25, 0, -55}, {{4, 60, 12, 18, 1, 0}, {4, 76, -20, 20, 2, 1}, {5, 90, 40, 24, 2, 1, 80}, {5, 100, -40, 26, 3, 1, 80}}},
        // 18
        {{0, 0, -55}, {{4, 62, -8, 18, 2, 1}, {5, 76, 30, 22, 2, 1}, {5, 90, -40, 24, 2, 1, 80}, {5, 100, 44, 26, 3, 1, 80}}},
        // 19
        {{0, 0, -50}, {{5, 58, 0, 22, 2, 1}, {5, 74, -34, 22, 2, 1}, {5, 88, 40, 24, 3, 1, 80}, {5, 100, -46, 26, 3, 1, 80}}},
        // 20: the close-quarters showdown
        {{0, 0, -40}, {{3, 28, 0, 14, 2, 0}, {4, 36, -16, 16, 2, 1}, {4, 44, 12, 16, 3, 0, 40}, {5, 54, 0, 22, 3, 1, 45}}},
    }};
    return layouts;
}

const ChallengeLayout* layoutOf(int level) {
    if (level < 1 || level > kChallengeLevels) return nullptr;
    return &challengeLayouts()[size_t(level - 1)];
}

// Every other soldier of a line stands a little farther back, so a line is
// no row of heads one shot can sweep along.
constexpr float kStagger = 3;
// A low crate this far in front of each pair of soldiers: their cover when
// the shooting starts, and no hiding place from a patient sniper.
constexpr float kCrateAhead = 3;
// A walker crosses this share of the line's width.
constexpr float kWalk = 0.6f;

struct Axes {
    Vector3 forward, right;
};

Axes axesOf(float bearing) {
    const float b = bearing * std::numbers::pi_v<float> / 180;
    return {{std::sin(b), 0, std::cos(b)}, {std::cos(b), 0, -std::sin(b)}};
}

Vector3 soldierAt(const Vector3& start, const WaveRow& row, int i) {
    const Axes a = axesOf(row.bearing);
    const float across = row.soldiers == 1 ? 0 : row.width * (float(i) / float(row.soldiers - 1) - 0.5f);
    const float back = i % 2 == 1 ? kStagger : 0;
    return start + a.forward * (row.range + back) + a.right * across;
}

void buildWave(GameObject& mission, GameObject& wave, const Vector3& start, const WaveRow& row, int number) {
    const Axes a = axesOf(row.bearing);
    for (int i = 0; i < row.soldiers; ++i) {
        SquadPlacement placement;
        placement.position = soldierAt(start, row, i);
        // Facing the start point.
        placement.yaw = 180 + row.bearing;
        placement.lineOfSight = row.sight * row.sight;  // the package squares it
        placement.tactics = i < row.tactical ? AItype::Tacticalplayer : AItype::Followplayer;
        if (i >= row.soldiers - row.walkers) {
            // To the far side of the line from where it starts.
            const float side = i * 2 < row.soldiers ? 1.0f : -1.0f;
            placement.patrol = placement.position + a.right * (side * row.width * kWalk);
        }
        buildSquadSpawner(wave, fmt::format("CreateAIplayer{}", i + 1), placement);
    }
    for (int k = 0; k * 2 < row.soldiers; ++k) {
        const Vector3 first = soldierAt(start, row, k * 2);
        const Vector3 pair = k * 2 + 1 < row.soldiers ? (first + soldierAt(start, row, k * 2 + 1)) * 0.5f : first;
        buildCoverCrate(mission, fmt::format("Wave{}_CoverCrate{}", number, k + 1), pair - a.forward * kCrateAhead);
    }
}

}  // namespace

Vector3 challengeStart(int level) {
    const ChallengeLayout* layout = layoutOf(level);
    return layout ? layout->start : Vector3{0, 0, -40};
}

int challengeWaveCount(int level) {
    const ChallengeLayout* layout = layoutOf(level);
    return layout ? int(layout->waves.size()) : 0;
}

int challengeWaveSize(int level, int wave) {
    const ChallengeLayout* layout = layoutOf(level);
    if (!layout || wave < 1 || wave > int(layout->waves.size())) return 0;
    return layout->waves[size_t(wave - 1)].soldiers;
}

void buildChallengeMission(GameObject& mission, int level) {
    const ChallengeLayout* layout = layoutOf(level);
    if (!layout) {
        engine::Log::error("no challenge layout for level {}", level);
        return;
    }
    engine::World& w = mission.world();
    // The controller comes before its waves in the scene, so it has switched
    // them off before any of their spawners could wake.
    GameObject& controllerObj = w.createObject("ChallengeWave", &mission);
    auto* controller = controllerObj.addComponent<ChallengeWave>();
    int number = 0;
    for (const WaveRow& row : layout->waves) {
        GameObject& wave = w.createObject(fmt::format("Wave{}", ++number), &controllerObj);
        // Off as built, too: a wave waits for its turn whoever wakes first.
        wave.setActive(false);
        buildWave(mission, wave, layout->start, row, number);
        controller->Waves.push_back(&wave);
    }
}

}  // namespace content
