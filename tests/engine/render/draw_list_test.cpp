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

// The hasher keeps an item's hash while the item stays as it was: whatever changes from one
// frame to the next, its value is the one hashDrawList gives frame after frame.
TEST(DrawListHasher, FoldsAsHashDrawListDoesWhateverChangesBetweenFrames) {
    GraphicDef sun{"sun", {}, {}}, moon{"moon", {}, {}};
    GraphicDef sunAgain = sun;
    auto picture = [](uint8_t first) {
        auto image = std::make_shared<Image>(Image::blank(2, 2));
        image->rgba.front() = first;
        return std::shared_ptr<const Image>(std::move(image));
    };
    const std::shared_ptr<const Image> red = picture(200);
    DrawList base;
    for (int i = 0; i < 6; ++i) base.items.push_back({i % 2 ? &moon : &sun, nullptr, {}, 1, {}, 1});
    base.items[4].bitmap = red;

    // Each frame from the one before.
    const std::pair<const char*, std::function<void(DrawList&)>> frames[] = {
        {"the same again", [](DrawList&) {}},
        {"one item moved", [](DrawList& l) { l.items[2].world.tx = 3; }},
        {"0 became -0", [](DrawList& l) { l.items[1].world.c = -0.0f; }},
        {"an item in front", [&](DrawList& l) { l.items.insert(l.items.begin(), {&moon, nullptr, {}, 1, {}, 1}); }},
        {"the first item gone", [](DrawList& l) { l.items.erase(l.items.begin()); }},
        {"the same graphic elsewhere in memory", [&](DrawList& l) { l.items[0].graphic = &sunAgain; }},
        {"the same size of picture, other pixels", [&](DrawList& l) { l.items[4].bitmap = picture(10); }},
        {"an item more", [&](DrawList& l) { l.items.push_back({&sun, nullptr, {}, 0.5f, {}, 1}); }},
        {"the last item faded", [](DrawList& l) { l.items.back().alpha = 0.25f; }},
        {"the colour of one", [](DrawList& l) { l.items[3].colour.gMul = 0; }},
        {"its strokes half drawn", [](DrawList& l) { l.items[3].strokeShare = 0.5f; }},
        {"three items fewer", [](DrawList& l) { l.items.resize(l.items.size() - 3); }},
        {"another background", [](DrawList& l) { l.background.r = 0; }},
        {"nothing", [](DrawList& l) { l.items.clear(); }},
        {"all of it back", [&](DrawList& l) { l = base; }},
    };
    DrawListHasher hasher;
    uint64_t expected = kDrawListHashSeed;
    DrawList frame = base;
    hasher.fold(frame);
    expected = hashDrawList(frame, expected);
    ASSERT_EQ(hasher.value(), expected);
    for (const auto& [what, change] : frames) {
        const uint64_t before = expected;
        change(frame);
        hasher.fold(frame);
        expected = hashDrawList(frame, expected);
        EXPECT_EQ(hasher.value(), expected) << what;
        EXPECT_NE(expected, before) << what;
    }
}

}  // namespace
}  // namespace ll
