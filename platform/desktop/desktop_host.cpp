// desktop_host.cpp - the window, the frame loop and the wiring of the desktop's services.
#include "platform/desktop/desktop_host.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/sprite_cache.h"
#include "engine/services/file_record_store.h"
#include "engine/services/game.h"
#include "engine/stage/stage.h"
#include "platform/desktop/background_sound.h"
#include "platform/desktop/browser.h"
#include "platform/desktop/device_seed.h"
#include "platform/desktop/first_frame.h"
#include "platform/desktop/key_map.h"
#include "platform/desktop/pointer_arbiter.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/startup_timeline.h"
#include "platform/desktop/texture_cache.h"
#include "platform/desktop/window_compositor.h"
#include "platform/shared/curl_loader.h"
#include "platform/shared/frame_loop.h"
#include "platform/shared/pugi_xml.h"
#include "platform/shared/stand_in_adverts.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

namespace ll {

namespace {

// The loop sleeps until the next frame step that may change something is due (the stage passes
// the quiet steps before it in one go), or until an event wakes it: input, the window, or a load
// the loads' worker has finished (kWakeEvent). It makes a frame after each step, after input,
// after a load was handed over and whenever it wakes kIdleFrameMs or more after the last frame
// (each drawn only if it changed). At frame rate 0 (in the background) nothing changes by
// itself: the loop looks every kIdleFrameMs only while the sound fades out, to close the device
// once it is silent. It sleeps kLongestSleepMs at most.
constexpr int kIdleFrameMs = 250;
constexpr int kLongestSleepMs = 5000;

// The folder the desktop keeps its records in: $XDG_DATA_HOME/little-lessons, else
// $HOME/.local/share/little-lessons, else ./little-lessons-data.
std::string recordFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/little-lessons";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/little-lessons";
    return "little-lessons-data";
}

// Whether the machine has a GPU the renderer could use: a DRM render node or NVIDIA's device.
// Without one, SDL's "accelerated" renderer would be OpenGL emulated on the CPU by Mesa, which
// costs some 70 MB and is no faster than SDL's own software renderer.
bool hasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// -- services ---------------------------------------------------------------------------------

// SDL itself, from start() for as long as the host runs.
struct SdlSession {
    bool ok = false;
    bool start() {
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok) logLine(std::string("desktop: SDL could not start: ") + SDL_GetError());
        return ok;
    }
    ~SdlSession() {
        if (ok) SDL_Quit();
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct CursorDeleter {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

class Host {
public:
    explicit Host(const DesktopOptions& options);
    int run();

private:
    bool openWindow();
    bool makeGameAndServices();
    void handle(const SDL_Event& e);
    void handleWindowEvent(const SDL_WindowEvent& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void setActive(bool active);
    void updateGeometry();
    // Draws the frame and presents what changed (all of it when `whole`); a frame that shows
    // what the window shows draws and presents nothing. Returns whether it presented.
    bool drawFrame(const DrawList& list, bool whole);
    // Hands free heap pages back to the system once a screen has settled (see the definition).
    void trimOnceSettled();
    void applyCursor();
    // Shows the picture of the first frame, if there is one, until the stage draws its own.
    void showFirstFrame();
    // Opens the sound device and starts reading the sounds on a thread of their own.
    void startSound();

    DesktopOptions m_options;
    // The one frame function and its rules; first made and last gone: the services post to it.
    FrameLoop m_loop;
    SdlSession m_sdl;
    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> m_renderer;
    std::unique_ptr<SDL_Cursor, CursorDeleter> m_arrow, m_hand;
    std::optional<FontSet> m_fonts;

    StartupTimeline m_timeline{m_options.printStartup};
    // Sound: the device pulls from the mixer, so it is declared after it (and closed first).
    Mixer m_mixer;
    BackgroundSound m_sound{m_mixer};
    std::unique_ptr<SdlAudio> m_audio;
    FileRecordStore m_records{recordFolder()};
    DesktopBrowser m_browser;
    BrowserWebView m_webView{m_browser, m_loop.poster()};
    std::unique_ptr<StandInAdverts> m_adverts;
    QuitFlag m_app;
    // Finished loads are collected by the frame loop (run()) and posted to the stage. Made once
    // SDL has started (its worker is a thread; see run()).
    std::unique_ptr<CurlLoader> m_loader;
    Uint32 m_wakeEvent = 0;  // the SDL event a finished load pushes to wake the loop; 0 when there is none
    PugiXmlParser m_xml;
    SystemCalendar m_calendar;
    bool m_debugAdverts = false;

    std::unique_ptr<Game> m_game;
    Stage* m_stage = nullptr;
    // Dropped before the game: its caches are keyed by the game's graphics.
    std::unique_ptr<WindowCompositor> m_compositor;
    size_t m_spritesMadeAtLook = 0;     // sprites the cache had made and dropped at the last frame
    size_t m_spritesDroppedAtLook = 0;  // of them, dropped
    int m_settledFrames = 0;            // frames made since then without one
    bool m_trimDue = false;             // sprites were dropped since the last trim

    ViewGeometry m_view;
    PointerArbiter m_pointer;
    bool m_quit = false;
    bool m_cursorVisible = true;
    Cursor m_cursor = Cursor::Arrow;
};

Host::Host(const DesktopOptions& options) : m_options(options) {
    const char* debug = std::getenv("LL_DEBUG_ADVERTS");
    m_debugAdverts = debug && std::strcmp(debug, "1") == 0;
}

bool Host::openWindow() {
    // A click that focuses the window also presses: a child should not have to tap twice.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A windowed app: leave the desktop's compositor on (SDL turns it off by default on X11).
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Little Lessons");

    int width = int(Stage::kWidth), height = int(Stage::kHeight);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Leave room for the window's frame and title bar on a display that is too small.
        double fit = std::min({1.0, 0.95 * usable.w / Stage::kWidth, 0.92 * usable.h / Stage::kHeight});
        width = int(Stage::kWidth * fit);
        height = int(Stage::kHeight * fit);
    }
    m_window.reset(SDL_CreateWindow("Little Lessons", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!m_window) {
        logLine(std::string("desktop: could not open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window.get(), 320, 200);
    // SDL_RENDER_DRIVER in the environment chooses a renderer by name, GPU or not.
    const char* chosen = std::getenv("SDL_RENDER_DRIVER");
    const bool tryGpu = hasGpuDevice() || (chosen && *chosen);
    if (tryGpu) {
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!m_renderer) logLine(std::string("desktop: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        SDL_RendererInfo info{};
        if (m_renderer && (SDL_GetRendererInfo(m_renderer.get(), &info) != 0 ||
                           !(info.flags & SDL_RENDERER_ACCELERATED) || !TextureCache::supportsPremultiplied(m_renderer.get()))) {
            logLine("desktop: the renderer cannot blend premultiplied pictures; drawing in software");
            m_renderer.reset();
        }
    } else {
        logLine("desktop: no GPU found; drawing in software into the window");
    }
    m_arrow.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    m_hand.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    updateGeometry();
    return true;
}

bool Host::makeGameAndServices() {
    m_fonts = FontSet::load(m_options.assetDir + "/fonts");
    const FontSet* fonts = m_fonts ? &*m_fonts : nullptr;
    m_adverts = std::make_unique<StandInAdverts>(m_loop.poster(), fonts);
    m_adverts->setStripDrawn(m_debugAdverts);

    m_loader = std::make_unique<CurlLoader>(m_loop.poster());
    m_loader->setPixelsPerUnit(m_view.box.scale);
    // A finished load wakes the loop from its sleep, so that it is handed over at once.
    if (const Uint32 wake = SDL_RegisterEvents(1); wake != Uint32(-1)) {
        m_wakeEvent = wake;
        m_loader->setWake([wake] {
            SDL_Event e{};
            e.type = wake;
            SDL_PushEvent(&e);
        });
    } else {
        logLine(std::string("desktop: no event to wake the loop for loads; it looks for them every ") +
                std::to_string(kIdleFrameMs) + " ms");
    }
    // A page the game ships a copy of (the privacy page) opens from the assets when its server
    // cannot be reached: the browser would show only its error page.
    m_webView.setFallback(
        [this](const std::string& url, std::function<void(bool)> done) {
            m_loader->loadText(url, [done = std::move(done)](std::optional<std::string> text) { done(text.has_value()); });
        },
        [this](const std::string& copy) {
            std::error_code error;
            const std::filesystem::path page = std::filesystem::absolute(m_options.assetDir + "/" + copy, error);
            if (error || SDL_OpenURL(("file://" + page.string()).c_str()) != 0)
                logLine("desktop: could not open the shipped page " + copy);
        });
    Services services{m_sound, m_records, m_webView, m_browser, *m_adverts, m_app, *m_loader, m_xml, m_calendar};
    GameSetup setup{services, m_options.assetDir, fonts, m_options.gameArgs};
    // The picture of the first frame is shown before the game's art is read: read beside it,
    // the reader's allocations and page faults slowed the picture by a third and brought the
    // stage's own first frame no sooner. The art is still read on a thread of its own, waited
    // for here: the parse's short-lived allocations then live in that thread's arena, whose
    // pages go back to the system once freed (on this thread's heap some 3 MB stayed resident).
    setup.loadBehind = [this](const std::function<void()>& work) {
        showFirstFrame();
        std::thread reader(work);
        reader.join();
        m_timeline.mark("art read after it");
    };
    m_timeline.mark("fonts and services made");
    m_game = m_options.makeGame(setup);
    if (!m_game) {
        logLine("desktop: the game could not start");
        return false;
    }
    m_stage = &m_game->stage();
    m_stage->random().reseed(deviceSeed());
    m_stage->setViewScale(m_view.pointsPerUnit());
    m_loop.attach(*m_stage, m_adverts.get());
    m_compositor = WindowCompositor::make(m_window.get(), m_renderer.get(), fonts);
    return true;
}

void Host::updateGeometry() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_window.get(), &ww, &wh);
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer.get(), &pw, &ph);
    else SDL_GetWindowSizeInPixels(m_window.get(), &pw, &ph);
    m_view = ViewGeometry::make(ww, wh, pw, ph);
    // Pictures loaded from now on are kept at the size the window shows them.
    if (m_loader) m_loader->setPixelsPerUnit(m_view.box.scale);
    if (m_stage) m_stage->setViewScale(m_view.pointsPerUnit());
}

void Host::setActive(bool active) {
    if (active == m_loop.active()) return;
    // The frame loop releases a held press; the arbiter forgets it, so the next press starts afresh.
    if (!active) m_pointer.cancel();
    m_loop.setActive(active);
}

void Host::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: setActive(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: setActive(true); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED: m_loop.invalidate(); break;
    default: break;
    }
}

void Host::handleKey(const SDL_KeyboardEvent& e) {
    // A held key repeats; a child leaning on Escape means one press.
    if (e.repeat) return;
    if (m_debugAdverts && e.keysym.sym == SDLK_F9) {
        logLine("adverts: injected " + std::string(advertEventName(m_adverts->injectNext())));
        return;
    }
    const int code = gameKeyCode(e.keysym.sym);
    const bool cancelled = m_loop.key(code);
    if (!cancelled && keyClosesApp(code)) m_quit = true;
}

void Host::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: m_quit = true; return;
    case SDL_WINDOWEVENT: handleWindowEvent(e.window); return;
    case SDL_APP_WILLENTERBACKGROUND: setActive(false); return;
    case SDL_APP_DIDENTERFOREGROUND: setActive(true); return;
    case SDL_KEYDOWN: handleKey(e.key); return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The renderer lost its textures; they are uploaded again as they are drawn.
        m_compositor->clear();
        m_loop.invalidate();
        return;
    default: break;
    }
    if (auto action = m_pointer.handle(e, m_view)) {
        switch (action->kind) {
        case PointerAction::Kind::Down: m_loop.pointerDown(action->at); break;
        case PointerAction::Kind::Move: m_loop.pointerMove(action->at); break;
        case PointerAction::Kind::Up: m_loop.pointerUp(action->at); break;
        }
    }
}

void Host::applyCursor() {
    const bool visible = m_stage->pointerVisible();
    if (visible != m_cursorVisible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        m_cursorVisible = visible;
    }
    const Cursor cursor = m_stage->cursor();
    if (cursor != m_cursor) {
        SDL_Cursor* c = cursor == Cursor::Hand ? m_hand.get() : m_arrow.get();
        if (c) SDL_SetCursor(c);
        m_cursor = cursor;
    }
}

bool Host::drawFrame(const DrawList& list, bool whole) {
    updateGeometry();
    applyCursor();
    if (whole) m_compositor->invalidate();
    // A still screen steps 24 times a second with nothing changing: the compositor finds no
    // change, and nothing is drawn, uploaded or presented.
    if (!m_compositor->draw(list, m_view.box)) return false;
    m_compositor->present();
    return true;
}

void Host::trimOnceSettled() {
    // Dropping sprites (those of a screen left, a title's zoom passed) leaves holes in the heap
    // that malloc keeps resident. Once the cache has then made and dropped no sprite for a
    // second of frames, the screen has settled: every free page goes back to the system (about
    // half a millisecond), once for each such settling. A screen at rest keeps its sprites
    // through its beat, so this runs when a screen is left, not between its flourishes (pages
    // handed back there would only fault in again as the next flourish draws).
    constexpr int kSettledFrames = 24;
    const SpriteCache::Stats& sprites = m_compositor->sprites().stats();
    const size_t made = sprites.rasterized + sprites.evicted;
    if (made != m_spritesMadeAtLook) {
        if (sprites.evicted != m_spritesDroppedAtLook) m_trimDue = true;
        m_spritesMadeAtLook = made;
        m_spritesDroppedAtLook = sprites.evicted;
        m_settledFrames = 0;
    } else if (m_trimDue && ++m_settledFrames >= kSettledFrames) {
        malloc_trim(0);
        m_trimDue = false;
    }
}

int Host::run() {
    // Nothing but this thread runs until SDL has started and the window is open: SDL's start may
    // fork helpers (the session bus, the sound server), and a fork while another thread holds
    // the allocator's lock leaves the child waiting for ever (as under the address sanitizer).
    m_timeline.mark("program loaded, host made");
    // Large blocks (the picture of the first frame, frames, decoded sounds) keep their own
    // mappings and go back to the system when freed: a fixed threshold keeps malloc from
    // raising it after the first such block is freed and serving the next ones from the heap,
    // where their holes would stay resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (m_options.printStartup) std::printf("startup: %d thread(s) running as SDL starts\n", threadCount());
    if (!m_sdl.start()) return 1;
    m_timeline.mark("SDL started");
    if (!openWindow()) return 1;
    m_timeline.mark("window open");
    if (!makeGameAndServices()) return 1;
    m_timeline.mark("stage made");

    const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000;
    const uint64_t origin = SDL_GetPerformanceCounter();
    auto clockMs = [&] { return double(SDL_GetPerformanceCounter() - origin) / ticksPerMs; };

    int frames = 0;     // frames made: after a frame step, input, or a while without either
    int presented = 0;  // of those, the ones that differed from the screen and were presented
    double lastMade = -kIdleFrameMs;
    // The clock time the loop last planned to wake at: the steps before it were quiet when it
    // went to sleep, and are passed however many (a stall past it still catches up only a little).
    double plannedWake = 0;
    while (!m_quit) {
        const double now = clockMs();
        m_stage->passQuietStepsUntil(std::min(now, plannedWake));
        const bool delivered = m_loader->deliver() > 0;
        // What a load brought is drawn at once, even at frame rate 0.
        const FrameLoop::Frame frame = m_loop.frame(now, delivered || now - lastMade >= kIdleFrameMs);
        if (frame.draw) {
            if (drawFrame(*frame.draw, frame.whole) && ++presented == 1) {
                m_timeline.mark("first frame presented");
                // The sounds are read behind the first frame; the device opens first, on this
                // thread, for the same reason SDL started before any other thread.
                startSound();
                m_timeline.mark("sound device open, sounds loading behind");
            }
            trimOnceSettled();
            lastMade = now;
            if (++frames == m_options.frames) break;
        }
        if (m_app.quitRequested()) break;
        // In the background the game is frozen and silent; once its sound has faded out, the
        // device is closed (its thread ends), so that nothing is decoded or mixed to be thrown away.
        if (m_audio) m_audio->setPaused(!m_loop.active() && m_mixer.silenced());

        // Sleep until the next frame step that may change something is due (a screen at rest
        // sleeps through the steps that change nothing; input wakes the loop at once).
        int waitMs = m_wakeEvent == 0 || (m_audio && !m_audio->paused()) ? kIdleFrameMs : kLongestSleepMs;
        if (m_stage->frameRate() > 0) {
            const int longest = m_wakeEvent == 0 ? kIdleFrameMs : kLongestSleepMs;
            const uint64_t ahead = uint64_t(longest * m_stage->frameRate() / 1000) + 1;
            plannedWake = m_stage->nextChangeClock(ahead);
            waitMs = std::clamp(int(std::ceil(plannedWake - clockMs())), 1, longest);
        }
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, waitMs)) {
            // The stage catches up with the clock first, so that the input meets the screen as
            // it is now, not as it was when the loop went to sleep.
            const double woken = clockMs();
            m_stage->passQuietStepsUntil(std::min(woken, plannedWake));
            m_stage->advanceTo(woken);
            handle(e);
            while (!m_quit && SDL_PollEvent(&e)) handle(e);
        }
    }
    m_sound.finishLoading();
    if (m_options.printStartup) {
        m_timeline.mark("sounds loaded", m_sound.loadedAtMs());
        m_timeline.print();
        std::printf("shutdown: %d frames made, %d presented; peak RSS %.1f MB\n", frames, presented, peakResidentMb());
    }
    return 0;
}

void Host::showFirstFrame() {
    if (!m_options.firstFrame.empty() && presentFirstFrame(m_window.get(), m_renderer.get(), m_options.firstFrame, m_view.box))
        m_timeline.mark("first frame's picture presented");
}

void Host::startSound() {
    m_audio = SdlAudio::open(m_mixer);
    m_sound.loadFolderBehind(m_options.assetDir + "/sounds", m_options.assetDir + "/voice");
}

}  // namespace

int runDesktop(const DesktopOptions& options) {
    Host host(options);
    return host.run();
}

}  // namespace ll
