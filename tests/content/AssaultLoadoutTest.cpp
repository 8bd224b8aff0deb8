// A mission armed with the assault rifle, in the real level scene: the menu's
// rifle goes away and stays away, the assault rifle comes out with its holes
// and its damage, the menu's choice survives for the next mission, and the
// HUD's fire button sprays at the rifle's own pace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/GunTable.h"
#include "content/PlayerRig.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierHealth.h"
#include "menus/LevelselectionPage.h"
#include "mission/AssaultLoadout.h"
#include "mission/Levelshandler.h"
#include "mission/UIcontrol.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/GenericShooter_Assault.h"
#include "player/RayCastFire_Assault.h"
#include "player/genericShooter.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "state/LayersAndTags.h"
#include "support/AssaultScene.h"
#include "support/GameFixture.h"
#include "support/ProbeTable.h"

namespace assaultloadouttest {

using engine::GameObject;

// A squad soldier's health that notes each hit and never dies.
class HitLog : public SoldierHealth {
    ENGINE_COMPONENT(HitLog, SoldierHealth)
public:
    // The time of each hit and the damage it brought, in order of arrival. The spray test takes
    // its count, its pace and its damage from here.
    std::vector<std::pair<double, float>> hits;
    // Does not pass the hit on to SoldierHealth, so no health is lost and the target lasts through
    // a whole burst.
    void Damage(float damage, bool, engine::Ref<Component>, bool) override {
        hits.emplace_back(engine::Time::time(), damage);
    }
};

PROBE_TABLE(HitLog, "assaultloadouttest::HitLog", (void)b)

constexpr int kPointer = 77;

struct AssaultLoadoutFixture : testsupport::GameFixture {
    // Set only by armedLevel10(true), and null in the tests that ask for no board. The object
    // belongs to the world; this is just a way to reach its hits.
    HitLog* board = nullptr;

    // Theme_2 with its challenge level 10 armed, and optionally a squad
    // soldier's chest the size of a wall 15 units straight ahead of the
    // start point.
    testsupport::ScopedScene armedLevel10(bool withBoard) {
        // The caller has to keep the returned scene in a local for as long as it plays the
        // mission. The rifle is armed before the early return, so both variants have it and only
        // the target is optional.
        return testsupport::withChallengeMission("Theme_2", "Chall10", [this, withBoard](GameObject& mission) {
            content::armWithAssaultRifle(mission);
            if (!withBoard) return;
            engine::World& w = mission.world();
            GameObject& root = w.createObject("Board", &mission);
            board = root.addComponent<HitLog>();
            GameObject& chest = w.createObject("Chest", &root);
            chest.setTag(tags::kSquadHitBox);
            chest.setLayer(layers::kSquadBody);
            const engine::Vector3 start = mission.transform().find("StartPoint")->position();
            chest.transform().setPosition(start + engine::Vector3{0, 1.5f, 15});
            // Centred 1.5 above the start point, the box reaches from 2.5 below it to 5.5 above
            // and 4 to each side, so shots that spread from the line of aim still land on it.
            chest.addComponent<engine::BoxCollider>()->size = {8, 8, 1};
            // Kinematic, so neither gravity nor a hit moves the chest during a burst.
            chest.addComponent<engine::Rigidbody>()->isKinematic = true;
            chest.addComponent<HitBox>()->IsAITeam = true;
        });
    }

    // The mission as the menu starts it, its briefing read and closed.
    void start(bool challenge, int level, int gun) {
        // The mode, level and gun are statics that outlive a scene. They are set before the load
        // so that the mission comes up with them, and all of them each time so that nothing is
        // left over from an earlier start.
        UIcontrol::isChallengeMode = challenge;
        UIcontrol::isCareerMode = !challenge;
        LevelselectionPage::CurrentLevel = level;
        playercontroller::Gunindexvalue = gun;
        // A failed ASSERT returns only from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(world.scenes().load("Theme_2"));
        driver.advanceSeconds(1);
        ASSERT_TRUE(UIcontrol::Obj);
        UIcontrol::Obj->CloseTargetPage();
        driver.advanceFrames(1);
    }

    GameObject& hud(const std::string& name) {
        return UIcontrol::Obj->Allcontrols->transform().find(name)->gameObject();
    }
    void press(const std::string& name) {
        engine::EventSystem::current(world)->pointerDown(kPointer, engine::RectTransform::of(hud(name)).screenCenter());
    }
    // Uses the same pointer id as press, so that the event system can match this release to the
    // button being held.
    void release(const std::string& name) {
        engine::EventSystem::current(world)->pointerUp(kPointer, engine::RectTransform::of(hud(name)).screenCenter());
    }
    RayCastFire_Assault* holes() const { return raycastfire::_instance->getComponent<RayCastFire_Assault>(); }
};

TEST_F(AssaultLoadoutFixture, TheArmedMissionPutsTheMenuGunAwayAndDealsTheRifleDamage) {
    struct Row {
        const char* what;
        bool challenge;
        int level, gun;
        bool rifle;
    };
    const std::vector<Row> rows = {
        {"the first gun", true, 10, 0, true},
        {"a mid-shop gun", true, 10, 7, true},
        {"the last gun", true, 10, 19, true},
        {"a career mission of the same scene keeps the menu's gun", false, 2, 7, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Made anew for each row and dropped at the end of the round, so one row's mission does
        // not reach into the next.
        auto scene = armedLevel10(false);
        ASSERT_NO_FATAL_FAILURE(start(r.challenge, r.level, r.gun));
        playercontroller& body = *playercontroller::Obj;
        // Adds up the active guns of the menu's list. The assault rifle is not among them, so 0 is
        // right when it is in hand and 1 when the menu's gun is.
        int gunsOut = 0;
        for (const auto& g : body.Allguns) gunsOut += g->activeSelf();
        EXPECT_EQ(gunsOut, r.rifle ? 0 : 1) << "one rifle in hand";
        EXPECT_EQ(body.Allguns[size_t(r.gun)]->activeSelf(), !r.rifle);
        EXPECT_EQ(GenericShooter_Assault::inHand() != nullptr, r.rifle);
        const int damage = r.rifle ? content::kAssaultRifle.damage : content::kGuns[size_t(r.gun)].damage;
        EXPECT_EQ(body.Assignweapondamagevalue, damage);
        EXPECT_EQ(raycastfire::_instance->Damagevalue, damage) << "what the resolver deals";
        ASSERT_NE(holes(), nullptr);
        EXPECT_EQ(holes()->enabled(), r.rifle) << "the spray's holes come with the rifle only";
        EXPECT_EQ(playercontroller::Gunindexvalue, r.gun) << "the menu's choice is kept for the next mission";
    }
}

TEST_F(AssaultLoadoutFixture, TheCloseQuarterChallengeLevelsAndOnlyThoseAreArmed) {
    content::registerAll();
    // The totals guard the loops: with an empty list of levels every check inside would pass
    // without having looked at anything.
    int challenges = 0, armed = 0;
    for (const char* theme : {"Theme_1", "Theme_2", "Theme_3"}) {
        SCOPED_TRACE(theme);
        ASSERT_TRUE(world.scenes().load(theme));
        driver.advanceFrames(1);
        ASSERT_TRUE(Levelshandler::Obj);
        for (const auto& m : Levelshandler::Obj->ChallengeLevels) {
            const AssaultLoadout* loadout = m->getComponent<AssaultLoadout>();
            const bool assault = m->name() == "Chall10" || m->name() == "Chall20";
            EXPECT_EQ(loadout != nullptr, assault) << m->name();
            ++challenges;
            armed += loadout != nullptr;
            if (loadout) {
                EXPECT_EQ(loadout->Damage, content::kAssaultRifle.damage);
            }
        }
        for (const auto& m : Levelshandler::Obj->Alllevels) EXPECT_EQ(m->getComponent<AssaultLoadout>(), nullptr) << m->name();
    }
    EXPECT_EQ(challenges, 20);
    EXPECT_EQ(armed, 2);
}

TEST_F(AssaultLoadoutFixture, TheHudFireButtonSpraysAtTheRifleDamageAndCountsDown) {
    auto scene = armedLevel10(true);
    ASSERT_NO_FATAL_FAILURE(start(true, 10, 3));
    ASSERT_NE(board, nullptr);
    // The chest was placed through its transform, so the physics side is brought up to date before
    // the first shot looks for it.
    engine::Physics::syncTransforms();

    press("FireButton");
    driver.advanceSeconds(1.0);
    release("FireButton");
    // Time for a spray that did not stop to give itself away: at ten a second it would add about
    // five hits and go past the upper bound of 11.
    driver.advanceSeconds(0.5);

    const auto& hits = board->hits;
    // Shots 0.1 s apart in one second make 10, or 11 when one falls on each end. The lower bound
    // of 8 leaves room for a late start and for frames that do not line up with the pace.
    ASSERT_GE(hits.size(), 8u) << "ten a second while held";
    EXPECT_LE(hits.size(), 11u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_FLOAT_EQ(hits[i].second, 2.0f * float(content::kAssaultRifle.damage)) << "hit " << i;
        if (i > 0) {
            // The small allowance is for rounding in the difference of two times, not for a faster
            // pace.
            EXPECT_GE(hits[i].first - hits[i - 1].first, 0.1 - 1e-6) << "hit " << i;
        }
    }
    const GenericShooter_Assault& rifle = *GenericShooter_Assault::inHand();
    // Ties shots to hits: a round that missed the board, or one fired after the last hit was
    // noted, would lower the ammunition without a matching entry.
    EXPECT_EQ(rifle.currentammo, content::kAssaultRifle.magazine - int(hits.size())) << "the release stopped it";
    EXPECT_FALSE(rifle.Is_Fire) << "the second path let go with the button";
    EXPECT_EQ(UIcontrol::Obj->AmmoCount->text,
              std::to_string(rifle.currentammo) + "/" + std::to_string(content::kAssaultRifle.reserve));
}

TEST_F(AssaultLoadoutFixture, TheRifleStaysInHandThroughADeathAndTheResume) {
    auto scene = armedLevel10(true);
    ASSERT_NO_FATAL_FAILURE(start(true, 10, 5));
    // Far more than the player can take, so one call is enough; the check of the resume page
    // confirms the death.
    playercontroller::Obj->DamagePlayer(1000);
    ASSERT_TRUE(UIcontrol::Obj->Resumepageset->activeInHierarchy()) << "the resume page";
    UIcontrol::Obj->Resumegame();
    driver.advanceFrames(2);
    ASSERT_FALSE(playercontroller::Obj->IsDead);
    EXPECT_NE(GenericShooter_Assault::inHand(), nullptr);
    EXPECT_FALSE(playercontroller::Obj->Allguns[5]->activeSelf()) << "the menu's rifle stays away";
    engine::Physics::syncTransforms();
    press("FireButton");
    // At 0.1 s apart, shots fall at about 0, 0.1, 0.2 and 0.3 s, which makes four; asking for
    // three allows for a late first one. Nothing was fired before the death, so all the hits come
    // from this press.
    driver.advanceSeconds(0.35);
    release("FireButton");
    EXPECT_GE(board->hits.size(), 3u) << "and the assault rifle still sprays";
}

TEST_F(AssaultLoadoutFixture, AimingHidesTheGunBodyButNotItsSightAndShowsNoScope) {
    auto scene = armedLevel10(false);
    ASSERT_NO_FATAL_FAILURE(start(true, 10, 0));
    GameObject& gun = GenericShooter_Assault::inHand()->gameObject();
    // Looks at the renderer and not at whether the part is active, because aiming stops the
    // drawing of a part while its object stays in place.
    auto drawn = [&](const char* part) {
        return gun.transform().find(part)->gameObject().getComponent<engine::MeshRenderer>()->enabled();
    };
    engine::EventSystem::current(world)->click(engine::RectTransform::of(hud("ScopeButton")).screenCenter(), kPointer);
    // Gives the zoom time to narrow the view before the field of view is compared.
    driver.advanceSeconds(0.5);
    // Fatal, because without the zoom the checks below would say nothing about aiming.
    ASSERT_TRUE(UIcontrol::Enablezoom);
    EXPECT_FALSE(drawn("Receiver"));
    EXPECT_FALSE(drawn("Barrel"));
    EXPECT_TRUE(drawn("Sight")) << "the player aims through it";
    EXPECT_FALSE(UIcontrol::Obj->Sniperscope->enabled()) << "the scope picture belongs to the sniper rifles";
    EXPECT_LT(GenericShooter_Assault::inHand()->Cam->fieldOfView, 60.0f) << "the view narrows all the same";
}

}  // namespace assaultloadouttest
