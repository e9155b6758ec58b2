// catalogue.cpp - the table of asset names and recipes.
// Depends on: catalogue.h, effects.h, music.h.
#include "tools/soundgen/catalogue.h"

#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"

namespace ll::soundgen {

std::span<const Recipe> catalogue() {
    static constexpr Recipe kRecipes[] = {
        {"bg1", makeLullaby},        {"bg2", makePlayground},   {"btn", makeRollTick},
        {"btns", makeButtonClick},   {"correct", makeCorrect},  {"introsud", makeOpenShimmer},
        {"bubble", makeBubblePop},   {"wrong", makeUhOh},       {"mix", makeSwirl},
        {"finalsnd", makeFanfare},   {"panel2", makeWhoosh},    {"point", makePing},
        {"cut", makeSnip},           {"effect2", makeSparkle},  {"eat", makeMunch},
        {"dreeupsud1", makeDressUp},
    };
    return kRecipes;
}

}  // namespace ll::soundgen
