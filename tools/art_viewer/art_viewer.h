// art_viewer.h - a Game that shows any art library as it stands (see art_viewer.cpp).
// Depends on: engine/services/game.h.
#pragma once

#include "engine/services/game.h"

#include <set>
#include <string>
#include <string_view>

namespace ll {

// Loads the files named by --art (or every art file of the asset folder) and shows the clip
// named by --root (default "Root"); null after logging why when the art does not load.
std::unique_ptr<Game> createArtViewer(const GameSetup& setup);

// The NAMEs of every `"call NAME"` string in an art file's text (NAME of letters, digits and
// '_'), found without parsing the JSON, so that even a file the loader refuses can be named.
std::set<std::string> operationsCalledIn(std::string_view art);

}  // namespace ll
