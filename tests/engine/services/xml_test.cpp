// Tests of the XML tree's look-ups and its JSON form (the form the web page hands its parser's
// tree over in, so bad forms must be refused, never trusted).
#include "engine/services/xml.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

// Builds one small tree and checks how it is searched, trimmed and carried through JSON. Its names
// repeat (two `version` attributes, two `game` children, two `image` grandchildren), so a look-up
// has to pick the first, and its texts hold quotes and an ampersand, which the JSON must preserve.
// One test sends the tree out through xmlToJson and back through xmlFromJson; others give
// xmlFromJson hand-written text and expect either a trimmed element or no value.
XmlElement feed() {
    return {"games",
            {{"version", "2"}, {"version", "3"}},
            "",
            {{"game", {}, "", {{"image", {}, "one.png", {}}, {"image", {}, "other.png", {}}}},
             {"game", {{"id", "b&c"}}, "two \"quoted\"", {}}}};
}

TEST(XmlElement, LookUpsFindTheFirstOfAName) {
    const XmlElement root = feed();
    ASSERT_NE(root.child("game"), nullptr);
    // Compares addresses, not contents: the result points into `children`, so it is good only
    // until that vector changes.
    EXPECT_EQ(root.child("game"), &root.children[0]);
    EXPECT_EQ(root.child("game")->child("image")->text, "one.png");
    EXPECT_EQ(root.child("image"), nullptr) << "children only, not grandchildren";
    ASSERT_NE(root.attribute("version"), nullptr);
    EXPECT_EQ(*root.attribute("version"), "2");
    EXPECT_EQ(root.attribute("id"), nullptr);
}

TEST(XmlSpace, TrimsOnlyXmlWhitespaceAtTheEnds) {
    EXPECT_EQ(trimXmlSpace(" \t\r\n a b \n"), "a b");
    EXPECT_EQ(trimXmlSpace("\n\n"), "");
    EXPECT_EQ(trimXmlSpace(""), "");
    EXPECT_EQ(trimXmlSpace("\xc2\xa0x\xc2\xa0"), "\xc2\xa0x\xc2\xa0") << "a no-break space is text";
}

TEST(XmlJson, ATreeSurvivesItsJsonForm) {
    const XmlElement root = feed();
    std::optional<XmlElement> back = xmlFromJson(xmlToJson(root));
    ASSERT_TRUE(back);
    // Comparing the two JSON texts covers the whole tree at once, including the order of the
    // repeated `version` attributes.
    EXPECT_EQ(xmlToJson(*back), xmlToJson(root));
    EXPECT_EQ(back->children[1].text, "two \"quoted\"");
    EXPECT_EQ(*back->children[1].attribute("id"), "b&c");
}

TEST(XmlJson, TextsAreTrimmedOnTheWayIn) {
    std::optional<XmlElement> e = xmlFromJson(R"({"n": "image", "t": "\n   one.png\n  "})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text, "one.png");
    EXPECT_TRUE(e->attributes.empty());
    EXPECT_TRUE(e->children.empty());
}

TEST(XmlJson, AnythingButTheFormIsRefused) {
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"a": []})",                                       // no name
        R"({"n": 3})",                                        // a name that is not text
        R"({"n": "a", "t": 1})",
        R"({"n": "a", "a": {"k": "v"}})",                     // attributes as an object
        R"({"n": "a", "a": [["k"]]})",
        R"({"n": "a", "a": [["k", 1]]})",
        R"({"n": "a", "c": {}})",
        R"({"n": "a", "c": [{"n": "b"}, 7]})",                // a bad child anywhere
    };
    for (const char* json : bad) EXPECT_FALSE(xmlFromJson(json)) << json;

    // Nests kMaxXmlDepth + 1 elements with one more inside. The brackets balance and each element
    // has a name, so depth is the one reason left to refuse it.
    std::string deep;
    for (int i = 0; i < kMaxXmlDepth + 1; ++i) deep += R"({"n": "e", "c": [)";
    deep += R"({"n": "e"})";
    for (int i = 0; i < kMaxXmlDepth + 1; ++i) deep += "]}";
    EXPECT_FALSE(xmlFromJson(deep)) << "deeper than the parsers may go";
}

}  // namespace
}  // namespace ll
