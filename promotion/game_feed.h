// game_feed.h - the games feed read into the panel's slots: which picture to show in each slot
// and which page a press on it opens.
//
// The feed is an XML document on the maker's server: its root element (any name) holds `game`
// elements in order, each with a child `image` (the picture's absolute address) and a child
// `link` (the page to open). Only the first child of each kind counts, and only the first
// `slots` games are read; game i fills slot i.
//
// The feed comes from outside the app, so each address is checked here: a picture or a link
// that is not an http or https address (a `javascript:`, `data:`, `file:` or `intent:` one, or
// one with spaces or control characters) leaves its slot empty, with one log line. A slot
// whose game has no usable link shows no picture either, so that nothing on the panel leads
// nowhere. A feed with fewer games leaves the later slots empty.
// Depends on: engine/services/xml.h, engine/services/platform_services.h (isWebAddress).
#pragma once

#include "engine/services/xml.h"

#include <string>
#include <vector>

namespace ll {

// One slot of the panel: both addresses, or both empty (the slot stays empty).
struct FeedSlot {
    std::string image;
    std::string link;
    bool empty() const { return image.empty(); }
};

// The `slots` slots filled from the feed's root element; always exactly `slots` long.
std::vector<FeedSlot> readGameFeed(const XmlElement& root, int slots);

}  // namespace ll
