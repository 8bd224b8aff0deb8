// A squad career level in the real front end, in this process: one of its
// soldiers is held still on the view's centre line, and the picture must
// show what a player reads off it. The crosshair red over him and white
// over scenery, his floating number over his head in its own colour, his
// icon in the minimap's frame (and nowhere on the ground of the main view),
// turned cyan when he is the one to spare.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Autoplay.h"
#include "app/PlayWindow.h"
#include "app/Session.h"
#include "enemies/AIproperties.h"
#include "enemies/CheckMapobject.h"
#include "enemies/SoldierGun.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/squad/Squad.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/FrontEnd.h"
#include "player/playercontroller.h"
#include "render/Offscreen.h"
#include "render/Screenshot.h"
#include "support/Process.h"

namespace rendertest {
namespace {

using engine::Vector3;

constexpr int kCx = 640, kCy = 360, kHeight = 720;
// The soldier stands this far down the view's centre line.
constexpr float kRange = 15;
// Where his trunk is on him: the centre line meets it there.
constexpr float kSpineHeight = 1.27f;

bool pureRed(const Pixel& p) { return p.r > 225 && p.g < 40 && p.b < 40; }
bool yellow(const Pixel& p) { return p.r > 200 && p.g > 200 && p.b < 90; }
bool cyan(const Pixel& p) { return p.r < 40 && p.g > 180 && p.b > 180; }
// Pure red, brighter than any soldier's lit red.
bool iconRed(const Pixel& p) { return p.r > 210 && p.g < 40 && p.b < 40; }

// The crosshair's four strokes, 15 pixels out from the centre.
int crosshairStrokes(const Picture& p, bool (*colour)(const Pixel&)) {
    int n = 0;
    for (auto [x, y] : {std::pair{kCx, kCy - 15}, {kCx, kCy + 15}, {kCx - 15, kCy}, {kCx + 15, kCy}}) n += colour(p.at(x, y));
    return n;
}

class SquadView : public ::testing::Test {
protected:
    void SetUp() override {
        useOffscreenDrivers();
        ASSERT_TRUE(unlockCareer(dir_.path(), 20));
        ASSERT_TRUE(chooseHighQuality(dir_.path()));
        app::SessionOptions options;
        options.dataDir = dir_.path();
        options.owner = "play";
        session_ = std::make_unique<app::Session>(options);
        // Career level 5: kill in order, so every soldier wears his number.
        ASSERT_FALSE(app::startCareerLevel(*session_, 5));
        world_ = &session_->startWorld();
        closeBriefing();
        ASSERT_TRUE(UIcontrol::Obj && UIcontrol::isSerialAiTarget);
        soldier_ = firstEnemy();
        ASSERT_TRUE(soldier_) << "no squad soldier of the AI side in level 5";
        holdStill(*soldier_);
        eye_ = engine::Camera::main();
        ASSERT_TRUE(eye_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(session_->frameTime());
    }

    void closeBriefing() {
        for (int i = 0; i < 300 && !(UIcontrol::Obj && UIcontrol::Obj->Targetpage &&
                                     UIcontrol::Obj->Targetpage->activeInHierarchy());
             ++i)
            frames(1);
        ASSERT_TRUE(UIcontrol::Obj->TargetContinueBtn) << "level 5 has a briefing";
        UIcontrol::Obj->TargetContinueBtn->getComponent<engine::Button>()->press();
        frames(20);
        ASSERT_FALSE(UIcontrol::Obj->Targetpage->activeInHierarchy());
    }

    AIproperties* firstEnemy() const {
        for (AIproperties* s : world_->findObjectsOfType<AIproperties>())
            if (s->AIteamtype == Teamtype::AIteam) return s;
        return nullptr;
    }

    // No walking, turning or shooting: he stands where the test puts him.
    static void holdStill(AIproperties& s) {
        engine::GameObject& o = s.gameObject();
        o.getComponent<engine::NavMeshAgent>()->setEnabled(false);
        o.getComponent<engine::SquadBrain>()->setEnabled(false);
        o.getComponent<engine::SquadAimRotation>()->setEnabled(false);
        o.getComponent<SoldierGun>()->setEnabled(false);
    }

    // His trunk `sideways` units right of the centre line, facing the eye.
    void placeSoldier(float sideways) {
        const engine::Transform& view = eye_->transform();
        Vector3 ahead = view.forward();
        const Vector3 trunk = view.position() + ahead * kRange + view.right() * sideways;
        ahead.y = 0;
        soldier_->transform().setPositionAndRotation(trunk - Vector3{0, kSpineHeight, 0},
                                                     engine::math::lookRotation(-ahead, engine::math::kUp));
    }

    engine::GameObject& number() const {
        return *soldier_->gameObject().getComponent<CheckMapobject>()->Nametext;
    }

    // Where a world point falls in the picture of the main view (y from the top).
    std::pair<int, int> onScreen(const Vector3& world) const {
        const Vector3 s = eye_->worldToScreenPoint(world);
        return {int(s.x), kHeight - int(s.y)};
    }

    // Where a world point falls in the minimap, which the map camera draws
    // into the frame of the HUD's map (y from the top). The frame is not the
    // screen's shape, so the point is projected into the frame's own.
    std::pair<int, int> onMap(const Vector3& world) const {
        const engine::Camera* map = playercontroller::Obj->MapCamera->getComponent<engine::Camera>();
        const engine::Rect frame = UIcontrol::Obj->Mapset->getComponent<engine::RectTransform>()->screenRect();
        const Vector3 seen = map->transform().inverseTransformPoint(world);
        const float halfHeight = seen.z * std::tan(glm::radians(map->fieldOfView) * 0.5f);
        const float halfWidth = halfHeight * frame.size.x / frame.size.y;
        const float x = 0.5f + 0.5f * seen.x / halfWidth, y = 0.5f + 0.5f * seen.y / halfHeight;
        return {int(frame.min.x + x * frame.size.x), kHeight - int(frame.min.y + y * frame.size.y)};
    }

    engine::FrontEndOptions frontEnd(const std::string& script, int frameCount) {
        engine::FrontEndOptions front;
        front.look = app::gameLook();
        front.frames = frameCount;
        front.frameTime = session_->frameTime();
        std::string problem;
        front.inputScript = engine::InputScript::parse(script, dir_.path(), problem);
        EXPECT_TRUE(front.inputScript) << problem;
        return front;
    }

    Picture picture(const char* name) const {
        std::optional<Picture> p = readPng(dir_.path() / name);
        EXPECT_TRUE(p) << name;
        return p ? *p : Picture{};
    }

    testsupport::TempDir dir_;
    std::unique_ptr<app::Session> session_;
    engine::World* world_ = nullptr;
    AIproperties* soldier_ = nullptr;
    engine::Camera* eye_ = nullptr;
};

// Frame 10: the soldier on the centre line. After frame 11 he steps aside and a
// wall takes his place; frame 20 the crosshair is back to white.
TEST_F(SquadView, CrosshairIsRedOverALiveEnemySoldierAndWhiteOverScenery) {
    placeSoldier(0);
    frames(2);
    engine::GameObject* wall = nullptr;
    int ran = 0;
    std::unique_ptr<engine::FrontEnd> window;
    try {
        window = std::make_unique<engine::FrontEnd>(*world_, frontEnd("10 screenshot on.png\n20 screenshot off.png\n", 20));
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no OpenGL 3.3 window here: " << e.what();
    }
    window->setAfterFrame([&](engine::World& w) {
        if (++ran != 11) return;
        placeSoldier(4);
        wall = &w.createObject("Wall");
        wall->addComponent<engine::BoxCollider>()->size = {3, 3, 0.5f};
        wall->transform().setPositionAndRotation(eye_->transform().position() + eye_->transform().forward() * (kRange + 5),
                                                 eye_->transform().rotation());
    });
    ASSERT_EQ(window->run(), "");
    window.reset();

    const Picture on = picture("on.png"), off = picture("off.png");
    ASSERT_EQ(on.width, 1280);
    EXPECT_EQ(crosshairStrokes(on, pureRed), 4) << "over the soldier";
    // Under the strokes is the soldier himself, drawn in his own red.
    EXPECT_GT(on.count(kCx - 4, kCy - 4, kCx + 4, kCy + 4, soldierRed), 40);
    EXPECT_EQ(crosshairStrokes(off, white), 4) << "over the wall";
    EXPECT_EQ(off.count(kCx - 4, kCy - 4, kCx + 4, kCy + 4, soldierRed), 0) << "the wall, not the soldier, is at the centre";
}

// His number floats over his head in the text's own colour, as tall as a
// line of its size is at his distance; his icon lies in the minimap, red,
// and turns cyan when he is the agent; the main view's ground under him
// has no icon on it.
TEST_F(SquadView, FloatingNumberAndMapIconShowWhereThePlayerLooks) {
    placeSoldier(0);
    engine::TextMesh* text = number().getComponent<engine::TextMesh>();
    ASSERT_TRUE(text && number().activeInHierarchy());
    text->color = {1, 1, 0, 1};
    frames(2);
    ASSERT_FALSE(text->text.empty()) << "the soldier's number";
    std::unique_ptr<engine::FrontEnd> window;
    try {
        window = std::make_unique<engine::FrontEnd>(*world_, frontEnd("10 screenshot red.png\n14 screenshot cyan.png\n", 14));
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no OpenGL 3.3 window here: " << e.what();
    }
    int ran = 0;
    CheckMapobject* marker = soldier_->gameObject().getComponent<CheckMapobject>();
    window->setAfterFrame([&](engine::World&) {
        if (++ran == 11) marker->ChangeMapColor();
    });
    ASSERT_EQ(window->run(), "");
    window.reset();
    const Picture red = picture("red.png"), cyanShot = picture("cyan.png");
    ASSERT_EQ(red.width, 1280);

    // A line of 0.5 units at 15 is about 20 pixels: glyph strokes within
    // half a line of the text's point, none a few lines off to the side.
    const auto [tx, ty] = onScreen(number().transform().position());
    EXPECT_GT(red.count(tx - 12, ty - 10, tx + 12, ty + 10, yellow), 15) << "the number at " << tx << ", " << ty;
    EXPECT_EQ(red.count(tx + 60, ty - 10, tx + 84, ty + 10, yellow), 0);
    EXPECT_EQ(red.count(tx - 12, ty + 60, tx + 12, ty + 80, yellow), 0) << "nothing yellow on the soldier's body";

    const Vector3 feet = soldier_->transform().position();
    const auto [mx, my] = onMap({feet.x, 0, feet.z});
    EXPECT_GT(red.count(mx - 4, my - 4, mx + 4, my + 4, iconRed), 60) << "the icon at " << mx << ", " << my;
    EXPECT_GT(cyanShot.count(mx - 4, my - 4, mx + 4, my + 4, cyan), 60) << "the agent's icon";
    EXPECT_EQ(red.count(mx - 4, my - 4, mx + 4, my + 4, cyan), 0);

    // The icon is 10 units a side around his feet; the ground 3 units
    // beside them is the ground's colour in the main view.
    const auto [gx, gy] = onScreen(feet - eye_->transform().right() * 3.0f);
    EXPECT_EQ(red.count(gx - 3, gy - 3, gx + 3, gy + 3, iconRed), 0) << "an icon on the ground at " << gx << ", " << gy;
    EXPECT_GT(red.at(gx, gy).g, red.at(gx, gy).r) << "ground at " << gx << ", " << gy;
}

}  // namespace
}  // namespace rendertest
