/*
 * Drives sliders, a dropdown, a scrollbar and buttons through their setters and through simulated
 * pointers, and checks the values, change events and log entries that come out. Each test gets a
 * fresh world from the fixture, with a canvas, a ray caster and an event system, and puts its
 * controls under that canvas. Pointer calls go to the event system, which finds a control by the
 * image on it, while setters reach the control directly. Listeners collect into local vectors and
 * counters, so a value and its notification are checked apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/Recorder.h"

using namespace engine;
using testsupport::Recorder;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct UiControls : ::testing::Test {
    // Members are built in the order they are written, and the driver, the canvas and the event
    // system all need the world, so it has to stay first.
    World world;
    HeadlessDriver driver{world};
    GameObject& canvas = world.createObject("Canvas");
    EventSystem& events = *world.createObject("EventSystem").addComponent<EventSystem>();

    UiControls() {
        // The screen size is static and outlives a test, so the fixture sets it again each time;
        // the pointer positions below count on a centre at (640, 360).
        Canvas::setScreenSize({1280, 720});
        canvas.addComponent<Canvas>();
        canvas.addComponent<GraphicRaycaster>();
    }
    template <class T>
    T& control(const std::string& name, Vector2 size = {200, 40}) {
        GameObject& o = world.createObject(name, &canvas);
        RectTransform::of(o).sizeDelta = size;
        // Pointer events find a control through its graphic, so without this image a click would
        // pass the control by.
        o.addComponent<Image>();
        return *o.addComponent<T>();
    }
};

}  // namespace

TEST_F(UiControls, SliderClampsRoundsAndReportsEachChangeOnce) {
    Slider& slider = control<Slider>("AISlider");
    std::vector<float> changes;
    slider.onValueChanged.addListener([&](float v) { changes.push_back(v); });
    slider.setMaxValue(20);
    slider.setMinValue(3);
    slider.setWholeNumbers(true);
    EXPECT_EQ(slider.value(), 3);
    EXPECT_EQ(changes, (std::vector<float>{3})) << "raising the minimum moved the value";

    struct Step {
        float set, value;
        bool fires;
    };
    // The steps share one slider, so each starts from the value the last one left. Changes are
    // judged after clamping and rounding: 7.4 becomes 7 and fires, 7.2 also becomes 7 and is
    // silent, 25 is cut to 20, and NaN keeps the 3 that -4 led to.
    const Step steps[] = {
        {7.4f, 7, true}, {7.2f, 7, false}, {7.6f, 8, true}, {25, 20, true}, {20, 20, false},
        {-4, 3, true},   {kNaN, 3, false}, {11.5f, 12, true},
    };
    for (const Step& s : steps) {
        changes.clear();
        LogCapture log;
        slider.setValue(s.set);
        EXPECT_EQ(slider.value(), s.value) << s.set;
        EXPECT_EQ(changes.size(), s.fires ? 1u : 0u) << s.set;
        if (s.fires) {
            EXPECT_EQ(changes.front(), s.value);
        }
        EXPECT_EQ(log.count(LogLevel::Warning), std::isnan(s.set) ? 1u : 0u);
    }

    changes.clear();
    // The last step left 12, so the lower maximum cuts the value to 10 and reports it.
    slider.setMaxValue(10);
    EXPECT_EQ(slider.value(), 10);
    slider.setValueWithoutNotify(4);
    EXPECT_EQ(slider.value(), 4);
    slider.setWholeNumbers(false);
    slider.setValue(4.25f);
    EXPECT_EQ(changes, (std::vector<float>{10, 4.25f}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), (4.25f - 3) / 7);
}

TEST_F(UiControls, SliderFollowsThePointerWhileInteractable) {
    Slider& slider = control<Slider>("Sensitivity");
    slider.setMaxValue(10);
    slider.setWholeNumbers(true);
    GameObject& fill = world.createObject("Fill", &slider.gameObject());
    slider.fillRect = &RectTransform::of(fill);
    int changes = 0;
    slider.onValueChanged.addListener([&](float) { ++changes; });

    // The slider spans x 540…740 on the screen.
    events.pointerDown(0, {690, 360});
    EXPECT_EQ(slider.value(), 8) << "three quarters along, rounded";
    // The fill follows the rounded value, 8 of 10, and not the pointer, which is at 0.75.
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.8f);
    events.pointerMove(0, {560, 360});
    events.pointerMove(0, {100, 360});
    events.pointerUp(0, {100, 360});
    EXPECT_EQ(slider.value(), 0) << "dragged past the left end";
    // The press gives 8, the move to 560 gives 1 and the move to 100 is cut to 0; lifting there
    // changes nothing.
    EXPECT_EQ(changes, 3);

    slider.setInteractable(false);
    events.click({740, 360});
    EXPECT_EQ(slider.value(), 0);
}

TEST_F(UiControls, DropdownAndScrollbarKeepTheirValuesInRange) {
    Dropdown& difficulty = control<Dropdown>("DificultyType");
    Text* caption = world.createObject("Label", &difficulty.gameObject()).addComponent<Text>();
    difficulty.captionText = caption;
    std::vector<int> picks;
    difficulty.onValueChanged.addListener([&](int v) { picks.push_back(v); });
    difficulty.setOptions({"Easy", "Medium", "Hard"});
    EXPECT_EQ(caption->text, "Easy");
    difficulty.setValue(2);
    difficulty.setValue(2);
    // 7 is cut to the last index, 2, which is already chosen, so nothing fires; -1 is cut to 0,
    // which does.
    difficulty.setValue(7);
    difficulty.setValue(-1);
    EXPECT_EQ(picks, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption->text, "Easy");
    difficulty.setValueWithoutNotify(1);
    EXPECT_EQ(caption->text, "Medium");
    difficulty.clearOptions();
    EXPECT_EQ(difficulty.value(), 0);
    EXPECT_EQ(caption->text, "");

    Scrollbar& bar = control<Scrollbar>("Harizontalbar");
    std::vector<float> moves;
    bar.onValueChanged.addListener([&](float v) { moves.push_back(v); });
    for (float v : {0.19f, 0.19f, 1.7f, -3.0f}) bar.setValue(v);
    EXPECT_EQ(moves, (std::vector<float>{0.19f, 1, 0}));
    LogCapture log;
    bar.setValue(kNaN);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Harizontalbar"));
}

TEST_F(UiControls, WiredCallsRunByNameAndSurviveBadTargets) {
    Button& button = control<Button>("Close");
    GameObject& page = world.createObject("Page");
    Recorder* recorder = page.addComponent<Recorder>();
    button.onClick.addPersistent(recorder, "Ping");
    button.onClick.addPersistent(recorder, "NoSuchOperation");
    button.onClick.addPersistent(recorder, "Number", 4.0);
    button.onClick.addPersistent(Ref<Object>(page), "SetActive", false);
    int runs = 0;
    auto count = [&] { ++runs; };
    button.onClick.addListener([] { throw std::runtime_error("bad listener"); });
    button.onClick.addListener(count);
    // The returned handle stands for this second registration alone, so removing it leaves the
    // first one in place, and removing it again finds nothing.
    int second = button.onClick.addListener(count);

    LogCapture log;
    events.click({640, 360});
    EXPECT_EQ(recorder->pings, 1);
    EXPECT_EQ(recorder->lastNumber, 4);
    EXPECT_FALSE(page.activeSelf());
    EXPECT_EQ(runs, 2) << "a function added twice runs twice; a throwing one does not stop the rest";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchOperation"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad listener"));

    EXPECT_TRUE(button.onClick.removeListener(second));
    EXPECT_FALSE(button.onClick.removeListener(second));
    world.destroy(page);
    // The frame lets the requested destruction finish. The recorder goes with its page, so the
    // pointer must not be used from here on.
    driver.advanceFrames(1);
    runs = 0;
    log.clear();
    button.press();
    // One counting listener is left, and it still runs although the wired targets are gone and the
    // throwing listener comes before it.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "gone")) << "a destroyed target is skipped";
}

TEST_F(UiControls, ValueEventsPassTheirValueToWiredCalls) {
    Slider& slider = control<Slider>("Slider");
    Recorder* recorder = world.createObject("Listener").addComponent<Recorder>();
    // Here the event's own value becomes the argument, where addPersistent passes only what was
    // fixed when the call was wired.
    slider.onValueChanged.addPersistentWithValue(recorder, "Number");
    slider.setValue(0.75f);
    EXPECT_FLOAT_EQ(static_cast<float>(recorder->lastNumber), 0.75f);
}

TEST_F(UiControls, ClonesKeepWiredCallsPointingIntoTheCopy) {
    GameObject& popup = world.createObject("Popup", &canvas);
    RectTransform::of(popup).sizeDelta = {400, 300};
    Recorder* recorder = popup.addComponent<Recorder>();
    GameObject& closeObject = world.createObject("CloseBtn", &popup);
    RectTransform::of(closeObject).sizeDelta = {50, 50};
    closeObject.addComponent<Image>();
    auto* close = closeObject.addComponent<Button>();
    // The target lies inside the popup, so in the copy this call has to point to the copy's
    // recorder; a call kept on the old target would raise the original's count.
    close->onClick.addPersistent(recorder, "Ping");
    int originalOnly = 0;
    close->onClick.addListener([&] { ++originalOnly; });

    GameObject& copy = world.instantiate(popup, &canvas.transform());
    ASSERT_NE(copy.transform().find("CloseBtn"), nullptr);
    auto* copiedClose = copy.transform().find("CloseBtn")->gameObject().getComponent<Button>();
    ASSERT_NE(copiedClose, nullptr);
    // The count covers run-time listeners only: the wired Ping is copied and still runs below.
    EXPECT_EQ(copiedClose->onClick.listenerCount(), 0u) << "run-time listeners stay with the original";
    EXPECT_EQ(RectTransform::of(copiedClose->gameObject()).sizeDelta, (Vector2{50, 50}));
    copiedClose->press();
    EXPECT_EQ(copy.getComponent<Recorder>()->pings, 1);
    EXPECT_EQ(recorder->pings, 0);
    EXPECT_EQ(originalOnly, 0);
}
