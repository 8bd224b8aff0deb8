/*
 * Checks cameras, particle effects, video playback, screen and quality settings, fog and mesh
 * renderers in a world that runs without a display. Tests create their objects in the fixture's
 * world, and the ones about time step it through the driver and look at the state on both sides of
 * an expected boundary. Screen, quality level and the registry entries are process-wide statics,
 * so they are put back between tests. Several tests run as one sequence on the same objects, so
 * later expectations depend on the calls before them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/VideoPlayer.h"
#include "support/Recorder.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

// The driver is built from the world, so the world must be declared first and is destroyed last.
// The destructor body runs before either member goes, so the statics are reset while the world
// still exists. Without that reset, a resolution or quality level set in one test would be the
// starting state of the next.
struct RenderFixture : ::testing::Test {
    World world;
    HeadlessDriver driver{world};  // 1/60 s frames
    ~RenderFixture() override { StaticRegistry::resetAll(); }
};

}  // namespace

TEST_F(RenderFixture, PerLayerCullDistancesAndTheCullingMask) {
    Camera* cam = world.createObject("Main Camera").addComponent<Camera>();
    // The level camera: every layer to the far plane, layer 9 only within 70 units.
    std::array<float, Camera::kLayerCount> distances{};
    distances[9] = 70;
    distances[4] = 5000;  // asks for more than the far plane gives
    distances[5] = -3;    // nonsense reads as "to the far plane"
    cam->layerCullDistances = distances;

    struct Case {
        int layer;
        float distance;
        int mask;
        bool visible;
    };
    // A mask of -1 has all 32 bits set, and 1 << 9 admits layer 9 alone. An object must pass both
    // the mask and the distance: layer 9 at 10 units is well inside its 70 but disappears under
    // mask 0. Layers left at 0 reach to 1000, so layer 0 shows at 999 and not at 1000.5. Layers -1
    // and 32 lie outside 0 to 31 and count as invisible even with the full mask.
    const Case cases[] = {
        {9, 69.9f, -1, true},    {9, 70.1f, -1, false},    {0, 999.0f, -1, true},  {0, 1000.5f, -1, false},
        {4, 1200.0f, -1, false}, {5, 500.0f, -1, true},    {9, 10.0f, 0, false},   // the kill camera's blank view
        {9, 10.0f, 1 << 9, true}, {8, 10.0f, 1 << 9, false}, {31, 1.0f, -1, true}, {32, 1.0f, -1, false},
        {-1, 1.0f, -1, false},
    };
    for (const Case& c : cases) {
        cam->cullingMask = c.mask;
        EXPECT_EQ(cam->isVisible(c.layer, c.distance), c.visible)
            << "layer " << c.layer << " at " << c.distance << " mask " << c.mask;
    }
    EXPECT_FLOAT_EQ(cam->cullDistance(9), 70);
    EXPECT_FLOAT_EQ(cam->cullDistance(4), 1000);

    // The text shows the distances as stored, 5000 and -3, not as applied. Clamping to the far
    // plane happens when the distance is asked for and must not write back into the field. The 28
    // characters cover layers 0 to 7.
    const FieldInfo* field = Camera::staticClassInfo().findField("layerCullDistances");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->toText(*cam).substr(0, 28), "[0, 0, 0, 0, 5000, -3, 0, 0,");
}

TEST_F(RenderFixture, MainCameraAspectAndProjection) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& o = world.createObject("Main Camera");
    Camera* cam = o.addComponent<Camera>();
    // Being the sole enabled camera is not enough; the tag decides, and disabling the camera takes
    // it out again.
    EXPECT_EQ(Camera::main(), nullptr) << "untagged";
    o.setTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->setEnabled(true);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{cam});
    // Asked every frame: once the renderer's vector is warm, neither the
    // list nor the main camera costs an allocation.
    std::vector<Camera*> cameras{nullptr, nullptr};
    Camera::allCameras(cameras);
    EXPECT_EQ(cameras, std::vector<Camera*>{cam});
    const long before = testsupport::allocationCount();
    Camera::allCameras(cameras);
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(testsupport::allocationCount(), before);

    EXPECT_NEAR(cam->aspect(), 1280.0 / 720.0, 1e-6) << "the screen's by default";
    cam->setAspect(1.5f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    // Drops the 1.5 override, so the projection checks below use the screen's own 1280 by 720
    // shape.
    cam->resetAspect();

    o.transform().setPosition({1, 2, 3});
    o.transform().setEulerAngles({10, 30, 0});
    // Pixel (640, 360) is the middle of the 1280 by 720 screen, so its ray must run along the
    // camera's forward axis.
    ViewRay centre = cam->screenPointToRay({640, 360, 0});
    EXPECT_LT(math::angle(centre.direction, o.transform().forward()), 0.01f);
    // A point projected to the screen lies on the ray back through that screen point.
    const Vector3 points[] = {{4, 5, 20}, {-8, 0, 12}, {1, 2, 50}};
    for (const Vector3& p : points) {
        Vector3 s = cam->worldToScreenPoint(p);
        ViewRay r = cam->screenPointToRay(s);
        // Measured from the ray's own origin, so the check holds wherever along the line of sight
        // the ray starts.
        Vector3 toPoint = math::normalized(p - r.origin);
        EXPECT_LT(math::angle(toPoint, r.direction), 0.05f) << p.x << "," << p.y << "," << p.z;
    }
    Vector3 behind = cam->worldToViewportPoint(o.transform().position() - o.transform().forward() * 5.0f);
    EXPECT_LT(behind.z, 0) << "behind the camera reads as negative depth";
}

TEST_F(RenderFixture, ParticleSystemStopsOnItsOwnAfterItsDuration) {
    struct Case {
        double duration;
        bool loop;
        double timeScale;
        int framesPlaying;  // -1: never stops
    };
    // A frame is 1/60 s, so 1 s lasts 60 frames: still playing after 59, stopped after one more.
    // At half speed a frame adds 1/120 s, so 0.5 s takes the same 60 frames. At scale 0 the
    // effect's time stands still and it never runs out.
    const Case cases[] = {{1.0, false, 1, 59}, {0.5, false, 0.5, 59}, {1.0, true, 1, -1}, {1.0, false, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " loop " << c.loop << " scale " << c.timeScale);
        GameObject& effect = world.createObject("impact");
        auto p = std::make_unique<ParticleSystem>();
        p->duration = c.duration;
        p->loop = c.loop;
        // Set before the component joins the object, so adding it cannot start playback and the
        // frame count begins at the explicit play call.
        p->playOnAwake = false;
        auto* ps = static_cast<ParticleSystem*>(effect.addComponent(std::move(p)));
        world.setTimeScale(c.timeScale);
        ps->play();
        if (c.framesPlaying < 0) {
            // Four seconds is four times the duration, long enough for an effect that does not
            // loop to have ended.
            driver.advanceSeconds(4);
            EXPECT_TRUE(ps->isPlaying());
        } else {
            driver.advanceFrames(c.framesPlaying);
            EXPECT_TRUE(ps->isPlaying());
            driver.advanceFrames(1);
            EXPECT_FALSE(ps->isPlaying());
        }
        world.setTimeScale(1);
        world.destroy(effect);
        driver.advanceFrames(1);
    }
}

TEST_F(RenderFixture, PooledEffectPlaysWhenActivatedAndTakesItsChildrenAlong) {
    GameObject& effect = world.createObject("blast");
    GameObject& smoke = world.createObject("smoke", &effect);
    // The object is inactive while the components are added and set up, so the first start comes
    // from activation, with the settings already in place.
    effect.setActive(false);
    auto* fire = effect.addComponent<ParticleSystem>();
    auto* puff = smoke.addComponent<ParticleSystem>();
    puff->playOnAwake = false;
    fire->duration = puff->duration = 1;
    fire->loop = puff->loop = false;

    effect.setActive(true);
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_FALSE(puff->isPlaying());
    // The parent is already playing here, yet the call must still reach the child, which
    // activation alone left silent.
    fire->play();
    EXPECT_TRUE(puff->isPlaying()) << "play takes the child effects along";
    // Half of the one-second duration: the effect is still running when it is switched off, and
    // its time is no longer zero, so the restart check below means something.
    driver.advanceFrames(30);
    effect.setActive(false);
    EXPECT_FALSE(fire->isPlaying());
    effect.setActive(true);
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_EQ(fire->time(), 0.0) << "a reused effect starts over";
    fire->stop();
    EXPECT_FALSE(puff->isPlaying());
}

TEST_F(RenderFixture, SplashVideoReportsItsEndOnceOnTheRealClock) {
    GameObject& hub = world.createObject("AdManager");
    auto* video = hub.addComponent<VideoPlayer>();
    video->clip = "SplashVideo.mp4";
    video->length = 2;
    int ends = 0;
    bool playingAtEnd = true;
    // The listener holds references to these locals, while the player belongs to the fixture's
    // world and outlives them. No movie may reach its end after the test body returns.
    video->addEndListener([&](VideoPlayer& v) {
        ++ends;
        playingAtEnd = v.isPlaying();
    });

    world.setTimeScale(0);  // a movie does not wait for the game
    video->play();
    // Two seconds are 120 frames, so after 119 the movie still runs and the next frame ends it,
    // even with the time scale at 0.
    driver.advanceFrames(119);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_EQ(ends, 0);
    driver.advanceFrames(1);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(playingAtEnd) << "listeners see the movie over";
    driver.advanceSeconds(3);
    EXPECT_EQ(ends, 1) << "reported once";

    video->play();
    driver.advanceSeconds(1);
    video->stop();
    driver.advanceSeconds(3);
    EXPECT_EQ(ends, 1) << "a stopped movie did not end";

    video->isLooping = true;
    video->play();
    // Passes of 2 s end at 2, 4 and 6 s, which takes the count from 1 to 4. Unlike a single
    // showing, a looping movie is still playing when its listeners are called.
    driver.advanceSeconds(6.01);
    EXPECT_EQ(ends, 4) << "a looping movie reports each pass";
    EXPECT_TRUE(playingAtEnd);
    EXPECT_TRUE(video->isPlaying());

    // Content can name an operation of the hub instead of wiring a listener.
    auto* hubScript = hub.addComponent<testsupport::Recorder>();
    // Looping is switched off so that the next showing ends exactly once. That one end reaches
    // both the named message and the listener added earlier, which is still attached.
    video->stop();
    video->isLooping = false;
    video->endMessage = "Ping";
    video->play();
    driver.advanceSeconds(2);
    EXPECT_EQ(hubScript->pings, 1);
    EXPECT_EQ(ends, 5);

    LogCapture log;
    video->clip.clear();
    video->play();
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(log.contains("play without a movie"));
}

TEST_F(RenderFixture, ScreenQualityAndFogAreCheckedResettableStatics) {
    EXPECT_EQ(Screen::width, 1280);
    EXPECT_EQ(Screen::height, 720);
    EXPECT_TRUE(Screen::isLandscape());
    LogCapture log;
    // A refused resolution changes nothing, so the width stays at 1280.
    EXPECT_FALSE(Screen::setResolution(0, 600));
    EXPECT_EQ(Screen::width, 1280);
    EXPECT_TRUE(Screen::setResolution(800, 1200));
    EXPECT_FALSE(Screen::isLandscape());
    Screen::sleepTimeout = SleepTimeout::NeverSleep;

    struct Case {
        int level;
        bool accepted;
        int after;
    };
    // The order matters, since a refused level keeps the one set before it. Levels 0 to 2 are
    // accepted; 3 and -1 both leave the 2 from the second case in place.
    const Case cases[] = {{0, true, 0}, {2, true, 2}, {3, false, 2}, {-1, false, 2}, {1, true, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(QualitySettings::setQualityLevel(c.level), c.accepted) << c.level;
        EXPECT_EQ(QualitySettings::getQualityLevel(), c.after) << c.level;
    }
    const StaticEntry* quality = StaticRegistry::find("QualitySettings.level");
    ASSERT_NE(quality, nullptr);
    EXPECT_FALSE(quality->fromText("5")) << "the driver goes through the same check";
    EXPECT_TRUE(quality->fromText("0"));
    EXPECT_EQ(QualitySettings::getQualityLevel(), 0);

    // The level is 0 and the screen 800 by 1200 at this point, so the values below can come only
    // from the reset.
    StaticRegistry::resetAll();
    EXPECT_EQ(Screen::width, 1280);
    EXPECT_EQ(Screen::height, 720);
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
}

// Fog belongs to a world, while the registry entries are shared and act on whichever world is
// running. Constructing a second world redirects the same entries to it.
TEST_F(RenderFixture, FogIsTheWorldsOwnAndTheDriverReachesTheRunningOne) {
    const StaticEntry* fog = StaticRegistry::find("RenderSettings.fog");
    const StaticEntry* density = StaticRegistry::find("RenderSettings.fogDensity");
    ASSERT_NE(fog, nullptr);
    ASSERT_NE(density, nullptr);
    RenderSettings::of(world).fog = true;
    EXPECT_EQ(fog->toText(), "true");
    {
        World next;  // the next world starts clear, whatever the last one set
        EXPECT_FALSE(RenderSettings::of(next).fog);
        EXPECT_EQ(fog->access.toText(), "false");
        EXPECT_TRUE(density->fromText("0.05"));
        EXPECT_FLOAT_EQ(RenderSettings::of(next).fogDensity, 0.05f);
        EXPECT_FALSE(density->fromText("thick")) << "bad text leaves the value alone";
        EXPECT_FLOAT_EQ(RenderSettings::of(next).fogDensity, 0.05f);
    }
    EXPECT_TRUE(RenderSettings::of(world).fog);
    // The density written through the registry went to the inner world; this one still has its
    // starting 0.01.
    EXPECT_FLOAT_EQ(RenderSettings::of(world).fogDensity, 0.01f);
}

TEST_F(RenderFixture, RendererSettingsSurviveCloning) {
    GameObject& balloon = world.createObject("balloon");
    auto* r = balloon.addComponent<MeshRenderer>();
    r->material = "Balloon_Red";
    r->color = {0, 0, 1, 1};
    r->mesh = "sphere";
    // The enabled flag is changed too, so the copy has to carry the component's state as well as
    // its material, color and mesh.
    r->setEnabled(false);
    GameObject& copy = world.instantiate(balloon);
    auto* c = copy.getComponent<MeshRenderer>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->material, "Balloon_Red");
    EXPECT_EQ(c->color, Color(0, 0, 1, 1));
    EXPECT_EQ(c->mesh, "sphere");
    EXPECT_FALSE(c->enabled());
    EXPECT_EQ(balloon.getComponent<Renderer>(), r) << "found as the family's base";
}
