// A squad soldier's mark on the mini-map and the labels over its head, as
// the player sees them.

#include <gtest/gtest.h>

#include <string>

#include "enemies/SquadSoldierFixture.h"

namespace squadsoldiertest {
namespace {

// 1 when `t` looks straight at `target`.
float facing(const engine::Transform& t, const Vector3& target) {
    // Cosine of the angle between the two directions: 0 is side on, -1 faces away. The target must
    // not be at t's own position, which has no direction to it.
    return glm::dot(t.forward(), engine::math::normalized(target - t.position()));
}

struct RimCase {
    const char* what;
    Vector3 soldier;
    float mapCameraHeight;  // over the player; 0: no map camera
    // Only x and z are compared with this; the height is expected to be 0 whatever the soldier's
    // own. The rim is 50 from the player: 80 ahead is pulled in from z 40 to z 10, and an offset
    // of (60, 80), 100 long, is halved to (30, 40).
    Vector3 icon;
};

class MapRim : public SquadMission, public ::testing::WithParamInterface<RimCase> {};

TEST_P(MapRim, IconKeepsWithinTheMapCircle) {
    const RimCase& c = GetParam();
    // The camera has to be in place before soldier() runs its frame. Its height must not count as
    // distance: 100 up would otherwise push even a near soldier out to the rim.
    if (c.mapCameraHeight > 0) {
        GameObject& camera = world.createObject("MapCamera");
        camera.transform().setPosition(kPlayerAt + Vector3{0, c.mapCameraHeight, 0});
        player->MapCamera = &camera;
    }
    AIproperties& s = soldier(c.soldier);
    driver.advanceFrames(1);
    const Vector3 at = s.Thischeckmapbj->Iconobj->transform().position();
    EXPECT_NEAR(at.x, c.icon.x, 1e-3f);
    EXPECT_NEAR(at.y, 0, 1e-3f);
    EXPECT_NEAR(at.z, c.icon.z, 1e-3f);
}

// The player stands at (0, 1, -40).
INSTANTIATE_TEST_SUITE_P(
    Places, MapRim,
    ::testing::Values(RimCase{"Near", {30, 2, -40}, 0, {30, 0, -40}},
                      RimCase{"EightyAhead", {0, 0, 40}, 0, {0, 0, 10}},
                      RimCase{"HundredDiagonal", {60, 0, 40}, 0, {30, 0, 0}},
                      RimCase{"EightyAheadUnderAHighMapCamera", {0, 0, 40}, 100, {0, 0, 10}},
                      RimCase{"NearUnderAHighMapCamera", {-20, 0, -30}, 100, {-20, 0, -30}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SquadMission, IconFollowsTheSoldierUntilItIsDown) {
    AIproperties& s = soldier({10, 0, -40});
    GameObject& icon = *s.Thischeckmapbj->Iconobj;
    // The template builds the icon as the soldier's child, so it has been detached by the end of
    // the first frame.
    EXPECT_EQ(icon.transform().parent(), nullptr) << "the icon lives on the map, not on the body";
    EXPECT_EQ(icon.transform().localScale(), Vector3(10));
    s.transform().setPosition({20, 0, -40});
    driver.advanceFrames(1);
    EXPECT_NEAR(icon.transform().position().x, 20, 1e-3f);
    // The flag a death sets. From here the icon stays at 20 while the body moves on to 25.
    s.Thischeckmapbj->DontChecknow = true;
    s.transform().setPosition({25, 0, -40});
    driver.advanceFrames(1);
    EXPECT_NEAR(icon.transform().position().x, 20, 1e-3f);
}

TEST_F(SquadMission, IconGoesWithItsSoldier) {
    AIproperties& s = soldier({10, 0, -40});
    // With no parent, the icon would outlive its soldier unless the marker removed it. The Ref
    // turns false once it is gone.
    const engine::Ref<GameObject> icon = s.Thischeckmapbj->Iconobj;
    world.destroy(s.gameObject());
    driver.advanceFrames(1);
    EXPECT_FALSE(icon);
}

TEST_F(SquadMission, EnemyIsRedAndTheAgentCyan) {
    AIproperties& s = soldier({0, 0, 0});
    engine::SpriteRenderer& mark = *s.Thischeckmapbj->MiniMap;
    EXPECT_EQ(&mark, s.Thischeckmapbj->Iconobj->getComponent<engine::SpriteRenderer>());
    EXPECT_EQ(mark.color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(s.Thischeckmapbj->AiRandomTextObject.get(), &s.Thischeckmapbj->Iconobj->transform().find("IconText")->gameObject());
    // The level set-up finds the agent's marker by name.
    EXPECT_TRUE(s.Thischeckmapbj->call("ChangeMapColor"));
    EXPECT_EQ(mark.color, engine::Color(0, 1, 1, 1));
}

TEST_F(SquadMission, SoloHidesTheNameAndTheHealthBar) {
    AIproperties& s = soldier({0, 0, 0});
    // Solo mode comes from the fixture, which sets it before the soldier is made.
    EXPECT_FALSE(s.Thischeckmapbj->Usernametext->activeSelf());
    EXPECT_FALSE(s.Thischeckmapbj->Healthbartransform->activeSelf());
}

struct LabelCase {
    const char* what;
    bool serial, timed, hit;
    bool shown;
    // Compared only when the label is shown.
    const char* text;
};

class NumberLabel : public SquadMission, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(NumberLabel, ShowsAndFacesThePlayer) {
    const LabelCase& c = GetParam();
    UIcontrol::isSerialAiTarget = c.serial;
    UIcontrol::isKillAiWithinTime = c.timed;
    // Takes number 1, so the soldier under test is number 2 and the label's "2" can't be a fixed
    // first number.
    soldier({-30, 0, 0});
    AIproperties& s = soldier({20, 0, 10});
    if (c.hit) shoot(s, 30);
    // Two frames use up only a sliver of the ten seconds, so the clock, rounded up, still reads
    // 10.
    driver.advanceFrames(2);
    GameObject& label = *s.Thischeckmapbj->Nametext;
    EXPECT_EQ(label.activeSelf(), c.shown);
    if (!c.shown) return;
    EXPECT_EQ(label.getComponent<engine::TextMesh>()->text, c.text);
    // Within about two and a half degrees of the player. The player's object is switched off, but
    // its position still serves.
    EXPECT_GT(facing(label.transform(), kPlayerAt), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Missions, NumberLabel,
                         ::testing::Values(LabelCase{"InOrderShowsTheNumber", true, false, false, true, "2"},
                                           LabelCase{"PlainShowsNothing", false, false, true, false, ""},
                                           LabelCase{"TimedBeforeTheHitShowsNothing", false, true, false, false, ""},
                                           LabelCase{"TimedAfterTheHitShowsTheClock", false, true, true, true, "10"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace squadsoldiertest
