// curl_loader.h - the Loader of the desktop and of headless runs: libcurl on one worker thread.
//
// Loads are queued to the worker, which runs them side by side (curl's multi interface) with
// http and https only (for redirects too, at most kMaxRedirects), the timeout and the size
// limits of loader.h, and a body cut off as soon as it grows past its limit. Finished loads
// wait in a queue until the frame loop collects them with deliver(), which posts each `done`
// to the frame loop. Everything the game sees (the `done` calls and the log lines) happens on
// the frame loop's thread. The worker moves bytes and decodes pictures, as each arrives, so the
// frame loop never waits for one; the decoder's limits (picture_decoder.h) bound what one
// costs the worker, and so how long it holds up the loads beside it.
// Destroying the loader cancels the loads in flight at once and drops their `done`.
// libcurl is not linked: the worker opens it (dlopen) when the first load is asked for, so
// the process starts without it and the many libraries it brings (TLS, Kerberos, LDAP...).
// After closeAfterIdleMs without a load the worker ends and libcurl is closed again, those
// libraries with it (all but the few that never unload); the next load opens it anew. Without
// it every load fails, after one line "loads: libcurl is missing (...); every load will fail".
// Depends on: engine/services/loader.h, frame_loop_post.h; libcurl's header (in
// curl_loader.cpp only) and, at run time, libcurl.
#pragma once

#include "engine/services/loader.h"
#include "platform/shared/frame_loop_post.h"
#include "platform/shared/picture_decoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ll {

// The libcurl the loader opens: the first of these there is. The GnuTLS flavour first, as it
// brings fewer libraries than the OpenSSL one (no libssl, and libcrypto left unset-up).
inline constexpr const char* kCurlLibraries[] = {"libcurl-gnutls.so.4", "libcurl.so.4"};

class CurlLoader final : public Loader {
public:
    // The limits of every load; tests shorten them.
    struct Limits {
        double timeoutMs = kLoadTimeoutMs;
        size_t maxTextBytes = kMaxTextBytes;
        size_t maxImageBytes = kMaxImageBytes;
        int64_t maxImagePixels = kMaxImagePixels;
        // How long decoding one picture may take on the worker (ms).
        double maxDecodeMs = PictureLimits{}.maxDecodeMs;
        // How long libcurl stays open after the last load has finished.
        double closeAfterIdleMs = 2000;
    };

    // `post` hands work to the frame loop (Stage::post); it is only ever called on the frame
    // loop's thread, from the load calls and from deliver().
    explicit CurlLoader(PostToFrameLoop post);
    CurlLoader(PostToFrameLoop post, Limits limits);
    // Opens the first of `libraries` there is in place of kCurlLibraries (tests).
    CurlLoader(PostToFrameLoop post, Limits limits, std::vector<std::string> libraries);
    ~CurlLoader() override;
    CurlLoader(const CurlLoader&) = delete;
    CurlLoader& operator=(const CurlLoader&) = delete;

    void loadText(const std::string& url, TextDone done) override;
    void loadImage(const std::string& url, PictureBox shownIn, ImageDone done) override;
    // The display's pixels per app unit, which sizes the pictures of later loads (default 1).
    void setPixelsPerUnit(float pixelsPerUnit) { m_pixelsPerUnit = pixelsPerUnit; }
    // Called on the worker's thread whenever deliver() has something new to take (a load ended,
    // the worker closed), so that a frame loop sleeping until its next frame step can be woken
    // for it rather than look on a timer. It must only wake the frame loop (it runs under the
    // worker's lock), and it must not be changed while loads run; set it before the first.
    void setWake(std::function<void()> wake) { m_wake = std::move(wake); }

    // Frame loop: posts the `done` of every load that has finished since the last call, in the
    // order they finished. Returns how many. The backend calls it between frame steps.
    size_t deliver();
    // Blocks until every load started has finished (and waits for deliver()), or `limitMs` has
    // passed; returns whether none is left running. For headless runs and tests, which must
    // not race the network; each load ends by its timeout at the latest.
    bool waitUntilIdle(double limitMs);
    // Blocks until the worker, idle, has ended and closed libcurl, or `limitMs` has passed;
    // then collects what is left as deliver() does. Returns whether it has (tests).
    bool waitUntilClosed(double limitMs);
    // Loads started and not yet handed over by deliver().
    size_t pending() const { return m_dones.size(); }

    // The worker's side: the curl handles, the queues and the thread (curl_loader.cpp).
    struct Worker;

private:
    using Done = std::variant<TextDone, ImageDone>;
    void start(const std::string& url, Done done, bool image, PictureBox shownIn = {});

    PostToFrameLoop m_post;
    Limits m_limits;
    std::vector<std::string> m_libraries;
    // The callbacks stay on the frame loop's side, keyed by load: the worker never holds game
    // code, so nothing of the game is ever run or destroyed on its thread.
    std::map<uint64_t, Done> m_dones;
    uint64_t m_nextId = 1;
    float m_pixelsPerUnit = 1;
    std::function<void()> m_wake;
    // Made by the first load.
    std::unique_ptr<Worker> m_worker;
};

}  // namespace ll
