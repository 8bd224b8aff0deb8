// The toast, the companion activity and leaving the app, as the game's
// pop-ups and exit paths use them.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/device/Activity.h"
#include "platform/device/CompanionActivity.h"
#include "platform/device/Toast.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "support/Process.h"

namespace engine {
namespace {

// One frame in seconds; it is also the tolerance where a timer is read between frames.
constexpr double kFrame = 1.0 / 60;
constexpr const char* kActivityClass = "com.example.webviewhandler.WebViewActivity";

// The text the player sees, read from the scene as the driver would.
std::string shownText(World& world) {
    GameObject* line = world.find(std::string(Toast::kCanvasName) + "/" + Toast::kTextName);
    // A missing line and one switched off in the hierarchy look the same to the player, so both
    // read as hidden.
    if (!line || !line->activeInHierarchy()) return "<hidden>";
    return line->getComponent<Text>()->text;
}

TEST(ToastTest, ShowsForItsLengthOnTheUnscaledClockAndANewOneReplacesTheOld) {
    World world;
    HeadlessDriver driver(world, kFrame);
    Toast& toast = world.service<Toast>();
    EXPECT_FALSE(toast.showing());
    EXPECT_EQ(toast.text(), "");

    toast.show("Video not ready", 1.0);
    // No frame has run since show(), so the text must reach the scene within the call itself.
    EXPECT_EQ(shownText(world), "Video not ready");
    // A pause does not hold it: the device shows it on its own clock.
    world.setTimeScale(0);
    driver.advanceSeconds(0.5);
    EXPECT_EQ(toast.text(), "Video not ready");
    // The countdown moves in whole frames, so the value may be off by up to one of them.
    EXPECT_NEAR(toast.remaining(), 0.5, kFrame + 1e-9);

    // The old toast has about 0.5 s left here. If the new one inherited that, it would be gone at
    // the check 0.9 s later.
    toast.show("100 coins added successfully", 1.0);
    EXPECT_EQ(shownText(world), "100 coins added successfully");
    driver.advanceSeconds(0.9);
    EXPECT_EQ(toast.text(), "100 coins added successfully") << "the new one runs its own full length";
    // 0.9 + 0.2 is 1.1 s, past the one second asked for.
    driver.advanceSeconds(0.2);
    EXPECT_FALSE(toast.showing());
    EXPECT_EQ(toast.text(), "");
    EXPECT_EQ(shownText(world), "<hidden>");
}

TEST(ToastTest, TheLengthComesFromTheSettingAndTheCanvasOutlastsSceneLoads) {
    Settings& settings = Settings::current();
    // Settings are shared by the tests of this process, so the old value is kept and put back at
    // the end.
    const double before = settings.getDouble("device.toast_seconds");
    ASSERT_TRUE(settings.set("device.toast_seconds", 3.0));
    SceneManager::registerScene("ToastTestNextScene", 7102, [](World& w) { w.createObject("Ground"); });
    World world;
    HeadlessDriver driver(world, kFrame);
    Toast& toast = world.service<Toast>();

    // Zero, negative and infinite lengths are not usable, so each falls back to the 3.0 s of the
    // setting.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        toast.show("again", bad);
        EXPECT_DOUBLE_EQ(toast.remaining(), 3.0) << bad;
    }
    // Without a length the setting applies, and this call starts the three seconds anew.
    toast.show("Thank you");
    ASSERT_TRUE(world.scenes().load("ToastTestNextScene"));
    driver.advanceSeconds(2.5);
    // Finding the new scene's object proves the load really happened before the toast is checked.
    EXPECT_NE(world.find("Ground"), nullptr);
    EXPECT_EQ(shownText(world), "Thank you") << "a scene load keeps the toast";
    // 2.5 + 0.6 is 3.1 s, just past the 3.0 of the setting.
    driver.advanceSeconds(0.6);
    EXPECT_EQ(shownText(world), "<hidden>");
    settings.set("device.toast_seconds", before);
}

// A receiver of the activity's call-backs, as the web-view bridge is.
class WebViewReceiver : public Component {
    ENGINE_COMPONENT(WebViewReceiver, Component)
public:
    // Each entry is the method's name, a space and the argument, so an empty argument leaves a
    // trailing space, as in "ExitApp ".
    std::vector<std::string> got;
    void OpenLink(std::string package) { got.push_back("OpenLink " + package); }
    void ExitApp(std::string why) { got.push_back("ExitApp " + why); }
};

// notifyGame() names its target by string; these entries tie the strings to the methods.
ENGINE_CLASS_TABLE(WebViewReceiver, b.op("OpenLink", &WebViewReceiver::OpenLink).op("ExitApp", &WebViewReceiver::ExitApp))

TEST(CompanionActivityTest, EachCallIsRecordedAndDoesWhatItMeansHere) {
    World world;
    CompanionActivity& activity = world.service<CompanionActivity>();
    UrlOpener& opener = world.service<UrlOpener>();
    Toast& toast = world.service<Toast>();

    activity.callStatic(kActivityClass, "SetToastObj");
    activity.callStatic(kActivityClass, "ShowToastMessage", {"Rewarded video not ready"});
    // The activity shows its message through the same Toast service that the game uses.
    EXPECT_EQ(toast.text(), "Rewarded video not ready");

    activity.callStatic(kActivityClass, "FBShare", {"https://example.com/game"});
    activity.callStatic(kActivityClass, "shareIt", {"Sharing"});
    EXPECT_TRUE(opener.opened().empty()) << "sharing a link does not open it";

    // The pages loaded ahead are kept, an empty one means none and a bad
    // one is dropped.
    activity.callStatic(kActivityClass, "LoadDummyExitView", {"https://example.com/exit"});
    activity.callStatic(kActivityClass, "LoadDummyMoreGamesView", {""});
    EXPECT_EQ(activity.preloadedExitPage(), "https://example.com/exit");
    EXPECT_EQ(activity.preloadedMoreGamesPage(), "");
    {
        LogCapture log;
        activity.callStatic(kActivityClass, "LoadDummyMoreGamesView", {"javascript:alert(1)"});
        // A refused page leaves the stored one empty and logs a warning; unlike the calls in the
        // failure test below, it does not throw.
        EXPECT_EQ(activity.preloadedMoreGamesPage(), "");
        EXPECT_TRUE(log.contains(LogLevel::Warning, "not loaded"));
    }

    // Showing a page sets webPage() and also passes the link to the UrlOpener, which is checked
    // further down.
    activity.callStatic(kActivityClass, "showMoreGamesView", {"https://example.com/more", "com.example.game"});
    EXPECT_EQ(activity.webPage(), "https://example.com/more");
    activity.callStatic(kActivityClass, "hideWebView");
    EXPECT_EQ(activity.webPage(), "");
    activity.callStatic(kActivityClass, "showExitView", {"file:///etc/passwd", "com.example.game"});
    EXPECT_EQ(activity.webPage(), "") << "a refused page shows no web view";
    // One entry: the shown page. The shared link, the pages loaded ahead and the refused file link
    // were not opened.
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/more"});

    // The record keeps calls in order, with both LoadDummyMoreGamesView calls and the refused
    // showExitView among them.
    std::vector<std::string> methods;
    for (const CompanionCall& c : activity.calls()) {
        EXPECT_EQ(c.className, kActivityClass);
        methods.push_back(c.method);
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"SetToastObj", "ShowToastMessage", "FBShare", "shareIt", "LoadDummyExitView",
                                                 "LoadDummyMoreGamesView", "LoadDummyMoreGamesView", "showMoreGamesView",
                                                 "hideWebView", "showExitView"}));
    EXPECT_EQ(activity.lastCall("FBShare"), std::vector<std::string>{"https://example.com/game"});
    EXPECT_EQ(activity.lastCall("showExitView"), (std::vector<std::string>{"file:///etc/passwd", "com.example.game"}));
    // A method that was not called gives nullopt, which differs from a call made with no
    // arguments.
    EXPECT_EQ(activity.lastCall("ExitApp"), std::nullopt);
}

TEST(CompanionActivityTest, AFailingCallThrowsAfterItIsRecorded) {
    struct Case {
        const char* method;
        std::vector<std::string> args;
        const char* why;
    };
    // Three kinds of failure: a name that differs in case alone ("fbShare"), a wrong number of
    // arguments, and a link that cannot be shared, the empty one included.
    const Case cases[] = {
        {"fbShare", {"https://example.com"}, "no static method"},
        {"ShowToastMessage", {}, "takes 1 argument"},
        {"showExitView", {"https://example.com/exit"}, "takes 2 argument"},
        {"FBShare", {"javascript:alert(1)"}, "cannot share"},
        {"FBShare", {""}, "cannot share"},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps the call record at exactly one entry.
        World world;
        CompanionActivity& activity = world.service<CompanionActivity>();
        LogCapture log;
        try {
            activity.callStatic(kActivityClass, c.method, c.args);
            ADD_FAILURE() << c.method << " did not throw";
        } catch (const CompanionCallFailed& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
        // The call is recorded although it threw, and the failure is logged as one error.
        ASSERT_EQ(activity.calls().size(), 1u) << c.method;
        EXPECT_EQ(activity.calls()[0].method, c.method);
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << c.method;
    }

    // An armed failure hits the next call of that method only.
    World world;
    CompanionActivity& activity = world.service<CompanionActivity>();
    // The shareIt call in between must neither fail nor use up the armed failure; the first
    // FBShare does, and the second goes through.
    activity.failNext("FBShare");
    activity.callStatic(kActivityClass, "shareIt", {"Sharing"});
    EXPECT_THROW(activity.callStatic(kActivityClass, "FBShare", {"https://example.com"}), CompanionCallFailed);
    EXPECT_NO_THROW(activity.callStatic(kActivityClass, "FBShare", {"https://example.com"}));
}

TEST(CompanionActivityTest, CallBacksReachTheReceiverOnTheNextFrameAndWaitForOne) {
    World world;
    HeadlessDriver driver(world, kFrame);
    CompanionActivity& activity = world.service<CompanionActivity>();
    GameObject& object = world.createObject("WebViewController");
    WebViewReceiver* bridge = object.addComponent<WebViewReceiver>();

    // Sent before a receiver is set; it has to survive the frame below and be delivered later.
    activity.notifyGame("OpenLink", "com.example.other");
    driver.advanceFrames(1);
    EXPECT_TRUE(bridge->got.empty()) << "nobody registered yet: the call-back waits";

    activity.setReceiver(&object);
    activity.notifyGame("ExitApp", "");
    EXPECT_TRUE(bridge->got.empty()) << "never inside the call that caused it";
    driver.advanceFrames(1);
    // Both arrive in one frame in the order they were sent, the one that had waited first.
    EXPECT_EQ(bridge->got, (std::vector<std::string>{"OpenLink com.example.other", "ExitApp "}));
    driver.advanceFrames(1);
    EXPECT_EQ(bridge->got.size(), 2u) << "each call-back arrives once";
}

// Leaves the app from the middle of a frame, writing the save before and
// after, as the exit pop-up's yes does with the frame's other work around it.
class ExitPopupLeaver : public Component {
    ENGINE_COMPONENT(ExitPopupLeaver, Component)
public:
    // Written to the store on each frame, so the saved number tells which frame wrote last.
    int frames = 0;
    void onFrame() override {
        ++frames;
        PreferenceStore::current()->setInt("BeforeLeaving", frames);
        Activity& activity = world().service<Activity>();
        activity.moveTaskToBack();
        activity.finish();
    }
    // Runs later in the same frame, after finish() was called; its write shows that finishing does
    // not cut the frame short.
    void onLateFrame() override { PreferenceStore::current()->setString("AfterLeaving", "true"); }
};

ENGINE_CLASS_TABLE(ExitPopupLeaver)

TEST(ActivityTest, FinishingEndsTheLoopAfterTheFrameWithItsWritesSaved) {
    testsupport::TempDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        // The component reaches the store through this global pointer while the block's unique_ptr
        // owns it, so the pointer is cleared before the block ends.
        PreferenceStore::setCurrent(store.get());
        World world;
        world.addSubsystem(*store);
        HeadlessDriver driver(world, kFrame);
        ExitPopupLeaver* leaver = world.createObject("ExitPopup").addComponent<ExitPopupLeaver>();
        LogCapture log;

        // Ten frames are asked for, but finish() in the first ends the loop, so one runs.
        driver.advanceFrames(10);
        EXPECT_EQ(leaver->frames, 1) << "no frame runs after the one that finished";
        EXPECT_EQ(world.frameCount(), 1);
        EXPECT_TRUE(world.quitRequested());
        EXPECT_TRUE(store->saved()) << "the frame's end committed both writes";
        EXPECT_EQ(world.service<Activity>().movedToBack(), 1);
        EXPECT_TRUE(log.contains(LogLevel::Log, "move task to back"));
        // Taken out while both objects are alive. The world, declared after the store, is
        // destroyed first.
        world.removeSubsystem(*store);
        PreferenceStore::setCurrent(nullptr);
    }
    // Opened anew from the same directory, so these values come from what was saved and not from
    // the first store's memory.
    auto reopened = PreferenceStore::open(dir.path());
    EXPECT_EQ(reopened->getInt("BeforeLeaving"), 1);
    EXPECT_EQ(reopened->getString("AfterLeaving"), "true");
}

}  // namespace
}  // namespace engine
