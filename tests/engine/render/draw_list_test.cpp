// The draw list's hash: every field that changes what a frame shows changes the hash, and the
// same list hashes alike wherever it lives.
#include "engine/render/draw_list.h"

#include "engine/core/image.h"

#include <gtest/gtest.h>

#include <functional>

namespace ll {
namespace {

TEST(DrawListHash, EveryFieldThatShowsChangesIt) {
    GraphicDef sun{"sun", {}, {}}, moon{"moon", {}, {}};
    DrawList base;
    base.items.push_back({&sun, nullptr, {}, 1, {}, 1});
    base.items.push_back({&moon, nullptr, {}, 0.5f, {}, 1});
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
