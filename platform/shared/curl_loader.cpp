// curl_loader.cpp - the worker thread over curl's multi interface, and the hand-over to the
// frame loop.
#include "platform/shared/curl_loader.h"

#include "engine/services/log.h"
#include "platform/shared/picture_decoder.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace ll {

namespace {

// One load as the worker knows it: no callback, only what to fetch and how much to take.
struct Request {
    uint64_t id = 0;
    std::string url;
    size_t maxBytes = 0;
};

// A load the worker has finished: the body, or why there is none.
struct Finished {
    uint64_t id = 0;
    std::string url;
    std::optional<std::string> body;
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
std::string failureOf(CURL* easy, const Transfer& t, CURLcode code, double timeoutMs) {
    if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return "the body is over the limit of " + std::to_string(t.request.maxBytes) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) return "no complete answer within " + std::to_string(long(timeoutMs)) + " ms";
    const std::string detail = t.error[0] ? std::string(" (") + t.error + ")" : std::string();
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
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
    if (code != CURLE_OK) return std::string(curl_easy_strerror(code)) + detail;
    if (status < 200 || status > 299) return "HTTP status " + std::to_string(status);
    return {};
}

// The picture of a finished load, or null after logging why there is none. Runs on the frame
// loop.
std::shared_ptr<const Image> decodeLoadedPicture(const Finished& f, int64_t maxPixels) {
    if (!f.body) {
        logLoadFailure(f.url, f.failure);
        return nullptr;
    }
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(f.body->data()), f.body->size());
    PictureLimits limits;
    limits.maxPixels = maxPixels;
    std::string why;
    std::optional<Image> image = decodeOutsidePicture(bytes, limits, why);
    if (!image) {
        logLoadFailure(f.url, why);
        return nullptr;
    }
    return std::make_shared<const Image>(std::move(*image));
}

}  // namespace

// -- the worker ---------------------------------------------------------------------------------

struct CurlLoader::Worker {
    explicit Worker(double timeoutMs);
    ~Worker();

    void submit(Request request);
    std::vector<Finished> takeFinished();
    bool waitUntilIdle(double limitMs);

private:
    void run();
    void startTransfer(Request request);
    void finishTransfer(CURL* easy, CURLcode code);

    const double m_timeoutMs;
    CURLM* m_multi = nullptr;
    // Touched by the worker only.
    std::vector<std::unique_ptr<Transfer>> m_running;

    // Shared with the frame loop, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Request> m_queued;
    std::vector<Finished> m_finished;
    size_t m_unfinished = 0;  // submitted, not yet in m_finished
    bool m_stop = false;

    std::thread m_thread;
};

CurlLoader::Worker::Worker(double timeoutMs) : m_timeoutMs(timeoutMs) {
    // curl's global set-up is not safe to run while another thread uses curl: once, first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    if (!m_multi) {
        logLine("loads: libcurl could not start; every load will fail");
        return;
    }
    m_thread = std::thread([this] { run(); });
}

CurlLoader::Worker::~Worker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    if (m_thread.joinable()) {
        curl_multi_wakeup(m_multi);
        m_thread.join();
    }
    if (m_multi) curl_multi_cleanup(m_multi);
}

void CurlLoader::Worker::submit(Request request) {
    {
        std::lock_guard lock(m_mutex);
        ++m_unfinished;
        if (!m_multi) {
            m_finished.push_back({request.id, request.url, std::nullopt, "libcurl could not start"});
            --m_unfinished;
            return;
        }
        m_queued.push_back(std::move(request));
    }
    curl_multi_wakeup(m_multi);
}

std::vector<Finished> CurlLoader::Worker::takeFinished() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_finished, {});
}

bool CurlLoader::Worker::waitUntilIdle(double limitMs) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::duration<double, std::milli>(limitMs),
                              [this] { return m_unfinished == 0; });
}

void CurlLoader::Worker::run() {
    for (;;) {
        std::vector<Request> fresh;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) break;
            fresh.swap(m_queued);
        }
        for (Request& r : fresh) startTransfer(std::move(r));
        int running = 0;
        curl_multi_perform(m_multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m_multi, &left))
            if (msg->msg == CURLMSG_DONE) finishTransfer(msg->easy_handle, msg->data.result);
        // Sleeps in the sockets' poll until data moves, a timer of curl's is due, or
        // curl_multi_wakeup (a new load, the end) interrupts it.
        curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
    // The end: transfers still running are cancelled; their connections close here.
    for (auto& t : m_running) {
        curl_multi_remove_handle(m_multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    m_running.clear();
}

void CurlLoader::Worker::startTransfer(Request request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    CURL* easy = t->easy = curl_easy_init();
    auto fail = [&](std::string why) {
        std::lock_guard lock(m_mutex);
        m_finished.push_back({t->request.id, t->request.url, std::nullopt, std::move(why)});
        --m_unfinished;
        m_changed.notify_all();
    };
    if (!easy) return fail("libcurl could not make a transfer");
    curl_easy_setopt(easy, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(kMaxRedirects));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(m_timeoutMs));
    // A length announced over the limit fails before the body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->request.maxBytes));
    // Compressed bodies are welcome; the limit holds for what they expand to.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    // Signals are the process's, not a worker thread's: name resolution times out without.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "LittleLessons");
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return fail("libcurl could not start the transfer");
    }
    m_running.push_back(std::move(t));
}

void CurlLoader::Worker::finishTransfer(CURL* easy, CURLcode code) {
    void* context = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &context);
    auto* t = static_cast<Transfer*>(context);
    std::string failure = failureOf(easy, *t, code, m_timeoutMs);
    curl_multi_remove_handle(m_multi, easy);
    curl_easy_cleanup(easy);
    Finished f{t->request.id, t->request.url, std::nullopt, std::move(failure)};
    if (f.failure.empty()) f.body = std::move(t->body);
    std::erase_if(m_running, [t](const auto& r) { return r.get() == t; });
    std::lock_guard lock(m_mutex);
    m_finished.push_back(std::move(f));
    --m_unfinished;
    m_changed.notify_all();
}

// -- the frame loop's side -------------------------------------------------------------------

CurlLoader::CurlLoader(PostToFrameLoop post) : CurlLoader(std::move(post), Limits{}) {}

CurlLoader::CurlLoader(PostToFrameLoop post, Limits limits)
    : m_post(std::move(post)), m_limits(limits), m_worker(std::make_unique<Worker>(limits.timeoutMs)) {}

// The worker goes first (it is joined in its destructor), then the callbacks it never saw.
CurlLoader::~CurlLoader() { m_worker.reset(); }

void CurlLoader::loadText(const std::string& url, TextDone done) {
    if (!refuseUnloadable(url, done, m_post)) start(url, std::move(done), false);
}

void CurlLoader::loadImage(const std::string& url, ImageDone done) {
    if (!refuseUnloadable(url, done, m_post)) start(url, std::move(done), true);
}

void CurlLoader::start(const std::string& url, Done done, bool image) {
    const uint64_t id = m_nextId++;
    m_dones.emplace(id, std::move(done));
    m_worker->submit({id, url, image ? m_limits.maxImageBytes : m_limits.maxTextBytes});
}

size_t CurlLoader::deliver() {
    std::vector<Finished> finished = m_worker->takeFinished();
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
            m_post([f = std::move(f), done = std::move(std::get<ImageDone>(done)), maxPixels = m_limits.maxImagePixels] {
                done(decodeLoadedPicture(f, maxPixels));
            });
        }
    }
    return finished.size();
}

bool CurlLoader::waitUntilIdle(double limitMs) { return m_worker->waitUntilIdle(limitMs); }

}  // namespace ll
