// web_host.cpp - the web host: services, frame step, drawing and input.
#include "platform/web/web_host.h"

#include "engine/core/log.h"
#include "engine/render/software_compositor.h"
#include "engine/stage/piece_lookup.h"
#include "engine/stage/stage.h"
#include "platform/web/js_imports.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ll {

WebHost::WebHost() : m_webView(m_loop.poster()), m_loader(m_loop.poster()) {}

bool WebHost::start(const std::string& assetDir, double clockMs, GameFactory makeGame) {
    m_fonts = FontSet::load(assetDir + "/fonts");
    const FontSet* fonts = m_fonts ? &*m_fonts : nullptr;
    m_adverts = std::make_unique<StandInAdverts>(m_loop.poster(), fonts);

    Services services{m_sound, m_records, m_webView, m_browser, *m_adverts, m_app, m_loader, m_xml, m_calendar};
    m_game = makeGame({services, assetDir, fonts, {}});
    if (!m_game) {
        logLine("web: the game could not start");
        return false;
    }
    m_stage = &m_game->stage();
    m_stage->setViewScale(m_view.pointsPerUnit());
    // Every visit draws its picks (the gate's numbers, the closing picture) from a new seed.
    m_stage->random().reseed((uint64_t(ll_js_random_word()) << 32) ^ uint64_t(ll_js_random_word()));
    m_origin = clockMs;
    m_loop.attach(*m_stage, m_adverts.get());
    return true;
}

bool WebHost::frame(double clockMs) {
    if (!m_stage || m_ended) return false;
    const FrameLoop::Frame f = m_loop.frame(std::max(0.0, clockMs - m_origin));
    const bool changed = f.draw && draw(*f.draw, f.whole);
    if (m_app.quitRequested()) {
        // The page cannot close itself: it shows its goodbye screen and stops asking for frames.
        m_ended = true;
        m_sound.stopAll();
        ll_js_app_quit();
    }
    return changed;
}

bool WebHost::draw(const DrawList& list, bool whole) {
    // A canvas given a new size has lost its pixels: the frame is sent whole.
    if (whole) m_compositor.invalidate();
    const std::vector<PixelRect>& rects = m_compositor.place(list, m_view.pixelWidth, m_view.pixelHeight,
                                                             m_view.box.scale, m_view.box.offset, m_sprites,
                                                             m_fonts ? &*m_fonts : nullptr);
    // Drawn piece by piece as the page copies them to the canvas: the frame's own pixels (15 MB
    // on a tablet) are never all in memory at once.
    m_changed.clear();
    for (const PixelRect& rect : rects) appendBands(rect, kPiecePixels, m_changed);
    return !m_changed.empty();
}

const Image* WebHost::piece(size_t i) {
    if (i >= m_changed.size()) return nullptr;
    m_compositor.drawPiece(m_piece, m_changed[i], m_sprites, m_fonts ? &*m_fonts : nullptr);
    return &m_piece;
}

void WebHost::resize(int cssWidth, int cssHeight, int pixelWidth, int pixelHeight) {
    ViewGeometry view = ViewGeometry::make(cssWidth, cssHeight, pixelWidth, pixelHeight);
    if (view.pixelWidth == m_view.pixelWidth && view.pixelHeight == m_view.pixelHeight &&
        view.windowWidth == m_view.windowWidth && view.windowHeight == m_view.windowHeight)
        return;
    m_view = view;
    m_loader.setPixelsPerUnit(view.box.scale);
    if (m_stage) m_stage->setViewScale(m_view.pointsPerUnit());
    m_loop.invalidate();
}

void WebHost::pointer(PointerPhase phase, float cssX, float cssY) {
    if (!m_stage || m_ended) return;
    const Point at = m_view.windowToApp({cssX, cssY});
    switch (phase) {
    case PointerPhase::Down: m_loop.pointerDown(at); break;
    case PointerPhase::Move: m_loop.pointerMove(at); break;
    case PointerPhase::Up:
        // An up without its down (the press began before the page was shown) means nothing.
        if (m_loop.pressHeld()) m_loop.pointerUp(at);
        break;
    }
}

bool WebHost::key(int code) {
    if (!m_stage || m_ended) return false;
    return m_loop.key(code);
}

void WebHost::setActive(bool active) {
    if (m_stage) m_loop.setActive(active);
}

int WebHost::cursor() const {
    if (!m_stage) return 0;
    // Tested before the hand, so a hidden pointer stays hidden even over a button.
    if (!m_stage->pointerVisible()) return 2;
    return m_stage->cursor() == Cursor::Hand ? 1 : 0;
}

const std::string& WebHost::screenLabel() const {
    // Static, because the function returns a reference and it must stay valid before the game has
    // started.
    static const std::string none;
    return m_stage ? m_stage->screenLabel() : none;
}

uint64_t WebHost::steps() const { return m_stage ? m_stage->stepCount() : 0; }

std::optional<Point> WebHost::pieceAt(const std::string& name) const {
    if (!m_stage) return std::nullopt;
    const Clip* piece = findPiece(m_stage->root(), name);
    if (!piece) return std::nullopt;
    // Unlike pieceCentre(), this asks for a point where a press lands on the piece, which need not
    // be its centre.
    std::optional<Point> at = pressPointOn(*m_stage, *piece);
    if (!at) return std::nullopt;
    return appToCss(*at);
}

std::optional<Point> WebHost::pieceCentre(const std::string& name) const {
    if (!m_stage) return std::nullopt;
    const Clip* piece = findPiece(m_stage->root(), name);
    if (!piece) return std::nullopt;
    const Rect b = piece->bounds();
    if (!b.valid) return std::nullopt;
    return appToCss(b.centre());
}

// With a scale of 1, no offset, a 640 x 400 CSS canvas and 1280 x 800 device pixels, app (100, 40)
// is pixel (100, 40) and comes out as CSS (50, 20).
Point WebHost::appToCss(Point at) const {
    // App units to device pixels, then to CSS pixels.
    const Point px = m_view.box.toPixels(at);
    return Point{px.x * float(m_view.windowWidth) / float(m_view.pixelWidth),
                 px.y * float(m_view.windowHeight) / float(m_view.pixelHeight)};
}

std::optional<bool> WebHost::pieceShown(const std::string& name) const {
    if (!m_stage) return std::nullopt;
    const Clip* piece = findPiece(m_stage->root(), name);
    if (!piece) return std::nullopt;
    return shownOnScreen(*piece);
}

std::optional<int> WebHost::pieceFrame(const std::string& name) const {
    if (!m_stage) return std::nullopt;
    const Clip* piece = findPiece(m_stage->root(), name);
    if (!piece) return std::nullopt;
    return piece->currentFrame();
}

std::optional<bool> WebHost::pieceLive(const std::string& name) const {
    if (!m_stage) return std::nullopt;
    Clip* piece = findPiece(m_stage->root(), name);
    if (!piece) return std::nullopt;
    return live(*piece);
}

bool WebHost::live(const Clip& piece) const {
    std::optional<Point> at = pressPointOn(*m_stage, piece);
    if (!shownOnScreen(piece) || !piece.buttonMode() || !piece.mouseEnabled() || !at) return false;
    // The topmost target may be a child of the piece, so its parents are walked too. When another
    // piece covers the point, the walk reaches the root without meeting this one and the answer is
    // false.
    for (Clip* target = m_stage->targetAt(*at); target; target = target->parent())
        if (target == &piece) return true;
    return false;
}

std::string WebHost::pieceState(const std::string& name) const {
    if (!m_stage) return "null";
    Clip* piece = findPiece(m_stage->root(), name);
    if (!piece) return "null";
    // A missing point becomes JSON null, so its key is still present for the reader.
    auto css = [this](std::optional<Point> p) {
        if (!p) return nlohmann::json(nullptr);
        const Point c = appToCss(*p);
        return nlohmann::json::array({c.x, c.y});
    };
    // Kept in app units because "atInStage" compares it with the design size; css() converts it
    // for "at" alone.
    const std::optional<Point> at = pressPointOn(*m_stage, *piece);
    const Rect b = piece->bounds();
    nlohmann::json state = {
        {"frame", piece->currentFrame()},
        {"playing", piece->isPlaying()},
        {"shown", shownOnScreen(*piece)},
        {"live", live(*piece)},
        {"settled", settledOnScreen(*piece)},
        {"x", piece->x()},
        {"y", piece->y()},
        {"origin", css(piece->localToGlobal({0, 0}))},
        {"followed", m_stage->followed() == piece},
        {"at", css(at)},
        {"atInStage", at && at->x >= 0 && at->y >= 0 && at->x <= Stage::kWidth && at->y <= Stage::kHeight},
        {"centre", css(b.valid ? std::optional<Point>(b.centre()) : std::nullopt)},
    };
    return state.dump();
}

void WebHost::probeLoad(const std::string& url, bool image) {
    if (!m_stage) return;
    const uint64_t serial = ++m_probeLoadSerial;
    const uint64_t requested = m_stage->stepCount();
    m_probeLoad = R"({"state": "pending"})";
    // A later probe load replaces this one's outcome: `serial` tells which is current.
    auto report = [this, serial, requested](nlohmann::json result) {
        if (serial != m_probeLoadSerial) return;
        result["state"] = "done";
        result["requestedAtStep"] = requested;
        result["doneAtStep"] = m_stage->stepCount();
        m_probeLoad = result.dump();
    };
    if (!image) {
        m_loader.loadText(url, [report](std::optional<std::string> text) {
            nlohmann::json r = {{"ok", text.has_value()}};
            if (text) r["text"] = *text;
            report(std::move(r));
        });
        return;
    }
    m_loader.loadImage(url, {}, [report](std::shared_ptr<const Image> picture) {
        nlohmann::json r = {{"ok", picture != nullptr}};
        if (picture) {
            r["width"] = picture->width;
            r["height"] = picture->height;
            if (picture->width * picture->height <= 64) r["rgba"] = picture->rgba;
        }
        report(std::move(r));
    });
}

// Needs no stage, so it works before start() as well.
std::string WebHost::probeParseXml(const std::string& text) {
    std::optional<XmlElement> root = m_xml.parse(text);
    return root ? xmlToJson(*root) : "null";
}

}  // namespace ll
