// The bot in the training yard of a fresh install: it does what each hint
// asks with the player's own controls, the tutorial ends once, and the game
// takes it back to the menu. A yard whose control does not answer is
// reported at its step instead of played for ever.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/BootRun.h"
#include "app/HelpRun.h"
#include "content/Content.h"
#include "menus/UIManager.h"
#include "mission/Controlstutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/NetworkReachability.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "support/ScopedScene.h"

namespace {

// Counts, frame by frame, how often the yard's end comes up: the banner of
// "HelpComplete" appearing, and the call to it being scheduled.
class EndWatch : public engine::Component {
    ENGINE_COMPONENT(EndWatch, engine::Component)
public:
    static inline int banners = 0;
    static inline int schedulings = 0;
    void onFrame() override {
        const UIcontrol* ui = UIcontrol::Obj.get();
        if (!ui) return;
        const bool banner = ui->LevelFailMessage && ui->LevelFailMessage->activeInHierarchy() &&
                            ui->LevelFailMessagetext && ui->LevelFailMessagetext->text == "Help Completed...";
        const bool scheduled = ui->isInvoking("HelpComplete");
        banners += banner && !banner_;
        schedulings += scheduled && !scheduled_;
        banner_ = banner;
        scheduled_ = scheduled;
    }

private:
    bool banner_ = false;
    bool scheduled_ = false;
};

}  // namespace

ENGINE_CLASS_TABLE(EndWatch, (void)b)

namespace {

constexpr double kFrame = 1.0 / 60;

struct HelpRun : testsupport::GameFixture {
    std::ostringstream log;
    bool inYard = false;
    int menuLoads = 0;

    HelpRun() {
        content::registerAll();
        engine::Canvas::setScreenSize({1280, 720});
        world.service<engine::NetworkReachability>().setOverride(false);
        EndWatch::banners = EndWatch::schedulings = 0;
    }

    // The game's own Help scene, watched.
    testsupport::ScopedScene yard() {
        const engine::SceneBuilder base = engine::SceneManager::findScene(content::kHelpScene)->builder;
        return testsupport::ScopedScene(content::kHelpScene, [=](engine::World& w) {
            base(w);
            w.createObject("EndWatch").addComponent<EndWatch>();
        });
    }

    // A fresh install from boot through the welcome page to the menu, whose
    // game-mode button on a first run opens the yard.
    void toTheYard() {
        ASSERT_FALSE(app::bootToMenu(world, kFrame));
        ASSERT_TRUE(UIManager::Obj) << "the menu scene has its page manager";
        world.scenes().onSceneLoaded([this](const std::string& name, int) {
            inYard = inYard || name == content::kHelpScene;
            menuLoads += name == content::kMenuScene;
        });
        UIManager::Obj->ShowGameMode();
        for (int i = 0; i < 600 && !inYard; ++i) world.frame(kFrame);
        ASSERT_TRUE(inYard) << "the game-mode button of a first run loads the yard";
        ASSERT_TRUE(Controlstutorial::Obj) << "and it teaches";
        menuLoads = 0;  // from here on: the loads the yard brings
    }
};

TEST_F(HelpRun, AFreshInstallIsTaughtEveryStepOnceAndTheMenuComesBack) {
    auto scene = yard();
    toTheYard();
    ASSERT_EQ(engine::Prefs::getInt("Help"), 0);

    const auto failed = app::completeHelp(world, kFrame, log);
    ASSERT_FALSE(failed) << *failed << "\n" << log.str();

    EXPECT_EQ(world.scenes().activeSceneName(), content::kMenuScene);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(engine::Prefs::getInt("Help"), 1);
    EXPECT_EQ(EndWatch::banners, 1) << "\"Help Completed...\" once";
    EXPECT_EQ(EndWatch::schedulings, 1) << "\"HelpComplete\" once";

    // The transcript names each step once, in order, with the hint shown.
    const std::string t = log.str();
    const std::regex step(R"re(  help: \[ *[0-9.]+ s\] step (\d) "([^"]+)": .+)re");
    std::vector<int> steps;
    for (auto it = std::sregex_iterator(t.begin(), t.end(), step); it != std::sregex_iterator(); ++it) {
        steps.push_back(std::stoi((*it)[1]));
        EXPECT_FALSE((*it)[2].str().empty());
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(  help: \[ *[0-9.]+ s\] back in the menu\n$)"))) << t;
}

// A control that takes no touch leaves its hint up: the bot says which and stops.
TEST_F(HelpRun, AControlThatDoesNotAnswerIsNamedAtItsStep) {
    auto scene = yard();
    toTheYard();
    ASSERT_TRUE(Controlstutorial::Obj->Crouch);
    Controlstutorial::Obj->Crouch->gameObject().getComponent<engine::Button>()->setInteractable(false);
    const auto failed = app::completeHelp(world, kFrame, log);
    ASSERT_TRUE(failed) << log.str();
    EXPECT_TRUE(failed->starts_with("the tutorial stayed at step 2 (\"")) << *failed;
    EXPECT_EQ(world.scenes().activeSceneName(), content::kHelpScene);
    EXPECT_NE(engine::Prefs::getInt("Help"), 1);
}

}  // namespace
