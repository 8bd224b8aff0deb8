/*
 * Lays out the free-world hunt from fixed tables and builds the page on which the player sets it
 * up. The map builder hangs start points, soldier spawners, crates and pick-ups under one root,
 * and hands the first two to their components as lists in table order. The page builder wires its
 * buttons and slider to a FreeWorldTargetPage component by method name. The two builders share no
 * state and do not call each other; the position tables are also readable from outside.
 */
#include "content/FreeWorldMap.h"

#include <fmt/format.h>

#include <optional>

#include "content/PickupKit.h"
#include "content/SquadKit.h"
#include "content/UiKit.h"
#include "enemies/FreeWorld.h"
#include "enemies/FreeWorldTargetPage.h"
#include "mission/Setplayerposition.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRegistry.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The soldiers stand between 55 and 94 units from every start point: out of
// their 50-unit notice of the player where he starts, inside the rifle's
// 100-unit reach. A shot wakes the one it hits; the others stay about their
// business until they see him.
constexpr float kFreeWorldSight = 2500;

// One row of the soldier table, on flat ground. The patrol point is a Vector2 whose y holds the
// world z; a soldier without one gets no beat.
struct FreeSoldier {
    float x, z;
    float yaw;
    AItype tactics;
    std::optional<Vector2> patrol;
};

constexpr AItype F = AItype::Followplayer;
constexpr AItype T = AItype::Tacticalplayer;

// Three staggered rows across the yard before the crate line and three posts
// on each flank. Every other soldier keeps to cover; a few walk a beat along
// their row.
const std::vector<FreeSoldier>& soldiers() {
    // Row order matters: it numbers the spawners and fixes their place in the controller's list. A
    // walker's yaw points along his beat: the soldier at x 0 faces 90 and walks to x 12, the one
    // at x 27 faces 270 and walks to x 14.
    static const std::vector<FreeSoldier> list = {
        {-36, 0, 180, F, std::nullopt},  {-18, 0, 180, T, std::nullopt},   {0, 0, 90, F, Vector2{12, 0}},
        {18, 0, 180, T, std::nullopt},   {36, 0, 0, F, std::nullopt},      {-45, 12, 180, T, std::nullopt},
        {-27, 12, 90, F, Vector2{-12, 12}}, {-9, 12, 180, T, std::nullopt}, {9, 12, 0, F, std::nullopt},
        {27, 12, 270, T, Vector2{14, 12}}, {45, 12, 180, F, std::nullopt}, {-36, 24, 180, T, std::nullopt},
        {-18, 24, 0, F, std::nullopt},   {0, 24, 180, T, std::nullopt},    {18, 24, 90, F, Vector2{30, 24}},
        {36, 24, 180, T, std::nullopt},  {-50, -8, 90, F, std::nullopt},   {50, -8, 270, T, std::nullopt},
        {-56, -18, 180, T, std::nullopt}, {56, -18, 180, F, std::nullopt}, {-58, -2, 0, F, std::nullopt},
        {58, -2, 180, T, std::nullopt},
    };
    return list;
}

// Low crates among the rows, for the soldiers who seek cover.
constexpr Vector2 kCrates[] = {{-27, 5}, {9, 6}, {27, 18}, {-9, 18}, {-45, -12}, {45, -12}};

// A name already registered keeps its size, so building the page again or sharing a sprite does
// not overwrite it.
void sprite(const std::string& name, Vector2 size) {
    if (!engine::SpriteRegistry::contains(name)) engine::SpriteRegistry::add(name, size);
}

}  // namespace

const std::vector<Vector3>& freeWorldStartPoints() {
    static const std::vector<Vector3> points = {{-15, 0, -55}, {0, 0, -60}, {15, 0, -55}};
    return points;
}

// Derived from the soldier table, so point i belongs to spawner i + 1 and the two cannot drift
// apart. The list is made on the first call and kept.
const std::vector<Vector3>& freeWorldSpawnPoints() {
    static const std::vector<Vector3> points = [] {
        std::vector<Vector3> out;
        for (const FreeSoldier& s : soldiers()) out.push_back({s.x, 0, s.z});
        return out;
    }();
    return points;
}

// The closest pair is the ammunition at (-8, -48) and the start at (-15, -55), about 9.9 units
// apart. Check these distances again after moving either table.
const std::vector<PickupPlacement>& freeWorldPickups() {
    using K = CollectlableObject;
    // Around the start points, a short walk from each but out of reach of
    // where the player stands; three more out among the soldiers, for who
    // dares.
    static const std::vector<PickupPlacement> list = {
        {K::Health, {-25, 0.5f, -50}}, {K::Health, {25, 0.5f, -50}}, {K::Health, {0, 0.5f, -70}},
        {K::Ammo, {-8, 0.5f, -48}},    {K::Ammo, {8, 0.5f, -48}},    {K::Ammo, {-28, 0.5f, -62}},
        {K::Ammo, {28, 0.5f, -62}},    {K::Cash, {-8, 0.5f, -70}},   {K::Cash, {8, 0.5f, -70}},
        {K::Health, {-30, 0.5f, -30}}, {K::Ammo, {30, 0.5f, -30}},   {K::Cash, {0, 0.5f, -38}},
    };
    return list;
}

GameObject& buildFreeWorldMap(GameObject& missions) {
    engine::World& w = missions.world();
    GameObject& free = w.createObject("FreeWorld", &missions);
    auto* controller = free.addComponent<FreeWorld>();

    GameObject& start = w.createObject("StartPoint", &free);
    auto* points = start.addComponent<Setplayerposition>();
    int n = 0;
    for (const Vector3& at : freeWorldStartPoints()) {
        GameObject& p = w.createObject(fmt::format("Spawn{}", ++n), &start);
        p.transform().setPosition(at);
        // The points go in as children of StartPoint, in table order, so entry 0 is Spawn1.
        points->PlayerPosi.push_back(&p);
    }

    GameObject& spawners = w.createObject("AIplayers", &free);
    controller->AiplayerParent = &spawners;
    n = 0;
    for (const FreeSoldier& s : soldiers()) {
        SquadPlacement placement;
        placement.position = {s.x, 0, s.z};
        placement.yaw = s.yaw;
        placement.tactics = s.tactics;
        // The table's y becomes the world z: {30, 24} turns into (30, 0, 24). With no patrol the
        // placement keeps its default.
        if (s.patrol) placement.patrol = Vector3{s.patrol->x, 0, s.patrol->y};
        // The value is 50 squared, matching the 50-unit notice the table's distances are laid out
        // for.
        placement.lineOfSight = kFreeWorldSight;
        CreateAIplayer& spawner = buildSquadSpawner(spawners, fmt::format("CreateAIplayer{}", ++n), placement);
        // The list holds the spawner's game object, not its component, in the same order as the
        // soldier table.
        controller->AIPlayerList.push_back(&spawner.gameObject());
    }
    n = 0;
    for (const Vector2& at : kCrates) buildCoverCrate(free, fmt::format("CoverCrate{}", ++n), {at.x, 0, at.y});

    GameObject& pickups = w.createObject("Pickups", &free);
    n = 0;
    for (const PickupPlacement& p : freeWorldPickups()) buildPickup(pickups, p, ++n);

    // Switching off the root takes everything under it out of play at once, so the parts need no
    // switching of their own.
    free.setActive(false);
    return free;
}

// The controller's page object must exist before this call, as it is dereferenced unchecked. The
// listeners name their methods as strings, so renaming a method of the page component means
// changing the string here too.
void buildFreeWorldPage(UIcontrol& c) {
    GameObject& page = *c.FreeWorldTargetPage;
    sprite("FreeWorldPage", {1280, 720});
    page.addComponent<engine::Image>()->sprite = "FreeWorldPage";
    auto* setup = page.addComponent<FreeWorldTargetPage>();
    setup->temp = kFreeWorldVariant;
    engine::Ref<engine::Object> target(setup);

    ui::text(page, "Title", "FREE WORLD", {0, 300}, {520, 80}, 40);
    setup->TargetText = &ui::text(page, "TargetText", "", {0, 190}, {900, 140});

    ui::text(page, "EnemiesCaption", "ENEMIES", {0, 100}, {300, 50});
    ui::button(page, kFreeWorldMinusButton, "-", {-180, 40}, {80, 70}).onClick.addPersistent(target, "PrevIndex");
    setup->TargetAICount = &ui::text(page, "TargetAICount", "", {0, 40}, {160, 70}, 40);
    ui::button(page, kFreeWorldPlusButton, "+", {180, 40}, {80, 70}).onClick.addPersistent(target, "NextIndex");
    // The limits come from the page component's own constants, so the slider's range follows them
    // when they change.
    engine::Slider& slider = ui::slider(page, "AISlider", {0, -30}, float(FreeWorldTargetPage::kFewestEnemies),
                                        float(FreeWorldTargetPage::kMostEnemies), true);
    slider.onValueChanged.addPersistent(target, "SetAITarget");
    setup->AISlider = &slider;

    // Entry 0 is the look each difficulty button starts with below, so the order of the pair
    // matters.
    setup->ButtonSprite = {"DifficultyButton_Normal", "DifficultyButton_Selected"};
    for (const std::string& s : setup->ButtonSprite) sprite(s, {220, 70});
    const char* levels[] = {"EASY", "MEDIUM", "HARD"};
    // For i = 0, 1, 2 the buttons are DifficultyButton1 to 3, at x -260, 0 and 260, and each
    // passes i itself, not its number, to the handler.
    for (int i = 0; i < 3; ++i) {
        engine::Button& b = ui::button(page, fmt::format("{}{}", kFreeWorldDifficultyButton, i + 1), levels[i],
                                       {-260.0f + 260.0f * float(i), -120});
        b.onClick.addPersistent(target, "SelectAIDificulty", engine::Value(i));
        auto* look = b.gameObject().getComponent<engine::Image>();
        look->sprite = setup->ButtonSprite[0];
        // Stored in difficulty order, so image i belongs to the button that passes i.
        setup->AllButtons.emplace_back(look);
    }
    engine::Image& box = ui::image(page, "DificultyType", "DropdownBox", {0, -200}, {300, 60});
    auto* dropdown = box.gameObject().addComponent<engine::Dropdown>();
    dropdown->targetGraphic = &box;
    dropdown->captionText = &ui::text(box.gameObject(), "Label", "", {0, 0}, {300, 60});
    // The options reuse the button captions in the same order, so option i and button i mean the
    // same difficulty.
    dropdown->setOptions({levels[0], levels[1], levels[2]});
    setup->DificultyType = dropdown;

    ui::button(page, kFreeWorldContinueButton, "CONTINUE", {0, -290}).onClick.addPersistent(target, "Continue");
}

}  // namespace content
