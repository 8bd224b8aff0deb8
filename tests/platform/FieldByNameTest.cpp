// Fields read and written by name, as the game reaches classes it cannot
// include: the value when the field is there and of the kind asked for; an
// empty answer and one warning naming the class and the field otherwise.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldByName.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"

namespace fieldbynametest {

// Enemy is 0 and Friend is 1, which is why the side field reads as the text "1".
enum class Side { Enemy, Friend };

// One field of each kind the lookups deal with, set to values that differ from the type's default
// so that a failed read cannot pass for a good one. The reference alone starts empty.
class StepProbe : public engine::Component {
    ENGINE_COMPONENT(StepProbe, engine::Component)
public:
    int Count = 4;
    float Gametimervalue = 90.5f;
    bool Disablejoystick = true;
    std::string label = "ready";
    Side side = Side::Friend;
    engine::Ref<engine::GameObject> Shootbtn;
};

// Lives outside any world and is registered as "fieldbynametest.g_probe", the name by which
// componentOfStatic() finds it.
engine::Ref<StepProbe> g_probe;
ENGINE_STATIC_FIELD(fieldbynametest, g_probe);

}  // namespace fieldbynametest

// The strings are the names the lookups match, letter for letter. They are separate from the C++
// names, so renaming a member does not change its key.
ENGINE_CLASS_TABLE(fieldbynametest::StepProbe, b.field("Count", &fieldbynametest::StepProbe::Count)
                                                   .field("Gametimervalue", &fieldbynametest::StepProbe::Gametimervalue)
                                                   .field("Disablejoystick", &fieldbynametest::StepProbe::Disablejoystick)
                                                   .field("label", &fieldbynametest::StepProbe::label)
                                                   .field("side", &fieldbynametest::StepProbe::side)
                                                   .field("Shootbtn", &fieldbynametest::StepProbe::Shootbtn))

using fieldbynametest::StepProbe;

namespace {

// Built anew for each test, so a write in one is not seen by the next. Members are initialised in
// the order they are declared, and both the driver and the probe need the world first.
struct FieldByName : ::testing::Test {
    engine::World world;
    engine::HeadlessDriver driver{world};
    StepProbe* probe = world.createObject("Tutorial").addComponent<StepProbe>();
};

}  // namespace

TEST_F(FieldByName, ReadsEachKindOfFieldItHolds) {
    EXPECT_EQ(engine::readField<int>(*probe, "Count"), 4);
    EXPECT_EQ(engine::readField<bool>(*probe, "Disablejoystick"), true);
    EXPECT_EQ(engine::readField<std::string>(*probe, "label"), "ready");
    // Numbers read across widths: a float timer as a double, as an int (cut).
    EXPECT_EQ(engine::readField<double>(*probe, "Gametimervalue"), 90.5);
    // Reading a float as an int drops the fraction, so 90.5 gives 90.
    EXPECT_EQ(engine::readField<int>(*probe, "Gametimervalue"), 90);
    EXPECT_EQ(engine::readField<double>(*probe, "Count"), 4.0);
    // An enum has no type to ask for; its text is its number.
    EXPECT_EQ(engine::readFieldText(*probe, "side"), "1");
}

TEST_F(FieldByName, WritesGoThroughTheFieldAndComeBack) {
    // The value given has the field's own type in each of these writes; a mismatch is refused, as
    // a later test shows.
    EXPECT_TRUE(engine::writeField(*probe, "Count", 3));
    EXPECT_EQ(probe->Count, 3);
    EXPECT_TRUE(engine::writeField(*probe, "Gametimervalue", 12.25f));
    EXPECT_FLOAT_EQ(probe->Gametimervalue, 12.25f);
    EXPECT_TRUE(engine::writeField(*probe, "Disablejoystick", false));
    EXPECT_FALSE(probe->Disablejoystick);
}

TEST_F(FieldByName, AMissingFieldIsOneWarningNamingClassAndField) {
    engine::LogCapture log;
    EXPECT_EQ(engine::readField<int>(*probe, "count"), std::nullopt) << "names are exact, case included";
    EXPECT_EQ(engine::readField<int>(*probe, "count"), std::nullopt);
    EXPECT_FALSE(engine::writeField(*probe, "count", 1));
    // Two reads and one write asked for the same missing name, and together they make one warning.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u) << "a field asked for every frame is reported once";
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "fieldbynametest::StepProbe has no field \"count\""));
    EXPECT_EQ(probe->Count, 4) << "the write went nowhere";

    // A probe asks without a warning.
    log.clear();
    // "Isdead" has not been asked for before in this test, so the silence is hasField()'s own and
    // not the result of an earlier report.
    EXPECT_FALSE(engine::hasField(*probe, "Isdead"));
    EXPECT_TRUE(engine::hasField(*probe, "Count"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

TEST_F(FieldByName, AFieldOfAnotherKindIsNotReadOrWritten) {
    engine::LogCapture log;
    EXPECT_EQ(engine::readField<bool>(*probe, "label"), std::nullopt);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "fieldbynametest::StepProbe.label holds a string, not a bool"));
    // Reads convert between number types, but a bool does not take part: the int 1 is refused and
    // the field stays true.
    EXPECT_FALSE(engine::writeField(*probe, "Disablejoystick", 1)) << "an int is not a bool";
    EXPECT_TRUE(probe->Disablejoystick);
    EXPECT_EQ(engine::readReferenceField(*probe, "Count"), nullptr);
    // One warning for each refused access: the read of label, the write to Disablejoystick and the
    // reference read of Count.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 3u);
}

TEST_F(FieldByName, ReferencesAndStaticsLeadToTheirObjects) {
    engine::GameObject& button = world.createObject("Shootbtn");
    // An empty reference and a field that is no reference both give null, so a caller cannot tell
    // them apart by the result.
    EXPECT_EQ(engine::readReferenceField(*probe, "Shootbtn"), nullptr) << "empty";
    probe->Shootbtn = &button;
    EXPECT_EQ(engine::readReferenceField(*probe, "Shootbtn"), &button);

    // A registered static that is empty gives null, and so does the unknown name further down.
    EXPECT_EQ(engine::componentOfStatic("fieldbynametest.g_probe"), nullptr) << "nothing in it yet";
    fieldbynametest::g_probe = probe;
    EXPECT_EQ(engine::componentOfStatic("fieldbynametest.g_probe"), probe);
    EXPECT_EQ(engine::componentOfStatic("NoSuchClass.Obj"), nullptr);
    // The static outlives this test's world, so it is emptied before the probe goes away.
    fieldbynametest::g_probe.reset();
}
