// What the autoplay bot reads off a squad soldier: its head-and-neck box
// first among the parts on the squad layer, the number floating over it while
// that shows, the colour of its map mark, and when it counts as fallen.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/BotSight.h"
#include "enemies/CheckMapobject.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierHealth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "state/LayersAndTags.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// A squad soldier put together by hand: `health` and `marker` sit on `root`, and the pointers are
// handles to objects made in `world`. The tests write the fields straight in and ask BotSight at
// once, with no frame run in between.
struct SquadSight : testsupport::GameFixture {
    GameObject* root = nullptr;
    SoldierHealth* health = nullptr;
    CheckMapobject* marker = nullptr;
    engine::TextMesh* number = nullptr;    // the health's floating number
    engine::TextMesh* nameText = nullptr;  // the marker's number or kill clock
    engine::SpriteRenderer* icon = nullptr;

    // Hangs on `root`, so that has to be made first. The parts share tag, layer and HitBox, which
    // leaves name, size and height to tell them apart.
    GameObject& part(const std::string& name, engine::Vector3 size, float y) {
        GameObject& o = world.createObject(name, root);
        o.setTag(tags::kSquadHitBox);
        o.setLayer(layers::kSquadBody);
        o.transform().setLocalPosition({0, y, 0});
        o.addComponent<engine::BoxCollider>()->size = size;
        o.addComponent<HitBox>();
        return o;
    }

    void SetUp() override {
        root = &world.createObject("AIplayer1");
        health = root->addComponent<SoldierHealth>();
        marker = root->addComponent<CheckMapobject>();
        // By volume the spine is 0.105, the neck and head about 0.022 and the thigh 0.02. Size
        // alone would put the head second, so finding it first shows that being the head outranks
        // size.
        part("Spine", {0.5f, 0.7f, 0.3f}, 1.1f);
        part("NeckHead", {0.25f, 0.35f, 0.25f}, 1.65f);
        part("LeftThigh", {0.2f, 0.5f, 0.2f}, 0.5f);
        GameObject& over = world.createObject("AiNumberCount", root);
        number = over.addComponent<engine::TextMesh>();
        health->AiNumberCount = number;
        GameObject& name = world.createObject("Nametext", root);
        nameText = name.addComponent<engine::TextMesh>();
        // The marker holds the text's GameObject, while the health above holds its TextMesh
        // directly.
        marker->Nametext = &name;
        // Made without a parent, so the icon is no child of the soldier and is linked to it only
        // through `Iconobj`.
        GameObject& mapIcon = world.createObject("Icon");
        icon = mapIcon.addComponent<engine::SpriteRenderer>();
        marker->Iconobj = &mapIcon;
    }
};

}  // namespace

TEST_F(SquadSight, TheHeadAndNeckBoxComesFirstThenTheBodyByItsSize) {
    const std::vector<app::AimPoint> points = app::BotSight::aimPointsOf(*root);
    // An assert, because the lines below index three points.
    ASSERT_EQ(points.size(), 3u) << "every part on the squad layer";
    EXPECT_EQ(points[0].collider->gameObject().name(), "NeckHead");
    EXPECT_TRUE(points[0].head);
    EXPECT_EQ(points[1].collider->gameObject().name(), "Spine");
    EXPECT_FALSE(points[1].head);
    EXPECT_EQ(points[2].collider->gameObject().name(), "LeftThigh");
}

TEST_F(SquadSight, ReadsTheFloatingNumberOnlyWhileItShows) {
    struct Case {
        std::string what;
        std::string overHead;
        bool overHeadShown;
        std::string onMarker;
        bool markerShown;
        // Empty when nothing can be read, which keeps "no number" apart from a number 0.
        std::optional<int> read;
    };
    // In the fourth row the shown but empty text over the head does not block the marker's 7. No
    // row has a number in both places, so which one would win is not settled here.
    const std::vector<Case> cases = {
        {"the number over it", "3", true, "", false, 3},
        {"an empty text reads nothing", "", true, "", false, std::nullopt},
        {"a hidden text reads nothing", "3", false, "", false, std::nullopt},
        {"the marker's kill clock", "", true, "7", true, 7},
        {"the marker's text hidden", "", true, "7", false, std::nullopt},
        {"a text that is no number", "", true, "Not To Kill", true, std::nullopt},
    };
    // Each row sets both texts and both active flags, so nothing carries over from the row before.
    for (const Case& c : cases) {
        number->text = c.overHead;
        number->gameObject().setActive(c.overHeadShown);
        nameText->text = c.onMarker;
        nameText->gameObject().setActive(c.markerShown);
        EXPECT_EQ(app::BotSight::floatingNumber(*root), c.read) << c.what;
    }
}

// White has full green and blue as well, so its row shows that red must be low too.
TEST_F(SquadSight, OnlyACyanMapMarkIsTheAgents) {
    const std::vector<std::pair<engine::Color, bool>> cases = {
        {{0, 1, 1, 1}, true}, {{1, 0, 0, 1}, false}, {{0, 1, 0, 1}, false}, {{1, 1, 1, 1}, false}};
    for (const auto& [colour, agent] : cases) {
        icon->color = colour;
        EXPECT_EQ(app::BotSight::hasCyanMarker(*root), agent) << colour.x << " " << colour.y << " " << colour.z;
    }
    // The marker's own sprite, once it has taken it, decides.
    GameObject& own = world.createObject("MiniMap");
    // Up to here the fixture has set only `Iconobj`. Now the two sprites disagree, cyan on
    // `MiniMap` and red on the icon, so a true answer has to come from `MiniMap`.
    auto* mini = own.addComponent<engine::SpriteRenderer>();
    mini->color = {0, 1, 1, 1};
    marker->MiniMap = mini;
    icon->color = {1, 0, 0, 1};
    EXPECT_TRUE(app::BotSight::hasCyanMarker(*root));
}

// Either sign is enough by itself: health 20 with `Isdead` set counts as fallen, and so does
// health 0 without it. Health 0.5 still counts as standing, so the value must not be rounded down
// to a whole number first.
TEST_F(SquadSight, FallenOnceItsDeathIsHandledOrItsHealthIsGone) {
    struct Case {
        float health;
        bool isDead;
        bool fallen;
    };
    // The last kill leaves `Isdead` to the kill camera while health reads 0.
    const std::vector<Case> cases = {
        {100, false, false}, {0.5f, false, false}, {0, false, true}, {-3, false, true}, {20, true, true}};
    for (const Case& c : cases) {
        health->health = c.health;
        health->Isdead = c.isDead;
        EXPECT_EQ(app::BotSight::soldierDead(*root), c.fallen) << c.health << " " << c.isDead;
    }
}
