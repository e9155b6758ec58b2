// catalogue.h - the sixteen sound assets of the game, by the names the art and the game use.
// Depends on: engine/audio/wav.h (SoundData).
#pragma once

#include "engine/audio/wav.h"

#include <span>
#include <string_view>

namespace ll::soundgen {

// One asset: its name (the file is NAME.wav) and the recipe that synthesizes it.
struct Recipe {
    std::string_view name;
    SoundData (*make)();
};

// All sixteen recipes: the music tracks bg1 and bg2 first, then the effects.
std::span<const Recipe> catalogue();

}  // namespace ll::soundgen
