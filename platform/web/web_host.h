// web_host.h - the web run of the game: its services, the frame loop's one step, the drawing
// into a frame of canvas pixels, and the input the page hands in.
//
// The JavaScript side (platform.js) owns the page: it calls frame() on every animation
// frame with the page's clock, copies the frame's pixels to the canvas when frame() says they
// changed, and forwards pointer, key and visibility events. Pointer positions arrive in CSS
// pixels of the canvas and are mapped to app units through the letterbox fitted to the
// canvas's device pixels; the bars around the design area show the background colour.
// The frame's rules (posts before the game, the press a hidden page releases, when a frame is
// drawn: after a frame step, input, a resize; otherwise the canvas keeps the last frame) are the
// one frame function's of every host (platform/shared/frame_loop.h).
// A probe for the browser tests looks up where a named piece is drawn (with the stage's piece
// look-up, as the headless scenarios do), so that a test can touch it through the page's real input, and runs loads and
// XML through the game's own services.
// Depends on: engine (game.h, stage, render), platform/web/web_services.h,
// platform/shared/frame_loop.h, letterbox.h and stand_in_adverts.h (plain C++, shared with the
// desktop).
#pragma once

#include "engine/core/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/software_compositor.h"
#include "engine/render/sprite_cache.h"
#include "engine/services/game.h"
#include "platform/shared/frame_loop.h"
#include "platform/shared/letterbox.h"
#include "platform/shared/stand_in_adverts.h"
#include "platform/web/web_services.h"

#include <memory>
#include <optional>
#include <string>

namespace ll {

enum class PointerPhase { Down = 0, Move = 1, Up = 2 };

class Clip;

class WebHost {
public:
    // Bytes of sprites kept between frames; the frame itself comes on top.
    static constexpr size_t kSpriteBudget = size_t(16) << 20;

    WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Loads the fonts, and what `makeGame` makes (the game) from `assetDir` (the preloaded
    // files). `clockMs` is the page's clock now; later frame() calls must not hand in an earlier
    // time. Returns false (after logging why) when the game could not be made.
    bool start(const std::string& assetDir, double clockMs, GameFactory makeGame);
    bool started() const { return m_stage != nullptr; }

    // Runs the frame steps due by `clockMs` and places what changed (only the rectangles whose
    // pixels differ from the frame before are drawn again). Returns true when some pixels are
    // new: changed() names them. After App::quit it places nothing more and returns false.
    bool frame(double clockMs);
    // The rectangles the last frame() that returned true changed, in device pixels: pieces of
    // at most kPiecePixels pixels, which hold each changed pixel once.
    const std::vector<PixelRect>& changed() const { return m_changed; }
    // The pixels of changed()[i] (RGBA, premultiplied, its width x height), drawn now: valid
    // until the next call. The host keeps no image of the whole frame (the canvas holds it),
    // only the piece asked for last. Null for an i out of range.
    const Image* piece(size_t i);
    static constexpr size_t kPiecePixels = size_t(1) << 18;  // 1 MiB of pixels

    // The canvas's size in CSS pixels and in device pixels (sizes below 1 count as 1). The
    // frame is remade at the device size on the next frame().
    void resize(int cssWidth, int cssHeight, int pixelWidth, int pixelHeight);
    const ViewGeometry& view() const { return m_view; }
    // A pointer event at a CSS pixel position of the canvas. One pointer at a time: the page
    // passes only the first finger's events.
    void pointer(PointerPhase phase, float cssX, float cssY);
    // A key in the game's codes (engine/stage/event.h); returns whether the game cancelled
    // its default.
    bool key(int code);
    // The page hidden (false) or shown again (true). A press still held is released first.
    void setActive(bool active);
    // A link followed in the web view ("" when its address is unknown).
    void navigated(std::string url) { m_webView.navigated(std::move(url)); }
    // Where the page's answers to loads go (web_main.cpp).
    WebLoader& loader() { return m_loader; }

    // 0: arrow, 1: hand, 2: no pointer shown.
    int cursor() const;
    bool quitRequested() const { return m_app.quitRequested(); }

    // -- probe -----------------------------------------------------------------------------------
    const std::string& screenLabel() const;
    // How many frame steps the stage has run (24 a second while it plays).
    uint64_t steps() const;
    // Where a tap on the piece named by instance name or dotted path lands, in CSS pixels of
    // the canvas; nullopt when there is no such piece, or it has no size.
    std::optional<Point> pieceAt(const std::string& name) const;
    // The centre of the named piece's bounds in CSS pixels of the canvas, whether or not a press
    // there would reach it (a hidden checkpoint a stroke is traced through); nullopt when there
    // is no such piece, or it has no size.
    std::optional<Point> pieceCentre(const std::string& name) const;
    // Whether the named piece and all its parents are visible; nullopt when there is none.
    std::optional<bool> pieceShown(const std::string& name) const;
    // Whether a press on the piece would reach it now: shown, in button mode, taking input, and
    // the topmost target at its point. Nullopt when there is no such piece.
    std::optional<bool> pieceLive(const std::string& name) const;
    // The frame the piece shows, or nullopt when there is no such piece.
    std::optional<int> pieceFrame(const std::string& name) const;
    // What a player of the lessons looks at, as JSON ("null" when there is no such piece; a
    // dotted path may also start at a piece found by name anywhere, "boxMc1.b3"):
    // "frame", "playing", "shown", "live" (as pieceLive), "settled" (shown and no transition
    // still bringing it or a parent in), "x" and "y" (its place in its parent, app units),
    // "origin" (where its own point 0, 0 is drawn, CSS pixels), "followed" (it follows the
    // finger), "at" (where a press on it lands, CSS pixels, or null), "atInStage" (that point
    // lies within the design area), "centre" (its bounds' centre, CSS pixels, or null).
    std::string pieceState(const std::string& name) const;
    // Starts a load through the game's own loader (a picture when `image`); its outcome is
    // kept for probeLoadResult(), which replaces it with the next probe load.
    void probeLoad(const std::string& url, bool image);
    // The last probe load as JSON: {"state": "pending"}, or {"state": "done", "ok": bool,
    // "requestedAtStep": n, "doneAtStep": n} with "text" (text) or "width", "height" and
    // "rgba" (premultiplied, pictures of at most 64 pixels) when it succeeded.
    const std::string& probeLoadResult() const { return m_probeLoad; }
    // The game's XML parser's tree of `text` in the JSON form of xmlToJson (engine/services/xml.h),
    // or "null" when it is malformed.
    std::string probeParseXml(const std::string& text);

private:
    Point appToCss(Point at) const;
    // Whether a press on the piece would reach it now (pieceLive).
    bool live(const Clip& piece) const;
    // Places `list` and cuts what changed (all of it when `whole`) into pieces; returns whether
    // any pixel changed.
    bool draw(const DrawList& list, bool whole);

    // First made and last gone: the services post to it.
    FrameLoop m_loop;
    WebSound m_sound;
    WebRecordStore m_records;
    WebBrowser m_browser;
    WebWebView m_webView;
    std::unique_ptr<StandInAdverts> m_adverts;
    QuitFlag m_app;
    WebLoader m_loader;
    WebXmlParser m_xml;
    SystemCalendar m_calendar;
    std::optional<FontSet> m_fonts;

    std::unique_ptr<Game> m_game;
    Stage* m_stage = nullptr;
    double m_origin = 0;

    // Cleared before the game goes: its keys are the game's graphics.
    SpriteCache m_sprites{kSpriteBudget};
    IncrementalCompositor m_compositor;
    Image m_piece;
    std::vector<PixelRect> m_changed;
    ViewGeometry m_view;
    bool m_ended = false;

    std::string m_probeLoad = "{}";
    uint64_t m_probeLoadSerial = 0;
};

}  // namespace ll
