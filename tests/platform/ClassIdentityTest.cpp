/*
 * Checks how components are told apart by class, found on objects and in the scene, and picked for
 * the frame callbacks. The small classes below form inheritance chains, some with a class table of
 * their own and some that inherit one, so that lookups by table and by real C++ type can be
 * compared. Frame callbacks write to a shared journal, whose order shows who was called and when.
 * The later tests build object trees and switch parts of them off to see which searches still
 * reach them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

using namespace engine;
using testsupport::Journal;

namespace {

// Three levels under Component, one unrelated class and an interface.
class Vehicle : public Component {
    ENGINE_COMPONENT(Vehicle, Component)
};
class Truck : public Vehicle {
    ENGINE_COMPONENT(Truck, Vehicle)
};
class FireTruck : public Truck {
    ENGINE_COMPONENT(FireTruck, Truck)
};
class Sign : public Component {
    ENGINE_COMPONENT(Sign, Component)
};
// Not a component and without a class table, so a lookup for it cannot go by the table chain.
struct Honker {
    virtual ~Honker() = default;
    virtual int honks() const = 0;
};
// Honker is a second base, so a pointer to it need not equal the pointer to the Van. Calling
// honks() through the result and getting 2 shows that the lookup converted it properly.
class Van : public Vehicle, public Honker {
    ENGINE_COMPONENT(Van, Vehicle)
public:
    int honks() const override { return 2; }
};
// A test double that keeps its base's table, as some probes do.
class TowTruck : public Truck {};

// Journals its frame callbacks; the override lives in the middle class only.
class Ticking : public Component {
    ENGINE_COMPONENT(Ticking, Component)
public:
    // Not owned, and the callbacks use it unchecked, so it has to be set before the first frame
    // runs.
    Journal* journal = nullptr;
    std::string label;
};
class Ticker : public Ticking {
    ENGINE_COMPONENT(Ticker, Ticking)
private:
    // Private on purpose: overrides are found whatever their access.
    void onFrame() override { journal->push_back(label + ".frame"); }
    void onLateFrame() override { journal->push_back(label + ".late"); }
};
// Declares no callback itself; its table still has to report the two it inherits from Ticker.
class PocketTicker : public Ticker {
    ENGINE_COMPONENT(PocketTicker, Ticker)
};
// Has no frame callback of its own.
class Quiet : public Ticking {
    ENGINE_COMPONENT(Quiet, Ticking)
};
// No table of its own, so the table of Quiet cannot know about this override.
class LoudQuiet : public Quiet {
public:
    void onFrame() override { journal->push_back(label + ".frame"); }
};

}  // namespace

// One table for each class that carries ENGINE_COMPONENT. TowTruck and LoudQuiet are left out on
// purpose: they answer with the table of their base. The bodies only silence the unused b, as
// these classes list no fields.
ENGINE_CLASS_TABLE(Vehicle, (void)b)
ENGINE_CLASS_TABLE(Truck, (void)b)
ENGINE_CLASS_TABLE(FireTruck, (void)b)
ENGINE_CLASS_TABLE(Sign, (void)b)
ENGINE_CLASS_TABLE(Van, (void)b)
ENGINE_CLASS_TABLE(Ticking, (void)b)
ENGINE_CLASS_TABLE(Ticker, (void)b)
ENGINE_CLASS_TABLE(PocketTicker, (void)b)
ENGINE_CLASS_TABLE(Quiet, (void)b)

namespace {

struct ClassIdentity : ::testing::Test {
    World world;
    HeadlessDriver driver{world};
    Journal journal;

    // Adds a component and fills in its journal and label in one go, so none of them meets a frame
    // with a null journal.
    template <class T>
    T* ticking(GameObject& o, std::string label) {
        T* t = o.addComponent<T>();
        t->journal = &journal;
        t->label = std::move(label);
        return t;
    }
};

}  // namespace

TEST_F(ClassIdentity, IsAFollowsTheWholeChainAndNothingElse) {
    const ClassInfo& component = Component::staticClassInfo();
    const ClassInfo& vehicle = Vehicle::staticClassInfo();
    const ClassInfo& truck = Truck::staticClassInfo();
    const ClassInfo& fire = FireTruck::staticClassInfo();
    const ClassInfo& sign = Sign::staticClassInfo();
    struct Case {
        const ClassInfo* cls;
        const ClassInfo* other;
        bool isA;
    };
    // Covers a class against itself, each step up to the root, the same steps downwards, which
    // must fail, and classes that share only the root.
    const Case cases[] = {
        {&fire, &fire, true},       {&fire, &truck, true},   {&fire, &vehicle, true},  {&fire, &component, true},
        {&truck, &fire, false},     {&vehicle, &truck, false}, {&component, &vehicle, false},
        {&fire, &sign, false},      {&sign, &vehicle, false}, {&sign, &component, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cls->isA(*c.other), c.isA) << c.cls->name() << " is a " << c.other->name();
    // The root counts as 0: Component 0, Vehicle 1, Truck 2, FireTruck 3.
    EXPECT_EQ(fire.depth(), 3);
}

TEST_F(ClassIdentity, GetComponentFindsTheFirstOfTheClassOrOfAnySubclass) {
    // The order of adding matters, since a lookup returns the first match: Sign comes first, so it
    // answers for Component, and the plain Truck answers for Vehicle.
    GameObject& o = world.createObject("o");
    Sign* sign = o.addComponent<Sign>();
    Truck* truck = o.addComponent<Truck>();
    FireTruck* fire = o.addComponent<FireTruck>();
    Van* van = o.addComponent<Van>();
    TowTruck* tow = o.addComponent<TowTruck>();

    EXPECT_EQ(o.getComponent<Component>(), sign);
    EXPECT_EQ(o.getComponent<Vehicle>(), truck);
    EXPECT_EQ(o.getComponent<Truck>(), truck);
    EXPECT_EQ(o.getComponent<FireTruck>(), fire);
    EXPECT_EQ(o.getComponent<Sign>(), sign);
    EXPECT_EQ(o.getComponent<Van>(), van);
    // TowTruck answers with the table of Truck, so the table alone would accept the plain truck
    // added earlier. Getting tow shows that the real type is checked as well.
    EXPECT_EQ(o.getComponent<TowTruck>(), tow) << "a class without its own table is still told apart";
    ASSERT_NE(o.getComponent<Honker>(), nullptr) << "an interface is found too";
    EXPECT_EQ(o.getComponent<Honker>()->honks(), 2);
    EXPECT_EQ(o.getComponents<Truck>(), (std::vector<Truck*>{truck, fire, tow}));
    // Truck, FireTruck, Van and TowTruck count; Sign is no Vehicle.
    EXPECT_EQ(o.getComponents<Vehicle>().size(), 4u);
    EXPECT_EQ(o.getComponents<Honker>().size(), 1u);

    GameObject& plain = world.createObject("plain");
    plain.addComponent<Sign>();
    EXPECT_EQ(plain.getComponent<Vehicle>(), nullptr);
    EXPECT_EQ(plain.getComponent<Honker>(), nullptr);
    EXPECT_TRUE(plain.getComponents<Truck>().empty());

    // A component on its way out is no longer found.
    world.destroy(*truck);
    // No frame has run since the destroy, so the lookup skips the truck at once and moves on to
    // the next match.
    EXPECT_EQ(o.getComponent<Truck>(), fire);
    EXPECT_EQ(o.getComponent<Vehicle>(), fire);
}

TEST_F(ClassIdentity, OnlyClassesThatImplementACallbackAreWalkedForIt) {
    // The result is a set of bits, one for each kind of callback, and 0 means that the class needs
    // no walking at all.
    EXPECT_EQ(Quiet::staticClassInfo().frameCallbacks(), 0);
    EXPECT_EQ(Ticker::staticClassInfo().frameCallbacks(), FrameCallbacks::kFrame | FrameCallbacks::kLateFrame);
    EXPECT_EQ(PocketTicker::staticClassInfo().frameCallbacks(), FrameCallbacks::kFrame | FrameCallbacks::kLateFrame)
        << "an override in a base between counts";
    EXPECT_EQ(testsupport::Recorder::staticClassInfo().frameCallbacks(), FrameCallbacks::kAll);

    // Scene order, depth first, whatever sits between the callers.
    GameObject& a = world.createObject("a");
    ticking<Quiet>(a, "q");
    ticking<PocketTicker>(a, "a");
    GameObject& child = world.createObject("child", &a);
    // The table of Quiet reports no callbacks, yet this object overrides onFrame and has to be
    // called all the same.
    ticking<LoudQuiet>(child, "loud");
    ticking<Quiet>(world.createObject("quiet"), "q2");
    GameObject& b = world.createObject("b");
    ticking<Ticker>(b, "b");
    driver.advanceFrames(1);
    // The first frame only settles the new objects; the check is on one whole frame after it.
    journal.clear();
    driver.advanceFrames(1);
    // The frame callbacks of the whole scene come before the first late one. The child follows its
    // parent's components and precedes the next root, and the Quiet objects leave no entry.
    EXPECT_EQ(journal, (Journal{"a.frame", "loud.frame", "b.frame", "a.late", "b.late"}));

    // The lists follow the scene when it changes.
    b.transform().setSiblingIndex(0);
    child.setActive(false);
    journal.clear();
    driver.advanceFrames(1);
    EXPECT_EQ(journal, (Journal{"b.frame", "a.frame", "b.late", "a.late"}));
}

TEST_F(ClassIdentity, SearchesWithoutInactiveSkipWholeInactiveSubtrees) {
    GameObject& root = world.createObject("root");
    GameObject& shed = world.createObject("shed", &root);
    GameObject& bay = world.createObject("bay", &shed);  // active itself, under an inactive parent
    Truck* parked = bay.addComponent<Truck>();
    GameObject& yard = world.createObject("yard", &root);
    FireTruck* ready = yard.addComponent<FireTruck>();
    shed.setActive(false);

    EXPECT_EQ(root.getComponentInChildren<Truck>(), ready);
    // With inactive objects included, the parked truck comes first because shed was created before
    // yard.
    EXPECT_EQ(root.getComponentInChildren<Truck>(true), parked);
    EXPECT_EQ(root.getComponentsInChildren<Truck>(), (std::vector<Truck*>{ready}));
    EXPECT_EQ(root.getComponentsInChildren<Truck>(true), (std::vector<Truck*>{parked, ready}));
    // The object a search starts from counts too: shed is off, so nothing below it is found.
    EXPECT_EQ(shed.getComponentInChildren<Truck>(), nullptr);
    EXPECT_EQ(world.findObjectsOfType<Truck>(), (std::vector<Truck*>{ready}));
    bay.setTag("Car");
    yard.setTag("Car");
    EXPECT_EQ(world.findAllWithTag("Car"), (std::vector<GameObject*>{&yard}));
    yard.setActive(false);
    // Both trucks are now out of reach, one through its own object and one through its parent.
    EXPECT_EQ(world.findObjectOfType<Vehicle>(), nullptr);
    // Only shed is switched back on. The bay was never off itself, so its truck can be found
    // again.
    shed.setActive(true);
    EXPECT_EQ(world.findObjectOfType<Vehicle>(), parked);
    EXPECT_EQ(world.findAllWithTag("Car"), (std::vector<GameObject*>{&bay}));
}

TEST_F(ClassIdentity, ATemplatesTreeIsSearchedThoughItIsNeverActive) {
    Templates::registerTemplate("ClassIdentityGarage", [](GameObject& root) {
        // The shed is off within the prototype, so the searches below, which do not ask for
        // inactive objects, must look past that flag as well.
        GameObject& shed = root.world().createObject("shed", &root);
        shed.setActive(false);
        root.world().createObject("bay", &shed).addComponent<Truck>();
    });
    GameObject* proto = world.prototype("ClassIdentityGarage");
    ASSERT_NE(proto, nullptr);
    EXPECT_NE(proto->getComponentInChildren<Truck>(), nullptr);
    EXPECT_EQ(proto->getComponentsInChildren<Vehicle>().size(), 1u);
    // The scene-wide search has to leave out the prototype, although the same truck was just found
    // from the prototype's own root.
    EXPECT_TRUE(world.findObjectsOfType<Truck>().empty()) << "a prototype is no scene object";
}
