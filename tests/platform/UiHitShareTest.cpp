/*
 * Checks that ray cast queries for one point in one frame share a single hit test, and that the
 * shared answer is dropped as soon as something it depends on changes. HitScene lays three boxes
 * from two canvases under one probe point, so a healthy query lists Front, Back and Cover. The
 * first test makes one change between two queries and compares the second list with the scene as
 * it then is. The second test reads the registry's hit test count to tell when a query was
 * measured and when it was answered from the shared result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldByName.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"
#include "support/UiHitNames.h"

using namespace engine;

namespace {

using testsupport::Names;
using testsupport::names;

// A back canvas with a cover over the whole probe, then the main canvas with
// a panel and, off its centre, a small front box the probe lies on (near its
// right edge, so a move, a shrink or a larger scale all take it away).
struct HitScene {
    World world;
    HeadlessDriver driver{world};
    EventSystem& events = *world.createObject("EventSystem").addComponent<EventSystem>();
    // Both canvases keep the same sorting order, so the one made later lies in front; moving this
    // below Main would turn the expected lists round.
    GameObject& over = canvas("Over");
    GameObject& cover = box("Cover", over, {1000, 600});
    GameObject& main = canvas("Main");
    GameObject& back = box("Back", main, {600, 400});
    GameObject& front = box("Front", main, {100, 100}, {150, 0});
    // Plain has a place but no graphic, so it is in no list until a case gives it an image; as the
    // last sibling it then comes before Front.
    GameObject& plain = world.createObject("Plain", &main);
    UiRegistry& ui = UiRegistry::of(world);

    // Front spans x 740 to 840 with its centre at 790, so the probe is 10 inside the right edge.
    // At half scale that edge is at 815, and with a 10 wide box at 795, both short of 830.
    static constexpr Vector2 kProbe{830, 360};

    HitScene() {
        Canvas::setScreenSize({1280, 720});
        RectTransform::of(plain).setAnchoredPosition({150, 0});
    }
    // The screen size is static and one case changes it, so it is put back for the tests that
    // follow.
    ~HitScene() { Canvas::setScreenSize({1280, 720}); }

    GameObject& canvas(const std::string& name) {
        GameObject& o = world.createObject(name);
        o.addComponent<Canvas>();
        o.addComponent<GraphicRaycaster>();
        o.addComponent<CanvasScaler>();
        return o;
    }
    GameObject& box(const std::string& name, GameObject& parent, Vector2 size, Vector2 at = {0, 0}) {
        GameObject& o = world.createObject(name, &parent);
        RectTransform::of(o).sizeDelta = size;
        RectTransform::of(o).setAnchoredPosition(at);
        o.addComponent<Image>();
        return o;
    }
    Names probe() { return names(events.raycastAll(kProbe)); }
};

}  // namespace

// Every kind of write that can change a hit, made between two queries of one
// frame at one point: the second query answers for the scene as it is now.
TEST(UiHitShare, AnyChangeBetweenTwoQueriesOfAFrameIsSeenByTheSecond) {
    struct Case {
        const char* what;
        std::function<void(HitScene&)> change;
        Names expected;
    };
    const Names behindFront{"Back", "Cover"};
    // Destruction is only requested in these cases, with no frame run after it, so the object or
    // image has to leave the answer at the request. A rename moves nothing, but the names held in
    // the answer must still be renewed.
    const Case cases[] = {
        {"object switched off", [](HitScene& s) { s.front.setActive(false); }, behindFront},
        {"graphic disabled", [](HitScene& s) { s.front.getComponent<Image>()->setEnabled(false); }, behindFront},
        {"object destroy requested", [](HitScene& s) { s.world.destroy(s.front); }, behindFront},
        {"graphic destroy requested", [](HitScene& s) { s.world.destroy(*s.front.getComponent<Image>()); },
         behindFront},
        {"graphic added", [](HitScene& s) { s.plain.addComponent<Image>(); }, {"Plain", "Front", "Back", "Cover"}},
        {"child with a graphic created", [](HitScene& s) { s.box("Badge", s.front, {100, 100}); },
         {"Badge", "Front", "Back", "Cover"}},
        {"nested canvas without a caster added", [](HitScene& s) { s.front.addComponent<Canvas>(); }, behindFront},
        {"reparented into the back canvas",
         [](HitScene& s) { s.front.transform().setParent(&s.over.transform(), false); },
         {"Back", "Front", "Cover"}},
        {"sibling order changed", [](HitScene& s) { s.back.transform().setAsLastSibling(); },
         {"Back", "Front", "Cover"}},
        {"ray caster disabled", [](HitScene& s) { s.main.getComponent<GraphicRaycaster>()->setEnabled(false); },
         {"Cover"}},
        {"canvas disabled", [](HitScene& s) { s.main.getComponent<Canvas>()->setEnabled(false); }, {"Cover"}},
        {"sorting order written", [](HitScene& s) { s.over.getComponent<Canvas>()->sortingOrder = 1; },
         {"Cover", "Front", "Back"}},
        {"raycast target flag written", [](HitScene& s) { s.front.getComponent<Image>()->raycastTarget = false; },
         behindFront},
        {"size written", [](HitScene& s) { RectTransform::of(s.front).sizeDelta = {0, 0}; }, behindFront},
        {"size written by field name",
         [](HitScene& s) { EXPECT_TRUE(writeField(RectTransform::of(s.front), "sizeDelta", Vector2{10, 10})); },
         behindFront},
        {"anchors written", [](HitScene& s) { RectTransform::of(s.front).setAnchors({0, 0}, {0, 0}); }, behindFront},
        {"pivot written", [](HitScene& s) { RectTransform::of(s.front).pivot = {1, 0.5f}; }, behindFront},
        {"moved", [](HitScene& s) { RectTransform::of(s.front).setAnchoredPosition({-150, 0}); }, behindFront},
        {"scaled", [](HitScene& s) { s.front.transform().setLocalScale({0.5f, 0.5f, 1}); }, behindFront},
        {"scaler reference written",
         [](HitScene& s) { s.main.getComponent<CanvasScaler>()->referenceResolution = {640, 360}; }, behindFront},
        {"scaler mode written",
         [](HitScene& s) {
             // A factor of 2 puts Front's centre at 640 + 150 * 2 = 940 and its left edge at 840,
             // past the probe, while Back still covers it. In the case before, a 640 by 360
             // reference on a 1280 by 720 screen gives the same 2.
             auto* scaler = s.main.getComponent<CanvasScaler>();
             scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
             scaler->scaleFactor = 2;
         },
         behindFront},
        {"screen resized", [](HitScene&) { ASSERT_TRUE(Canvas::setScreenSize({1920, 1080})); }, behindFront},
        {"renamed", [](HitScene& s) { s.front.setName("Renamed"); }, {"Renamed", "Back", "Cover"}},
    };
    for (const Case& c : cases) {
        HitScene s;
        // This query also leaves an answer behind, which the second query would wrongly reuse if
        // the change went unnoticed.
        ASSERT_EQ(s.probe(), (Names{"Front", "Back", "Cover"})) << c.what;
        c.change(s);
        EXPECT_EQ(s.probe(), c.expected) << c.what;
    }
}

TEST(UiHitShare, QueriesOfOnePointInOneFrameShareOneHitTest) {
    HitScene s;
    const auto* mainCaster = s.main.getComponent<GraphicRaycaster>();
    const long long before = s.ui.hitTestCount();
    const Names all = s.probe();
    ASSERT_EQ(all, (Names{"Front", "Back", "Cover"}));
    EXPECT_EQ(s.ui.hitTestCount(), before + 1);

    // The event system, the look controller (one caster) and the bot.
    EXPECT_EQ(names(s.ui.raycast(HitScene::kProbe, mainCaster)), (Names{"Front", "Back"}));
    // Asking one caster picks its part out of the same answer, so the count does not rise.
    EXPECT_EQ(names(mainCaster->raycast(HitScene::kProbe)), (Names{"Front", "Back"}));
    EXPECT_EQ(names(GraphicRaycaster::raycastWorld(s.world, HitScene::kProbe)), all);
    EXPECT_EQ(s.probe(), all);
    EXPECT_EQ(s.ui.hitTestCount(), before + 1) << "nothing changed, so nothing was measured again";

    // Writes that leave every input as it was keep the answer.
    RectTransform::of(s.front).sizeDelta = {100, 100};
    // These writes store the values already held: what counts as a change is a different value,
    // not the act of writing.
    s.front.getComponent<Image>()->raycastTarget = true;
    s.front.transform().setLocalScale({1, 1, 1});
    EXPECT_EQ(s.probe(), all);
    EXPECT_EQ(s.ui.hitTestCount(), before + 1);

    const Vector2 elsewhere{100, 100};
    EXPECT_TRUE(s.events.raycastAll(elsewhere).empty());
    EXPECT_EQ(s.ui.hitTestCount(), before + 2) << "another point is another question";

    EXPECT_EQ(s.probe(), all);
    // The count is read again here, so the checks below do not depend on whether going back to the
    // first point measured once more.
    const long long thisFrame = s.ui.hitTestCount();
    s.driver.advanceFrames(1);
    EXPECT_EQ(s.probe(), all);
    EXPECT_EQ(s.ui.hitTestCount(), thisFrame + 1) << "a new frame measures afresh";

    // A change forces a measure, and the fresh answer is shared again.
    s.front.setActive(false);
    EXPECT_EQ(s.probe(), (Names{"Back", "Cover"}));
    EXPECT_EQ(s.probe(), (Names{"Back", "Cover"}));
    // One measure is for the new frame and one for the change; the repeated query after the change
    // adds none.
    EXPECT_EQ(s.ui.hitTestCount(), thisFrame + 2);
}
