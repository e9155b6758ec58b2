// headless_run.cpp - `little-lessons --headless`: the game on a simulated clock, driven by a
// script or left to run, with a screenshot of every screen it enters.
#include "platform/program/headless_run.h"

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/software_compositor.h"
#include "engine/render/sprite_cache.h"
#include "engine/services/game.h"
#include "engine/stage/stage.h"
#include "platform/headless/large_pages.h"
#include "platform/headless/real_loads.h"
#include "platform/headless/scenario.h"
#include "platform/headless/screenshots.h"
#include "platform/players/autoplay.h"
#include "platform/players/monkey.h"
#include "shell/game.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace ll {
namespace {

struct Options {
    std::string assets;
    std::string script;
    std::string shots;
    std::string data;
    std::string firstFrame;
    double seconds = 5;
    bool autoplay = false;
    bool scriptHelp = false;
    int monkeyEvents = 0;
    std::optional<uint64_t> seed;  // --seed; the monkey's own default is 1
    std::vector<std::string> gameArgs;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--headless") continue;
        if (a == "--autoplay" || a == "--script-help") {
            (a == "--autoplay" ? o.autoplay : o.scriptHelp) = true;
            continue;
        }
        if (a == "--assets" || a == "--script" || a == "--shots" || a == "--data" || a == "--first-frame") {
            std::string& out = a == "--assets"   ? o.assets
                               : a == "--script" ? o.script
                               : a == "--shots"  ? o.shots
                               : a == "--data"   ? o.data
                                                 : o.firstFrame;
            if (!value(out)) return false;
        } else if (a == "--seconds" || a == "--monkey" || a == "--seed") {
            std::string s;
            if (!value(s)) return false;
            int v = 0;
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            if (ec != std::errc() || p != s.data() + s.size() || v < 0) {
                std::fprintf(stderr, "%s needs a whole number, not '%s'\n", a.c_str(), s.c_str());
                return false;
            }
            if (a == "--seconds") o.seconds = v;
            else if (a == "--monkey") o.monkeyEvents = v;
            else o.seed = uint64_t(v);
        } else {
            o.gameArgs.push_back(a);
        }
    }
    return true;
}

// An opaque image as a 32-bit BMP (blue, green, red, unused; rows bottom first), the form SDL
// reads with no decoding into a window's own pixel format.
bool writeBmp(const Image& image, const std::string& path) {
    const uint32_t pixels = uint32_t(image.width) * uint32_t(image.height) * 4, header = 14 + 40;
    std::vector<uint8_t> out;
    out.reserve(header + pixels);
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    put(header + pixels, 4);
    put(0, 4);
    put(header, 4);
    put(40, 4);  // BITMAPINFOHEADER
    put(uint32_t(image.width), 4);
    put(uint32_t(image.height), 4);
    put(1, 2);   // planes
    put(32, 2);  // bits a pixel
    put(0, 4);   // uncompressed
    put(pixels, 4);
    put(2835, 4);  // 72 dots an inch, each way
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* px = image.pixel(x, y);
            out.insert(out.end(), {px[2], px[1], px[0], 0});
        }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int runHeadless(int argc, char** argv, GameFactory makeGame, const std::string& assetDir) {
    backHeapWithLargePages();
    Options o;
    o.assets = assetDir;
    if (!parse(argc, argv, o)) return 2;
    if (o.scriptHelp) {
        std::fputs(Scenario::language().c_str(), stdout);
        return 0;
    }
    // A monkey must be able to reach every lesson, finished or not.
    if (o.monkeyEvents > 0) o.gameArgs.push_back("--all-lessons-open");
    std::optional<FontSet> fonts = FontSet::load(o.assets + "/fonts");
    if (!fonts) logLine("headless: no fonts in " + o.assets + "/fonts; text is drawn without them");

    HeadlessPlayer player;
    // The stand-in banner's strip shows in the screenshots only when a developer asks for it.
    if (const char* debug = std::getenv("LL_DEBUG_ADVERTS")) player.adverts().setStripDrawn(std::string(debug) == "1");
    if (!o.data.empty()) player.storeRecordsIn(o.data);
    RealLoads loads(player);
    Services services = player.services();
    GameSetup setup{services, o.assets, fonts ? &*fonts : nullptr, o.gameArgs};
    std::unique_ptr<Game> game = makeGame(setup);
    if (!game) return 1;
    player.attach(game->stage());
    if (o.seed) game->stage().random().reseed(*o.seed);

    if (!o.firstFrame.empty()) {
        // The picture the window shows while the art loads (see desktop_host.cpp): the stage's
        // first frame as it stands before any frame step, at the design size.
        DrawList list;
        game->stage().collectDrawList(list);
        Image image = Image::blank(int(Stage::kWidth), int(Stage::kHeight));
        SpriteCache sprites;
        composite(list, image, 1, {0, 0}, sprites, fonts ? &*fonts : nullptr);
        if (writeBmp(image, o.firstFrame)) return 0;
        logLine("headless: cannot write " + o.firstFrame);
        return 1;
    }

    std::optional<ScreenShots> shots;
    if (!o.shots.empty()) {
        shots.emplace(o.shots, fonts ? &*fonts : nullptr, &player.adverts());
        player.onFrame([&] { shots->frame(game->stage()); });
    }

    int failed = 0;
    if (o.autoplay) {
        Autoplay autoplay(player, {o.shots, fonts ? &*fonts : nullptr});
        player.onFrame([&] {
            if (shots) shots->frame(game->stage());
            autoplay.watch();
        });
        std::vector<std::string> failures = autoplay.run();
        for (const std::string& f : failures) std::fprintf(stderr, "autoplay: %s\n", f.c_str());
        std::printf("autoplay: %d strokes and %d animal arrows traced, %d pieces placed, %d items counted, %d pictures "
                    "matched, %d voice lines heard (%d different), %s\n",
                    autoplay.strokesTraced(), autoplay.arrowsTraced(), autoplay.piecesPlaced(), autoplay.itemsCounted(),
                    autoplay.picturesMatched(), autoplay.voiceLinesHeard(), autoplay.differentVoiceLinesHeard(),
                    failures.empty() ? "done" : "failed");
        std::printf("autoplay: frames hash %016llx\n", static_cast<unsigned long long>(autoplay.framesHash()));
        std::printf("autoplay: %.1f s of play\n", player.clockMs() / 1000);
        failed = int(failures.size());
    } else if (o.monkeyEvents > 0) {
        // The game ends only by "Yes"; the device then opens it again, records and all.
        auto freshGame = [&] {
            player.detach([&] { game.reset(); });
            game = makeGame(setup);
            if (!game) return false;
            player.attach(game->stage());
            if (o.seed) game->stage().random().reseed(*o.seed);
            return true;
        };
        const uint64_t seed = o.seed.value_or(1);
        Monkey monkey(player, seed, freshGame, [&] { return game ? expectedMoveOf(*game) : ExpectedMove{}; });
        std::vector<std::string> broken = monkey.run(o.monkeyEvents);
        for (const std::string& b : broken) std::fprintf(stderr, "monkey: %s\n", b.c_str());
        std::string seen;
        for (const std::string& s : monkey.screens()) seen += (seen.empty() ? "" : " ") + (s.empty() ? std::string("logo") : s);
        std::printf("monkey: %d events, seed %llu, screens: %s\n", o.monkeyEvents,
                    static_cast<unsigned long long>(seed), seen.c_str());
        const MonkeyCoverage& covered = monkey.coverage();
        auto list = [](const std::set<std::string>& names) {
            std::string out = std::to_string(names.size()) + ":";
            for (const std::string& n : names) out += " " + n;
            return out;
        };
        std::printf("monkey: covered in %d games: screens %s\n", covered.games, list(covered.screens).c_str());
        std::printf("monkey: activities opened %s\n", list(covered.opened).c_str());
        std::printf("monkey: activities finished %s\n", list(covered.finished).c_str());
        std::printf("monkey: handlers reached %s\n", list(covered.handlers).c_str());
        failed = int(broken.size());
    } else if (!o.script.empty()) {
        std::optional<std::string> text = readText(o.script);
        if (!text) {
            std::fprintf(stderr, "cannot read the script %s\n", o.script.c_str());
            return 2;
        }
        Scenario scenario(player);
        failed = scenario.runScript(*text, o.script, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
        for (const std::string& f : scenario.failures()) std::fprintf(stderr, "%s\n", f.c_str());
        std::printf("%s: %s\n", o.script.c_str(), failed ? "failed" : "passed");
    } else {
        player.run(o.seconds * 1000);
    }
    if (shots && game) shots->finish(game->stage());
    if (player.app().quitRequested()) std::printf("the game asked to end\n");
    return failed ? 1 : 0;
}

}  // namespace ll
