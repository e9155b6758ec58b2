// bench_game.h - the game as the benchmarks that play it start it: its fonts, the headless
// player (simulated clock) and the game attached to it.
#pragma once

#include "engine/render/font.h"
#include "engine/services/game.h"
#include "platform/headless/headless_player.h"
#include "shell/game.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ll {

struct BenchGame {
    std::optional<FontSet> fonts;
    HeadlessPlayer player;
    Services services;
    std::unique_ptr<Game> game;  // null when the assets would not load

    // `args` as the game takes them from the command line.
    explicit BenchGame(const std::string& assets, std::vector<std::string> args = {})
        : fonts(FontSet::load(assets + "/fonts")), services(player.services()) {
        GameSetup setup{services, assets, fontSet(), std::move(args)};
        game = createGame(setup);
        if (game) player.attach(game->stage());
    }
    const FontSet* fontSet() const { return fonts ? &*fonts : nullptr; }
};

}  // namespace ll
