// curl_loader.cpp - libcurl, opened when the first load is asked for; the worker thread over
// curl's multi interface; and the hand-over to the frame loop.
#include "platform/shared/curl_loader.h"

#include "engine/core/log.h"
#include "platform/shared/picture_decoder.h"

// Only curl's types and constants: the functions are looked up in the library once it is open.
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace ll {

namespace {

// The functions of libcurl the loader calls, looked up once in the library opened for them.
struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

template <class Fn>
bool lookUp(void* library, const char* name, Fn& fn, std::string& missing) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    if (!fn) missing += missing.empty() ? name : std::string(", ") + name;
    return fn != nullptr;
}

// The libcurl of the process, shared by the loaders' workers: opened by the first that needs
// it, and closed again (curl's global clean-up, then the library and what it brought) when the
// last lets it go, so that while no load runs its libraries are not kept in memory.
struct OpenCurl {
    void* library = nullptr;
    CurlApi api;
    int users = 0;
};
std::mutex g_curlMutex;
OpenCurl g_curl;

// Under AddressSanitizer the library stays mapped when it is closed: GCC 12's leak checker
// crashes at exit walking a thread's storage of a library that was unloaded (libcurl-gnutls
// brings thread-local storage of its own), which ended every sanitized run that loaded
// something and went on past the idle close.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
#else
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL;
#endif

// Opens the first of `names` there is and looks its functions up, or takes the library already
// open; null, with the reason in `why`, when none opens or one lacks a function. curl's global
// set-up runs once for each opening, before any thread uses it (it is not safe beside one).
// Every call that does not give null is matched by one closeCurl().
const CurlApi* openCurl(const std::vector<std::string>& names, std::string& why) {
    std::lock_guard lock(g_curlMutex);
    why.clear();
    if (g_curl.users > 0) {
        ++g_curl.users;
        return &g_curl.api;
    }
    for (const std::string& name : names) {
        void* library = dlopen(name.c_str(), kOpenFlags);
        std::string failure;
        if (!library) {
            const char* error = dlerror();
            failure = error ? error : name + ": cannot be opened";
        } else {
            CurlApi& api = g_curl.api;
            std::string missing;
            // Every one is looked up, so that the reason names all that are missing.
            bool all = lookUp(library, "curl_global_init", api.globalInit, missing);
            all &= lookUp(library, "curl_global_cleanup", api.globalCleanup, missing);
            all &= lookUp(library, "curl_multi_init", api.multiInit, missing);
            all &= lookUp(library, "curl_multi_cleanup", api.multiCleanup, missing);
            all &= lookUp(library, "curl_multi_wakeup", api.multiWakeup, missing);
            all &= lookUp(library, "curl_multi_perform", api.multiPerform, missing);
            all &= lookUp(library, "curl_multi_info_read", api.multiInfoRead, missing);
            all &= lookUp(library, "curl_multi_poll", api.multiPoll, missing);
            all &= lookUp(library, "curl_multi_add_handle", api.multiAddHandle, missing);
            all &= lookUp(library, "curl_multi_remove_handle", api.multiRemoveHandle, missing);
            all &= lookUp(library, "curl_easy_init", api.easyInit, missing);
            all &= lookUp(library, "curl_easy_cleanup", api.easyCleanup, missing);
            all &= lookUp(library, "curl_easy_setopt", api.easySetopt, missing);
            all &= lookUp(library, "curl_easy_getinfo", api.easyGetinfo, missing);
            all &= lookUp(library, "curl_easy_strerror", api.easyStrerror, missing);
            if (!all) {
                failure = name + " lacks " + missing;
                dlclose(library);
            } else if (api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
                // Left open: a failed set-up may have left handlers behind.
                failure = name + " could not set itself up";
            } else {
                g_curl.library = library;
                g_curl.users = 1;
                return &g_curl.api;
            }
        }
        why += why.empty() ? failure : "; " + failure;
    }
    return nullptr;
}

// Lets go of the library openCurl() gave; the last to let go closes it. Called on a thread that
// outlives every thread that used curl (thread-local clean-ups of its libraries run as those
// end, while it is still open).
void closeCurl() {
    std::lock_guard lock(g_curlMutex);
    if (--g_curl.users > 0) return;
    g_curl.api.globalCleanup();
    dlclose(g_curl.library);
    g_curl = {};
}

// One load as the worker knows it: no callback, only what to fetch and how much to take, and
// for a picture, how to decode it.
struct Request {
    uint64_t id = 0;
    std::string url;
    size_t maxBytes = 0;
    std::optional<PictureLimits> picture;
};

// A load the worker has finished: the body (a picture's decoded), or why there is none.
struct Finished {
    uint64_t id = 0;
    std::string url;
    std::optional<std::string> body;
    std::shared_ptr<const Image> picture;
    std::string failure;
};

// A running transfer: the request, the body so far and curl's own error text.
struct Transfer {
    Request request;
    CURL* easy = nullptr;
    std::string body;
    bool overLimit = false;
    char error[CURL_ERROR_SIZE] = {};
};

size_t receive(char* data, size_t size, size_t count, void* context) {
    auto* t = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    // Cut off while receiving: a body without a length, or longer than the one it announced,
    // never grows past the limit. Taking fewer bytes than offered ends the transfer.
    if (t->body.size() + bytes > t->request.maxBytes) {
        t->overLimit = true;
        return 0;
    }
    t->body.append(data, bytes);
    return bytes;
}

// Why a finished transfer gave nothing; empty when it succeeded.
std::string failureOf(const CurlApi& curl, CURL* easy, const Transfer& t, CURLcode code, double timeoutMs) {
    if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return "the body is over the limit of " + std::to_string(t.request.maxBytes) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) return "no complete answer within " + std::to_string(long(timeoutMs)) + " ms";
    const std::string detail = t.error[0] ? std::string(" (") + t.error + ")" : std::string();
    long status = 0;
    curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        // Only the first address is checked before curl sees it, so after a redirect status
        // the refused scheme is the redirect's; curl gives HTTP/0.9 and non-HTTP replies the
        // same code.
        if (status >= 300 && status <= 399) return "redirected to an address that is not http or https";
        return "the reply is not HTTP/1.x or HTTP/2" + detail;
    }
    if (code == CURLE_TOO_MANY_REDIRECTS) return "more than " + std::to_string(kMaxRedirects) + " redirects";
    if (code == CURLE_GOT_NOTHING) return "the reply ended without a final status" + detail;
    // curl refuses headers past its 100 KB limit with this code; in a process that still runs,
    // that is far likelier than memory running out.
    if (code == CURLE_OUT_OF_MEMORY) return "the reply's headers are over 100 KB (or memory ran out)";
    if (code != CURLE_OK) return std::string(curl.easyStrerror(code)) + detail;
    if (status < 200 || status > 299) return "HTTP status " + std::to_string(status);
    return {};
}

// Decodes the picture of a finished load in place of its body, or sets why there is none.
// Runs on the worker.
void decodePicture(Finished& f, const PictureLimits& limits) {
    if (!f.body) return;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(f.body->data()), f.body->size());
    std::optional<Image> image = decodeOutsidePicture(bytes, limits, f.failure);
    if (image) f.picture = std::make_shared<const Image>(std::move(*image));
    f.body.reset();
}

}  // namespace

// -- the worker ---------------------------------------------------------------------------------

struct CurlLoader::Worker {
    Worker(const Limits& limits, std::vector<std::string> libraries, std::function<void()> wake);
    ~Worker();

    // False, having taken nothing, once the worker has closed (then a new one takes it).
    bool submit(Request& request);
    // The loads finished since the last call; `notice`, once, the line that says libcurl
    // could not be opened; `closed`, whether the worker has ended, idle, and will finish no more.
    std::vector<Finished> takeFinished(std::string& notice, bool& closed);
    bool waitUntilIdle(double limitMs);
    bool waitUntilClosed(double limitMs);

private:
    void run();
    // Opens libcurl and makes the multi handle; false, with every load queued failed, when it
    // could not.
    bool startCurl();
    void startTransfer(Request request);
    void finishTransfer(CURL* easy, CURLcode code);
    // Under m_mutex: ends the load without a body.
    void failLocked(const Request& request, std::string why);
    // Under m_mutex: tells the waits and the frame loop that there is something to take.
    void changedLocked() {
        m_changed.notify_all();
        if (m_wake) m_wake();
    }

    const double m_timeoutMs;
    const double m_closeAfterIdleMs;
    const std::vector<std::string> m_libraries;
    const std::function<void()> m_wake;
    // Set by the worker before it takes its first load; read-only after.
    const CurlApi* m_curl = nullptr;
    // Touched by the worker only.
    std::vector<std::unique_ptr<Transfer>> m_running;

    // Shared with the frame loop, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    CURLM* m_multi = nullptr;  // set once libcurl is open and the handle made
    std::string m_failure;     // why libcurl could not start, once it could not
    std::string m_notice;      // the line for the frame loop to log, until it takes it
    std::vector<Request> m_queued;
    std::vector<Finished> m_finished;
    size_t m_unfinished = 0;  // submitted, not yet in m_finished
    bool m_stop = false;
    bool m_closed = false;  // ended after m_closeAfterIdleMs without a load

    std::thread m_thread;
};

// The thread opens libcurl, so neither the process's start nor the frame loop waits for it and
// the libraries it needs (TLS, Kerberos, LDAP...).
CurlLoader::Worker::Worker(const Limits& limits, std::vector<std::string> libraries, std::function<void()> wake)
    : m_timeoutMs(limits.timeoutMs), m_closeAfterIdleMs(limits.closeAfterIdleMs), m_libraries(std::move(libraries)),
      m_wake(std::move(wake)), m_thread([this] { run(); }) {}

CurlLoader::Worker::~Worker() {
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        multi = m_multi;
    }
    // Without the handle yet the worker sees m_stop before it first waits.
    if (multi) m_curl->multiWakeup(multi);
    m_thread.join();
    if (m_multi) m_curl->multiCleanup(m_multi);
    // Here, on the frame loop's thread, once the worker's thread has ended.
    if (m_curl) closeCurl();
}

void CurlLoader::Worker::failLocked(const Request& request, std::string why) {
    m_finished.push_back({request.id, request.url, std::nullopt, nullptr, std::move(why)});
    --m_unfinished;
    changedLocked();
}

bool CurlLoader::Worker::submit(Request& request) {
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (m_closed) return false;
        ++m_unfinished;
        if (!m_failure.empty()) {
            failLocked(request, m_failure);
            return true;
        }
        m_queued.push_back(std::move(request));
        multi = m_multi;
    }
    // Before the handle is made, the worker takes the queue as soon as it is.
    if (multi) m_curl->multiWakeup(multi);
    return true;
}

bool CurlLoader::Worker::startCurl() {
    std::string why;
    m_curl = openCurl(m_libraries, why);
    CURLM* multi = m_curl ? m_curl->multiInit() : nullptr;
    std::lock_guard lock(m_mutex);
    if (multi) {
        m_multi = multi;
        return true;
    }
    m_failure = m_curl ? "libcurl could not start" : "libcurl is missing (" + why + ")";
    m_notice = "loads: " + m_failure + "; every load will fail";
    for (const Request& r : std::exchange(m_queued, {})) failLocked(r, m_failure);
    return false;
}

std::vector<Finished> CurlLoader::Worker::takeFinished(std::string& notice, bool& closed) {
    std::lock_guard lock(m_mutex);
    notice = std::exchange(m_notice, {});
    closed = m_closed;
    return std::exchange(m_finished, {});
}

bool CurlLoader::Worker::waitUntilIdle(double limitMs) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::duration<double, std::milli>(limitMs),
                              [this] { return m_unfinished == 0; });
}

bool CurlLoader::Worker::waitUntilClosed(double limitMs) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::duration<double, std::milli>(limitMs), [this] { return m_closed; });
}

void CurlLoader::Worker::run() {
    if (!startCurl()) return;
    using Clock = std::chrono::steady_clock;
    Clock::time_point idleSince = Clock::now();
    for (;;) {
        std::vector<Request> fresh;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) break;
            fresh.swap(m_queued);
            // Idle long enough: the worker ends, and the frame loop closes libcurl after it.
            const double idleMs = std::chrono::duration<double, std::milli>(Clock::now() - idleSince).count();
            if (fresh.empty() && m_running.empty() && idleMs >= m_closeAfterIdleMs) {
                m_closed = true;
                changedLocked();
                break;
            }
        }
        for (Request& r : fresh) startTransfer(std::move(r));
        int running = 0;
        m_curl->multiPerform(m_multi, &running);
        int left = 0;
        while (CURLMsg* msg = m_curl->multiInfoRead(m_multi, &left))
            if (msg->msg == CURLMSG_DONE) finishTransfer(msg->easy_handle, msg->data.result);
        if (!fresh.empty() || !m_running.empty()) idleSince = Clock::now();
        // Sleeps in the sockets' poll until data moves, a timer of curl's is due, curl_multi_wakeup
        // (a new load, the end) interrupts it, or it is time to close.
        int waitMs = 1000;
        if (m_running.empty()) {
            const double idleMs = std::chrono::duration<double, std::milli>(Clock::now() - idleSince).count();
            waitMs = int(std::clamp(std::ceil(m_closeAfterIdleMs - idleMs), 0.0, 1000.0));
        }
        m_curl->multiPoll(m_multi, nullptr, 0, waitMs, nullptr);
    }
    // The end: transfers still running are cancelled; their connections close here.
    for (auto& t : m_running) {
        m_curl->multiRemoveHandle(m_multi, t->easy);
        m_curl->easyCleanup(t->easy);
    }
    m_running.clear();
}

void CurlLoader::Worker::startTransfer(Request request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    const CurlApi& curl = *m_curl;
    CURL* easy = t->easy = curl.easyInit();
    auto fail = [&](std::string why) {
        std::lock_guard lock(m_mutex);
        failLocked(t->request, std::move(why));
    };
    if (!easy) return fail("libcurl could not make a transfer");
    curl.easySetopt(easy, CURLOPT_URL, t->request.url.c_str());
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(easy, CURLOPT_MAXREDIRS, long(kMaxRedirects));
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, long(m_timeoutMs));
    // A length announced over the limit fails before the body comes.
    curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->request.maxBytes));
    // Compressed bodies are welcome; the limit holds for what they expand to.
    curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, t.get());
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl.easySetopt(easy, CURLOPT_PRIVATE, t.get());
    // Signals are the process's, not a worker thread's: name resolution times out without.
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_USERAGENT, "LittleLessons");
    if (curl.multiAddHandle(m_multi, easy) != CURLM_OK) {
        curl.easyCleanup(easy);
        return fail("libcurl could not start the transfer");
    }
    m_running.push_back(std::move(t));
}

void CurlLoader::Worker::finishTransfer(CURL* easy, CURLcode code) {
    void* context = nullptr;
    m_curl->easyGetinfo(easy, CURLINFO_PRIVATE, &context);
    auto* t = static_cast<Transfer*>(context);
    std::string failure = failureOf(*m_curl, easy, *t, code, m_timeoutMs);
    m_curl->multiRemoveHandle(m_multi, easy);
    m_curl->easyCleanup(easy);
    Finished f{t->request.id, t->request.url, std::nullopt, nullptr, std::move(failure)};
    if (f.failure.empty()) f.body = std::move(t->body);
    const std::optional<PictureLimits> picture = t->request.picture;
    std::erase_if(m_running, [t](const auto& r) { return r.get() == t; });
    if (picture) decodePicture(f, *picture);
    std::lock_guard lock(m_mutex);
    m_finished.push_back(std::move(f));
    --m_unfinished;
    changedLocked();
}

// -- the frame loop's side -------------------------------------------------------------------

CurlLoader::CurlLoader(PostToFrameLoop post) : CurlLoader(std::move(post), Limits{}) {}

CurlLoader::CurlLoader(PostToFrameLoop post, Limits limits)
    : CurlLoader(std::move(post), limits, {std::begin(kCurlLibraries), std::end(kCurlLibraries)}) {}

CurlLoader::CurlLoader(PostToFrameLoop post, Limits limits, std::vector<std::string> libraries)
    : m_post(std::move(post)), m_limits(limits), m_libraries(std::move(libraries)) {}

// The worker goes first (it is joined in its destructor), then the callbacks it never saw.
CurlLoader::~CurlLoader() { m_worker.reset(); }

void CurlLoader::loadText(const std::string& url, TextDone done) {
    if (!refuseUnloadable(url, done, m_post)) start(url, std::move(done), false);
}

void CurlLoader::loadImage(const std::string& url, PictureBox shownIn, ImageDone done) {
    if (!refuseUnloadable(url, done, m_post)) start(url, std::move(done), true, shownIn);
}

void CurlLoader::start(const std::string& url, Done done, bool image, PictureBox shownIn) {
    const uint64_t id = m_nextId++;
    m_dones.emplace(id, std::move(done));
    Request request{id, url, image ? m_limits.maxImageBytes : m_limits.maxTextBytes, std::nullopt};
    if (image) {
        PictureLimits& picture = request.picture.emplace();
        picture.maxPixels = m_limits.maxImagePixels;
        picture.maxDecodeMs = m_limits.maxDecodeMs;
        pixelBox(shownIn, m_pixelsPerUnit, picture.fitWidth, picture.fitHeight);
    }
    if (m_worker && m_worker->submit(request)) return;
    // The first load, or the first since the worker closed: a worker of its own opens libcurl.
    m_worker.reset();
    m_worker = std::make_unique<Worker>(m_limits, m_libraries, m_wake);
    m_worker->submit(request);
}

size_t CurlLoader::deliver() {
    if (!m_worker) return 0;
    std::string notice;
    bool closed = false;
    std::vector<Finished> finished = m_worker->takeFinished(notice, closed);
    if (!notice.empty()) logLine(notice);
    // Idle, it has ended: libcurl closes with it.
    if (closed) m_worker.reset();
    for (Finished& f : finished) {
        auto it = m_dones.find(f.id);
        assert(it != m_dones.end() && "every finished load was started here");
        Done done = std::move(it->second);
        m_dones.erase(it);
        if (auto* text = std::get_if<TextDone>(&done)) {
            m_post([f = std::move(f), done = std::move(*text)]() mutable {
                if (!f.body) logLoadFailure(f.url, f.failure);
                done(std::move(f.body));
            });
        } else {
            m_post([f = std::move(f), done = std::move(std::get<ImageDone>(done))] {
                if (!f.picture) logLoadFailure(f.url, f.failure);
                done(f.picture);
            });
        }
    }
    return finished.size();
}

bool CurlLoader::waitUntilIdle(double limitMs) { return !m_worker || m_worker->waitUntilIdle(limitMs); }

bool CurlLoader::waitUntilClosed(double limitMs) {
    if (m_worker && !m_worker->waitUntilClosed(limitMs)) return false;
    deliver();
    return true;
}

}  // namespace ll
