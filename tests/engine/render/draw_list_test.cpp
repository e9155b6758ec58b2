// The draw list's hash: every field that changes what a frame shows changes the hash, and the
// same list hashes alike wherever it lives.
#include "engine/render/draw_list.h"

#include "engine/core/image.h"

#include <gtest/gtest.h>

#include <functional>

namespace ll {
namespace {

TEST(DrawListHash, EveryFieldThatShowsChangesIt) {
    GraphicDef sun{"sun", {}, {}}, moon{"moon", {}, {}}, su{"su", {}, {}}, nmoon{"nmoon", {}, {}};
    // Names longer than the words the hash takes at a time, alike but for their last letter.
    GraphicDef long1{"a name that goes on past thirty-two letters 1", {}, {}};
    GraphicDef long2{"a name that goes on past thirty-two letters 2", {}, {}};
    // A bitmap of 12 bytes, which do not fill the words the hash takes at a time, ending in `lastByte`.
    auto bitmap = [](uint8_t lastByte) {
        auto image = std::make_shared<Image>(Image::blank(3, 1));
        image->rgba.back() = lastByte;
        return image;
    };
    DrawList base;
    base.items.push_back({&sun, nullptr, {}, 1, {}, 1});
    base.items.push_back({&moon, nullptr, {}, 0.5f, {}, 1});
    base.items.push_back({&long1, bitmap(255), {}, 1, {}, 1});
    const uint64_t h = hashDrawList(base);

    const std::pair<const char*, std::function<void(DrawList&)>> changes[] = {
        {"background", [](DrawList& l) { l.background.g = 0; }},
        {"graphic", [&](DrawList& l) { l.items[0].graphic = &moon; }},
        {"order", [](DrawList& l) { std::swap(l.items[0], l.items[1]); }},
        {"an item less", [](DrawList& l) { l.items.pop_back(); }},
        {"matrix", [](DrawList& l) { l.items[1].world.tx = 0.001f; }},
        {"alpha", [](DrawList& l) { l.items[1].alpha = 0.25f; }},
        {"colour", [](DrawList& l) { l.items[0].colour.rAdd = 1; }},
        {"stroke share", [](DrawList& l) { l.items[0].strokeShare = 0.5f; }},
        {"bitmap", [](DrawList& l) { l.items[0].bitmap = std::make_shared<Image>(Image::blank(2, 1)); }},
        {"a bitmap's last byte", [&](DrawList& l) { l.items[2].bitmap = bitmap(254); }},
        {"a long name's last letter", [&](DrawList& l) { l.items[2].graphic = &long2; }},
        {"names cut elsewhere", [&](DrawList& l) { l.items[0].graphic = &su, l.items[1].graphic = &nmoon; }},
        {"no graphic", [](DrawList& l) { l.items[0].graphic = nullptr; }},
        {"-0 for 0", [](DrawList& l) { l.items[1].world.b = -0.0f; }},
        {"the last colour term", [](DrawList& l) { l.items[1].colour.aAdd = 1; }},
    };
    for (const auto& [what, change] : changes) {
        DrawList changed = base;
        change(changed);
        EXPECT_NE(hashDrawList(changed), h) << what;
    }

    // A copy of the graphic under the same name, elsewhere in memory, draws the same.
    GraphicDef sunAgain = sun;
    DrawList same = base;
    same.items[0].graphic = &sunAgain;
    EXPECT_EQ(hashDrawList(same), h);
    // Folding is ordered: two frames in the other order are another run.
    DrawList other = base;
    other.items.pop_back();
    EXPECT_NE(hashDrawList(other, hashDrawList(base)), hashDrawList(base, hashDrawList(other)));
}

}  // namespace
}  // namespace ll
