// game_feed.cpp - reading the games feed into slots, refusing what no slot may hold.
#include "promotion/game_feed.h"

#include "engine/core/log.h"
#include "engine/services/platform_services.h"

namespace ll {

namespace {

// The text of the first child `name` of `game`, or "" when it has none.
std::string firstChildText(const XmlElement& game, std::string_view name) {
    const XmlElement* child = game.child(name);
    return child ? child->text : std::string();
}

}  // namespace

std::vector<FeedSlot> readGameFeed(const XmlElement& root, int slots) {
    std::vector<FeedSlot> out(size_t(slots > 0 ? slots : 0));
    size_t slot = 0;
    for (const XmlElement& game : root.children) {
        if (slot == out.size()) break;
        if (game.name != "game") continue;
        std::string image = firstChildText(game, "image");
        std::string link = firstChildText(game, "link");
        const bool imageOk = isWebAddress(image), linkOk = isWebAddress(link);
        if (imageOk && linkOk) {
            out[slot] = {std::move(image), std::move(link)};
        } else {
            logLine("feed: game " + std::to_string(slot) + " left empty: " +
                    (imageOk ? "its link" : "its picture") + " is not an http or https address");
        }
        ++slot;
    }
    return out;
}

}  // namespace ll
