// The effect pool as its callers meet it: up to ten objects a type, made on
// first demand and handed out again once they switch themselves off; and the
// bonus board that pays its coins when shot.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "enemies/BoxMover.h"
#include "mission/UIcontrol.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"
#include "player/BulletHit.h"
#include "player/Poolmanager.h"
#include "support/GameFixture.h"

namespace {

// One template serves two effect types, so the tests can show that pools are kept per type and not
// per template.
const char* kSpark = "PoolTest.Spark";

// The table gets a row for each effect type, but only hiteffect and muzzleeffect name a template;
// the other rows stay blank, which the error cases rely on.
struct PoolTest : testsupport::GameFixture {
    Poolmanager* pool = nullptr;

    PoolTest() {
        engine::Templates::registerTemplate(kSpark, [](engine::GameObject& root) {
            root.transform().setPosition({1, 2, 3});
        });
        pool = world.createObject("Pool").addComponent<Poolmanager>();
        pool->Allbulletobjects.resize(kEffectTypeCount);
        pool->Allbulletobjects[int(EffectType::hiteffect)].Objecttoinstantiate = kSpark;
        pool->Allbulletobjects[int(EffectType::muzzleeffect)].Objecttoinstantiate = kSpark;
        driver.advanceFrames(1);
    }

    // Takes the callers' two steps: the type becomes a row index, which also sets
    // CurrentEffectType, and the index fetches an object. The result is empty when the pool has
    // nothing to give.
    engine::Ref<engine::GameObject> take(EffectType type) { return pool->GetPoolobject(pool->GetEffectIndex(type)); }
};

TEST_F(PoolTest, RegistersItselfAndRemembersTheTypeAskedFor) {
    EXPECT_EQ(Poolmanager::Obj.get(), pool);
    // The number matters as well as the name, because the index goes straight into the table:
    // another number would fetch another row's effect.
    EXPECT_EQ(pool->GetEffectIndex(EffectType::Explosion1), 15);
    EXPECT_EQ(pool->CurrentEffectType, EffectType::Explosion1);
}

TEST_F(PoolTest, TenObjectsAreMadeOnDemandThenTheEleventhGetsNone) {
    // A set drops repeated addresses, so a size of ten at the end proves that no object was handed
    // out twice while still active.
    std::set<engine::GameObject*> handedOut;
    for (int i = 0; i < 10; ++i) {
        auto fx = take(EffectType::hiteffect);
        ASSERT_TRUE(fx) << "call " << i + 1;
        EXPECT_TRUE(fx->activeInHierarchy());
        EXPECT_EQ(fx->transform().position(), engine::Vector3(1, 2, 3));  // the template's own placement
        handedOut.insert(fx.get());
    }
    EXPECT_EQ(handedOut.size(), 10u);
    EXPECT_FALSE(take(EffectType::hiteffect));
    // Another type has a pool of its own.
    EXPECT_TRUE(take(EffectType::muzzleeffect));
    EXPECT_EQ(pool->Allbulletobjects[int(EffectType::hiteffect)].Objectpool.size(), 10u);
}

TEST_F(PoolTest, AnEffectThatSwitchedItselfOffIsHandedOutAgain) {
    std::vector<engine::Ref<engine::GameObject>> fx;
    for (int i = 0; i < 10; ++i) fx.push_back(take(EffectType::hiteffect));
    // Being inactive is what makes an entry free; nothing is handed back to the pool by a call.
    fx[3]->setActive(false);
    fx[7]->setActive(false);

    auto again = take(EffectType::hiteffect);
    EXPECT_EQ(again.get(), fx[3].get());  // the first one free
    EXPECT_TRUE(again->activeSelf());
    // Entry 3 is active again by now, so the search passes it and stops at 7.
    EXPECT_EQ(take(EffectType::hiteffect).get(), fx[7].get());
    EXPECT_FALSE(take(EffectType::hiteffect));
    EXPECT_EQ(pool->Allbulletobjects[int(EffectType::hiteffect)].Objectpool.size(), 10u);
}

TEST_F(PoolTest, ASmallerCapacityIsHonoured) {
    // Set after the fixture's frame yet still obeyed, so the limit is read from the row at request
    // time: two calls succeed, the third does not.
    pool->Allbulletobjects[int(EffectType::hiteffect)].Maximumvalue = 2;
    EXPECT_TRUE(take(EffectType::hiteffect));
    EXPECT_TRUE(take(EffectType::hiteffect));
    EXPECT_FALSE(take(EffectType::hiteffect));
}

TEST_F(PoolTest, AnEffectDestroyedElsewhereIsReplaced) {
    std::vector<engine::Ref<engine::GameObject>> fx;
    for (int i = 0; i < 10; ++i) fx.push_back(take(EffectType::hiteffect));
    // The pool still holds a reference to this object, and the frame below lets the destruction
    // finish before the next request.
    world.destroy(*fx[0]);
    driver.advanceFrames(1);
    auto fresh = take(EffectType::hiteffect);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.get(), fx[0].get());
    // Still ten: the dead entry no longer counts against the limit and does not linger beside its
    // replacement.
    EXPECT_EQ(pool->Allbulletobjects[int(EffectType::hiteffect)].Objectpool.size(), 10u);
}

TEST_F(PoolTest, AMissingTemplateOrTypeGivesNoneAndAnErrorLine) {
    struct Case {
        const char* name;
        int index;
    };
    for (Case c : {Case{"type without a template", int(EffectType::Missile)}, Case{"index past the table", 20},
                   Case{"negative index", -1}}) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so an error logged by one cannot satisfy the next.
        engine::LogCapture log;
        EXPECT_FALSE(pool->GetPoolobject(c.index));
        EXPECT_GE(log.count(engine::LogLevel::Error), 1u);
    }
    // A scene without the pool table at all.
    pool->Allbulletobjects.clear();
    engine::LogCapture log;
    EXPECT_FALSE(take(EffectType::hiteffect));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Poolmanager"));
}

// ---- the bonus board ---------------------------------------------------------------------

struct BonusBoardTest : testsupport::GameFixture {
    UIcontrol* ui = nullptr;
    engine::Text* shown = nullptr;
    engine::Text* earned = nullptr;
    BulletHit* board = nullptr;
    // The board's mover hops along three places; how far it got counts the moves.
    BoxMover* mover = nullptr;

    BonusBoardTest() {
        // The controller's own frame logic (briefing, time scale) stays out of the way.
        auto& uiObject = world.createObject("MissionController");
        uiObject.setActive(false);
        ui = uiObject.addComponent<UIcontrol>();
        // The board finds the controller through this static, so it is set by hand to a component
        // whose object is inactive.
        UIcontrol::Obj = ui;
        shown = world.createObject("BonusCoinText").addComponent<engine::Text>();
        earned = world.createObject("BonusCoinEarned").addComponent<engine::Text>();
        ui->BonusCoinText = shown;
        ui->BonusCoinEarned = earned;

        auto& boardObject = world.createObject("Board");
        boardObject.setTag("BonusPoint");
        board = boardObject.addComponent<BulletHit>();
        board->Score = 50;
        mover = boardObject.addComponent<BoxMover>();
        mover->IsMoveparent = true;
        for (float x : {1.0f, 2.0f, 3.0f}) {
            engine::GameObject& place = world.createObject("Place");
            place.transform().setPosition({x, 0, 0});
            mover->box.emplace_back(&place);
        }
        board->_boxmover = mover;
        driver.advanceFrames(1);
    }
};

TEST_F(BonusBoardTest, AHitPaysTheScoreAndMovesTheBoardOn) {
    // A total that is not zero tells adding from overwriting: 120 + 50 = 170, then 220, while the
    // other text shows just the 50 of this hit.
    UIcontrol::TotalBonusCoins = 120;
    board->OnBulletHit();
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 170);
    EXPECT_EQ(shown->text, "50");
    EXPECT_EQ(earned->text, "170");
    EXPECT_EQ(mover->ParentMoveIndex, 1);

    board->OnBulletHit();
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 220);
    EXPECT_EQ(mover->ParentMoveIndex, 2);
}

// The total must start at zero for the 50 expected here. The mover is still on the board's object,
// but the board reaches it through _boxmover alone, so its index stays 0.
TEST_F(BonusBoardTest, ABoardWithoutMoverOrControllerStillCounts) {
    board->_boxmover.reset();
    UIcontrol::Obj.reset();
    board->OnBulletHit();
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 50);
    EXPECT_EQ(mover->ParentMoveIndex, 0);
}

}  // namespace
