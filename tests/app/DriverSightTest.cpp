// What a tester sees through the driver: visibility and why a press is
// refused, animators and sounds, the scene tree, records inside fields,
// waiting for a condition, and a fresh start on the same save.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Driver.h"
#include "app/Session.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "support/Process.h"
#include "support/Recorder.h"

using testsupport::Recorder;

namespace {

// One row of a designer's table inside a field: a plain record.
struct Wave {
    std::string name;
    int soldiers = 0;
    // A list inside the record, so that paths such as waves[0].delays[1] go through two levels of
    // index.
    std::vector<int> delays;
    // A reference inside the record: paths can go on through it to the object, and cloning has to
    // re-point it.
    engine::Ref<engine::GameObject> spawn;
};

// The enum with names: the table below gives them, so the driver reads and prints them as words.
enum class Stance : std::uint8_t { Stand, Crouch, Prone };
// Left without a name table on purpose, so that the driver can only take numbers for it.
enum class Raw : std::uint8_t { A, B };

}  // namespace

namespace engine {
// Makes Wave a type that component fields can hold. The specialization stands in the engine's
// namespace and comes before Probe's class table, which needs it for the waves and bosses fields.
template <>
struct FieldTraits<Wave> : RecordTraits<Wave, FieldTraits<Wave>> {
    static constexpr const char* typeName = "wave";
    // The order of this tuple is what a tester sees: ls, the printed record and the "it has ..."
    // error all follow it. Reordering it changes the expected texts below.
    static constexpr auto members() {
        return std::tuple{recordMember("name", &Wave::name), recordMember("soldiers", &Wave::soldiers),
                          recordMember("delays", &Wave::delays), recordMember("spawn", &Wave::spawn)};
    }
};
// A name's position is its enum value, so the order must match Stance. Three names also set the
// range of numbers: 0 to 2 are taken and 3 is refused.
template <>
struct EnumNames<Stance> {
    static constexpr std::array<std::string_view, 3> names{"Stand", "Crouch", "Prone"};
};
}  // namespace engine

namespace {

// What a tester pokes at: a counter that runs with the frames, a table of
// records, enums, and operations that hand back a reference or a text.
class Probe : public engine::Component {
    // The fields and operations become reachable by name through the class table further down, and
    // a member left out of that table cannot be read by a path. The label reference is such a one:
    // tests get at it through the Label operation.
    ENGINE_COMPONENT(Probe, engine::Component)
public:
    int ticks = 0;
    std::string phase = "wait";
    std::vector<Wave> waves;
    // A list of fixed length: element 1 exists from the start, with default values, and element 2
    // is refused.
    std::array<Wave, 2> bosses;
    Stance stance = Stance::Stand;
    Raw raw = Raw::A;
    engine::Ref<engine::GameObject> friendObject;
    engine::Ref<engine::Text> label;

    // Counts first and compares afterwards, so the phase changes in the very frame that brings
    // ticks to 30. A condition on either one is then met after the same 30 frames.
    void onFrame() override {
        ++ticks;
        if (ticks == 30) phase = "go";
    }
    engine::Ref<engine::GameObject> Friend() const { return friendObject; }
    engine::Ref<engine::Text> Label() const { return label; }
    // Hands back an empty text, which the driver must print as two quotes, so that it is not
    // mistaken for an operation such as Touch that prints nothing.
    std::string Nothing() const { return ""; }
    void Touch() {}
};

// Shared by the tests of this file. Each load of the fixture scene points it at the new probe; a
// test that needs it empty clears it itself.
engine::Ref<Probe> g_probe;
engine::StaticField<engine::Ref<Probe>> regProbe("DriverProbe.Obj", g_probe);
// Stands for a game static: a restart must bring it back to 5, the value it has here.
int g_counter = 5;
engine::StaticField<int> regCounter("DriverProbe.Counter", g_counter);

// Makes a probe and registers it on its third frame, as a late spawner would.
class Arrival : public engine::Component {
    ENGINE_COMPONENT(Arrival, engine::Component)
public:
    int frames = 0;
    // Increments before it compares, so the probe is made on the third frame and only once,
    // however long the component lives.
    void onFrame() override {
        if (++frames == 3) g_probe = gameObject().addComponent<Probe>();
    }
};

}  // namespace

// No fields to publish. The cast uses the builder parameter, which would otherwise be unused.
ENGINE_CLASS_TABLE(Arrival, (void)b)

ENGINE_CLASS_TABLE(Probe, b.field("ticks", &Probe::ticks)
                              .field("phase", &Probe::phase)
                              .field("waves", &Probe::waves)
                              .field("bosses", &Probe::bosses)
                              .field("stance", &Probe::stance)
                              .field("raw", &Probe::raw)
                              .field("friendObject", &Probe::friendObject)
                              .op("Friend", &Probe::Friend)
                              .op("Label", &Probe::Label)
                              .op("Nothing", &Probe::Nothing)
                              .op("Touch", &Probe::Touch))

namespace {

// Registers a small scene with a case for each refusal: a button in a hidden page, one that is not
// interactable, one that works, and a probe to read. The scene exists only after a test runs "load
// SightFixture"; tests that build their own objects skip that.
struct Sight : testsupport::GameFixture {
    app::Driver drive{world, 1.0 / 60.0};

    Sight() {
        // The lambda captures nothing and runs anew at each load, so a reload gives fresh objects
        // with their counters at zero. What the tests need from it goes out through statics.
        engine::SceneManager::registerScene("SightFixture", 62, [](engine::World& w) {
            w.createObject("EventSystem").addComponent<engine::EventSystem>();
            engine::GameObject& canvas = w.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::GraphicRaycaster>();
            engine::RectTransform::of(canvas).anchorMax = {1, 1};
            // A page switched off with a button on it, and buttons on show.
            engine::GameObject& page = w.createObject("Page", &canvas);
            // The button is put in before its page is switched off. Its own active flag stays
            // true, which makes active and visible give different answers for it.
            button(w, page, "Inside", {0, 0});
            page.setActive(false);
            Recorder* off = button(w, canvas, "Locked", {0, 200});
            off->gameObject().getComponent<engine::Button>()->interactable = false;
            // A label inside the locked button, with no button of its own: a press on it has to be
            // judged by the button above it.
            engine::GameObject& caption = w.createObject("Caption", &off->gameObject());
            engine::RectTransform::of(caption);
            caption.addComponent<engine::Text>()->text = "Locked";
            Recorder* on = button(w, canvas, "Open", {0, -200});
            g_fixture = on;

            engine::GameObject& probe = w.createObject("Probe");
            auto* p = probe.addComponent<Probe>();
            p->friendObject = &page;
            p->label = off->gameObject().transform().find("Caption")->gameObject().getComponent<engine::Text>();
            // The first record fills all its members, the second leaves its list and reference
            // empty, so both printed forms can be checked.
            p->waves = {{"first", 3, {1, 2}, &page}, {"second", 5, {}, {}}};
            g_probe = p;
            engine::GameObject& child = w.createObject("Child", &probe);
            // The inactive child and the disabled Recorder below supply the two marks that ls
            // prints for such entries.
            child.setActive(false);
            probe.addComponent<Recorder>()->setEnabled(false);
        });
    }

    // Makes a button whose click sends "Ping" to a Recorder on the same object, and returns that
    // Recorder so a test can count the clicks that got through.
    static Recorder* button(engine::World& w, engine::GameObject& parent, const char* name, engine::Vector2 at) {
        engine::GameObject& b = w.createObject(name, &parent);
        engine::RectTransform& rect = engine::RectTransform::of(b);
        rect.sizeDelta = {200, 80};
        rect.setAnchoredPosition(at);
        b.addComponent<engine::Image>();
        auto* button = b.addComponent<engine::Button>();
        auto* r = b.addComponent<Recorder>();
        button->onClick.addPersistent(r, "Ping");
        return r;
    }

    // Static because the scene's lambda has no access to the fixture. It holds the Recorder of the
    // Open button from the latest load.
    static inline Recorder* g_fixture = nullptr;

    // Feeds a script to the driver and returns all it printed. Errors come in the same text as
    // answers, and a failing line does not stop the ones after it. The flag is true only if no
    // line failed; without a pointer it is dropped.
    std::string run(const std::string& script, bool* ok = nullptr) {
        std::istringstream in(script);
        std::ostringstream out;
        bool result = drive.run(in, out);
        if (ok) *ok = result;
        return out.str();
    }
};

}  // namespace

TEST_F(Sight, VisibleIsTheHierarchyAndPressesAPlayerCannotMakeAreRefused) {
    ASSERT_EQ(run("load SightFixture\n"), "");
    bool ok = true;
    // Reads come first, since they succeed; the five lines after them each fail for another
    // reason. Inside's own active is true while visible is false, because its page is off.
    std::string out = run(
        "visible /Canvas/Page/Inside\n"
        "get /Canvas/Page/Inside.active\n"
        "get /Canvas/Page/Inside.visible\n"
        "visible /Canvas/Open\n"
        "set /Canvas/Open.visible false\n"
        "press /Canvas/Page/Inside\n"
        "down /Canvas/Page\n"
        "press /Canvas/Locked\n"
        "press /Canvas/Locked/Caption\n",
        &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(out,
              "false\n"
              "true\n"
              "false\n"
              "true\n"
              "error: visible cannot be set (it follows active of the object and its parents)\n"
              "error: /Canvas/Page/Inside is hidden (/Canvas/Page is inactive)\n"
              "error: /Canvas/Page is hidden (it is inactive)\n"
              "error: /Canvas/Locked is not interactable (its Button has interactable false)\n"
              "error: /Canvas/Locked/Caption is not interactable (its Button of /Canvas/Locked has interactable false)\n");

    // A button hidden between down and up: the up is refused, and the
    // driver's pointer is let go without a click.
    out = run(
        "down /Canvas/Open\n"
        "set /Canvas/Open.active false\n"
        "up /Canvas/Open\n"
        "set /Canvas/Open.active true\n"
        "set /Canvas/Open.Button.enabled false\n"
        "press /Canvas/Open\n"
        "set /Canvas/Open.Button.enabled true\n"
        "press /Canvas/Open\n",
        &ok);
    EXPECT_EQ(out,
              "error: /Canvas/Open is hidden (it is inactive)\n"
              "error: /Canvas/Open is not interactable (its Button is disabled)\n");
    // Id 1000 is the driver's pointer. A refused "up" must still release it, or later presses
    // would start with a pointer already held.
    EXPECT_FALSE(engine::EventSystem::current()->isPointerDown(1000));
    // Three tries were made on this button: one hidden before its release, one with the button
    // disabled, and one good press.
    EXPECT_EQ(g_fixture->pings, 1) << "only the last press, on a button a player could press";
}

TEST_F(Sight, LsListsRootsChildrenComponentsFieldsAndRecordMembers) {
    ASSERT_EQ(run("load SightFixture\n"), "");
    // Kept objects outlive a scene change; ls marks them so a tester can tell them from the
    // scene's own.
    world.keepAcrossLoads(world.createObject("Music"));
    bool ok = false;
    // Only roots are listed, in the order they were made. Page and the buttons are missing because
    // they are children of Canvas.
    EXPECT_EQ(run("ls\n", &ok),
              "object /EventSystem\n"
              "object /Canvas\n"
              "object /Probe\n"
              "object /Music (kept)\n");
    EXPECT_EQ(run("ls /Probe\n"),
              "object /Probe/Child (inactive)\n"
              "component Probe\n"
              "component testsupport::Recorder (disabled)\n");
    const std::string fields = run("ls /Probe.Probe\n");
    EXPECT_NE(fields.find("field ticks int\n"), std::string::npos) << fields;
    EXPECT_NE(fields.find("field waves list\n"), std::string::npos) << fields;
    EXPECT_NE(fields.find("operation Friend\n"), std::string::npos) << fields;
    // A reference is followed to what it holds.
    EXPECT_EQ(run("ls DriverProbe.Obj.friendObject\n"), run("ls /Canvas/Page\n"));
    // rfind with position 0 tests that the text starts with this line; the page's components may
    // follow it.
    EXPECT_EQ(run("ls /Canvas/Page\n").rfind("object /Canvas/Page/Inside\n", 0), 0u);
    EXPECT_EQ(run("ls DriverProbe.Obj.waves[0]\n"),
              "member name string\nmember soldiers int\nmember delays list\nmember spawn reference\n");
    EXPECT_TRUE(ok);
    // A plain value has nothing to list, so the message points to get. The second line still runs
    // after that error.
    EXPECT_EQ(run("ls DriverProbe.Obj.ticks\nls /Nowhere\n", &ok),
              "error: DriverProbe.Obj.ticks is a value (get it); ls lists objects, components and records\n"
              "error: no object /Nowhere\n");
    EXPECT_FALSE(ok);
}

TEST_F(Sight, RecordsAndTheirListsAreReachedByIndexAndMemberName) {
    ASSERT_EQ(run("load SightFixture\n"), "");
    bool ok = false;
    // An index may be written in brackets or as a dotted number, and a component's name may be
    // left out of an object's path, as in /Probe.waves. The sets print nothing, so the output
    // holds only the answers of the gets.
    std::string out = run(
        "get DriverProbe.Obj.waves[1].name\n"
        "get DriverProbe.Obj.waves.0.soldiers\n"
        "get DriverProbe.Obj.waves[0].delays[1]\n"
        "get DriverProbe.Obj.waves[0].delays.count\n"
        "get DriverProbe.Obj.waves[0].spawn\n"
        "get DriverProbe.Obj.waves[0].spawn.active\n"
        "get DriverProbe.Obj.waves[0]\n"
        "set DriverProbe.Obj.waves[1].soldiers 9\n"
        "set DriverProbe.Obj.waves[0].delays[0] 4\n"
        "set DriverProbe.Obj.bosses[1].name \"Big one\"\n"
        "get /Probe.waves[1].soldiers\n"
        "get /Probe.Probe.bosses[1].name\n",
        &ok);
    EXPECT_TRUE(ok) << out;
    EXPECT_EQ(out,
              "second\n3\n2\n2\n/Canvas/Page\nfalse\n"
              "(name: first, soldiers: 3, delays: [1, 2], spawn: /Canvas/Page)\n"
              "9\nBig one\n");
    // Read from the component itself, to show that the set changed the stored record and not a
    // copy of it.
    EXPECT_EQ(g_probe->waves[0].delays[0], 4);

    // The messages name the place by class and field, such as Probe.waves[0], and not by the
    // static the path began with. They also tell how far the path got, so a tester can see which
    // step failed.
    const struct {
        const char* line;
        const char* error;
    } refused[] = {
        {"get DriverProbe.Obj.waves[2].name", "error: Probe.waves has no element 2 (it holds 2)"},
        {"get DriverProbe.Obj.waves[-1]", "error: Probe.waves has no element -1 (it holds 2)"},
        {"get DriverProbe.Obj.bosses[2]", "error: Probe.bosses has no element 2 (it holds 2)"},
        {"get DriverProbe.Obj.waves[0].delays[5]", "error: Probe.waves[0].delays has no element 5 (it holds 2)"},
        {"get DriverProbe.Obj.waves[0].speed",
         "error: Probe.waves[0] has no member speed (it has name, soldiers, delays, spawn)"},
        {"get DriverProbe.Obj.ticks[0]", "error: Probe.ticks is not a list (before [0])"},
        {"get DriverProbe.Obj.waves[0]x", "error: write .name or [index] after ] in DriverProbe.Obj.waves[0]x"},
        {"get DriverProbe.Obj.waves[1].spawn.active", "error: reference Probe.waves[1].spawn is empty (before active)"},
        {"set DriverProbe.Obj.waves[0] 1", "error: Probe.waves[0] cannot be set from text"},
        {"set DriverProbe.Obj.waves[0].soldiers many", "error: Probe.waves[0].soldiers cannot take many (type int)"},
    };
    for (const auto& r : refused) {
        // Each line runs alone, so the error must be the whole output.
        EXPECT_EQ(run(std::string(r.line) + "\n", &ok), std::string(r.error) + "\n") << r.line;
        EXPECT_FALSE(ok) << r.line;
    }
    // Neither setting a whole record nor giving a word for a number may leave a partial change
    // behind.
    EXPECT_EQ(g_probe->waves[0].soldiers, 3) << "a refused value changes nothing";
}

// A clone of a tree re-points a reference held inside a record into the copy.
TEST_F(Sight, ARecordsReferencesFollowTheirTreeIntoAClone) {
    // Built directly in the world, with no scene loaded. Spot lies below Root, so it is part of
    // what gets cloned.
    engine::GameObject& root = world.createObject("Root");
    engine::GameObject& spot = world.createObject("Spot", &root);
    auto* p = root.addComponent<Probe>();
    p->waves = {{"only", 1, {7}, &spot}};
    engine::GameObject& copy = world.instantiate(root);
    const Probe* q = copy.getComponent<Probe>();
    ASSERT_EQ(q->waves.size(), 1u);
    EXPECT_EQ(q->waves[0].delays, std::vector<int>{7});
    // Compares addresses: the reference must be the copy's own Spot. One still pointing at the
    // original would have the same name and pass a looser check.
    EXPECT_EQ(q->waves[0].spawn.get(), &copy.transform().find("Spot")->gameObject());
}

TEST_F(Sight, EnumsTakeTheirNamesOrNumbersInRangeAndNothingElse) {
    ASSERT_EQ(run("load SightFixture\n"), "");
    // The third column is what the field shows afterwards. Names must match in case, and numbers
    // must be whole and within the named range; a refused value leaves Stand, which the loop puts
    // back before each case.
    const struct {
        const char* value;
        bool taken;
        const char* shows;
    } named[] = {
        {"Crouch", true, "Crouch"}, {"2", true, "Prone"},     {"0", true, "Stand"},     {"3", false, "Stand"},
        {"-1", false, "Stand"},     {"Kneel", false, "Stand"}, {"crouch", false, "Stand"}, {"1.5", false, "Stand"},
    };
    for (const auto& c : named) {
        g_probe->stance = Stance::Stand;
        bool ok = false;
        const std::string out = run(fmt::format("set DriverProbe.Obj.stance {}\nget DriverProbe.Obj.stance\n", c.value), &ok);
        EXPECT_EQ(ok, c.taken) << c.value << " -> " << out;
        // Takes the last line of the output, which is the answer of the get. The search starts
        // before the final newline: for "Crouch\n" it finds none, and npos + 1 wraps to 0, so the
        // whole text is taken. After an error line it cuts to "Stand\n".
        EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), std::string(c.shows) + "\n") << c.value << " -> " << out;
    }
    // Without names the underlying type bounds it: 256 does not wrap to 0 in a byte.
    const struct {
        const char* value;
        bool taken;
    } raw[] = {{"1", true}, {"255", true}, {"256", false}, {"-1", false}, {"B", false}};
    for (const auto& c : raw) {
        // Starts from B, whose value is 1, so that a 256 wrapped to 0 would show up as A.
        g_probe->raw = Raw::B;
        bool ok = false;
        run(fmt::format("set DriverProbe.Obj.raw {}\n", c.value), &ok);
        EXPECT_EQ(ok, c.taken) << c.value;
        if (!c.taken) {
            // Checked for refused values only: 255 is accepted though Raw has no enumerator of
            // that value.
            EXPECT_EQ(g_probe->raw, Raw::B) << c.value;
        }
    }
}

TEST_F(Sight, CallPrintsReferencesAsPathsAndAnEmptyTextVisibly) {
    ASSERT_EQ(run("load SightFixture\n"), "");
    bool ok = false;
    // A reference to a component prints the path of its object, as with Label. An empty reference
    // inside a record prints as none, an empty list as [].
    EXPECT_EQ(run("call /Probe.Friend\n"
                  "call /Probe.Label\n"
                  "call /Probe.Nothing\n"
                  "call /Probe.Touch\n"
                  "get DriverProbe.Obj.waves\n",
                  &ok),
              "/Canvas/Page\n"
              "/Canvas/Locked/Caption\n"
              "\"\"\n"
              "[(name: first, soldiers: 3, delays: [1, 2], spawn: /Canvas/Page), "
              "(name: second, soldiers: 5, delays: [], spawn: none)]\n");
    EXPECT_TRUE(ok);
}

TEST(DriverWords, ParenthesesAndBracketsHoldTheirSpacesAndQuotesStillWork) {
    // Spaces inside brackets are kept as written, the double one included, and nested parentheses
    // close at the outermost one. Within quotes a parenthesis is plain text and opens nothing.
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"set /A.position (1, 2, 3)", {"set", "/A.position", "(1, 2, 3)"}},
        {"set /A.list [1, 2,  3] x", {"set", "/A.list", "[1, 2,  3]", "x"}},
        {"send /A Go ((1, 2), 3)", {"send", "/A", "Go", "((1, 2), 3)"}},
        {"set /A.text \"a (b\" c", {"set", "/A.text", "a (b", "c"}},
        {"get /A.items[2].name", {"get", "/A.items[2].name"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::vector<bool> quoted;
        std::string error;
        ASSERT_TRUE(app::splitWords(c.line, words, quoted, error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
    std::vector<std::string> words;
    std::vector<bool> quoted;
    std::string error;
    EXPECT_FALSE(app::splitWords("set /A.position (1, 2, 3", words, quoted, error));
    // The message quotes from the opening parenthesis on, so the tester sees where the unclosed
    // group began.
    EXPECT_EQ(error, "a parenthesis or bracket in (1, 2, 3 is not closed");
}

TEST_F(Sight, AVectorWithSpacesIsOneValue) {
    ASSERT_EQ(run("load SightFixture\n"), "");
    bool ok = false;
    EXPECT_EQ(run("set /Probe.position (1, 2.5, -3)\nget /Probe.position\n", &ok), "(1, 2.5, -3)\n");
    EXPECT_TRUE(ok);
}

// ---- until ---------------------------------------------------------------------------

TEST_F(Sight, UntilRunsFramesUntilTheAnswerComparesAndSaysHowLongItTook) {
    ASSERT_EQ(run("load SightFixture\n"), "");
    // A frame count of -1 marks a condition that is never met: a vector compares by its numbers,
    // so the spaces in (0, 0, 0) make no difference. With the quoted \"9\", the answer 9 is equal
    // and not greater, and 90 is the first text to sort after it.
    const struct {
        const char* condition;
        int frames;  // the frames it takes: the probe counts one a frame from 0
    } met[] = {
        {"DriverProbe.Obj.ticks >= 30", 30}, {"DriverProbe.Obj.ticks > 30", 31}, {"DriverProbe.Obj.ticks == 12", 12},
        {"DriverProbe.Obj.ticks != 0", 1},   {"DriverProbe.Obj.ticks < 5", 0},   {"DriverProbe.Obj.ticks <= 0", 0},
        {"DriverProbe.Obj.phase == go", 30}, {"DriverProbe.Obj.phase != \"wait\"", 30},
        // A quoted number compares as text: "10" to "89" sort before "9".
        {"DriverProbe.Obj.ticks > \"9\"", 90}, {"DriverProbe.Obj.ticks >= 9.5", 10},
        {"/Probe.position == (0, 0, 0)", 0},  {"/Probe.position != (0,0,0)", -1},
    };
    for (const auto& c : met) {
        // Loaded again for each case, because the expected frame counts hold only for a probe that
        // starts at zero.
        ASSERT_EQ(run("load SightFixture\n"), "");
        ASSERT_EQ(g_probe->ticks, 0);
        bool ok = false;
        const std::string out = run(fmt::format("until {} 2\n", c.condition), &ok);
        if (c.frames < 0) {
            EXPECT_FALSE(ok) << c.condition << " -> " << out;
            // The limit of 2 seconds is 120 frames at this step, and the probe has counted all of
            // them.
            EXPECT_EQ(g_probe->ticks, 120) << "it ran to its limit";
            continue;
        }
        EXPECT_TRUE(ok) << c.condition << " -> " << out;
        EXPECT_EQ(g_probe->ticks, c.frames) << c.condition;
        // The condition is tested before the first frame, so one that already holds costs nothing
        // and reports \"0 s (0 frames)\". Thirty frames give 30 / 60, printed as 0.5.
        EXPECT_EQ(out, fmt::format("{:g} s ({} frames)\n", c.frames / 60.0, c.frames)) << c.condition;
    }
}

TEST_F(Sight, UntilFailsOnTimeOutAndRefusesWhatCanNeverBeMet) {
    ASSERT_EQ(run("load SightFixture\n"), "");
    bool ok = true;
    const long long before = world.frameCount();
    EXPECT_EQ(run("until DriverProbe.Obj.phase == \"never\" 0.5\n", &ok),
              "error: until DriverProbe.Obj.phase == \"never\": not met after 0.5 s (last answer \"go\")\n");
    EXPECT_FALSE(ok);
    // Half a second is 30 frames. The last answer in the message is \"go\" because the phase
    // changed on the thirtieth.
    EXPECT_EQ(world.frameCount() - before, 30);

    // These can be turned down from the line alone or from the first answer: an unknown static, a
    // wrong operator, a bad limit, an order asked of vectors. Waiting would not help, so the frame
    // count must stay where it was.
    const struct {
        const char* line;
        const char* says;
    } refused[] = {
        {"until Nobody.Field == 1 5", "error: no static Nobody.Field"},
        {"until DriverProbe.Obj.ticks ~ 1 5", "error: until: ~ is not one of == != < <= > >="},
        {"until DriverProbe.Obj.ticks == 1 3601", "error: until: 3601 is above the maximum of 3600 seconds"},
        {"until DriverProbe.Obj.ticks == 1 -1", "error: until: -1 is not a number of seconds"},
        {"until DriverProbe.Obj.ticks == 1 soon", "error: until: soon is not a number of seconds"},
        {"until /Probe.position < (1, 2, 3) 1", "error: until: vectors compare with == or != only"},
        {"until DriverProbe.Obj.ticks ==", "error: usage: until TARGET OP VALUE [MAX_SECONDS]"},
    };
    for (const auto& r : refused) {
        const long long at = world.frameCount();
        EXPECT_EQ(run(std::string(r.line) + "\n", &ok), std::string(r.says) + "\n") << r.line;
        EXPECT_FALSE(ok);
        EXPECT_EQ(world.frameCount(), at) << r.line << " ran the game";
    }
}

// An object that is not there yet is waited for, not an error.
TEST_F(Sight, UntilWaitsForWhatTheGameHasNotMadeYet) {
    ASSERT_EQ(run("load SightFixture\n"), "");
    engine::GameObject& host = *world.find("Probe");
    // Destroys only the component; its object stays and will carry the Arrival.
    world.destroy(*g_probe);
    // One frame is run for the destruction to be carried out. The reference must read as empty
    // before the wait starts, or the old probe would answer.
    ASSERT_EQ(run("frames 1\n"), "");
    ASSERT_FALSE(g_probe);
    host.addComponent<Arrival>();  // registers a new probe three frames from now
    bool ok = false;
    // Arrival makes the probe on frame 3, and the probe counts frames 4 and 5, so ticks reaches 2
    // after five frames: 5 / 60 is 0.0833333 seconds.
    EXPECT_EQ(run("until DriverProbe.Obj.ticks >= 2 1\n", &ok), "0.0833333 s (5 frames)\n");
    EXPECT_TRUE(ok);
    g_probe = nullptr;
    // With the reference empty for good, the wait runs its 0.1 seconds and then tells why there
    // was no answer. Such a path is no immediate error, as the object could still have come.
    EXPECT_EQ(run("until DriverProbe.Obj.ticks >= 3 0.1\n", &ok),
              "error: until DriverProbe.Obj.ticks >= 3: not met after 0.1 s "
              "(last answer none, reference DriverProbe.Obj is empty (before ticks))\n");
    EXPECT_FALSE(ok);
}

// ---- animators and sounds -------------------------------------------------------------

TEST_F(Sight, AnAnimatorShowsItsStateParametersAndTheTriggersSetSinceTheLastRead) {
    // Parameters are printed in the order they are added here. The one transition leads from Idle
    // to Shoot on Fire, and none leads back.
    engine::AnimatorController gait("DriverGait");
    gait.addTrigger("Fire").addBool("Crouch", true).addInt("Weapon", 2).addFloat("Speed", 0.5f);
    gait.addState("Idle").addState("Shoot").onTrigger("Idle", "Fire", "Shoot");
    engine::AnimatorControllers::add(std::move(gait));
    engine::GameObject& soldier = world.createObject("Soldier");
    auto* animator = soldier.addComponent<engine::Animator>();
    animator->controller = "DriverGait";
    // The controller is given by name only, so the animator is bound again before its state is
    // read.
    animator->rebind();
    bool ok = false;
    // Reading the triggers empties the record: after one Fire the first read gives [Fire] and the
    // second an empty list. The parameter itself is false again by then.
    std::string out = run(
        "get /Soldier.Animator.state\n"
        "get /Soldier.Animator.parameters\n"
        "get /Soldier.Animator.triggers\n"
        "call /Soldier.Animator.setTrigger Fire\n"
        "frames 1\n"
        // The transition spent the trigger in the frame it was set: only the record shows it fired.
        "get /Soldier.Animator.parameters.Fire\n"
        "get /Soldier.Animator.state\n"
        "get /Soldier.Animator.triggers\n"
        "get /Soldier.Animator.triggers\n"
        "get /Soldier.Animator.parameters.Weapon\n",
        &ok);
    EXPECT_TRUE(ok) << out;
    EXPECT_EQ(out,
              "Idle\n"
              "[Fire: trigger false, Crouch: bool true, Weapon: int 2, Speed: float 0.5]\n"
              "[]\n"
              "false\nShoot\n[Fire]\n[]\n2\n");

    // The record keeps the newest triggers and says how many older ones it let go.
    // A trigger the controller lacks was never set, so it is not recorded.
    for (int i = 0; i < int(engine::Animator::kTriggerRecord) + 3; ++i) animator->setTrigger("Fire");
    animator->setTrigger("Nope");
    const std::string many = run("get /Soldier.Animator.triggers\n");
    // Three more triggers were set than the record holds, hence three not kept.
    const std::string tail = ", Fire] (3 older not kept)\n";
    ASSERT_GT(many.size(), tail.size());
    EXPECT_EQ(many.substr(many.size() - tail.size()), tail) << many;
    // A list of n names has n - 1 commas, so this counts the entries without depending on the
    // record's size.
    EXPECT_EQ(std::count(many.begin(), many.end(), ','), long(engine::Animator::kTriggerRecord) - 1) << many;
    EXPECT_EQ(run("get /Soldier.Animator.triggers\n"), "[]\n") << "the count of dropped ones starts again too";

    // The state can be read but not written; the way to change it is through play or a trigger.
    EXPECT_EQ(run("get /Soldier.Animator.parameters.Sprint\nset /Soldier.Animator.state Idle\n", &ok),
              "error: /Soldier has no animator parameter Sprint\n"
              "error: state cannot be set\n");
    EXPECT_FALSE(ok);
    EXPECT_EQ(run("set /Soldier.Animator.updateMode UnscaledTime\nget /Soldier.Animator.updateMode\n"
                  "set /Soldier.Animator.updateMode 2\n",
                  &ok),
              "UnscaledTime\nerror: Animator.updateMode cannot take 2 (type enum)\n");
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    // Goes back to Idle and sets the trigger with no frame run between, so the wait sees the
    // transition happen: one frame, 1 / 60 of a second.
    animator->play("Idle");
    animator->setTrigger("Fire");
    EXPECT_EQ(run("until /Soldier.Animator.state == Shoot 1\n", &ok), "0.0166667 s (1 frames)\n");
}

TEST_F(Sight, ASoundShowsWhetherItPlaysAndItsLastOneShot) {
    const engine::AudioClip shot = engine::AudioClips::add("DriverShot", 0.1);
    engine::GameObject& gun = world.createObject("Gun");
    auto* source = gun.addComponent<engine::AudioSource>();
    bool ok = false;
    // A source that has not played yet answers with none and zero, not with an error.
    EXPECT_EQ(run("get /Gun.AudioSource.playing\nget /Gun.AudioSource.lastOneShot\nget /Gun.AudioSource.oneShotCount\n", &ok),
              "false\nnone\n0\n");
    // Two shots of the same clip are told apart only by the count, since the last name stays the
    // same. They also make the source count as playing, though nothing else was started on it.
    source->playOneShot(shot);
    source->playOneShot(shot);
    EXPECT_EQ(run("get /Gun.AudioSource.playing\nget /Gun.AudioSource.lastOneShot\nget /Gun.AudioSource.oneShotCount\n"),
              "true\nDriverShot\n2\n");
    // Over in a tenth of a second; what played is still there to read.
    EXPECT_EQ(run("until /Gun.AudioSource.playing == false 1\nget /Gun.AudioSource.lastOneShot\n", &ok),
              "0.1 s (6 frames)\nDriverShot\n");
    EXPECT_TRUE(ok);
}

// ---- restart ---------------------------------------------------------------------------

TEST(DriverRestart, WithoutASessionItIsAnError) {
    // A store in memory stands in for the save. The inner block ends the driver and the world
    // while it is still current; only then is the pointer cleared, before the store itself goes.
    auto store = engine::PreferenceStore::openInMemory();
    engine::PreferenceStore::setCurrent(store.get());
    {
        engine::World world;
        app::Driver driver(world, 1.0 / 60.0);
        std::ostringstream out;
        // Restarting takes a session that can make a new world, and this driver was given only a
        // world. The command must report that and return false.
        EXPECT_FALSE(driver.execute("restart", out));
        EXPECT_EQ(out.str(), "error: restart: this driver runs without a game session to restart\n");
    }
    engine::PreferenceStore::setCurrent(nullptr);
}

// A session restarted is a process started again: a new world, statics and
// the random generator from the start, the save as it was left.
TEST(DriverRestart, ASessionStartsOverOnTheSameSave) {
    // Declared ahead of the session, so the directory outlives the session that keeps its save
    // there.
    testsupport::TempDir dir;
    app::SessionOptions options;
    options.dataDir = dir.path();
    options.seed = 7;
    {
        app::Session session(options);
        engine::World* first = &session.startWorld();
        // The first number drawn after a start with seed 7. The draw below moves the generator on,
        // so getting this number again after the restart shows that it was seeded anew.
        const int draw = engine::Random::range(0, 1000000);
        engine::Random::range(0, 1000000);
        g_counter = 99;
        engine::Prefs::setInt("Kept", 42);  // written, not yet committed
        first->createObject("Leftover");
        // The old world is not used from here on; the checks go through the new one.
        engine::World& fresh = session.restartWorld();
        // Back from 99 to its starting value, because it is a registered static.
        EXPECT_EQ(g_counter, 5);
        EXPECT_EQ(engine::Random::range(0, 1000000), draw);
        EXPECT_EQ(fresh.find("Leftover"), nullptr);
        EXPECT_EQ(&engine::World::current(), &fresh);
        // The restart must save a value that was only written, as a process ending normally would.
        EXPECT_EQ(engine::Prefs::getInt("Kept"), 42);
        EXPECT_EQ(engine::PreferenceStore::current(), &session.store());
    }
    // Puts the registered statics back once the session has ended, so that nothing set here
    // reaches a later test.
    engine::StaticRegistry::resetAll();
}

TEST(DriverProgram, RestartBootsAgainOnTheSameSave) {
    testsupport::TempDir dir;
    // Changes one thing of each kind before the restart: a saved value, a static, the scene and a
    // deleted key. The first and last are looked up in the save afterwards, where 77 must have
    // stayed.
    auto r = testsupport::runLongshot({"--data-dir", dir.path().string(), "drive"},
                                      "pref set STORECOINS 77\n"
                                      "set UIcontrol.isCareerMode true\n"
                                      "load Theme_1\n"
                                      "frames 5\n"
                                      "pref delete LEVELSUNLOCK\n"
                                      "restart\n"
                                      "scene\n"
                                      "get UIcontrol.isCareerMode\n"
                                      "pref get STORECOINS\n"
                                      "pref get LEVELSUNLOCK\n"
                                      "ls\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The boot scene's first-run writer ran again and found the unlock counter gone.
    EXPECT_EQ(r.out, "Boot\nfalse\n77\n1\nobject /DefaultPrefSet\nobject /AdManager (kept)\n");
    // A second process reads the coins, so they must have reached the disk and not just the first
    // program's memory.
    auto kept = testsupport::runLongshot({"--data-dir", dir.path().string(), "prefs", "get", "STORECOINS"});
    EXPECT_EQ(kept.out, "77\n");
}

TEST(DriverProgram, TheNewQueriesWorkOnTheRealGame) {
    testsupport::TempDir dir;
    // The two sets and the load print nothing, and the remaining six lines give one answer each.
    // The until holds the script back until the mission has put up its target text.
    auto r = testsupport::runLongshot({"--data-dir", dir.path().string(), "drive"},
                                      "set UIcontrol.isCareerMode true\n"
                                      "set LevelselectionPage.CurrentLevel 1\n"
                                      "load Theme_1\n"
                                      "until UIcontrol.Obj.TargetText.text != \"\" 5\n"
                                      "get Poolmanager.Obj.Allbulletobjects[12].Objecttoinstantiate\n"
                                      "get Poolmanager.Obj.Allbulletobjects[20]\n"
                                      "call Poolmanager.Obj.GetPoolobject 12\n"
                                      "visible /Poolmanager\n"
                                      "pref get NoSuchKey\n");
    // Two lines fail on purpose, the element past the end and the unknown key. Either makes the
    // whole run end with status 1, yet the lines between them still answer.
    EXPECT_EQ(r.status, 1) << r.err;
    const auto lines = testsupport::outputLines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_NE(lines[0].find(" s ("), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Effect_muzzleeffect");
    // Twenty entries are numbered 0 to 19, so 20 is the first one refused.
    EXPECT_EQ(lines[2], "error: Poolmanager.Allbulletobjects has no element 20 (it holds 20)");
    EXPECT_EQ(lines[3], "/Effect_muzzleeffect");
    EXPECT_EQ(lines[4], "true");
    EXPECT_EQ(lines[5], "error: no key \"NoSuchKey\" in the save");
}

// A kill-in-order career level lost on purpose: soldier 2 killed first,
// through his hit box's own damage entry, misses the target.
TEST(DriverProgram, KillingSoldierTwoFirstInAKillInOrderLevelMissesTheTarget) {
    testsupport::TempDir dir;
    // The variant is applied before the scene loads, so the mission starts with its rules set. The
    // until then waits for five soldiers, because the lines after it address one by its place in
    // the list.
    auto r = testsupport::runLongshot({"--data-dir", dir.path().string(), "drive"},
                                      "set UIcontrol.isCareerMode true\n"
                                      "set LevelselectionPage.CurrentLevel 5\n"
                                      "call LevelselectionPage.ApplyMissionVariant 5\n"
                                      "load Theme_1\n"
                                      "until UIcontrol.Obj.AllAiplayers.count >= 5 5\n"
                                      "get UIcontrol.isSerialAiTarget\n"
                                      "get UIcontrol.Obj.AllAiplayers[1].SoldierHealth.AiRandomNumber\n"
                                      "visible UIcontrol.Obj.LevelFailMessage\n"
                                      "call UIcontrol.Obj.AllAiplayers[1].SoldierHealth.hitColliders[0].HitBox.ApplyDamage 100000\n"
                                      "get UIcontrol.Noofenemieskilled\n"
                                      "visible UIcontrol.Obj.LevelFailMessage\n"
                                      "get UIcontrol.Obj.LevelFailMessagetext.text\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const auto lines = testsupport::outputLines(r.out);
    // The first of the seven answers is the until's own time, so the checks begin at index 1.
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[1], "true") << "level 5 kills in order";
    // The list counts from zero while the soldiers' numbers start at 1: element 1 is soldier 2,
    // the wrong one to kill first.
    EXPECT_EQ(lines[2], "2") << "the second soldier made carries number 2";
    EXPECT_EQ(lines[3], "false") << "nothing failed before the kill";
    // The kill is counted even though it breaks the order and loses the level.
    EXPECT_EQ(lines[4], "1");
    EXPECT_EQ(lines[5], "true");
    EXPECT_EQ(lines[6], "You miss the target!");
}
