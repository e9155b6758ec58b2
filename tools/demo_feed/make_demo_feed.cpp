// make_demo_feed.cpp - make_demo_feed ART_FILE FONTS_DIR OUTDIR: the demo games feed, so that the
// more-games panel shows something real without the maker's server.
//
// Writes OUTDIR/mobileGameAd2.xml (eleven games), OUTDIR/pictures/gameN.png (the covers
// promo_Cover0 .. promo_Cover10 of the promotion's art, drawn by our own renderer) and
// OUTDIR/games/gameN.html (the page each game's link leads to). The feed's addresses start with
// the placeholder @ORIGIN@, which the server serving the folder replaces with its own origin
// (tools/demo_feed/serve_demo_feed.py, or a test's server).
// Depends on: engine (art library, stage, software compositor, PNG).
#include "engine/art/library.h"
#include "engine/core/image.h"
#include "engine/render/font.h"
#include "engine/render/software_compositor.h"
#include "engine/render/sprite_cache.h"
#include "engine/stage/stage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kGames = 11;
constexpr int kWidth = 300, kHeight = 200;

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (out) return true;
    std::fprintf(stderr, "make_demo_feed: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_demo_feed ART_FILE FONTS_DIR OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[3];
    std::error_code error;
    std::filesystem::create_directories(out / "pictures", error);
    std::filesystem::create_directories(out / "games", error);
    if (error) {
        std::fprintf(stderr, "make_demo_feed: cannot create %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }
    std::optional<ll::FontSet> fonts = ll::FontSet::load(argv[2]);
    if (!fonts) {
        std::fprintf(stderr, "make_demo_feed: no fonts in %s\n", argv[2]);
        return 1;
    }
    ll::OperationRegistry ops;
    auto art = ll::Library::loadFiles({argv[1]}, ops, &*fonts);
    for (const std::string& e : art.errors) std::fprintf(stderr, "make_demo_feed: %s\n", e.c_str());
    if (!art.ok()) return 1;

    std::string feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<games>\n";
    ll::SpriteCache sprites;
    for (int i = 0; i < kGames; ++i) {
        const std::string name = "game" + std::to_string(i);
        const ll::ClipDef* cover = art.library->clip("promo_Cover" + std::to_string(i));
        if (!cover) {
            std::fprintf(stderr, "make_demo_feed: the art has no promo_Cover%d\n", i);
            return 1;
        }
        ll::Stage stage(*cover, ops);
        stage.start();
        ll::DrawList list;
        stage.collectDrawList(list);
        ll::Image picture = ll::Image::blank(kWidth, kHeight);
        ll::composite(list, picture, 1, {0, 0}, sprites, &*fonts);
        if (!ll::writePng(picture, (out / "pictures" / (name + ".png")).string())) return 1;
        feed += "  <game>\n    <image>@ORIGIN@/pictures/" + name + ".png</image>\n    <link>@ORIGIN@/games/" + name +
                ".html</link>\n  </game>\n";
        const std::string page = "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Game " +
                                 std::to_string(i + 1) + "</title></head>\n<body><h1>Game " + std::to_string(i + 1) +
                                 " from the makers of Little Lessons</h1>\n<p>This is the page the more-games panel "
                                 "opens for this game.</p></body></html>\n";
        if (!writeText(out / "games" / (name + ".html"), page)) return 1;
    }
    feed += "</games>\n";
    return writeText(out / "mobileGameAd2.xml", feed) ? 0 : 1;
}
