// loader.h - loading text and pictures from web addresses: the games feed on the maker's server
// and the pictures it names. One implementation per backend (libcurl on the desktop and in
// headless runs, fetch on the web, canned answers in scenario tests).
//
// Contract, the same on every backend:
//  - Only http:// and https:// addresses (isWebAddress) are loaded; anything else is refused
//    with one log line and no request at all.
//  - `done` runs exactly once, on the frame loop, in step 4 of a frame step (Stage::post):
//    never inside loadText / loadImage, never on another thread. The one exception is the
//    end of the app: a loader destroyed with loads in flight cancels them and drops their
//    `done` unrun (what it would have called is being torn down).
//  - A failure (a refused address, a network error, an HTTP status other than 2xx, the
//    timeout, a body over the size limit, a picture that will not decode or is too large)
//    logs one line naming the address and hands `done` an empty result. Nothing throws.
//  - Redirects are followed (at most kMaxRedirects), to http and https addresses only.
//  - Loads may finish in any order; a caller that needs an order starts one after another.
//  - A picture is decoded off the frame loop, and scaled down to fit the box it is shown in
//    (PictureBox) times the display's pixels per app unit (at least one), so that what the
//    game keeps is no larger than what it draws.
// Depends on: core/image.h, services/platform_services.h (isWebAddress).
#pragma once

#include "engine/core/image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ll {

// How long a load may take in all, from its start to its last byte (ms).
inline constexpr double kLoadTimeoutMs = 10000;
// The largest body accepted for a text load and for a picture (bytes, before decoding).
inline constexpr size_t kMaxTextBytes = size_t(1) << 20;
inline constexpr size_t kMaxImageBytes = size_t(8) << 20;
// The most pixels a decoded picture may have (4096 x 4096, 64 MiB of RGBA): a small file can
// hold a picture far larger than its bytes, and the panel only ever shows small ones.
inline constexpr int64_t kMaxImagePixels = int64_t(4096) * 4096;
// The most redirects one load follows.
inline constexpr int kMaxRedirects = 5;

// The box a picture is shown in, in app units; 0 leaves that side unbounded.
struct PictureBox {
    float width = 0, height = 0;
};

class Loader {
public:
    // The body as it came (bytes, usually UTF-8), or nullopt after a failure.
    using TextDone = std::function<void(std::optional<std::string>)>;
    // The decoded picture (premultiplied RGBA, see image.h), or null after a failure.
    using ImageDone = std::function<void(std::shared_ptr<const Image>)>;

    virtual ~Loader() = default;
    // Loads `url` as text (kMaxTextBytes at most).
    virtual void loadText(const std::string& url, TextDone done) = 0;
    // Loads `url` as a PNG or JPEG picture (kMaxImageBytes at most before decoding,
    // kMaxImagePixels as the file has it), scaled down to fit `shownIn`.
    virtual void loadImage(const std::string& url, PictureBox shownIn, ImageDone done) = 0;
};

// -- for backends -------------------------------------------------------------------------------

// Whether `url` may be loaded at all (isWebAddress); logs the refusal's one line when not.
bool loadableAddress(std::string_view url);
// Unless `url` may be loaded: logs the refusal, hands `done` (a TextDone or an ImageDone) to
// `post` (which runs it on the frame loop) to be called with an empty result, and returns true.
template <class Done, class Post>
bool refuseUnloadable(const std::string& url, Done& done, const Post& post) {
    if (loadableAddress(url)) return false;
    post([done = std::move(done)] { done({}); });
    return true;
}
// The box of pixels a picture shown in `box` takes at `pixelsPerUnit` (at least 1), rounded up.
inline void pixelBox(PictureBox box, float pixelsPerUnit, int& width, int& height) {
    const float scale = pixelsPerUnit > 1 ? pixelsPerUnit : 1;
    width = box.width > 0 ? int(box.width * scale + 0.999f) : 0;
    height = box.height > 0 ? int(box.height * scale + 0.999f) : 0;
}
// Logs the one line of a failed load: "loads: could not load 'URL': REASON".
void logLoadFailure(std::string_view url, std::string_view reason);

}  // namespace ll
