// Templates are cloned through their class tables: a member the builder sets
// but the table leaves out comes back at its constructor's value in every
// copy. These tests clone every real template and a planted fixture.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "support/CloneAudit.h"
#include "support/GameFixture.h"

namespace {

// Declares only its colour; the rest is what a forgetful developer leaves out.
class Lamp : public engine::Component {
    ENGINE_COMPONENT(Lamp, engine::Component)
public:
    engine::Vector3 colour{1};
    float brightness = 1;
    std::string label;
    engine::Ref<engine::GameObject> owner;
    // Runtime state no builder touches: not a loss, whatever its bytes hold.
    std::map<int, int> seen;
    std::string scratch;
    std::vector<int> queue;
    bool lit = false;
};

struct TemplateClones : testsupport::GameFixture {
    // The copy is left as cloned: no callback runs on it before it is compared.
    std::vector<std::string> cloneAndCompare(engine::GameObject& prototype) {
        world.beginBuild();
        engine::GameObject& copy = world.instantiate(prototype, nullptr);
        world.endBuild();
        return testsupport::lostInClone(prototype, copy);
    }
};

}  // namespace

ENGINE_CLASS_TABLE(Lamp, b.field("colour", &Lamp::colour))

TEST_F(TemplateClones, EveryTemplateKeepsEveryMemberItsBuilderSets) {
    content::registerAll();
    const testsupport::PatternedAllocations pattern;
    const std::vector<std::string> names = engine::Templates::names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        engine::GameObject* prototype = world.prototype(name);
        ASSERT_NE(prototype, nullptr) << name;
        for (const std::string& line : cloneAndCompare(*prototype)) ADD_FAILURE() << "template " << name << ": " << line;
    }
}

// What a designer placed in a scene, cloned before any of it runs: the game
// copies scene objects too (shells, balloon bursts), and scenes set many
// more fields than templates do.
TEST_F(TemplateClones, EverySceneObjectKeepsEveryMemberItsBuilderSets) {
    content::registerAll();
    const testsupport::PatternedAllocations pattern;
    int scenes = 0;
    for (int index = 0; const engine::SceneInfo* scene = engine::SceneManager::findScene(index); ++index, ++scenes) {
        world.beginBuild();
        scene->builder(world);
        world.endBuild();
        const std::vector<engine::GameObject*> roots = world.roots();
        for (engine::GameObject* root : roots)
            for (const std::string& line : cloneAndCompare(*root)) ADD_FAILURE() << "scene " << scene->name << ": " << line;
        for (engine::GameObject* root : world.roots()) world.destroy(*root);
        driver.advanceFrames(1);
    }
    EXPECT_GE(scenes, 3);
}

struct PlantedCase {
    const char* what;
    void (*build)(Lamp& lamp);
    bool lost;
};

void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.what; }

class PlantedMember : public TemplateClones, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedMember, AMemberLeftOutOfTheTableIsFoundWhenTheBuilderSetsIt) {
    const testsupport::PatternedAllocations pattern;
    engine::GameObject& root = world.createPrototypeRoot("LampPost");
    world.beginBuild();
    engine::GameObject& head = world.createObject("Head", &root);
    Lamp* lamp = head.addComponent<Lamp>();
    GetParam().build(*lamp);
    world.endBuild();
    const std::vector<std::string> lost = cloneAndCompare(root);
    if (!GetParam().lost) {
        EXPECT_TRUE(lost.empty()) << lost.front();
        return;
    }
    ASSERT_EQ(lost.size(), 1u) << ::testing::PrintToString(lost);
    EXPECT_NE(lost[0].find("/LampPost/Head (Lamp): "), std::string::npos) << lost[0];
    EXPECT_NE(lost[0].find("after field colour"), std::string::npos) << lost[0];
}

INSTANTIATE_TEST_SUITE_P(
    TemplateClones, PlantedMember,
    ::testing::Values(PlantedCase{"Brightness", [](Lamp& l) { l.brightness = 0.25f; }, true},
                      PlantedCase{"ShortLabel", [](Lamp& l) { l.label = "red"; }, true},
                      PlantedCase{"LongLabel", [](Lamp& l) { l.label = "a label far too long for the string itself"; }, true},
                      PlantedCase{"Owner", [](Lamp& l) { l.owner = &l.gameObject(); }, true},
                      PlantedCase{"TableFieldOnly", [](Lamp& l) { l.colour = {0.5f, 0.2f, 0.1f}; }, false},
                      PlantedCase{"Nothing", [](Lamp&) {}, false}),
    [](const ::testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.what); });
