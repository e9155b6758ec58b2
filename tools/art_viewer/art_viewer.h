// art_viewer.h - a Game that shows any art library as it stands (see art_viewer.cpp).
// Depends on: engine/services/game.h.
#pragma once

#include "engine/services/game.h"

namespace ll {

// Loads the files named by --art (or every art file of the asset folder) and shows the clip
// named by --root (default "Root"); null after logging why when the art does not load.
std::unique_ptr<Game> createArtViewer(const GameSetup& setup);

}  // namespace ll
