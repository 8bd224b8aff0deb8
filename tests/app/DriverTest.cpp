/*
 * Drives app::Driver with short command scripts and checks what it prints, what it returns and
 * what it changes in the game. Most tests hand a script to run() on the DriverScript fixture,
 * whose driver and world last for the whole test, so several runs in one test build on each other.
 * Scenes are built by registered callbacks that leave their Recorder in g_fixtureRecorder, so a
 * test can compare a script's answer with the object itself. Other tests start the whole program
 * as a child process, or check the command list, the field tables and the number conversion
 * without a scene.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/Driver.h"
#include "platform/device/Activity.h"
#include "platform/device/CompanionActivity.h"
#include "platform/device/Toast.h"
#include "platform/device/UrlOpener.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "support/Process.h"
#include "support/Recorder.h"

using testsupport::Recorder;

namespace {

// The scene callbacks assign this when a script loads their scene, so it must not be read before a
// load command has run. UiFixture points it at the Recorder on its button instead of the one on
// TargetText.
engine::Ref<Recorder> g_fixtureRecorder;
// Gives scripts a second route to the same object: DriverFixture.Obj.label and
// /Canvas/Targetpage/TargetText.label read one field, so a set through one must show in a get
// through the other.
engine::StaticField<engine::Ref<Recorder>> regFixture("DriverFixture.Obj", g_fixtureRecorder);

struct DriverScript : testsupport::GameFixture {
    // The step is 1/60 s, so wait 0.6 spans about 36 frames and frames 216000 covers 3600 seconds.
    app::Driver driver{world, 1.0 / 60.0};

    // Registers the scene without building it. The callback runs when a script loads
    // DriverFixture, so a test that skips the load has none of these objects.
    DriverScript() {
        engine::SceneManager::registerScene("DriverFixture", 60, [](engine::World& w) {
            engine::GameObject& canvas = w.createObject("Canvas");
            engine::GameObject& page = w.createObject("Targetpage", &canvas);
            engine::GameObject& text = w.createObject("TargetText", &page);
            auto* r = text.addComponent<Recorder>();
            r->label = "Kill 3 enemies";
            r->target = &page;
            // The second entry is an empty reference on purpose. It still counts, so targets.count
            // is 2 while targets.1 prints none, and targets.5 is past the end and an error.
            r->targets = {engine::Ref<engine::GameObject>(page), engine::Ref<engine::GameObject>()};
            g_fixtureRecorder = r;
            // The 0.5 second delay is shorter than the wait 0.6 used below, so this call fires
            // during that wait and adds one ping.
            r->invoke("Ping", 0.5);  // pending when the script starts
            engine::GameObject& hidden = w.createObject("Hidden", &canvas);
            hidden.setActive(false);
        });
    }

    // Answers and error lines come back in one string, in the order the driver wrote them. ok
    // receives the result of the whole script, which is false once any line has failed. The driver
    // is not rebuilt between calls, so the scene, coins and time scale carry over.
    std::string run(const std::string& script, bool* ok = nullptr) {
        std::istringstream in(script);
        std::ostringstream out;
        bool result = driver.run(in, out);
        if (ok) *ok = result;
        return out.str();
    }
};

}  // namespace

// Text is escaped at two levels. The C++ literal gives the script a quoted text with \n and a
// doubled backslash, the driver turns those into a real line break and one backslash, and get
// escapes them again so that the answer stays on one line.
TEST_F(DriverScript, QueriesPrintOneLineAndActionsNothing) {
    bool ok = false;
    std::string out = run(
        "load DriverFixture\n"
        "scene\n"
        "get /Canvas/Targetpage/TargetText.label\n"
        "get DriverFixture.Obj.label\n"
        "set DriverFixture.Obj.label \"Line one\\nback\\\\slash\"\n"
        "get /Canvas/Targetpage/TargetText.label\n"
        "get DriverFixture.Obj.target\n"
        "get DriverFixture.Obj.targets.0\n"
        "get DriverFixture.Obj.targets.1\n"
        "get DriverFixture.Obj.targets.count\n"
        "get /Canvas/Hidden.active\n"
        "set /Canvas/Hidden.active true\n"
        "get /Canvas/Hidden.active\n"
        "set DriverFixture.Obj.speed 2.5\n"
        "get DriverFixture.Obj.speed\n"
        "get DriverFixture.Obj.enabled\n"
        "get DriverFixture.Obj.pings\n",
        &ok);
    // "pings" is no field of the table: the last line is an error, so the run fails.
    EXPECT_FALSE(ok);
    // The set lines add nothing here, so the expected text has one line for each query, the
    // failing last one included. That error names the object by its scene path although the script
    // reached it through the static name.
    EXPECT_EQ(out,
              "DriverFixture\n"
              "Kill 3 enemies\n"
              "Kill 3 enemies\n"
              "Line one\\nback\\\\slash\n"
              "/Canvas/Targetpage\n"
              "/Canvas/Targetpage\n"
              "none\n"
              "2\n"
              "false\n"
              "true\n"
              "2.5\n"
              "true\n"
              "error: /Canvas/Targetpage/TargetText has no pings\n");
    // Reads the field itself to show that the escapes were decoded when stored, which the printed
    // form alone could not prove.
    EXPECT_EQ(g_fixtureRecorder->label, "Line one\nback\\slash");
}

// Only queries print, so four lines are expected: 40 coins, the pref value 1, false for the absent
// key and the time scale 0. The wait has to come before timescale 0, because the delayed Ping is
// given game time to run while the scale is still normal.
TEST_F(DriverScript, CallsMessagesWaitsAndPendingDelayedCalls) {
    bool ok = false;
    std::string out = run(
        "load DriverFixture\n"
        "call DriverFixture.Obj.Ping\n"
        "send /Canvas/Targetpage/TargetText Number 7\n"
        "call StoreManager.ADDCOINS 40\n"
        "call StoreManager.GET_COINS\n"
        "wait 0.6\n"
        "pref set Help 1\n"
        "pref get Help\n"
        "pref has Nothing\n"
        "timescale 0\n"
        "timescale\n",
        &ok);
    EXPECT_TRUE(ok) << out;
    EXPECT_EQ(out, "40\n1\nfalse\n0\n");
    EXPECT_EQ(g_fixtureRecorder->pings, 2) << "one by call, one by the delayed call the scene left pending";
    EXPECT_DOUBLE_EQ(g_fixtureRecorder->lastNumber, 7);
}

// Settings::current() outlives the script, so a changed key would leak into later tests. The old
// fill rate is kept before the run for that reason.
TEST_F(DriverScript, SettingChangesAKeyForTheRestOfTheRun) {
    engine::Settings& s = engine::Settings::current();
    const double before = s.getDouble("ads.admob.fill_rate");
    bool ok = false;
    EXPECT_EQ(run("setting ads.admob.fill_rate 0.25\nsetting ads.admob.viewer player\n", &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(s.getDouble("ads.admob.fill_rate"), 0.25);
    EXPECT_EQ(s.getString("ads.admob.viewer"), "player");
    // The checks above are EXPECT and not ASSERT, so a failed one does not return early and these
    // two lines still put the settings back.
    s.set("ads.admob.fill_rate", before);
    s.set("ads.admob.viewer", "random");
}

// Eight lines between the first load and quit are wrong, each in its own way, and each must give
// one error without stopping the script. The scene line after quit must not run; if it did, a
// ninth line would appear.
TEST_F(DriverScript, ErrorsNameWhatWasWrongAndTheDriverGoesOn) {
    bool ok = true;
    std::string out = run(
        "load DriverFixture\n"
        "load Nowhere\n"
        "get /Canvas/Missing\n"
        "get Nobody.Field\n"
        "call DriverFixture.Obj.Fly\n"
        "set DriverFixture.Obj.speed fast\n"
        "get DriverFixture.Obj.targets.5\n"
        "frobnicate\n"
        "get \"unclosed\n"
        "quit\n"
        "scene\n",
        &ok);
    EXPECT_FALSE(ok);
    std::istringstream lines(out);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    // This is an ASSERT because the checks below index got up to 6, which would read past the end
    // if lines were missing.
    ASSERT_EQ(got.size(), 8u) << out;
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    for (const std::string& l : got) EXPECT_EQ(l.rfind("error: ", 0), 0u) << l;
    EXPECT_NE(got[0].find("Nowhere"), std::string::npos);
    EXPECT_NE(got[1].find("/Canvas/Missing"), std::string::npos);
    EXPECT_NE(got[2].find("Nobody.Field"), std::string::npos);
    EXPECT_NE(got[3].find("Fly"), std::string::npos);
    EXPECT_NE(got[4].find("fast"), std::string::npos);
    EXPECT_NE(got[6].find("frobnicate"), std::string::npos);
}

namespace {

// Reads the input every frame the way game code does.
class InputProbe : public engine::Component {
    ENGINE_COMPONENT(InputProbe, engine::Component)
public:
    // Overwritten every frame, so it holds the state seen by the last frame that ran, while the
    // counters below add up over the whole run.
    bool jumpHeld = false;
    int began = 0, ended = 0;
    engine::Vector2 last{0};
    float travelled = 0;
    void onFrame() override {
        jumpHeld = engine::Input::getButton("Jump");
        for (const engine::Touch& t : engine::Input::touches()) {
            if (t.phase == engine::TouchPhase::Began) ++began;
            if (t.phase == engine::TouchPhase::Ended) ++ended;
            // Adds the length of each frame's step, giving the length of the path and not the
            // distance between its ends. For the straight drag from x 200 to x 600 both are 400.
            travelled += glm::length(t.deltaPosition);
            last = t.position;
        }
    }
};

}  // namespace

// The table is empty because the test reads the probe through its C++ pointer and no script names
// its fields. The (void)b keeps the unused builder from raising a warning.
ENGINE_CLASS_TABLE(InputProbe, (void)b)

TEST_F(DriverScript, KeysTouchesAndDragsReachTheGameAsInput) {
    auto* probe = world.createObject("probe").addComponent<InputProbe>();
    world.keepAcrossLoads(probe->gameObject());
    bool ok = false;
    // Input commands only take effect for the probe when a frame runs, so each touch phase is
    // followed by frames 1; otherwise Began and Ended would not be seen on separate frames. The
    // drag runs its own frames, and key Space up comes after the last of them.
    std::string out = run(
        "key Space down\n"
        "frames 2\n"
        "touch 3 began 100 100\n"
        "frames 1\n"
        "touch 3 ended 100 100\n"
        "frames 1\n"
        "drag 200 200 600 200 0.5\n"
        "key Space up\n"
        "key NoSuchKey down\n",
        &ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find("error: no key named NoSuchKey"), std::string::npos) << out;
    EXPECT_TRUE(probe->jumpHeld) << "released only after the last frame ran";
    // One Began comes from touch 3 and one from the drag, and the same holds for Ended below.
    EXPECT_EQ(probe->began, 2);
    EXPECT_EQ(probe->ended, 2);
    // The drag is split into many small float steps, so their sum is compared with a tolerance of
    // 1.
    EXPECT_NEAR(probe->travelled, 400, 1);
    EXPECT_NEAR(probe->last.x, 600, 1e-3);
}

// The fixture a tester meets in every page: a canvas with an event system,
// a button wired to an operation, a text and a slider.
TEST_F(DriverScript, PressGoesThroughTheEventSystemAndControlsUseTheirSetters) {
    engine::SceneManager::registerScene("UiFixture", 61, [](engine::World& w) {
        w.createObject("EventSystem").addComponent<engine::EventSystem>();
        engine::GameObject& canvas = w.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::GraphicRaycaster>();
        engine::RectTransform::of(canvas).anchorMax = {1, 1};
        engine::GameObject& button = w.createObject("PlayButton", &canvas);
        engine::RectTransform& rect = engine::RectTransform::of(button);
        rect.sizeDelta = {200, 80};
        rect.setAnchoredPosition({0, 200});
        button.addComponent<engine::Image>();
        auto* b = button.addComponent<engine::Button>();
        auto* r = button.addComponent<Recorder>();
        // From here the pings checked at the end are those of the button's own Recorder, wired to
        // the click below.
        g_fixtureRecorder = r;
        // The click calls Ping by name, so a ping proves that the press travelled through the
        // button's onClick.
        b->onClick.addPersistent(r, "Ping");
        engine::GameObject& label = w.createObject("Label", &canvas);
        engine::RectTransform::of(label).setAnchoredPosition({0, -100});
        label.addComponent<engine::Text>()->text = "Play";
        engine::GameObject& slider = w.createObject("Sensitivity", &canvas);
        engine::RectTransform::of(slider).sizeDelta = {300, 40};
        engine::RectTransform::of(slider).setAnchoredPosition({0, -250});
        // Created without a canvas parent or any UI component, so that press has a target it must
        // refuse by name.
        w.createObject("NotUi");
        auto* s = slider.addComponent<engine::Slider>();
        // Whole numbers make the setter visible: setting 3.6 reads back as 4, whereas a direct
        // write to the field would give 3.6. The maximum of 10 leaves room for that 4.
        s->setWholeNumbers(true);
        s->setMaxValue(10);
    });
    bool ok = false;
    // The touch at 640 560 has to land on PlayButton, so moving or resizing the button in the
    // scene means changing these coordinates too. The press after interactable false checks that a
    // disabled button gives an error instead of a silent miss.
    std::string out = run(
        "load UiFixture\n"
        "press /Canvas/PlayButton\n"
        "get /Canvas/Label.text\n"
        "set /Canvas/Label.text \"Go!\"\n"
        "get /Canvas/Label.text\n"
        "set /Canvas/Sensitivity.value 3.6\n"
        "get /Canvas/Sensitivity.value\n"
        "touch 0 began 640 560\n"
        "frames 1\n"
        "touch 0 ended 640 560\n"
        "frames 1\n"
        "set /Canvas/PlayButton.interactable false\n"
        "press /Canvas/PlayButton\n"
        "press /NotUi\n",
        &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(out,
              "Play\nGo!\n4\n"
              "error: /Canvas/PlayButton is not interactable (its Button has interactable false)\n"
              "error: /NotUi is not a UI element\n");
    // One press, one tap through the input; the last press met a button that no longer takes clicks.
    EXPECT_EQ(g_fixtureRecorder->pings, 2);
}

// Covers what the fixture cannot: argument parsing, the boot scene and the exit status of the real
// program. The script comes from a file in the first run and from standard input in the second.
TEST(DriverProgram, ScriptFileRunsOnTheBootSceneAndFailsOnErrors) {
    testsupport::TempDir dir;
    auto script = dir.path() / "script.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the child process opens the file.
    std::ofstream(script) << "scene\npref get LEVELSUNLOCK\n";
    auto r = testsupport::runLongshot({"--data-dir", dir.path().string(), "drive", "--script", script.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Boot\n1\n");
    auto bad = testsupport::runLongshot({"--data-dir", dir.path().string(), "drive"}, "get Nope.Nothing\nscene\n");
    EXPECT_EQ(bad.status, 1);
    // The failed first line does not stop the script, so Boot is still printed; the failure shows
    // in the exit status of 1.
    EXPECT_EQ(bad.out, "error: no static Nope.Nothing\nBoot\n");
}

namespace {

// A control with one field that declares its setter and one that does not,
// although an operation of the matching name exists.
class Dial : public engine::Component {
    ENGINE_COMPONENT(Dial, engine::Component)
public:
    float level = 0;
    // Counts setter calls, because the stored value alone does not tell how it was written.
    int levelSets = 0;
    float raw = 0;
    int rawSets = 0;
    void setLevel(float v) {
        level = std::clamp(v, 0.0f, 1.0f);
        ++levelSets;
    }
    void setRaw(float v) {
        // The factor makes a wrong route obvious: set /Dial.raw 5 must read back as 5, and would
        // give 500 if the driver went through this method.
        raw = v * 100;
        ++rawSets;
    }
};

}  // namespace

// Only level names a setter as its third argument. setRaw is listed as an operation, so a script
// can call it, but a set of raw has no link to it.
ENGINE_CLASS_TABLE(Dial, b.field("level", &Dial::level, &Dial::setLevel).field("raw", &Dial::raw).op("setRaw", &Dial::setRaw))

TEST_F(DriverScript, SetGoesThroughADeclaredSetterAndWritesOtherFieldsDirectly) {
    auto* dial = world.createObject("Dial").addComponent<Dial>();
    bool ok = true;
    std::string out = run(
        "set /Dial.level 5\n"
        "get /Dial.level\n"
        "set /Dial.raw 5\n"
        "get /Dial.raw\n"
        "set /Dial.level fast\n",
        &ok);
    EXPECT_FALSE(ok);
    // Level 5 comes back as 1 because setLevel clamps to 0 to 1, while raw keeps its 5. The word
    // fast fails at conversion, before any setter is called, which is why levelSets stays at 1.
    EXPECT_EQ(out, "1\n5\nerror: Dial.level cannot take fast\n");
    EXPECT_EQ(dial->levelSets, 1) << "the setter clamps; a rejected value never reaches it";
    EXPECT_EQ(dial->rawSets, 0) << "an operation named like a setter is not one unless the table says so";
}

// Each control whose driver change must go through its own setter.
TEST(DriverSetters, ControlsDeclareTheSettersTheirChangesNeed) {
    const std::pair<const engine::ClassInfo*, const char*> declared[] = {
        {&engine::Slider::staticClassInfo(), "value"},      {&engine::Scrollbar::staticClassInfo(), "value"},
        {&engine::Dropdown::staticClassInfo(), "value"},    {&engine::Text::staticClassInfo(), "text"},
        {&engine::RawImage::staticClassInfo(), "texture"},  {&engine::Image::staticClassInfo(), "sprite"},
        {&engine::Image::staticClassInfo(), "fillAmount"},  {&engine::Button::staticClassInfo(), "interactable"},
    };
    // Looks only at the class tables and needs no world. A control that loses its declared setter
    // would still accept a set command, but as a plain field write, so this check guards against
    // that quiet change.
    for (const auto& [info, name] : declared) {
        const engine::FieldInfo* f = info->findField(name);
        // Stops the test here, since the next check dereferences f.
        ASSERT_NE(f, nullptr) << info->name() << "." << name;
        EXPECT_TRUE(f->set) << info->name() << "." << name << " is written past its setter";
    }
}

// The README's command table is what users read; it must list exactly the
// commands the driver runs.
TEST(DriverCommands, TheReadmeTableListsEveryCommand) {
    // The path is built from the source directory given at build time, so the test does not depend
    // on the working directory.
    std::ifstream readme(std::string(LONGSHOT_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::set<std::string> documented;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        // The header row switches reading on. The separator row under it also starts with a bar,
        // but it has no backquoted span and so adds no name. The first line that does not start
        // with a bar ends the table.
        if (line.rfind("| command | does |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.empty() || line[0] != '|') break;
        // The first cell: one or more `name ARGS` spans.
        for (size_t bar; (bar = line.find("\\|")) != std::string::npos;) line.replace(bar, 2, "/");
        // Escaped bars were replaced by slashes just above, so the next bar is the real end of the
        // cell. A row starting "| `a x\|y` |" becomes "| `a x/y` |" and yields the cell " `a x/y`
        // "; without the replacement the cell would be cut after x.
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        // Captures the lowercase word right after the opening backquote and skips the arguments,
        // so a span such as `pref get KEY` counts as pref. Repeated names fall together in the
        // set.
        static const std::regex span("`([a-z]+)[^`]*`");
        for (std::sregex_iterator m(cell.begin(), cell.end(), span), end; m != end; ++m) documented.insert((*m)[1]);
    }
    std::set<std::string> known;
    for (const app::Driver::Command& c : app::Driver::commands()) known.insert(std::string(c.name));
    // Comparing whole sets catches both mistakes: a command missing from the table and a table row
    // for a command the driver does not have.
    EXPECT_EQ(documented, known);
    // What `longshot drive --help` prints: one usage a line, each naming its commands ("press|down|up").
    auto r = testsupport::runLongshot({"drive", "--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::string> helped;
    bool inCommands = false;
    for (const std::string& l : testsupport::outputLines(r.out)) {
        if (l.rfind("Commands, one a line:", 0) == 0) {
            inCommands = true;
            continue;
        }
        // Usage lines are known by their two leading spaces; anything else after the heading, such
        // as a blank line, is skipped.
        if (!inCommands || l.rfind("  ", 0) != 0) continue;
        // Takes the first word after the indent. If the line holds no further space, find gives
        // npos and the length is still large enough to take the rest.
        std::string names = l.substr(2, l.find(' ', 2) - 2);
        // All the work is in the loop header: each bar becomes a space, so that press|down|up is
        // then read as three words.
        for (size_t bar; (bar = names.find('|')) != std::string::npos; names[bar] = ' ') {}
        std::istringstream words(names);
        for (std::string n; words >> n;) helped.insert(n);
    }
    EXPECT_EQ(helped, known);
}

// Calls execute line by line to check each result by itself. The store is declared first and so
// outlives the world and the driver that use it.
TEST(DriverCommands, PrefGetPrintsWhatTheKeyHoldsWhateverItsText) {
    auto store = engine::PreferenceStore::openInMemory();
    engine::PreferenceStore::setCurrent(store.get());
    engine::World world;
    app::Driver driver(world, 1.0 / 60.0);
    std::ostringstream out;
    // A text that is the same as a marker byte once used to tell types apart.
    engine::Prefs::setString("Odd", "\x01");
    // A key holding an empty text must succeed and print an empty line, which sets it apart from
    // the missing key further down.
    engine::Prefs::setString("Empty", "");
    engine::Prefs::setInt("Count", -3);
    for (const char* line : {"pref get Odd", "pref get Empty", "pref get Count"}) EXPECT_TRUE(driver.execute(line, out));
    // A missing key is not an empty value: the `prefs` tool's answer, as an error line.
    EXPECT_FALSE(driver.execute("pref get Missing", out));
    EXPECT_FALSE(driver.execute("pref delete Missing", out));
    EXPECT_TRUE(driver.execute("pref delete Count", out));
    EXPECT_FALSE(engine::Prefs::hasKey("Count"));
    // Withdraws the store before it is destroyed at the end of the test, so that the current store
    // does not point at a dead object.
    engine::PreferenceStore::setCurrent(nullptr);
    EXPECT_EQ(out.str(),
              "\x01\n\n-3\n"
              "error: no key \"Missing\" in the save\n"
              "error: no key \"Missing\" in the save\n");
}

namespace {

// The underlying type sets the range to check: 256 and -1 are refused for Tier just as they are
// for a plain uint8_t.
enum class Tier : std::uint8_t { Low, High };

}  // namespace

// A number reaches an operation only as a value its parameter holds exactly;
// a cast would truncate 2.7, wrap 2^32 to 0 and leave 1e300 undefined.
TEST(DriverArguments, NumbersConvertOnlyWhenTheParameterHoldsThemExactly) {
    using engine::Value;
    using engine::detail::fromValue;
    EXPECT_EQ(fromValue<int>(Value(2147483647.0)), 2147483647);
    EXPECT_EQ(fromValue<int>(Value(-2147483648.0)), INT32_MIN);
    EXPECT_EQ(fromValue<std::uint8_t>(Value(255.0)), 255);
    // The lowest long long is a power of two, so a double holds it exactly and it must be
    // accepted.
    EXPECT_EQ(fromValue<long long>(Value(-9223372036854775808.0)), INT64_MIN);
    EXPECT_EQ(fromValue<Tier>(Value(1.0)), Tier::High);
    EXPECT_EQ(fromValue<float>(Value(-2.5)), -2.5f);
    EXPECT_EQ(fromValue<double>(Value(1e300)), 1e300);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Covers one step past each end of int, fractions, and values that are not finite. -0.5
    // matters because truncation would turn it into a valid 0.
    for (double bad : {2147483648.0, -2147483649.0, 4294967295.0, 2.7, -0.5, 1e300, inf, -inf, nan})
        EXPECT_FALSE(fromValue<int>(Value(bad))) << bad;
    for (double bad : {-1.0, 4294967296.0}) EXPECT_FALSE(fromValue<unsigned>(Value(bad))) << bad;
    for (double bad : {256.0, -1.0}) EXPECT_FALSE(fromValue<std::uint8_t>(Value(bad))) << bad;
    for (double bad : {256.0, -1.0, 0.5}) EXPECT_FALSE(fromValue<Tier>(Value(bad))) << bad;
    // The largest long long, 2^63 - 1, has no exact double; converted, it rounds up to 2^63. A
    // plain comparison with that converted maximum would let 2^63 through, so the upper bound has
    // to be exclusive. The same applies to 2^64 for unsigned long long below.
    for (double bad : {9223372036854775808.0, 1e19}) EXPECT_FALSE(fromValue<long long>(Value(bad))) << bad;
    EXPECT_FALSE(fromValue<unsigned long long>(Value(18446744073709551616.0)));
    // 1e39 is an ordinary double but lies above the largest float, about 3.4e38.
    for (double bad : {1e39, -1e39, inf, nan}) EXPECT_FALSE(fromValue<float>(Value(bad))) << bad;
    // double could hold both of these, yet they are refused: an argument must be finite.
    for (double bad : {inf, nan}) EXPECT_FALSE(fromValue<double>(Value(bad))) << bad;
}

// Every refusal prints one error line naming what was wrong, and leaves the
// save, the scene, the clock and the time scale as they were.
TEST_F(DriverScript, ArgumentsOutsideTheirRangeAreRefusedAndChangeNothing) {
    // Each row pairs a command with text its error must contain. Several numbers would turn into
    // plausible ones if narrowed to 32 bits: 4294967298 is 2^32 + 2 and would become scene 2,
    // 4294967296 would become 0, and 4294967295 would become -1. Others sit just past a limit,
    // such as frames 216001 and timescale 100.5.
    const struct {
        const char* command;
        const char* says;
    } refused[] = {
        {"call StoreManager.ADDCOINS 4294967295", "cannot take"},
        {"call StoreManager.ADDCOINS 2147483648", "cannot take"},
        {"call StoreManager.ADDCOINS -2147483649", "cannot take"},
        {"call StoreManager.ADDCOINS 1e300", "cannot take"},
        {"call StoreManager.ADDCOINS 2.7", "cannot take"},
        {"load 4294967298", "4294967298"},
        {"load -1", "-1"},
        {"setting ads.admob.fill_rate 2", "outside 0 to 1"},
        {"setting ads.no_such_key 1", "no setting named ads.no_such_key"},
        {"timescale 1e308", "maximum of 100"},
        {"timescale 100.5", "maximum of 100"},
        {"timescale -1", "timescale -1"},
        {"timescale inf", "timescale inf"},
        {"wait 1e12", "maximum of 3600 seconds"},
        {"wait 3600.5", "maximum of 3600 seconds"},
        {"wait -1", "wait -1"},
        {"wait nan", "wait nan"},
        {"frames 9223372036854775807", "maximum of 216000"},
        {"frames 216001", "maximum of 216000"},
        {"frames 99999999999999999999", "frames 99999999999999999999"},
        {"frames -1", "frames -1"},
        {"drag 0 0 10 10 1e12", "maximum of 3600 seconds"},
        {"drag 0 0 1e39 10 1", "1e39"},
        {"drag 0 0 10 10 1 4294967296", "4294967296"},
        {"touch 4294967296 began 1 1", "4294967296"},
        {"touch 0 began 1e39 1", "1e39"},
    };
    // Sets the state that each refusal is compared with: 40 coins, DriverFixture loaded and time
    // scale 1. It is an ASSERT because the loop means nothing without it.
    ASSERT_EQ(run("load DriverFixture\ncall StoreManager.ADDCOINS 40\n"), "");
    const double clock = world.unscaledTime();
    for (const auto& c : refused) {
        bool ok = true;
        std::string out = run(std::string(c.command) + "\n", &ok);
        EXPECT_FALSE(ok) << c.command;
        EXPECT_EQ(out.rfind("error: ", 0), 0u) << c.command << " -> " << out;
        // Exactly one line break means exactly one error line, so a command that reports twice or
        // prints an answer as well fails here.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.command << " -> " << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.command << " -> " << out;
        // Reads the state back after every refused command, so a change is blamed on the command
        // that made it. These queries do not advance the clock, which allows the exact comparison
        // below.
        EXPECT_EQ(run("call StoreManager.GET_COINS\nscene\ntimescale\n"), "40\nDriverFixture\n1\n") << c.command;
        EXPECT_EQ(world.unscaledTime(), clock) << c.command;
    }
}

// The counterpart of the refusals above: the largest accepted value of each limit must work in
// full. Adding 1 to a balance of 2147483647 leaves it there instead of overflowing.
TEST_F(DriverScript, TheLimitsThemselvesAreAccepted) {
    bool ok = false;
    std::string out = run(
        "load DriverFixture\n"
        "wait 0\n"
        "frames 0\n"
        "call StoreManager.ADDCOINS 2147483647\n"
        "call StoreManager.ADDCOINS 1\n"
        "call StoreManager.GET_COINS\n"
        "timescale 100\n"
        "timescale\n"
        "timescale 1\n",
        &ok);
    EXPECT_TRUE(ok) << out;
    EXPECT_EQ(out, "2147483647\n100\n") << "a whole number in range is taken and the balance saturates";
    // The earlier part of the script may have run frames, so only the difference is checked.
    const long long before = world.frameCount();
    EXPECT_EQ(run("frames 216000\n", &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(world.frameCount() - before, 216000);
    const double clock = world.unscaledTime();
    EXPECT_EQ(run("wait 3600\n", &ok), "");
    EXPECT_TRUE(ok);
    // The clock adds 1/60, which binary cannot hold exactly, 216000 times, so a small tolerance
    // absorbs the rounding.
    EXPECT_NEAR(world.unscaledTime() - clock, 3600, 1e-6);
}

namespace {

// Warns every frame, as a misconfigured object in a level would.
class Chatter : public engine::Component {
    ENGINE_COMPONENT(Chatter, engine::Component)
public:
    int frames = 0;
    // Counts before printing, so the first line is frame 1 and the number in a line equals the
    // number of lines written so far.
    void onFrame() override { engine::Log::warning("frame {}", ++frames); }
};

}  // namespace

ENGINE_CLASS_TABLE(Chatter, (void)b)

TEST_F(DriverScript, TheLogKeepsTheNewestLinesAndSaysHowManyWereDropped) {
    // Showing the log also empties it, so anything the load wrote is gone and the counts below
    // start with Chatter's first line.
    ASSERT_EQ(run("load DriverFixture\nlog\n").find("frame"), std::string::npos);
    // Added after the load, so no line of its own is in the log yet.
    world.createObject("Chatter").addComponent<Chatter>();
    const size_t keep = app::Driver::kLogLines;
    std::string out = run(fmt::format("frames {}\nlog\n", keep + 2500));
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The log holds the newest keep lines plus one notice about the rest. With keep + 2500
    // warnings written, frames 1 to 2500 are dropped and 2501 is the oldest one left.
    ASSERT_EQ(lines.size(), keep + 1) << lines.front();
    EXPECT_EQ(lines[0], fmt::format("warning 2500 earlier lines were dropped (the driver keeps the last {})", keep));
    EXPECT_EQ(lines[1], "warning frame 2501");
    EXPECT_EQ(lines.back(), fmt::format("warning frame {}", keep + 2500));
    // Once shown, the count starts again.
    EXPECT_EQ(run("frames 2\nlog\n"), fmt::format("warning frame {}\nwarning frame {}\n", keep + 2501, keep + 2502));
}

TEST_F(DriverScript, TheDeviceCommandShowsTheToastLinksCallsAndSetsTheNetwork) {
    bool ok = true;
    EXPECT_EQ(run("device toast\ndevice links\ndevice calls\n"), "none\n[]\n[]\n");
    EXPECT_EQ(run("device online false\ndevice online\ndevice online true\ndevice online\n"), "false\ntrue\n");
    // The bad word is reported and the network state stays true, as set by the run before.
    EXPECT_EQ(run("device online maybe\ndevice online\n", &ok), "error: device online takes auto, true or false, not maybe\ntrue\n");
    EXPECT_FALSE(ok);
    EXPECT_EQ(run("device\n", &ok).rfind("error: usage: device toast|links", 0), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(run("device links now\n", &ok).rfind("error: usage: device toast|links", 0), 0u);
    EXPECT_FALSE(ok);

    auto& activity = world.service<engine::CompanionActivity>();
    // These calls stand in for the game's own. The toast text shows up under device toast, and
    // both calls appear under device calls in the order made.
    activity.callStatic("com.example.WebViewActivity", "ShowToastMessage", {"Video not ready"});
    activity.callStatic("com.example.WebViewActivity", "showExitView", {"https://example.com/exit", "com.example.game"});
    // This address must not show up in the list below, which holds just the https link that
    // showExitView opened.
    world.service<engine::UrlOpener>().open("javascript:alert(1)");
    EXPECT_EQ(run("device toast\ndevice links\ndevice calls\n"),
              "Video not ready\n[https://example.com/exit]\n"
              "[ShowToastMessage(\"Video not ready\"), showExitView(\"https://example.com/exit\", \"com.example.game\")]\n");
    // The toast goes away by itself as time passes, while the links and calls stay listed until
    // asked for.
    EXPECT_EQ(run("wait 3\ndevice toast\n"), "none\n");

    // Prepares a failure for one named method, so that a test can reach the game's handling of a
    // companion call that throws.
    EXPECT_EQ(run("device fail FBShare\n"), "");
    EXPECT_THROW(activity.callStatic("com.example.WebViewActivity", "FBShare", {"https://example.com"}),
                 engine::CompanionCallFailed);

    // Leaving the app ends the script there, as quit does.
    world.service<engine::Activity>().finish();
    // Neither line runs, so nothing is printed, and an ended script counts as a success. ok was
    // left false by the usage errors, so this also shows that it is written again. Any check that
    // needs the driver has to come before the finish call.
    EXPECT_EQ(run("scene\ndevice toast\n", &ok), "");
    EXPECT_TRUE(ok);
}
