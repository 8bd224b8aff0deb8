/*
 * Checks which UI elements a screen point hits and in what order, and that the draw order behind
 * those answers follows each change to the scene. The tests build canvases and overlapping boxes,
 * change them, and compare the hit names front to back, mostly before a frame has run. They also
 * look at the registry itself: how often it walks the hierarchy, what it lists back to front, and
 * whether a warm list is refilled without allocating. The last test keeps two worlds alive at once
 * to show that neither answers for the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/FrameDriver.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistry.h"
#include "support/UiHitNames.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

using testsupport::Names;
using testsupport::names;

// Every element lies over the centre of the screen, so one probe there lists
// the whole draw order, front to back.
struct UiOrder : ::testing::Test {
    // The driver and the event system are both initialised from the world, so it has to be
    // declared before them.
    World world;
    HeadlessDriver driver{world};
    EventSystem& events = *world.createObject("EventSystem").addComponent<EventSystem>();

    UiOrder() { Canvas::setScreenSize({1280, 720}); }

    // The caster matters as much as the canvas: elements below a canvas that has none are missing
    // from the hits, as a later test shows with a canvas added to a plain object.
    GameObject& canvas(const std::string& name, int sortingOrder, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.addComponent<Canvas>()->sortingOrder = sortingOrder;
        o.addComponent<GraphicRaycaster>();
        o.addComponent<CanvasScaler>();
        return o;
    }
    // The rect keeps its default placement, which lies over the middle of its parent; the probe at
    // kCentre depends on that.
    GameObject& box(const std::string& name, GameObject& parent, Vector2 size = {200, 200}) {
        GameObject& o = world.createObject(name, &parent);
        RectTransform::of(o).sizeDelta = size;
        o.addComponent<Image>();
        return o;
    }
    Names atCentre() { return names(events.raycastAll(kCentre)); }
    static constexpr Vector2 kCentre{640, 360};
};

}  // namespace

TEST_F(UiOrder, EqualSortingOrdersPutTheLaterCanvasInFrontAndSiblingsDrawInOrder) {
    GameObject& first = canvas("First", 0);
    GameObject& panel = box("Panel", first, {600, 400});
    box("PanelA", panel);
    GameObject& b = box("PanelB", panel);
    box("PanelBChild", b);
    box("PanelC", panel);
    // A canvas below another draws as part of it, in hierarchy order,
    // whatever its own sorting order says.
    GameObject& inner = canvas("Inner", 50, &first);
    box("InnerItem", inner);
    box("AfterInner", first);

    // A root canvas need not be a scene root: its place in the scene is
    // where it lies in the hierarchy.
    GameObject& holder = world.createObject("Holder");
    // The holder was made after First and before Second is made, so among the canvases of order 0
    // this one draws between them, although it is not a scene root itself.
    GameObject& held = canvas("Held", 0, &holder);
    box("HeldItem", held);

    GameObject& second = canvas("Second", 0);
    box("SecondItem", second);
    GameObject& above = canvas("Above", 3);
    box("AboveItem", above);
    GameObject& below = canvas("Below", -2);
    box("BelowItem", below);

    // A graphic and a text on one object: the later component in front.
    GameObject& pair = box("Pair", second);
    pair.addComponent<Text>();

    // Read from the back: order -2 comes first, then First, Held and Second, which share order 0
    // and follow the hierarchy, then order 3. Inside a canvas a parent draws before its children
    // and each sibling's subtree before the next sibling, so the front-to-back list is that walk
    // reversed.
    EXPECT_EQ(atCentre(), (Names{"AboveItem", "Pair", "Pair", "SecondItem", "HeldItem", "AfterInner", "InnerItem",
                                 "PanelC", "PanelBChild", "PanelB", "PanelA", "Panel", "BelowItem"}));

    std::vector<RaycastResult> hits = events.raycastAll(kCentre);
    ASSERT_EQ(hits.size(), 13u);
    EXPECT_EQ(hits[0].sortingOrder, 3);
    // InnerItem is at index 6. If the nested canvas's own 50 counted, it would come before
    // AboveItem, whose order is 3.
    EXPECT_EQ(hits[6].sortingOrder, 0) << "a nested canvas hits with its root's order";
    // Hits 1 and 2 are the text and the image of the same object, so depth belongs to the graphic
    // and not to the object. Hits 5 and 6 lie on either side of the nested canvas's border, and
    // their depths still compare.
    EXPECT_GT(hits[1].depth, hits[2].depth);
    EXPECT_GT(hits[5].depth, hits[6].depth);
    EXPECT_EQ(hits[6].module.get(), inner.getComponent<GraphicRaycaster>()) << "the nested canvas's own caster";
}

TEST_F(UiOrder, EnableDisableReparentAndSiblingChangesReorderAtOnce) {
    GameObject& first = canvas("First", 0);
    GameObject& a = box("A", first);
    GameObject& b = box("B", first);
    GameObject& c = box("C", first);
    GameObject& second = canvas("Second", 0);
    box("S", second);
    ASSERT_EQ(atCentre(), (Names{"S", "C", "B", "A"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        Names expected;
    };
    // The steps are not independent: each starts from the scene the one before it left, so adding,
    // dropping or moving one changes what the later ones should expect.
    const Step steps[] = {
        {"a sibling moved to the end", [&] { a.transform().setAsLastSibling(); }, {"S", "A", "C", "B"}},
        {"a sibling moved to the front", [&] { c.transform().setSiblingIndex(0); }, {"S", "A", "B", "C"}},
        {"an object switched off", [&] { b.setActive(false); }, {"S", "A", "C"}},
        {"a graphic disabled", [&] { a.getComponent<Image>()->setEnabled(false); }, {"S", "C"}},
        {"both back on", [&] { b.setActive(true); a.getComponent<Image>()->setEnabled(true); }, {"S", "A", "B", "C"}},
        {"moved into the other canvas", [&] { b.transform().setParent(&second.transform(), false); },
         {"B", "S", "A", "C"}},
        {"the root canvases swap places", [&] { first.transform().setAsLastSibling(); }, {"A", "C", "B", "S"}},
        {"a canvas disabled", [&] { first.getComponent<Canvas>()->setEnabled(false); }, {"B", "S"}},
        {"its ray caster off instead", [&] {
             first.getComponent<Canvas>()->setEnabled(true);
             // The expected list equals that of the step before, but for another reason: the
             // canvas draws again and only its caster is off. Both switches are undone separately,
             // so each is seen to work.
             first.getComponent<GraphicRaycaster>()->setEnabled(false);
         },
         {"B", "S"}},
        {"its caster back, and its sorting order lowered", [&] {
             first.getComponent<GraphicRaycaster>()->setEnabled(true);
             // First is still the later of the two in the scene, so only the lower sorting order
             // can put it behind Second.
             first.getComponent<Canvas>()->sortingOrder = -1;
         },
         {"B", "S", "A", "C"}},
        {"a canvas put first under the other one", [&] {
             // Second turns from a root into a nested canvas. As First's first child it draws
             // before C and A, so S and B end up at the back of the list.
             second.transform().setParent(&first.transform(), false);
             second.transform().setSiblingIndex(0);
         },
         {"A", "C", "B", "S"}},
        {"a graphic stops taking rays", [&] { a.getComponent<Image>()->raycastTarget = false; }, {"C", "B", "S"}},
        {"a rect moved away", [&] { RectTransform::of(c).setAnchoredPosition({500, 0}); }, {"B", "S"}},
        {"an object destroyed", [&] { world.destroy(b); }, {"S"}},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(atCentre(), s.expected) << s.what;
    }
    // The steps ran without a frame in between, so B had to vanish from the hits as soon as it was
    // destroyed. This frame checks that nothing changes afterwards.
    driver.advanceFrames(1);
    EXPECT_EQ(atCentre(), (Names{"S"})) << "after the destroyed object is gone";
}

// Changes the draw list cannot be told about (a rect moved, a flag written, a
// component destroyed while disabled): a query right after sees each one.
TEST_F(UiOrder, AQueryRightAfterAnyChangeSeesIt) {
    GameObject& first = canvas("First", 0);
    GameObject& panel = box("Panel", first, {600, 400});
    GameObject& a = box("A", panel);
    GameObject& b = box("B", panel);
    // A second image on A, disabled before it is ever drawn. It never shows up in the hits, but it
    // takes a place between A's first image and B: counting Panel as 0, B is at 3 with it and at 2
    // once it is destroyed.
    Image* idle = a.addComponent<Image>();
    idle->setEnabled(false);
    GameObject& group = world.createObject("Group", &panel);
    RectTransform::of(group).sizeDelta = {300, 300};
    GameObject& inGroup = box("InGroup", group);
    // Rects with nothing to draw below them, until a step gives one an image.
    GameObject& bare = world.createObject("Bare", &panel);
    RectTransform::of(bare).sizeDelta = {100, 100};
    GameObject& deep = world.createObject("Deep", &bare);
    RectTransform::of(deep).sizeDelta = {100, 100};
    ASSERT_EQ(atCentre(), (Names{"InGroup", "B", "A", "Panel"}));

    auto depthOf = [&](const std::string& name) {
        for (const RaycastResult& h : events.raycastAll(kCentre))
            if (h.name == name) return h.depth;
        // Hit depths are compared with each other only, and -1 stands for a name that was not hit.
        return -1;
    };
    const int bDepth = depthOf("B");
    world.destroy(*idle);
    EXPECT_EQ(depthOf("B"), bDepth - 1) << "a disabled graphic counts in the draw order until it is destroyed";

    struct Step {
        const char* what;
        std::function<void()> change;
        Names expected;
    };
    // Lives outside the table because one step creates the canvas and the next two disable and
    // destroy it; the lambdas share it by reference.
    Canvas* groupCanvas = nullptr;
    const Step steps[] = {
        {"a rect shrunk to nothing", [&] { RectTransform::of(b).sizeDelta = {0, 0}; }, {"InGroup", "A", "Panel"}},
        {"a rect pushed away by its anchors",
         [&] { RectTransform::of(a).setAnchors({1, 1}, {1, 1}); }, {"InGroup", "Panel"}},
        {"a parent scaled to nothing", [&] { group.transform().setLocalScale({0, 0, 1}); }, {"Panel"}},
        {"scaled back and renamed", [&] {
             group.transform().setLocalScale({1, 1, 1});
             inGroup.setName("Renamed");
         },
         {"Renamed", "Panel"}},
        {"a canvas without a caster made of a plain object",
         [&] { groupCanvas = group.addComponent<Canvas>(); }, {"Panel"}},
        {"that canvas switched off: its subtree is not drawn at all", [&] { groupCanvas->setEnabled(false); },
         {"Panel"}},
        {"and destroyed while off: the subtree is the outer canvas's again", [&] { world.destroy(*groupCanvas); },
         {"Renamed", "Panel"}},
        {"a second rect transform takes over when the first one goes", [&] {
             // The spare is empty and disabled, and the rect destroyed has to be the original one,
             // which getComponent finds first. The element then disappears only if the spare's
             // zero size takes over at once, even though the spare is disabled.
             RectTransform* spare = inGroup.addComponent<RectTransform>();
             spare->sizeDelta = {0, 0};
             spare->setEnabled(false);
             world.destroy(*inGroup.getComponent<RectTransform>());
         },
         {"Panel"}},
        {"an object made in the same frame", [&] { box("Late", panel); }, {"Late", "Panel"}},
        {"the panel's rect destroyed: it takes no rays, its children sit in the canvas",
         [&] { world.destroy(*panel.getComponent<RectTransform>()); }, {"Late"}},
        {"an image on a rect whose subtree had none", [&] { deep.addComponent<Image>(); }, {"Late", "Deep"}},
        {"its parent moved off the point", [&] { RectTransform::of(bare).setAnchoredPosition({500, 0}); }, {"Late"}},
        {"moved back, the image no raycast target", [&] {
             // The rect goes back over the point in the same step, so the cleared flag alone keeps
             // Deep out of the hits.
             RectTransform::of(bare).setAnchoredPosition({0, 0});
             deep.getComponent<Image>()->raycastTarget = false;
         },
         {"Late"}},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(atCentre(), s.expected) << s.what;
    }
    driver.advanceFrames(1);
    EXPECT_EQ(atCentre(), (Names{"Late"})) << "once the destroyed components are gone";
    // Setting the flag again brings Deep back, which shows that its rect had really returned. It
    // stays behind Late because Bare is the earlier sibling.
    deep.getComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(atCentre(), (Names{"Late", "Deep"}));
}

TEST_F(UiOrder, OneWalkServesEveryQueryUntilTheTreesChange) {
    GameObject& hud = canvas("Hud", 0);
    GameObject& stick = box("Joystick", hud, {300, 300});
    box("Fire", hud).transform().setLocalPosition({400, 0, 0});
    UiRegistry& ui = UiRegistry::of(world);
    GraphicRaycaster* caster = hud.getComponent<GraphicRaycaster>();

    ASSERT_EQ(atCentre(), (Names{"Joystick"}));
    // Read after a first query, so that the walk which builds the list is already counted.
    const long long walks = ui.walkCount();
    // The event system, the look controller and the bot, each at its own point.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(names(events.raycastAll(kCentre + Vector2{400, 0})), (Names{"Fire"}));
        EXPECT_EQ(names(caster->raycast(kCentre)), (Names{"Joystick"}));
        EXPECT_EQ(names(GraphicRaycaster::raycastWorld(world, {5, 5})), Names{});
        driver.advanceFrames(1);
    }
    EXPECT_EQ(ui.walkCount(), walks) << "nothing changed, so nothing was walked again";

    // The stick is 300 wide, so it now covers x 290 to 590 and the centre at 640 misses it.
    // Positions are read at query time, while the remembered order stays valid.
    RectTransform::of(stick).setAnchoredPosition({-200, 0});
    EXPECT_EQ(atCentre(), Names{});
    EXPECT_EQ(ui.walkCount(), walks) << "a move is measured, not walked";

    stick.setActive(false);
    EXPECT_EQ(names(events.raycastAll(kCentre + Vector2{-200, 0})), Names{});
    EXPECT_EQ(ui.walkCount(), walks + 1);
    stick.setActive(true);
    EXPECT_EQ(names(events.raycastAll(kCentre + Vector2{-200, 0})), (Names{"Joystick"}));
    // Two queries follow the reactivation, one through the event system and one through the
    // caster, but they share a single walk, so the total rises to 2 and not 3.
    EXPECT_EQ(names(caster->raycast(kCentre + Vector2{-200, 0})), (Names{"Joystick"}));
    EXPECT_EQ(ui.walkCount(), walks + 2);

    world.destroy(hud);
    driver.advanceFrames(1);
    EXPECT_EQ(atCentre(), Names{});
    EXPECT_TRUE(ui.rootCanvases().empty());
}

TEST_F(UiOrder, RootCanvasesAndGraphicsListBackToFront) {
    GameObject& later = canvas("Later", 0);
    GameObject& low = canvas("Low", -1);
    box("L1", later);
    GameObject& off = box("Off", later);
    // A disabled graphic is left out of this list, although it still takes up a depth in the hits.
    off.getComponent<Image>()->setEnabled(false);
    box("L2", later);
    box("W1", low);
    GameObject& earlier = canvas("Earlier", 0);
    box("E1", earlier);
    // Created last but moved to the front of the scene, so it comes before Later at equal order.
    // Low still precedes both through its -1.
    earlier.transform().setSiblingIndex(0);

    UiRegistry& ui = UiRegistry::of(world);
    std::vector<std::string> canvases, graphics;
    for (Canvas* c : ui.rootCanvases()) canvases.push_back(c->gameObject().name());
    for (Graphic* g : ui.graphicsInDrawOrder()) graphics.push_back(g->gameObject().name());
    EXPECT_EQ(canvases, (Names{"Low", "Earlier", "Later"}));
    EXPECT_EQ(graphics, (Names{"W1", "E1", "L1", "L2"}));

    // A painter's every frame: the same list into its own vector, which
    // once warm costs no allocation.
    std::vector<Graphic*> frame;
    ui.graphicsInDrawOrder(frame);
    graphics.clear();
    for (Graphic* g : frame) graphics.push_back(g->gameObject().name());
    EXPECT_EQ(graphics, (Names{"W1", "E1", "L1", "L2"}));
    // Counted only after the first fill, which may have to grow the vector. The three calls that
    // follow must get by with the room it already has.
    const long before = testsupport::allocationCount();
    for (int i = 0; i < 3; ++i) ui.graphicsInDrawOrder(frame);
    EXPECT_EQ(testsupport::allocationCount(), before);
    // Each call replaces the contents; appending would have left 16 entries after four calls.
    EXPECT_EQ(frame.size(), 4u);
}

TEST(UiWorlds, TwoWorldsSideBySideKeepTheirOwnEventSystemsAndCanvases) {
    Canvas::setScreenSize({1280, 720});
    auto populate = [](World& w, const std::string& tag) {
        GameObject& c = w.createObject("Canvas" + tag);
        c.addComponent<Canvas>();
        c.addComponent<GraphicRaycaster>();
        GameObject& item = w.createObject("Item" + tag, &c);
        RectTransform::of(item).sizeDelta = {100, 100};
        item.addComponent<Image>();
        return w.createObject("Events" + tag).addComponent<EventSystem>();
    };
    World a;
    EventSystem* eventsA = populate(a, "A");
    // Made while the first world is still alive, and from here on the current one, which is what
    // the call without an argument goes by.
    World b;
    EventSystem* eventsB = populate(b, "B");

    EXPECT_EQ(EventSystem::current(), eventsB) << "the current world's";
    EXPECT_EQ(EventSystem::current(a), eventsA);
    EXPECT_EQ(EventSystem::current(b), eventsB);
    // The first world is no longer current but still answers for its own item. Both items cover
    // the same point, so a mix-up would show in the names.
    EXPECT_EQ(names(eventsA->raycastAll({640, 360})), (Names{"ItemA"}));
    EXPECT_EQ(names(eventsB->raycastAll({640, 360})), (Names{"ItemB"}));

    // The other world still has an enabled event system, so a null here means that the lookup does
    // not fall back to it.
    eventsB->setEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr) << "another world's event system is not this one's";
    EXPECT_EQ(EventSystem::current(a), eventsA);
}
