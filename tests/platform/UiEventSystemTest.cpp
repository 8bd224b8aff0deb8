/*
 * Checks which object gets a press, a click or a drag, and in which order, by having the receivers
 * write short lines into one shared journal. The fixture builds boxes, buttons and probes under
 * canvases; a test sends pointer calls to the event system and compares take(), which hands over
 * the lines so far and empties the journal. Buttons write only their click, while probes also
 * write down and up, and the fuller probe writes drags too. Other tests look at the ray cast lists
 * themselves, at which event system is current, and at scripted mouse input that arrives through
 * running frames.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/FrameDriver.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes the press events it receives, as a button's sound or press animation gets them.
class UiPressProbe : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
    ENGINE_COMPONENT(UiPressProbe, Component)
public:
    // Set by probe() before the component is added. note() does not check it, so a probe made in
    // another way needs it set before its first event.
    Journal* journal = nullptr;
    void note(const std::string& what) { journal->push_back(gameObject().name() + "." + what); }
    void onPointerDown(const PointerEventData&) override { note("down"); }
    void onPointerUp(const PointerEventData&) override { note("up"); }
    void onPointerClick(const PointerEventData&) override { note("click"); }
};

// Also takes drags, as a joystick pad does.
class UiProbe : public UiPressProbe, public BeginDragHandler, public DragHandler, public EndDragHandler {
    ENGINE_COMPONENT(UiProbe, UiPressProbe)
public:
    void onBeginDrag(const PointerEventData&) override { note("begin"); }
    void onDrag(const PointerEventData& d) override { note(fmt::format("drag({},{})", d.delta.x, d.delta.y)); }
    void onEndDrag(const PointerEventData&) override { note("end"); }
};

struct UiEvents : ::testing::Test {
    World world;
    HeadlessDriver driver{world};
    Journal journal;
    // makeCanvas runs here while the fixture is still being built; that works because it uses only
    // world, which is declared above and so already exists.
    GameObject& canvas = makeCanvas("Canvas", 0);
    EventSystem& events = *world.createObject("EventSystem").addComponent<EventSystem>();

    UiEvents() { Canvas::setScreenSize({1280, 720}); }

    GameObject& makeCanvas(const std::string& name, int sortingOrder) {
        GameObject& o = world.createObject(name);
        o.addComponent<Canvas>()->sortingOrder = sortingOrder;
        o.addComponent<GraphicRaycaster>();
        o.addComponent<CanvasScaler>();
        return o;
    }
    // An image centred `offset` from the middle of its parent.
    GameObject& box(const std::string& name, GameObject& parent, Vector2 offset, Vector2 size = {100, 100}) {
        GameObject& o = world.createObject(name, &parent);
        RectTransform& rt = RectTransform::of(o);
        rt.sizeDelta = size;
        rt.setAnchoredPosition(offset);
        o.addComponent<Image>();
        return o;
    }
    Button& button(const std::string& name, GameObject& parent, Vector2 offset, Vector2 size = {100, 100}) {
        GameObject& o = box(name, parent, offset, size);
        auto* b = o.addComponent<Button>();
        // The text is the same one a probe writes on a click, so an object with both shows two
        // equal entries. This listener comes ahead of those a test adds, so the click is in the
        // journal before a later one hides the page.
        b->onClick.addListener([this, name] { journal.push_back(name + ".click"); });
        return *b;
    }
    template <class P = UiProbe>
    P& probe(GameObject& o) {
        auto owned = std::make_unique<P>();
        // The journal is set before the object takes ownership, so the probe is not in the world
        // without one.
        owned->journal = &journal;
        return *static_cast<P*>(o.addComponent(std::move(owned)));
    }
    Journal take() {
        Journal j = std::move(journal);
        // A moved-from vector is valid but its content is not specified, so it is cleared to make
        // the next take() start from nothing.
        journal.clear();
        return j;
    }
    static constexpr Vector2 kCentre{640, 360};
};

ENGINE_CLASS_TABLE(UiPressProbe, (void)b)
ENGINE_CLASS_TABLE(UiProbe, (void)b)

std::vector<std::string> names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const RaycastResult& h : hits) out.push_back(h.name);
    return out;
}

}  // namespace

TEST_F(UiEvents, ClickReachesOnlyTheTopmostRaycastTarget) {
    button("Back", canvas, {0, 0});
    Button& front = button("Front", canvas, {30, 0});
    Text* caption = box("Caption", front.gameObject(), {0, 0}, {60, 20}).addComponent<Text>();
    caption->gameObject().getComponent<Image>()->setEnabled(false);

    // Back spans x 590 to 690 and Front 620 to 720, so 640 lies on both and the later sibling
    // wins, while 600 lies on Back alone.
    events.click(kCentre);
    EXPECT_EQ(take(), (Journal{"Front.click"}));
    events.click(kCentre + Vector2{-40, 0});
    EXPECT_EQ(take(), (Journal{"Back.click"})) << "only Back lies there";
    events.click(kCentre + Vector2{30, 0});
    EXPECT_EQ(take(), (Journal{"Front.click"})) << "a press on the caption goes up to its button";

    GameObject& overlay = box("Overlay", canvas, {0, 0}, {400, 400});
    events.click(kCentre);
    EXPECT_EQ(take(), Journal{}) << "an opaque image in front keeps the click from both buttons";

    Image* shade = overlay.getComponent<Image>();
    shade->raycastTarget = false;
    events.click(kCentre);
    EXPECT_EQ(take(), (Journal{"Front.click"}));

    shade->raycastTarget = true;
    shade->setEnabled(false);
    events.click(kCentre);
    EXPECT_EQ(take(), (Journal{"Front.click"})) << "a disabled image takes nothing";

    front.gameObject().setActive(false);
    events.click(kCentre);
    EXPECT_EQ(take(), (Journal{"Back.click"})) << "a hidden button neither clicks nor blocks";
    events.click({20, 20});
    EXPECT_EQ(take(), Journal{}) << "nothing under the pointer";
}

TEST_F(UiEvents, NonInteractableButtonIgnoresClicksButStillBlocks) {
    button("Back", canvas, {0, 0});
    Button& front = button("Front", canvas, {0, 0});
    front.setInteractable(false);
    // Back lies right under Front, so an empty journal shows two things: Front did not click, and
    // it did not let the click through.
    events.click(kCentre);
    front.press();
    EXPECT_EQ(take(), Journal{});
    EXPECT_FALSE(front.isPressed());

    front.setInteractable(true);
    events.click(kCentre);
    EXPECT_EQ(take(), (Journal{"Front.click"}));
    front.setEnabled(false);
    front.press();
    EXPECT_EQ(take(), Journal{}) << "a disabled button does not click from code either";
}

TEST_F(UiEvents, PressAndReleaseMustLandOnTheSameButton) {
    Button& a = button("A", canvas, {-200, 0});
    button("B", canvas, {200, 0});
    probe<UiPressProbe>(a.gameObject());
    Vector2 onA = kCentre + Vector2{-200, 0}, onB = kCentre + Vector2{200, 0};

    events.pointerDown(0, onA);
    EXPECT_TRUE(a.isPressed());
    events.pointerMove(0, onB);
    events.pointerUp(0, onB);
    EXPECT_EQ(take(), (Journal{"A.down", "A.up"})) << "up goes to the pressed button, the click to nobody";
    EXPECT_FALSE(a.isPressed());

    events.pointerDown(0, onA);
    events.pointerUp(0, kCentre);
    EXPECT_EQ(take(), (Journal{"A.down", "A.up"})) << "released over empty screen";

    events.pointerDown(0, onA);
    events.pointerMove(0, onA + Vector2{5, 5});
    events.pointerUp(0, onA + Vector2{5, 5});
    EXPECT_EQ(take(), (Journal{"A.down", "A.up", "A.click", "A.click"})) << "both click receivers on A run";

    events.pointerDown(0, onA);
    events.pointerCancel(0, onA);
    EXPECT_EQ(take(), (Journal{"A.down", "A.up"})) << "a cancelled touch is no click";

    events.pointerDown(0, onA);
    a.gameObject().setActive(false);
    events.pointerUp(0, onA);
    EXPECT_EQ(take(), (Journal{"A.down"})) << "a page hidden under the finger gets nothing more";
}

TEST_F(UiEvents, DragBeginsPastTheThresholdAndStaysWithItsTarget) {
    GameObject& pad = box("Pad", canvas, {0, 0}, {300, 300});
    probe(pad);
    events.pointerDown(3, kCentre);
    events.pointerMove(3, kCentre + Vector2{4, 0});
    EXPECT_EQ(take(), (Journal{"Pad.down"})) << "below the drag threshold";
    // A drag's delta is counted from the last move, not from the press: 12 - 4 gives 8, then 400 -
    // 12 gives 388. The 4 pixels moved below the threshold are not handed on later.
    events.pointerMove(3, kCentre + Vector2{12, 0});
    events.pointerMove(3, kCentre + Vector2{400, 50});
    events.pointerMove(3, kCentre + Vector2{400, 50});
    events.pointerUp(3, kCentre + Vector2{400, 50});
    EXPECT_EQ(take(), (Journal{"Pad.begin", "Pad.drag(8,0)", "Pad.drag(388,50)", "Pad.up", "Pad.end"}))
        << "off the pad the drag still goes to it; no move, no drag; up before end";
    EXPECT_FALSE(events.isPointerDown(3));

    // A drag that starts on a button inside the pad belongs to the pad: the
    // button's press ends and it does not click.
    Button& inner = button("Inner", pad, {0, 0}, {80, 80});
    probe<UiPressProbe>(inner.gameObject());
    // Inner lies in front of the pad and takes the press, so the pad gets no down; having no drag
    // handlers, Inner leaves the drag to its parent.
    events.pointerDown(0, kCentre);
    events.pointerMove(0, kCentre + Vector2{0, 20});
    events.pointerMove(0, kCentre);
    // The pointer is back over Inner, yet neither a click nor a second up comes, since its press
    // ended when the drag began.
    events.pointerUp(0, kCentre);
    EXPECT_EQ(take(), (Journal{"Inner.down", "Pad.begin", "Inner.up", "Pad.drag(0,20)", "Pad.drag(0,-20)", "Pad.end"}));
}

TEST_F(UiEvents, FingersAreTrackedApart) {
    GameObject& pad = box("Pad", canvas, {-300, 0}, {300, 300});
    probe(pad);
    button("Fire", canvas, {300, 0});
    Vector2 onPad = kCentre + Vector2{-300, 0}, onFire = kCentre + Vector2{300, 0};

    events.pointerDown(0, onPad);
    events.pointerDown(1, onFire);
    // 30 pixels start a drag on the pad while finger 1 is still held on Fire; each finger keeps
    // its own press, so Fire clicks as usual.
    events.pointerMove(0, onPad + Vector2{0, 30});
    events.pointerUp(1, onFire);
    // Here the pad is both the press target and the drag target, so lifting over it still clicks
    // after a drag, between up and end.
    events.pointerUp(0, onPad);
    EXPECT_EQ(take(), (Journal{"Pad.down", "Pad.begin", "Pad.drag(0,30)", "Fire.click", "Pad.up", "Pad.click", "Pad.end"}));
    ASSERT_EQ(events.pointerData(0), nullptr);

    // A second press of a finger that never came up ends the first one.
    events.pointerDown(0, onPad);
    events.pointerDown(0, onFire);
    events.pointerUp(0, onFire);
    EXPECT_EQ(take(), (Journal{"Pad.down", "Pad.up", "Fire.click"}));
}

TEST_F(UiEvents, RaycastAllListsEveryTargetFrontToBackWithNames) {
    GameObject& top = makeCanvas("Top", 5);  // created after Canvas but sorted above it
    GameObject& panel = box("Panel", canvas, {0, 0}, {600, 400});
    box("Item1", panel, {0, 0});
    box("Item2", panel, {10, 0});
    box("Hidden", panel, {0, 0}).setActive(false);
    box("Disabled", panel, {0, 0}).getComponent<Image>()->setEnabled(false);
    box("Ghost", panel, {0, 0}).getComponent<Image>()->raycastTarget = false;
    box("Away", panel, {250, 150});
    GameObject& later = makeCanvas("Later", 0);
    box("LaterItem", later, {0, 0});
    box("TopItem", top, {0, 0});
    GameObject& silent = makeCanvas("Silent", 9);
    // Sorting order 9 would put SilentItem at the head of the list; it is missing there because
    // its caster is off.
    silent.getComponent<GraphicRaycaster>()->setEnabled(false);
    box("SilentItem", silent, {0, 0});

    // Canvases come by sorting order first: Top with 5, then the two with 0, the later made one in
    // front. Inside a canvas a later sibling comes before an earlier one, and children before
    // their parent.
    EXPECT_EQ(names(events.raycastAll(kCentre)), (std::vector<std::string>{"TopItem", "LaterItem", "Item2", "Item1", "Panel"}));
    EXPECT_EQ(names(canvas.getComponent<GraphicRaycaster>()->raycast(kCentre)),
              (std::vector<std::string>{"Item2", "Item1", "Panel"}));

    panel.transform().child(0)->setAsLastSibling();
    later.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(names(events.raycastAll(kCentre)), (std::vector<std::string>{"TopItem", "Item1", "Item2", "Panel"}));

    // The hits are taken before the object is destroyed. The name is stored in the result and can
    // still be read afterwards, while the reference turns empty.
    auto hits = events.raycastAll(kCentre);
    world.destroy(*world.find("TopItem"));
    driver.advanceFrames(1);
    EXPECT_FALSE(hits.front().gameObject) << "results hold references, not pointers";
    EXPECT_EQ(hits.front().name, "TopItem");
}

TEST_F(UiEvents, OnlyTheCurrentEnabledEventSystemTakesInput) {
    button("B", canvas, {0, 0});
    EXPECT_EQ(EventSystem::current(), &events);
    events.setEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    events.click(kCentre);
    EXPECT_EQ(take(), Journal{});

    // Second becomes current while events is off. Turning events on again puts it ahead of Second
    // although it is older, and turning it off hands the place back.
    auto* second = world.createObject("Second").addComponent<EventSystem>();
    events.setEnabled(true);
    EXPECT_EQ(EventSystem::current(), &events) << "the latest enabled one";
    events.setEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
    EventSystem::current()->click(kCentre);
    EXPECT_EQ(take(), (Journal{"B.click"}));

    canvas.getComponent<GraphicRaycaster>()->setEnabled(false);
    second->click(kCentre);
    EXPECT_EQ(take(), Journal{}) << "a canvas without its ray caster lets touches through";
}

TEST_F(UiEvents, AReceiverMayHideItsPageOrSwitchTheEventSystemOff) {
    Button& close = button("Close", canvas, {0, 0});
    close.onClick.addListener([&] { close.gameObject().setActive(false); });
    GameObject& pad = box("Pad", canvas, {300, 0}, {200, 200});
    probe(pad);
    // This runs after the listener above has hidden the button: the remaining listeners still get
    // their turn.
    close.onClick.addListener([&] { events.setEnabled(false); });

    // Another finger rests on the pad, so switching the event system off has something to let go:
    // the pad gets its up but no click.
    events.pointerDown(1, kCentre + Vector2{300, 0});
    events.click(kCentre);
    EXPECT_EQ(take(), (Journal{"Pad.down", "Close.click", "Pad.up"})) << "held pointers are let go";
    EXPECT_FALSE(close.gameObject().activeSelf());
    EXPECT_FALSE(events.isPointerDown(1));
}

TEST_F(UiEvents, AMouseButtonHeldIntoANewSceneClicksNothingThere) {
    // The player holds the button while the next scene comes in (a loading
    // screen that ends by itself): lifting it there is no click, for the
    // mouse as for a finger.
    ScriptedInput& script = world.service<InputSystem>().script();
    script.moveMouse(kCentre);
    script.press(KeyCode::Mouse0);
    // Scripted input reaches the event system while frames run, unlike the direct pointer calls of
    // the other tests.
    driver.advanceFrames(2);
    ASSERT_TRUE(events.isPointerDown(kMouseLeftPointerId));

    // The old event system goes while the button is down, so the new one meets a mouse that is
    // already held and must not take that for a press of its own. The probe on Play would write
    // any stray down, up or click.
    events.gameObject().setActive(false);
    world.createObject("NewEventSystem").addComponent<EventSystem>();
    probe(button("Play", canvas, {0, 0}).gameObject());
    driver.advanceFrames(3);
    script.release(KeyCode::Mouse0);
    driver.advanceFrames(2);
    EXPECT_EQ(take(), Journal{}) << "the new scene's button under the mouse was never pressed";

    script.press(KeyCode::Mouse0);
    driver.advanceFrames(1);
    script.release(KeyCode::Mouse0);
    driver.advanceFrames(2);
    EXPECT_EQ(take(), (Journal{"Play.down", "Play.up", "Play.click", "Play.click"})) << "a fresh press clicks as ever";
}
