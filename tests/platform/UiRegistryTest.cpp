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

using namespace engine;

namespace {

using Names = std::vector<std::string>;

Names names(const std::vector<RaycastResult>& hits) {
    Names out;
    for (const RaycastResult& h : hits) out.push_back(h.name);
    return out;
}

// Every element lies over the centre of the screen, so one probe there lists
// the whole draw order, front to back.
struct UiOrder : ::testing::Test {
    World world;
    HeadlessDriver driver{world};
    EventSystem& events = *world.createObject("EventSystem").addComponent<EventSystem>();

    UiOrder() { Canvas::setScreenSize({1280, 720}); }

    GameObject& canvas(const std::string& name, int sortingOrder, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.addComponent<Canvas>()->sortingOrder = sortingOrder;
        o.addComponent<GraphicRaycaster>();
        o.addComponent<CanvasScaler>();
        return o;
    }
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

    EXPECT_EQ(atCentre(), (Names{"AboveItem", "Pair", "Pair", "SecondItem", "HeldItem", "AfterInner", "InnerItem",
                                 "PanelC", "PanelBChild", "PanelB", "PanelA", "Panel", "BelowItem"}));

    std::vector<RaycastResult> hits = events.raycastAll(kCentre);
    ASSERT_EQ(hits.size(), 13u);
    EXPECT_EQ(hits[0].sortingOrder, 3);
    EXPECT_EQ(hits[6].sortingOrder, 0) << "a nested canvas hits with its root's order";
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
             first.getComponent<GraphicRaycaster>()->setEnabled(false);
         },
         {"B", "S"}},
        {"its caster back, and its sorting order lowered", [&] {
             first.getComponent<GraphicRaycaster>()->setEnabled(true);
             first.getComponent<Canvas>()->sortingOrder = -1;
         },
         {"B", "S", "A", "C"}},
        {"a canvas put first under the other one", [&] {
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
    driver.advanceFrames(1);
    EXPECT_EQ(atCentre(), (Names{"S"})) << "after the destroyed object is gone";
}
