// letter_strokes.cpp - the presses and strokes that trace the first letters of the letter
// lesson, found by playing it on the headless clock (platform/players's letter player), for
// bench/tracing_cpu.sh to make again with real pointer events on the desktop.
//
//   letter_strokes [--assets DIR] [--letters 3]
//
// Prints one step a line, at the time of the headless clock it came (ms since the start screen
// was entered), in stage units, after a first line giving when that was (ms since the start):
//   start_screen_at MS
//   AT tap X Y
//   AT stroke X0 Y0 X1 Y1      press on the first point, move along to the second, lift there
// and last "AT end". Not part of ./test.
#include "engine/render/font.h"
#include "engine/services/game.h"
#include "platform/headless/scenario.h"
#include "platform/players/letter_lesson_player.h"
#include "shell/game.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace ll;

int main(int argc, char** argv) {
    std::string assets = LL_ASSET_DIR;
    int letters = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--assets") assets = argv[i + 1];
        else if (arg == "--letters") letters = std::atoi(argv[i + 1]);
    }
    std::optional<FontSet> fonts = FontSet::load(assets + "/fonts");
    HeadlessPlayer player;
    Services services = player.services();
    GameSetup setup{services, assets, fonts ? &*fonts : nullptr, {}};
    std::unique_ptr<Game> game = createGame(setup);
    if (!game) return 1;
    player.attach(game->stage());
    Scenario s(player, [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    LetterLessonPlayer p(s, game->stage());
    if (!s.waitForLabel("startpage", std::chrono::milliseconds(5000))) return 1;
    const double origin = player.clockMs();
    std::printf("start_screen_at %.0f\n", origin);
    auto at = [&] { return player.clockMs() - origin; };
    auto tap = [&](const char* name) {
        if (!p.waitUntilLive(name)) return false;
        // As a child does, once a button that came sliding in has come to rest.
        for (int f = 0; f < 36; ++f) {
            const Clip* c = s.piece(name);
            const Point before = c ? c->bounds().centre() : Point{};
            s.wait(std::chrono::milliseconds(42));
            c = s.piece(name);
            if (!c || (std::abs(c->bounds().centre().x - before.x) < 0.5f &&
                       std::abs(c->bounds().centre().y - before.y) < 0.5f))
                break;
        }
        if (!p.live(name)) return false;
        const Clip* piece = s.piece(name);
        const std::optional<Point> point = piece ? s.pointOn(*piece) : std::nullopt;
        if (!point) return false;
        std::printf("%.0f tap %.1f %.1f\n", at(), point->x, point->y);
        s.tapAt(*point);
        return true;
    };
    bool ok = tap("playbut") && tap("Mc1") && tap("things8") && tap("itemS1");
    for (int n = 1; ok && n <= letters; ++n) {
        ok = (n == 1 || tap("nextarrow1")) && tap("iconMc2");
        // The strokes of the letter, until its next arrow is live.
        while (ok && !p.live("nextarrow1")) {
            if (!p.waitUntilArmed()) break;
            const auto points = p.checkpoints();
            if (!points) break;
            std::printf("%.0f stroke %.1f %.1f %.1f %.1f\n", at(), points->first.x, points->first.y, points->second.x,
                        points->second.y);
            ok = p.traceArmedStroke();
            s.wait(std::chrono::milliseconds(300));
        }
    }
    std::printf("%.0f end\n", at());
    if (!ok) std::fprintf(stderr, "letter_strokes: %s\n", p.failure().c_str());
    return ok ? 0 : 1;
}
