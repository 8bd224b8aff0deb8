// Free world: the set-up page (the count between 3 and 20, the difficulty
// buttons, the mission its variant number makes, continuing into the map)
// and the content that switches on that many of the map's spawners at random.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "enemies/FreeWorld.h"
#include "enemies/FreeWorldTargetPage.h"
#include "enemies/SquadSoldierFixture.h"
#include "mission/Levelshandler.h"
#include "platform/core/Log.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"

namespace {

using engine::GameObject;
using squadsoldiertest::SquadMission;

// The page as a scene lays it out, switched on as the mission controller
// switches it on.
struct SetupPage : testsupport::GameFixture {
    // These pointers stay null until open() has run. The static count and difficulty belong to the
    // class, so a test can set them before the page exists.
    FreeWorldTargetPage* page = nullptr;
    engine::Text* count = nullptr;
    engine::Text* text = nullptr;
    engine::Slider* slider = nullptr;
    engine::Dropdown* dropdown = nullptr;
    // Kept in the same order as the page's AllButtons, so the position in the list is the
    // difficulty number, 0 to 2.
    std::vector<engine::Image*> buttons;

    // Builds the page switched off, connects its widgets and only then activates it, so that its
    // start-up code sees a complete page. A static choice that should show on opening has to be
    // set before this call, and temp is passed in because the mission is chosen while the page
    // starts.
    void open(int temp = 0) {
        GameObject& o = world.createObject("FreeWorldTargetPage");
        o.setActive(false);
        page = o.addComponent<FreeWorldTargetPage>();
        count = world.createObject("TargetAICount", &o).addComponent<engine::Text>();
        text = world.createObject("TargetText", &o).addComponent<engine::Text>();
        slider = world.createObject("AISlider", &o).addComponent<engine::Slider>();
        slider->setMaxValue(20);
        slider->setMinValue(3);
        slider->setWholeNumbers(true);
        // Connected only after the range is set. Otherwise a value change caused by the new limits
        // could call SetAITarget and overwrite the kept count before the page has read it.
        slider->onValueChanged.addPersistent(engine::Ref<engine::Object>(page), "SetAITarget");
        dropdown = world.createObject("DificultyType", &o).addComponent<engine::Dropdown>();
        dropdown->setOptions({"EASY", "MEDIUM", "HARD"});
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(world.createObject("Button", &o).addComponent<engine::Image>());
            page->AllButtons.emplace_back(buttons.back());
        }
        // Index 0 is the look of an unselected button and index 1 that of the selected one.
        page->ButtonSprite = {"Normal", "Selected"};
        page->TargetAICount = count;
        page->TargetText = text;
        page->AISlider = slider;
        page->DificultyType = dropdown;
        page->temp = temp;
        o.setActive(true);
        driver.advanceFrames(1);
    }

    // Copies the sprite names in button order, so one comparison proves both that the right button
    // is marked and that the others are not.
    std::vector<std::string> sprites() const {
        std::vector<std::string> out;
        for (const engine::Image* b : buttons) out.push_back(b->sprite);
        return out;
    }
};

TEST_F(SetupPage, OpensWithTheKeptChoice) {
    // Both values are set before open(), which has to carry them to the slider, the text, the
    // drop-down and the buttons.
    FreeWorldTargetPage::AITargetVal = 12;
    FreeWorldTargetPage::AIDificulty = 2;
    open();
    EXPECT_FLOAT_EQ(slider->value(), 12);
    EXPECT_EQ(count->text, "12");
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(sprites(), (std::vector<std::string>{"Normal", "Normal", "Selected"}));
}

TEST_F(SetupPage, PlusAndMinusStayWithinThreeToTwenty) {
    struct Case {
        int from;
        bool plus;
        int expected;
    };
    const Case cases[] = {
        {20, true, 20}, {19, true, 20}, {3, false, 3}, {4, false, 3}, {10, true, 11}, {10, false, 9},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Writes the count behind the page's back, so slider and text are out of date until the
        // button call refreshes them. In the third case they still show 20 while the count is set
        // to 3; minus leaves it at 3, yet both must now read 3. A refresh made only when the count
        // changes would fail here.
        FreeWorldTargetPage::AITargetVal = c.from;
        if (c.plus) page->NextIndex();
        else page->PrevIndex();
        EXPECT_EQ(FreeWorldTargetPage::AITargetVal, c.expected);
        EXPECT_EQ(count->text, std::to_string(c.expected));
        EXPECT_FLOAT_EQ(slider->value(), float(c.expected)) << "the slider follows the buttons";
    }
}

TEST_F(SetupPage, SliderSetsTheCountInWholeNumbers) {
    open();
    // Whole-number mode turns 7.4 into 7, and the connected listener passes that on to the static
    // count. The 25 below is cut to the slider's maximum of 20 in the same way.
    slider->setValue(7.4f);
    EXPECT_EQ(FreeWorldTargetPage::AITargetVal, 7);
    EXPECT_EQ(count->text, "7");
    slider->setValue(25);
    EXPECT_EQ(FreeWorldTargetPage::AITargetVal, 20);
}

TEST_F(SetupPage, DifficultyButtonMarksItselfAndTheDropDown) {
    open();
    page->SelectAIDificulty(1);
    EXPECT_EQ(FreeWorldTargetPage::AIDificulty, 1);
    EXPECT_EQ(sprites(), (std::vector<std::string>{"Normal", "Selected", "Normal"}));
    EXPECT_EQ(dropdown->value(), 1);

    engine::LogCapture log;
    // One past the last of the three difficulties. The choice of 1 made above must survive in the
    // static value and on the buttons, with an error in the log.
    page->SelectAIDificulty(3);
    EXPECT_EQ(FreeWorldTargetPage::AIDificulty, 1) << "a difficulty that is none changes nothing";
    EXPECT_EQ(sprites(), (std::vector<std::string>{"Normal", "Selected", "Normal"}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no difficulty 3"));
}

// temp is the input; the three flags and the text are what the page must produce from it. In the
// cases listed at most one flag is true.
struct VariantCase {
    int temp;
    bool serial, withinTime, notToKill;
    const char* text;
};

// Joins the page fixture with the parameter interface, so that each case gets a fresh page and can
// hand its temp to open().
class SetupVariant : public SetupPage, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(SetupVariant, TempChoosesTheMission) {
    const VariantCase& c = GetParam();
    // Must exist before open(), because the line with temp is written while the page starts.
    engine::LogCapture log;
    open(c.temp);
    EXPECT_EQ(UIcontrol::isSerialAiTarget, c.serial);
    EXPECT_EQ(UIcontrol::isKillAiWithinTime, c.withinTime);
    EXPECT_EQ(UIcontrol::isAiNotToKill, c.notToKill);
    EXPECT_EQ(text->text, c.text);
    EXPECT_TRUE(log.contains("temp:=" + std::to_string(c.temp)));
}

// Compared character by character with the page, so the spaces around the line breaks are part of
// the expected text.
const char* const kPlain = "The terrorists have taken over the cargo yard, \n \n Clear them out soldier.";
const char* const kTenSeconds =
    "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the alarm.";

// 6 and 3 lead to the same timed mission, while 7 gives the plain one just as 0 does, so a number
// without a mission of its own falls back to the plain text with all flags off.
INSTANTIATE_TEST_SUITE_P(
    ByTemp, SetupVariant,
    ::testing::Values(VariantCase{0, false, false, false, kPlain}, VariantCase{6, false, true, false, kTenSeconds},
                      VariantCase{3, false, true, false, kTenSeconds},
                      VariantCase{10, true, false, false,
                                  "Eliminate all the enemies \n \n in the sequence given in the map."},
                      VariantCase{16, false, false, true,
                                  "all enemies soldier, \n \n the green dots on the map are secret agents \n \n do "
                                  "not fire at them."},
                      VariantCase{7, false, false, false, kPlain}));

// ---- the map's soldiers ------------------------------------------------------------------

// A free-world map of `spawners` spawn points under one content object that
// the level setup switches on, and the page whose continue button does it.
struct FreeWorldMap : SquadMission {
    GameObject* content = nullptr;
    FreeWorld* free = nullptr;
    std::vector<GameObject*> points;
    Levelshandler* levels = nullptr;
    FreeWorldTargetPage* page = nullptr;

    // Lays out the whole map with the content object inactive, so that neither FreeWorld nor its
    // spawners can run before Continue(). The mode flags are set first, ahead of the components
    // that are created under them. Spawners stand 4 units apart along x: twenty of them reach from
    // -40 to 36.
    void build(int spawners) {
        UIcontrol::isCareerMode = false;
        UIcontrol::isFreeWorldMode = true;
        content = &world.createObject("FreeWorld");
        content->setActive(false);
        free = content->addComponent<FreeWorld>();
        for (int i = 0; i < spawners; ++i) {
            GameObject& p = world.createObject("Spawner", content);
            p.transform().setPosition({-40.0f + 4.0f * float(i), 0, 20});
            p.addComponent<CreateAIplayer>();
            // Filled in step with points, so an index taken from AiOrder means the same spawner in
            // both lists.
            free->AIPlayerList.emplace_back(&p);
            points.push_back(&p);
        }
        GameObject& setup = world.createObject("Setup");
        levels = setup.addComponent<Levelshandler>();
        // This is the object the continue button ends up switching on, by way of the level setup.
        levels->FreeWorld = content;
        GameObject& pageObj = world.createObject("FreeWorldTargetPage");
        page = pageObj.addComponent<FreeWorldTargetPage>();
        // Lets the setup and the page start while the content is still off.
        driver.advanceFrames(1);
    }

    // Looks at each spawner's own switch and not at its parent's, so it counts the selection
    // itself.
    int activeSpawners() const {
        return int(std::count_if(points.begin(), points.end(), [](GameObject* p) { return p->activeSelf(); }));
    }
};

TEST_F(FreeWorldMap, SpawnersWaitUntilThePlayerContinues) {
    build(20);
    // No frame is run between this call and the checks, so they see the state at the very moment
    // the content comes on.
    page->Continue();
    EXPECT_FALSE(page->gameObject().activeSelf()) << "the page is hidden";
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(UIcontrol::Leveltarget, 0) << "no spawner made a soldier before it was chosen";
}

TEST_F(FreeWorldMap, ThreeEnemiesActivateThreeDistinctSpawners) {
    FreeWorldTargetPage::AITargetVal = 3;
    // The choice is random, and a fault such as picking one spawner twice might not show with a
    // single seed. Seeding before build() makes each pass repeatable.
    for (uint32_t seed : {1u, 2u, 3u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        engine::Random::seed(seed);
        build(20);
        page->Continue();
        // Leveltarget is still 0 straight after Continue(); the soldiers of the chosen spawners
        // are counted within these frames.
        driver.advanceFrames(2);
        EXPECT_EQ(activeSpawners(), 3);
        EXPECT_EQ(free->count, 3);
        ASSERT_EQ(free->AiOrder.size(), 3u);
        // A set drops duplicates, so an order such as 4, 9, 4 would shrink to two entries and
        // fail.
        EXPECT_EQ(std::set<int>(free->AiOrder.begin(), free->AiOrder.end()).size(), 3u);
        for (int i : free->AiOrder) EXPECT_TRUE(points[size_t(i)]->activeSelf()) << i;
        EXPECT_EQ(UIcontrol::Leveltarget, 3);
        EXPECT_EQ(targetText->text, "0 / 3");
        // Takes the spawners with it, as they are its children. The setup, the page and the
        // soldiers are not under it and are destroyed one by one.
        world.destroy(*content);
        world.destroy(levels->gameObject());
        world.destroy(page->gameObject());
        for (const auto& s : ui->AllAiplayers)
            if (s) world.destroy(*s);
        ui->AllAiplayers.clear();
        // build() appends to this list. Without clearing it, the next pass would look up its
        // indices among spawners that have been destroyed.
        points.clear();
        UIcontrol::Leveltarget = 0;
        driver.advanceFrames(1);
    }
}

TEST_F(FreeWorldMap, SoldiersFollowTheNumberAndDifficultyChosen) {
    // Equal to the number of spawners built, so each one has to be chosen and a repeated pick
    // would leave one switched off.
    FreeWorldTargetPage::AITargetVal = 20;
    FreeWorldTargetPage::AIDificulty = 2;
    build(20);
    page->Continue();
    driver.advanceFrames(2);
    EXPECT_EQ(activeSpawners(), 20);
    EXPECT_EQ(UIcontrol::Leveltarget, 20);
    // Stops the test if soldiers are missing, since the loop below checks only those in the list.
    // Each must have the 400 health that goes with difficulty 2.
    ASSERT_EQ(ui->AllAiplayers.size(), 20u);
    for (const auto& s : ui->AllAiplayers) EXPECT_FLOAT_EQ(s->getComponent<SoldierHealth>()->health, 400);
}

TEST_F(FreeWorldMap, FewerSpawnersThanEnemiesFightsThemAllAndSaysSo) {
    // Eight different spawners cannot be drawn from five, so a draw that insisted on the full
    // number would never end. The expected outcome is five soldiers, a target of 5 that can be
    // reached, and an error naming both numbers.
    FreeWorldTargetPage::AITargetVal = 8;
    engine::LogCapture log;
    build(5);
    page->Continue();
    driver.advanceFrames(2);
    EXPECT_EQ(activeSpawners(), 5);
    EXPECT_EQ(UIcontrol::Leveltarget, 5);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "8 enemies asked for but the map has 5 spawners"));
}

}  // namespace
