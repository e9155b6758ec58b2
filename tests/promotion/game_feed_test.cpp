// Reading the games feed into the panel's slots: what a slot may hold, and feeds that break.
#include "engine/core/log.h"
#include "platform/shared/pugi_xml.h"
#include "promotion/game_feed.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

// The values go in as they are, without escaping. One that holds markup, such as "<" or "&",
// becomes part of the document itself.
std::string game(const std::string& image, const std::string& link) {
    return "<game><image>" + image + "</image><link>" + link + "</link></game>";
}
const std::string kPic = "https://maker.example/p.png";
const std::string kPage = "https://maker.example/game";

// The vector may be shorter than the row of slots: the test takes an index past its end as a slot
// that must be empty.
struct Case {
    const char* what;
    std::string feed;
    std::vector<bool> filled;  // slot by slot, from 0 on; the rest empty
};

TEST(GameFeed, EachSlotHoldsOnlyAWebPictureWithAWebLink) {
    // The refused games stand before the good ones in several cases on purpose. A good fifth game
    // must land in slot 4, which shows that a refused game keeps its place and the later ones do
    // not move up.
    const Case cases[] = {
        {"a full feed, whitespace round the values", "<feed>\n" + game("\n  " + kPic + "  \n", " " + kPage + "\n") + "</feed>",
         {true}},
        {"links that are not http or https",
         "<g>" + game(kPic, "javascript:alert(1)") + game(kPic, "data:text/html,hi") + game(kPic, "file:///etc/passwd") +
             game(kPic, "intent://x#Intent;end") + game(kPic, kPage) + "</g>",
         {false, false, false, false, true}},
        {"pictures that are not http or https",
         "<g>" + game("file:///etc/passwd", kPage) + game("data:image/png;base64,AAAA", kPage) + game(kPic, kPage) + "</g>",
         {false, false, true}},
        {"an address with a space or a control character",
         "<g>" + game(kPic, "https://maker.example/a b") + game("https://maker.example/\x01.png", kPage) + "</g>",
         {false, false}},
        {"a game without a link, or without a picture, keeps its slot",
         "<g><game><image>" + kPic + "</image></game><game><link>" + kPage + "</link></game>" + game(kPic, kPage) + "</g>",
         {false, false, true}},
        {"only the first image and link of a game count",
         "<g><game><image>" + kPic + "</image><image>javascript:x</image><link>" + kPage +
             "</link><link>file:///x</link></game></g>",
         {true}},
        {"other elements between the games are passed over",
         "<g><note>hello</note>" + game(kPic, kPage) + "<ad/>" + game(kPic, kPage) + "</g>", {true, true}},
        {"fewer than eleven games", "<g>" + game(kPic, kPage) + game(kPic, kPage) + "</g>", {true, true}},
    };
    PugiXmlParser xml;
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<XmlElement> root = xml.parse(c.feed);
        ASSERT_TRUE(root);
        // The number asked for is also the size of the result, however few games the feed holds.
        std::vector<FeedSlot> slots = readGameFeed(*root, 11);
        ASSERT_EQ(slots.size(), 11u);
        for (size_t i = 0; i < slots.size(); ++i) {
            const bool want = i < c.filled.size() && c.filled[i];
            EXPECT_EQ(!slots[i].empty(), want) << "slot " << i;
            if (want) {
                EXPECT_EQ(slots[i].image, kPic);
                EXPECT_EQ(slots[i].link, kPage);
            } else {
                // A slot is filled whole or not at all: when one of the two addresses is refused,
                // the good one must be cleared with it.
                EXPECT_TRUE(slots[i].image.empty() && slots[i].link.empty()) << "slot " << i;
            }
        }
    }
    // One capture runs over all the cases. The second case gives this line, as the link of its
    // game 0 is a script.
    EXPECT_TRUE(log.contains("feed: game 0 left empty: its link is not an http or https address"));
}

TEST(GameFeed, OnlyTheFirstElevenGamesAreRead) {
    std::string feed = "<g>";
    // The number after the "?" tells the games apart. Slot 10 holding "?10" shows that the first
    // eleven of the fourteen are kept in order, and 11 to 13 are dropped.
    for (int i = 0; i < 14; ++i) feed += game(kPic + "?" + std::to_string(i), kPage);
    feed += "</g>";
    PugiXmlParser xml;
    // The parsed tree is a temporary that lasts until the end of this statement, which is long
    // enough for the reader to take its values.
    std::vector<FeedSlot> slots = readGameFeed(*xml.parse(feed), 11);
    ASSERT_EQ(slots.size(), 11u);
    EXPECT_EQ(slots[10].image, kPic + "?10");
}

TEST(GameFeed, BrokenDocumentsGiveNoTreeAndAnEntityBombNoAddress) {
    // 400 levels are well past the parser's limit of 256, so the sound game in the middle must not
    // be reached.
    std::string deep;
    for (int i = 0; i < 400; ++i) deep += "<a>";
    deep += game(kPic, kPage);
    for (int i = 0; i < 400; ++i) deep += "</a>";
    // The first 20 characters of the second game are "<game><image>https:/", so the text stops
    // inside an address with three elements still open. The whole game before the cut does not
    // save the document.
    const std::string truncated = "<g>" + game(kPic, kPage) + game(kPic, kPage).substr(0, 20);
    PugiXmlParser xml;
    LogCapture log;
    EXPECT_FALSE(xml.parse(deep));
    EXPECT_FALSE(xml.parse(truncated));
    // The entities of a document type are never expanded, so the "link" is no address.
    const std::string bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE g [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<g><game><image>" + kPic + "</image><link>&d;</link></game></g>";
    // The parser may refuse this document or read it, and both are accepted. If it is read, the
    // link must stay short: full expansion would give 10 characters for a, 100 for b, 1000 for c
    // and 10000 for d, far over the bound of 100.
    if (std::optional<XmlElement> root = xml.parse(bomb)) {
        std::vector<FeedSlot> slots = readGameFeed(*root, 11);
        EXPECT_TRUE(slots[0].empty());
        EXPECT_LT(root->children[0].child("link")->text.size(), 100u);
    }
}

}  // namespace
}  // namespace ll
