/*
 * Pins down how XML text is parsed and then read through nodes: lookups by name, attributes that
 * tell absent from empty, entity handling, and refusal of bad input. A parsed document hands out
 * its root, and nodes hand out children and attributes; a lookup that finds nothing gives a node
 * that tests false and can still be queried. The refusal cases share one parameterised test, which
 * first loads good XML so that leftovers of it would show.
 */
#include "platform/device/XmlDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

TEST(XmlDocumentTest, LooksUpRootChildrenAndAttributesByName) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(R"(<GameData>
        <AdIn pages="1_2" empty="" />
        <Outer><Inner deep="yes"/></Outer>
        <AdIn pages="second" />
    </GameData>)")) << doc.error();

    EXPECT_FALSE(doc.root("games")) << "a root of another name is not the one asked for";
    const XmlNode root = doc.root("GameData");
    ASSERT_TRUE(root);
    EXPECT_EQ(root.name(), "GameData");

    const XmlNode adIn = root.child("AdIn");
    EXPECT_EQ(adIn.attribute("pages"), std::optional<std::string>("1_2")) << "the first child of the name";
    EXPECT_EQ(adIn.attribute("empty"), std::optional<std::string>(""));
    EXPECT_EQ(adIn.attribute("missing"), std::nullopt) << "absent is not empty";
    EXPECT_FALSE(adIn.hasAttribute("Pages")) << "names are case-sensitive";

    EXPECT_FALSE(root.child("Inner")) << "only direct children";
    EXPECT_EQ(root.child("Outer").child("Inner").attribute("deep"), std::optional<std::string>("yes"));

    // An empty node answers everything with nothing.
    const XmlNode none = root.child("Nothing");
    // Querying a missing node gives a missing result again, so a chain of lookups needs one check
    // at its end.
    EXPECT_FALSE(none.child("AdIn"));
    EXPECT_EQ(none.attribute("pages"), std::nullopt);
    EXPECT_EQ(none.name(), "");
}

TEST(XmlDocumentTest, StandardEscapesAreReadAndNothingElseIsExpanded) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(R"(<?xml version="1.0"?>
<!DOCTYPE games [
  <!ENTITY lol "lollollollollollollollollollol">
  <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
  <!ENTITY ext SYSTEM "file:///etc/passwd">
]>
<games link="https://a.example/?x=1&amp;y=&#50;" bomb="&lol2;" secret="&ext;" />)"))
        << doc.error();
    const XmlNode root = doc.root("games");
    ASSERT_TRUE(root);
    // The ampersand escape becomes a plain ampersand, and character reference 50 becomes the digit
    // 2, whose code is 50.
    EXPECT_EQ(root.attribute("link"), std::optional<std::string>("https://a.example/?x=1&y=2"));
    // Entities declared in the DOCTYPE stay as written: no text is multiplied and no file is read
    // into the value.
    EXPECT_EQ(root.attribute("bomb"), std::optional<std::string>("&lol2;"));
    EXPECT_EQ(root.attribute("secret"), std::optional<std::string>("&ext;"));
}

struct BadCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    const char* why;  // a fragment of the error
};

class XmlDocumentRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(XmlDocumentRefusal, LeavesAnEmptyDocumentAndSaysWhy) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse("<GameData><AdIn pages=\"1\"/></GameData>"));
    // Just one case exceeds the limit of 64: 10 + 100 + 11 = 121 characters. The others are short
    // enough to fail for their own reason.
    EXPECT_FALSE(doc.parse(GetParam().text, 64));
    EXPECT_FALSE(doc.loaded());
    EXPECT_FALSE(doc.root()) << "nothing of the earlier document is left";
    EXPECT_NE(doc.error().find(GetParam().why), std::string::npos) << doc.error();
}

INSTANTIATE_TEST_SUITE_P(
    Bad, XmlDocumentRefusal,
    ::testing::Values(BadCase{"Truncated", "<GameData><AdIn pages=\"1", "at offset"},
                      BadCase{"Mismatched", "<GameData></games>", "at offset"},
                      BadCase{"NotXml", "HTTP/1.1 500 oops", "at offset"},
                      BadCase{"Empty", "", "document element"},
                      BadCase{"OnlyAComment", "<!-- nothing -->", "document element"},
                      BadCase{"OverTheLimit", "<GameData>" + std::string(100, ' ') + "</GameData>", "over the limit of 64"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
