// rest_taps.cpp - where a child presses to reach the lesson menu and each lesson's first page,
// found on the headless clock, for bench/rest_cpu.sh to press with real pointer events.
//
//   rest_taps [--assets DIR]
//
// Plays the game with every lesson open (--all-lessons-open): waits for the start screen, taps
// its play button, and on the menu finds each lesson's button once the buttons have come to rest.
// Prints one line each, in stage units:
//   start_screen_at MS      ms since the start
//   play X Y
//   lesson K X Y            K = 1..4, the menu's order
// Not part of ./test.
#include "engine/render/font.h"
#include "engine/services/game.h"
#include "platform/headless/scenario.h"
#include "shell/game.h"

#include <cstdio>
#include <string>

using namespace ll;

int main(int argc, char** argv) {
    std::string assets = LL_ASSET_DIR;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--assets") assets = argv[i + 1];
    std::optional<FontSet> fonts = FontSet::load(assets + "/fonts");
    HeadlessPlayer player;
    Services services = player.services();
    GameSetup setup{services, assets, fonts ? &*fonts : nullptr, {"--all-lessons-open"}};
    std::unique_ptr<Game> game = createGame(setup);
    if (!game) return 1;
    player.attach(game->stage());
    Scenario s(player, [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    if (!s.waitForLabel("startpage", std::chrono::milliseconds(5000))) return 1;
    std::printf("start_screen_at %.0f\n", player.clockMs());
    auto point = [&](const std::string& name) -> std::optional<Point> {
        const Clip* piece = s.piece(name);
        return piece ? s.pointOn(*piece) : std::nullopt;
    };
    s.wait(std::chrono::milliseconds(8000));
    const std::optional<Point> play = point("playbut");
    if (!play) return 1;
    std::printf("play %.1f %.1f\n", play->x, play->y);
    s.tapAt(*play);
    s.wait(std::chrono::milliseconds(4000));
    for (int k = 1; k <= 4; ++k) {
        const std::optional<Point> at = point("Mc" + std::to_string(k));
        if (!at) return 1;
        std::printf("lesson %d %.1f %.1f\n", k, at->x, at->y);
    }
    return 0;
}
