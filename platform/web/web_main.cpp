// web_main.cpp - the entry points of the web build: main() makes the host and starts the
// game from the preloaded assets; the page (platform.js) then calls the ll_web_* functions
// below for every animation frame, resize, input event and visibility change.
//
// The exported functions form the whole interface from JavaScript to C++; each forwards to
// the one host of the page. They do nothing before the game has started.
// Depends on: web_host.h, shell/game.h (the game it starts: this is the web build's composition
// root), Emscripten (emscripten.h).
#include "engine/core/log.h"
#include "platform/web/web_host.h"
#include "shell/game.h"

#include <emscripten.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// The page runs one game; Emscripten calls in through free functions, so the host lives here.
std::unique_ptr<ll::WebHost> g_host;
// The probe's answers, read by the page after a call.
float g_probePoint[2] = {0, 0};

bool keepProbePoint(std::optional<ll::Point> at) {
    if (!at) return false;
    g_probePoint[0] = at->x;
    g_probePoint[1] = at->y;
    return true;
}

}  // namespace

extern "C" {

// 1 once the game has started (0 when its assets would not load: the page says so).
EMSCRIPTEN_KEEPALIVE int ll_web_started() { return g_host && g_host->started() ? 1 : 0; }

// Runs the frame steps due by the page's clock (performance.now(), ms). Returns 1 when some of
// the frame's pixels changed: the rectangles ll_web_changed_* name are copied to the canvas.
EMSCRIPTEN_KEEPALIVE int ll_web_frame(double clockMs) { return g_host && g_host->frame(clockMs) ? 1 : 0; }

// The canvas's size in device pixels, as the frames are drawn for it.
EMSCRIPTEN_KEEPALIVE int ll_web_pixels_width() { return g_host ? g_host->view().pixelWidth : 0; }
EMSCRIPTEN_KEEPALIVE int ll_web_pixels_height() { return g_host ? g_host->view().pixelHeight : 0; }

// The pixels of changed rectangle i (RGBA, its width x height), drawn now: valid until the next
// call into the module. Null for an i out of range.
EMSCRIPTEN_KEEPALIVE const uint8_t* ll_web_changed_pixels(int i) {
    const ll::Image* piece = g_host && i >= 0 ? g_host->piece(size_t(i)) : nullptr;
    return piece ? piece->rgba.data() : nullptr;
}

// How many rectangles the last frame changed, and rectangle i as x, y, width, height (device
// pixels): four ints, valid until the next call into the module.
EMSCRIPTEN_KEEPALIVE int ll_web_changed_count() { return g_host ? int(g_host->changed().size()) : 0; }
EMSCRIPTEN_KEEPALIVE const int* ll_web_changed_rect(int i) {
    static int rect[4];
    if (!g_host || i < 0 || size_t(i) >= g_host->changed().size()) return nullptr;
    const ll::PixelRect& r = g_host->changed()[size_t(i)];
    rect[0] = r.x0;
    rect[1] = r.y0;
    rect[2] = r.x1 - r.x0;
    rect[3] = r.y1 - r.y0;
    return rect;
}

EMSCRIPTEN_KEEPALIVE void ll_web_resize(int cssWidth, int cssHeight, int pixelWidth, int pixelHeight) {
    if (g_host) g_host->resize(cssWidth, cssHeight, pixelWidth, pixelHeight);
}

// phase: 0 down, 1 move, 2 up; the position in CSS pixels of the canvas.
EMSCRIPTEN_KEEPALIVE void ll_web_pointer(int phase, float x, float y) {
    if (g_host && phase >= 0 && phase <= 2) g_host->pointer(ll::PointerPhase(phase), x, y);
}

// Returns 1 when the game cancelled the key's default action.
EMSCRIPTEN_KEEPALIVE int ll_web_key(int code) { return g_host && g_host->key(code) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void ll_web_set_active(int active) {
    if (g_host) g_host->setActive(active != 0);
}

EMSCRIPTEN_KEEPALIVE void ll_web_navigated(const char* url) {
    if (g_host) g_host->navigated(url ? url : "");
}

// 0 arrow, 1 hand, 2 hidden.
EMSCRIPTEN_KEEPALIVE int ll_web_cursor() { return g_host ? g_host->cursor() : 0; }

// The page's answers to ll_js_load_start (js_imports.h); what they point to is valid only
// during the call.
EMSCRIPTEN_KEEPALIVE void ll_web_load_text(int id, const uint8_t* bytes, int size) {
    if (g_host) g_host->loader().textArrived(id, bytes, size_t(std::max(0, size)));
}
EMSCRIPTEN_KEEPALIVE void ll_web_load_image(int id, const uint8_t* rgba, int width, int height) {
    if (g_host) g_host->loader().imageArrived(id, rgba, width, height);
}
EMSCRIPTEN_KEEPALIVE void ll_web_load_failed(int id, const char* reason) {
    if (g_host) g_host->loader().failed(id, reason ? reason : "");
}

// -- probe (browser tests) ----------------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE const char* ll_web_screen_label() { return g_host ? g_host->screenLabel().c_str() : ""; }

// Bytes of the wasm heap that are allocated now (the memory itself only ever grows).
EMSCRIPTEN_KEEPALIVE double ll_web_heap_in_use() { return double(mallinfo().uordblks); }

EMSCRIPTEN_KEEPALIVE double ll_web_steps() { return g_host ? double(g_host->steps()) : 0; }

// Returns 1 and leaves the point (CSS pixels) for ll_web_probe_x/y when the piece is found.
EMSCRIPTEN_KEEPALIVE int ll_web_locate(const char* name) {
    return g_host && name && keepProbePoint(g_host->pieceAt(name)) ? 1 : 0;
}
// The same for the centre of the piece's bounds, wherever a press there would land.
EMSCRIPTEN_KEEPALIVE int ll_web_centre(const char* name) {
    return g_host && name && keepProbePoint(g_host->pieceCentre(name)) ? 1 : 0;
}
// 1 shown, 0 hidden (itself or a parent), -1 no such piece.
EMSCRIPTEN_KEEPALIVE int ll_web_shown(const char* name) {
    if (!g_host || !name) return -1;
    auto shown = g_host->pieceShown(name);
    return shown ? (*shown ? 1 : 0) : -1;
}
// 1 when a press on the piece would reach it now, 0 when not, -1 when there is no such piece.
EMSCRIPTEN_KEEPALIVE int ll_web_live(const char* name) {
    if (!g_host || !name) return -1;
    auto live = g_host->pieceLive(name);
    return live ? (*live ? 1 : 0) : -1;
}
// The frame the piece shows, or -1 when there is no such piece.
EMSCRIPTEN_KEEPALIVE int ll_web_piece_frame(const char* name) {
    if (!g_host || !name) return -1;
    return g_host->pieceFrame(name).value_or(-1);
}
// The piece's state as JSON (WebHost::pieceState), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ll_web_piece_state(const char* name) {
    static std::string state;
    state = g_host && name ? g_host->pieceState(name) : "null";
    return state.c_str();
}
EMSCRIPTEN_KEEPALIVE float ll_web_probe_x() { return g_probePoint[0]; }
EMSCRIPTEN_KEEPALIVE float ll_web_probe_y() { return g_probePoint[1]; }

// A load through the game's loader (image 1: a picture); its outcome as JSON (web_host.h).
EMSCRIPTEN_KEEPALIVE void ll_web_probe_load(const char* url, int image) {
    if (g_host && url) g_host->probeLoad(url, image != 0);
}
EMSCRIPTEN_KEEPALIVE const char* ll_web_probe_load_result() { return g_host ? g_host->probeLoadResult().c_str() : "{}"; }
// The game's XML parser's tree of `text` as JSON, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ll_web_probe_parse_xml(const char* text) {
    static std::string tree;
    tree = g_host && text ? g_host->probeParseXml(text) : "null";
    return tree.c_str();
}

}  // extern "C"

// Starts the game; the page's clock is read here so that the first frame step counts from now.
int main() {
    g_host = std::make_unique<ll::WebHost>();
    if (!g_host->start("/assets", emscripten_get_now(), ll::createGame)) {
        g_host.reset();
        return 1;
    }
    return 0;
}
