// Tests of the pugixml parser: the shared table of documents (tests/data/xml/cases.json, which
// the browser tests run through the page's DOMParser too, so that both parsers are held to the
// same trees), nesting at and past the limit, and what only pugixml reads.
#include "platform/shared/pugi_xml.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace ll {
namespace {

// The JSON is parsed with exceptions turned off, so a missing or broken file gives a discarded
// value, which is no array and fails the check below. That check is an EXPECT, as an ASSERT cannot
// stand in a function that returns a value, so the caller still goes on with what it gets.
nlohmann::json loadCases() {
    std::ifstream in(LL_TEST_DATA_DIR "/xml/cases.json");
    std::stringstream s;
    s << in.rdbuf();
    nlohmann::json cases = nlohmann::json::parse(s.str(), nullptr, false);
    EXPECT_TRUE(cases.is_array()) << "tests/data/xml/cases.json";
    return cases;
}

// The depth counts the root too: nested(2) is "<e><e></e></e>", a root with one child.
std::string nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<e>";
    for (int i = 0; i < depth; ++i) xml += "</e>";
    return xml;
}

TEST(PugiXml, GivesTheTreeOfEachSharedCase) {
    PugiXmlParser parser;
    for (const nlohmann::json& c : loadCases()) {
        const std::string name = c["name"].get<std::string>();
        // A new capture for each case keeps the line counts below to that case alone.
        LogCapture log;
        std::optional<XmlElement> root = parser.parse(c["xml"].get<std::string>());
        // A null tree in the table marks a document that must be refused, with exactly one line in
        // the log.
        if (c["tree"].is_null()) {
            EXPECT_FALSE(root) << name;
            ASSERT_EQ(log.lines().size(), 1u) << name;
            // A result of 0 from rfind started at 0 means that the line begins with this text.
            EXPECT_EQ(log.lines()[0].rfind("xml: the document is malformed: ", 0), 0u) << log.lines()[0];
        } else {
            ASSERT_TRUE(root) << name << ": " << (log.lines().empty() ? "" : log.lines()[0]);
            // Both sides are compared as parsed JSON, so spacing and the order of keys make no
            // difference.
            EXPECT_EQ(nlohmann::json::parse(xmlToJson(*root)), c["tree"]) << name;
            EXPECT_TRUE(log.lines().empty()) << name;
        }
    }
}

TEST(PugiXml, AFeedReadsThroughItsLookUps) {
    PugiXmlParser parser;
    // This leans on the first case of the table being a feed with two children, so a new case must
    // not be put before it.
    std::optional<XmlElement> feed = parser.parse(loadCases()[0]["xml"].get<std::string>());
    ASSERT_TRUE(feed);
    ASSERT_EQ(feed->children.size(), 2u);
    const XmlElement& second = feed->children[1];
    ASSERT_NE(second.child("link"), nullptr);
    EXPECT_EQ(second.child("link")->text, "https://www.littlelessons.app/games/two");
    EXPECT_EQ(feed->children[0].child("image")->text, "https://www.littlelessons.app/pictures/one.png");
    ASSERT_NE(second.attribute("id"), nullptr);
    EXPECT_EQ(*second.attribute("id"), "2");
}

TEST(PugiXml, NestingUpToTheLimitIsReadAndBeyondItRefused) {
    PugiXmlParser parser;
    LogCapture log;
    std::optional<XmlElement> deepest = parser.parse(nested(kMaxXmlDepth));
    ASSERT_TRUE(deepest);
    // The count starts at 1 for the root and goes up by one for each step down to a first child.
    int depth = 1;
    for (const XmlElement* e = &*deepest; !e->children.empty(); e = &e->children[0]) ++depth;
    EXPECT_EQ(depth, kMaxXmlDepth);
    EXPECT_FALSE(parser.parse(nested(kMaxXmlDepth + 1)));
    EXPECT_FALSE(parser.parse(nested(100000))) << "no stack to run out of";
    EXPECT_EQ(log.lines().size(), 2u);
    // The number is written out here, while the depths above follow kMaxXmlDepth, so the two must
    // be changed together.
    EXPECT_TRUE(log.contains("nested deeper than 256"));
}

TEST(PugiXml, ADocumentInUtf16IsReadAsUtf8) {
    // "<t>é</t>" in UTF-16 little-endian after its byte order mark.
    const std::string utf16("\xff\xfe<\0t\0>\0\xe9\0<\0/\0t\0>\0", 18);
    // The string is built with its length because it holds zero bytes: 2 for the mark and 2 for
    // each of 8 characters make 18.
    std::optional<XmlElement> root = PugiXmlParser().parse(utf16);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text, "\xc3\xa9");
}

}  // namespace
}  // namespace ll
