// Tests of the curl loader against a real HTTP server on 127.0.0.1 (test_http_server.h): what
// arrives, every kind of failure with its one log line, addresses refused before any request,
// the hand-over to the frame loop, and the end of the app with a load in flight.
#include "platform/shared/curl_loader.h"
#include "tests/support/test_http_server.h"
#include "tests/support/test_pictures.h"
#include "tests/support/test_world.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <condition_variable>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ll {
namespace {

using test::TestHttpServer;

// A small picture with an opaque, a half-transparent and a fully transparent pixel.
Image testPicture() {
    Image image = Image::blank(3, 2);
    image.fill({20, 40, 60, 255});
    // Red 255 at alpha 128 is stored as about 128, so a loader that skipped premultiplying would
    // give different bytes.
    premultiply({255, 0, 0, 128}, image.pixel(1, 0));
    premultiply({0, 0, 0, 0}, image.pixel(2, 1));
    return image;
}

// Copies by range, not as a C string, so the zero bytes inside a PNG do not cut it short.
std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A row of a table: an address's path and what it gives (a body, or a failure's reason).
struct Case {
    const char* path;
    const char* expect;
};

// The tables below spell out this limit and the next one in the messages they expect ("1000
// bytes", "300 ms"), so a change here has to be made there too.
constexpr size_t kTextLimit = 1000;
constexpr double kShortTimeoutMs = 300;

struct CurlLoads : ::testing::Test {
    TestHttpServer server;
    test::TestWorld world{R"({"clips": {"Root": {"frames": 1}}})"};
    LogCapture log;
    std::unique_ptr<CurlLoader> loader;

    CurlLoads() {
        server.route("/hello", answer(200, "hello"));
        server.route("/empty", answer(200, ""));
        server.route("/created", answer(201, "made"));
        server.route("/broken", answer(500, "oops"));
        server.route("/moved", redirect("/hello"));
        server.route("/to-file", redirect("file:///etc/passwd"));
        server.route("/loop", redirect("/loop"));
        server.route("/exact", answer(200, std::string(kTextLimit, 'x')));
        server.route("/big", answer(200, std::string(kTextLimit + 1, 'x')));
        // 50,000 bytes with no length given beforehand: the loader can find out that the body is
        // too big only by counting what it receives.
        TestHttpServer::Response unannounced = answer(200, std::string(50 * kTextLimit, 'x'));
        unannounced.announceLength = false;
        server.route("/big-unannounced", unannounced);
        // The held answer never completes, so a load of it ends only by the timeout or by a
        // cancel.
        TestHttpServer::Response held;
        held.hold = true;
        server.route("/slow", held);
        server.route("/picture.png", answer(200, asText(encodePng(testPicture()))));
        std::string broken = asText(encodePng(testPicture()));
        broken.resize(40);  // the signature and the header, then nothing
        server.route("/broken.png", answer(200, broken));
        // A small file that claims 5000 x 4000 pixels, so that the pixel limit refuses it and not
        // the limit on bytes.
        server.route("/huge.jpg", answer(200, test::withSize(test::jpegOf(8, 8, 0, 0, 0), 5000, 4000)));
        server.route("/http09", raw("hello, without a status line\n"));
        server.route("/not-http", raw("SSH-2.0-OpenSSH_9.2\r\n\r\n"));
        server.route("/only-1xx", raw("HTTP/1.1 100 Continue\r\n\r\n"));
        // The padding is 204,800 bytes, about twice the 100 KB of headers that the expected
        // message names.
        server.route("/huge-header", raw("HTTP/1.1 200 OK\r\nX-Pad: " + std::string(200 * 1024, 'p') + "\r\n\r\nhi"));
        server.route("/feed.xml", answer(200, "<games><game><image>a.png</image></game></games>"));
        // The usual loader of these tests. A test that needs other limits calls makeLoader again,
        // which replaces this one.
        makeLoader([](CurlLoader::Limits& l) {
            l.timeoutMs = kShortTimeoutMs;
            l.maxTextBytes = kTextLimit;
        });
    }

    static TestHttpServer::Response answer(int status, std::string body) {
        TestHttpServer::Response r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    // The bytes are the whole reply, status line included if there is to be one, which is how the
    // malformed replies are made.
    static TestHttpServer::Response raw(std::string bytes) {
        TestHttpServer::Response r;
        r.raw = std::move(bytes);
        return r;
    }
    // The target goes into the Location header unchanged, so it may be a path on this server or a
    // full address with another scheme.
    static TestHttpServer::Response redirect(std::string to) {
        TestHttpServer::Response r = answer(302, "");
        r.headers = {{"Location", std::move(to)}};
        return r;
    }

    // A new loader with the default limits as `adjust` changes them, opening the first of
    // `libraries` there is.
    void makeLoader(const std::function<void(CurlLoader::Limits&)>& adjust,
                    std::vector<std::string> libraries = {std::begin(kCurlLibraries), std::end(kCurlLibraries)}) {
        // Starts from the defaults each time, not from the previous loader's limits: a test that
        // sets only maxImageBytes no longer has the 300 ms timeout of the constructor.
        CurlLoader::Limits limits;
        adjust(limits);
        // The loader hands finished work to the stage's queue through this function. It captures
        // the fixture, so the loader must not outlive it. When a loader is replaced, the new one
        // is built before the old one is destroyed.
        loader = std::make_unique<CurlLoader>([this](std::function<void()> fn) { world.stage().post(std::move(fn)); },
                                              limits, std::move(libraries));
    }

    // What the frame loop does between steps, until every load started has been handed over.
    void settle() {
        // The order is fixed: wait until the loads have ended, hand their results over, then step
        // the world so that the posted callbacks run. A failed ASSERT returns from settle only;
        // the caller goes on, and its check of the number of calls fails as well.
        ASSERT_TRUE(loader->waitUntilIdle(10000)) << "a load outlived its timeout";
        loader->deliver();
        world.step();
        EXPECT_EQ(loader->pending(), 0u);
    }

    // The text `path` loads as, checking that its `done` ran exactly once.
    std::optional<std::string> text(const std::string& url) {
        // The callback writes to these locals by reference, so it has to run before this method
        // returns; settle sees to that.
        int calls = 0;
        std::optional<std::string> got;
        loader->loadText(url, [&](std::optional<std::string> t) {
            ++calls;
            got = std::move(t);
        });
        settle();
        EXPECT_EQ(calls, 1) << url;
        return got;
    }

    std::shared_ptr<const Image> picture(const std::string& url, PictureBox shownIn = {}) {
        int calls = 0;
        std::shared_ptr<const Image> got;
        loader->loadImage(url, shownIn, [&](std::shared_ptr<const Image> i) {
            ++calls;
            got = std::move(i);
        });
        settle();
        EXPECT_EQ(calls, 1) << url;
        return got;
    }
};

TEST_F(CurlLoads, TextArrivesWhole) {
    const Case cases[] = {
        {"/hello", "hello"},
        {"/empty", ""},                    // an empty body is still a body
        {"/created", "made"},              // any 2xx status
        {"/moved", "hello"},               // a redirect to another http address is followed
        {"/feed.xml", "<games><game><image>a.png</image></game></games>"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> got = text(server.url(c.path));
        // Asked before the comparison because an empty body and a failed load differ only here:
        // "/empty" gives a string of length 0, a failure gives no string.
        ASSERT_TRUE(got.has_value()) << c.path;
        EXPECT_EQ(*got, c.expect) << c.path;
    }
    // One byte more, the 1001 of "/big", is refused in the next test, so the two together pin the
    // limit to the byte.
    EXPECT_EQ(text(server.url("/exact")), std::string(kTextLimit, 'x')) << "a body of exactly the limit is taken";
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(CurlLoads, EachFailureGivesNothingAndOneLineNamingTheAddress) {
    const Case cases[] = {
        {"/missing", "HTTP status 404"},
        {"/broken", "HTTP status 500"},
        {"/to-file", "redirected to an address that is not http or https"},
        {"/loop", "more than 5 redirects"},
        {"/big", "over the limit of 1000 bytes"},               // announced: refused before the body
        {"/big-unannounced", "over the limit of 1000 bytes"},   // cut off while receiving
        {"/slow", "no complete answer within 300 ms"},
        // Replies that are not HTTP/1.x answers, each named for what it is.
        {"/http09", "the reply is not HTTP/1.x or HTTP/2"},
        {"/not-http", "the reply is not HTTP/1.x or HTTP/2"},
        {"/only-1xx", "the reply ended without a final status"},
        {"/huge-header", "the reply's headers are over 100 KB"},
    };
    for (const Case& c : cases) {
        // Counting from here shows that this one load added exactly one line, whatever the earlier
        // rows logged. The ASSERT below also makes sure there is a last line to read.
        const size_t before = log.lines().size();
        EXPECT_EQ(text(server.url(c.path)), std::nullopt) << c.path;
        ASSERT_EQ(log.lines().size(), before + 1) << c.path;
        const std::string& line = log.lines().back();
        // Built by appending: g++ 12 at -O3 reports a false -Wrestrict for "'" + std::string.
        std::string quoted = "'";
        quoted += server.url(c.path);
        quoted += "'";
        // The search includes the quotes so that the whole address must match: without the closing
        // one, "/big" would also be found in a line about "/big-unannounced".
        EXPECT_NE(line.find(quoted), std::string::npos) << line;
        EXPECT_NE(line.find(c.expect), std::string::npos) << line;
    }
    // The redirect itself is requested once and its target is not followed, nor is the target's
    // path asked of this server.
    EXPECT_EQ(server.requests("/to-file"), 1);
    EXPECT_EQ(server.requests("/etc/passwd"), 0);
    EXPECT_EQ(server.requests("/loop"), 6) << "the first request and five redirects";
}

TEST_F(CurlLoads, AnAddressThatIsNotHttpOrHttpsIsRefusedWithoutARequest) {
    // Cuts the scheme and host off the server's address and leaves the port, so that the ftp and
    // gopher addresses below point at a port where something is listening.
    const std::string port = server.url("").substr(std::string("http://127.0.0.1:").size());
    // The plain literals are wrapped in std::string because a braced list in a range-for needs
    // elements of one type.
    for (const std::string& url : {std::string("file:///etc/passwd"), "ftp://127.0.0.1:" + port + "/hello",
                                   "gopher://127.0.0.1:" + port + "/", std::string("javascript:alert(1)"),
                                   std::string("/hello"), std::string("")}) {
        const size_t before = log.lines().size();
        EXPECT_EQ(text(url), std::nullopt) << url;
        EXPECT_EQ(log.lines().size(), before + 1) << url;
        // The check above does not stop the test when it fails, so the empty log is tested first
        // to keep back() from being called on it.
        EXPECT_TRUE(log.lines().empty() || log.lines().back().find("refused") != std::string::npos) << url;
    }
    std::shared_ptr<const Image> none = picture("file:///tmp/picture.png");
    EXPECT_EQ(none, nullptr);
    // Covers the text loads and the picture load together: no request reached the server for any
    // of them.
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(CurlLoads, APictureArrivesDecodedAndPremultiplied) {
    std::shared_ptr<const Image> got = picture(server.url("/picture.png"));
    ASSERT_NE(got, nullptr);
    const Image want = testPicture();
    ASSERT_EQ(got->width, 3);
    ASSERT_EQ(got->height, 2);
    // Compares the stored bytes of all six pixels, alpha included, with the picture that was
    // encoded.
    EXPECT_EQ(got->rgba, want.rgba);
    const uint8_t* half = got->pixel(1, 0);
    EXPECT_EQ(half[3], 128);
    EXPECT_LE(half[0], half[3]) << "premultiplied: no channel above alpha";
    EXPECT_TRUE(log.lines().empty());
}

// A picture comes at the size it is shown at on the display: its box times the pixels per
// app unit, never fewer than one.
TEST_F(CurlLoads, APictureArrivesScaledToTheBoxItIsShownIn) {
    Image large = Image::blank(1200, 900);
    large.fill({10, 200, 30, 255});
    server.route("/large.png", answer(200, asText(encodePng(large))));
    struct {
        float pixelsPerUnit;
        PictureBox box;
        int width, height;
    } cases[] = {
        {1, {300, 200}, 267, 200},
        {2, {300, 200}, 533, 400},
        {0.5f, {300, 200}, 267, 200},
        {3, {300, 200}, 800, 600},
        {1, {}, 1200, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixelsPerUnit);
        loader->setPixelsPerUnit(c.pixelsPerUnit);
        std::shared_ptr<const Image> got = picture(server.url("/large.png"), c.box);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->width, c.width);
        EXPECT_EQ(got->height, c.height);
        EXPECT_EQ(got->straight(c.width / 2, c.height / 2), (Color{10, 200, 30, 255}));
    }
}

// The first three addresses are answered with status 200, so their failure comes from the picture
// check after a good transfer; the last fails in the transfer, and its line gives the HTTP reason
// instead.
TEST_F(CurlLoads, APictureThatWillNotDecodeOrIsTooLargeGivesNothing) {
    const Case cases[] = {
        {"/broken.png", "cannot decode"},
        {"/hello", "cannot decode"},  // not a picture at all
        {"/huge.jpg", "the picture is 5000 x 4000 pixels, over the limit"},  // never decoded
        {"/missing", "HTTP status 404"},
    };
    for (const Case& c : cases) {
        const size_t before = log.lines().size();
        EXPECT_EQ(picture(server.url(c.path)), nullptr) << c.path;
        ASSERT_EQ(log.lines().size(), before + 1) << c.path;
        EXPECT_NE(log.lines().back().find(server.url(c.path)), std::string::npos) << log.lines().back();
        EXPECT_NE(log.lines().back().find(c.expect), std::string::npos) << log.lines().back();
    }
}

TEST_F(CurlLoads, PicturesHaveTheirOwnLimits) {
    // A PNG's signature and header chunk alone take 8 + 25 = 33 bytes, so any PNG is over 30.
    makeLoader([](CurlLoader::Limits& l) { l.maxImageBytes = 30; });
    EXPECT_EQ(picture(server.url("/picture.png")), nullptr);
    EXPECT_TRUE(log.contains("over the limit of 30 bytes"));
    // 3 x 2 is 6 pixels, one more than allowed.
    makeLoader([](CurlLoader::Limits& l) { l.maxImagePixels = 5; });
    EXPECT_EQ(picture(server.url("/picture.png")), nullptr);
    EXPECT_TRUE(log.contains("the picture is 3 x 2 pixels, over the limit of 5"));
    // One byte would refuse any real picture if the text limit were applied to it.
    makeLoader([](CurlLoader::Limits& l) { l.maxTextBytes = 1; });
    EXPECT_NE(picture(server.url("/picture.png")), nullptr) << "the text limit is not the pictures'";
}

TEST_F(CurlLoads, WithoutLibcurlEveryLoadFailsAfterOneLineSayingSo) {
    makeLoader([](CurlLoader::Limits&) {}, {"libcurl-not-here.so.4", "libcurl-nor-here.so.4"});
    loader->deliver();
    EXPECT_TRUE(log.lines().empty()) << "nothing is opened before the first load";
    EXPECT_EQ(text(server.url("/hello")), std::nullopt);
    EXPECT_EQ(picture(server.url("/picture.png")), nullptr);
    // One line for the missing library and one for each of the two loads; the second load does not
    // repeat the first line.
    ASSERT_EQ(log.lines().size(), 3u);
    // rfind with position 0 can match only at the start of the line, so this tests how the line
    // begins.
    EXPECT_EQ(log.lines()[0].rfind("loads: libcurl is missing (libcurl-not-here.so.4", 0), 0u) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("libcurl-nor-here.so.4"), std::string::npos) << "every library tried is named";
    EXPECT_NE(log.lines()[0].find("every load will fail"), std::string::npos) << log.lines()[0];
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_NE(log.lines()[i].find("could not load '" + server.url(i == 1 ? "/hello" : "/picture.png") + "'"),
                  std::string::npos) << log.lines()[i];
        EXPECT_NE(log.lines()[i].find("libcurl is missing"), std::string::npos) << log.lines()[i];
    }
    EXPECT_EQ(server.totalRequests(), 0);

    // A library that is missing is passed over for the next one named.
    makeLoader([](CurlLoader::Limits&) {}, {"libcurl-not-here.so.4", kCurlLibraries[1]});
    // The log is the fixture's and outlives the loader, so the count staying at 3 shows that
    // passing over a missing library logs nothing when a later one opens.
    EXPECT_EQ(text(server.url("/hello")), "hello");
    EXPECT_EQ(log.lines().size(), 3u);
}

// Whether a libcurl the loader opens is in the process.
bool curlIsOpen() {
    // RTLD_NOLOAD makes dlopen return a handle only for a library that is already in the process,
    // so asking does not load it.
    for (const char* name : kCurlLibraries)
        if (void* library = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
            // The handle counts as one more reference even with RTLD_NOLOAD. Without giving it
            // back, this check would itself keep the library open and the later checks would fail.
            dlclose(library);
            return true;
        }
    return false;
}

TEST_F(CurlLoads, LibcurlIsOpenedByTheFirstLoadAndClosedWhileNoneRuns) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer a closed libcurl stays mapped (curl_loader.cpp, kOpenFlags)";
#endif
    // Open for 20 ms after the last load; the slow one runs to its timeout of 300 ms.
    makeLoader([](CurlLoader::Limits& l) {
        l.timeoutMs = kShortTimeoutMs;
        l.closeAfterIdleMs = 20;
    });
    loader->deliver();
    EXPECT_FALSE(curlIsOpen()) << "not before the first load";
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> got;
        loader->loadText(server.url("/slow"), [&](auto t) { got.push_back(t.value_or("none")); });
        loader->loadText(server.url("/hello"), [&](auto t) { got.push_back(t.value_or("none")); });
        settle();
        EXPECT_EQ(got, (std::vector<std::string>{"hello", "none"})) << "round " << round;
        EXPECT_TRUE(log.contains("no complete answer within 300 ms")) << "a load running keeps it open";
        ASSERT_TRUE(loader->waitUntilClosed(10000));
        EXPECT_FALSE(curlIsOpen()) << "round " << round;
    }
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(CurlLoads, DoneRunsOnTheFrameLoopInTheStepAfterTheHandOver) {
    const std::thread::id frameLoop = std::this_thread::get_id();
    std::vector<std::string> ran;
    std::vector<uint64_t> steps;
    auto record = [&](const char* what) {
        return [&, what](auto) {
            EXPECT_EQ(std::this_thread::get_id(), frameLoop);
            ran.push_back(what);
            steps.push_back(world.stage().stepCount());
        };
    };
    loader->loadText(server.url("/hello"), record("hello"));
    loader->loadImage("file:///etc/passwd", {}, record("refused"));
    EXPECT_TRUE(ran.empty()) << "never inside the call, not even for a refusal";
    ASSERT_TRUE(loader->waitUntilIdle(10000));
    EXPECT_TRUE(ran.empty()) << "finished on the worker, not yet handed over";
    const uint64_t before = world.stage().stepCount();
    EXPECT_EQ(loader->deliver(), 1u);
    EXPECT_TRUE(ran.empty()) << "handed over: waits for the next frame step";
    world.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"refused", "hello"}));
    EXPECT_EQ(steps, (std::vector<uint64_t>{before + 1, before + 1}));
    world.step(3);
    EXPECT_EQ(ran.size(), 2u) << "each once";
}

// A frame loop that sleeps until its next step is woken for each load that ends (done or
// failed) and for the worker's close, and each time what woke it is there to take.
TEST_F(CurlLoads, TheWorkerWakesASleepingFrameLoopForEachHandOver) {
    std::mutex mutex;
    std::condition_variable woke;
    int wakes = 0;
    const std::thread::id frameLoop = std::this_thread::get_id();
    bool onWorker = true;
    makeLoader([](CurlLoader::Limits& l) {
        l.timeoutMs = kShortTimeoutMs;
        l.closeAfterIdleMs = 20;
    });
    loader->setWake([&] {
        std::lock_guard lock(mutex);
        onWorker = onWorker && std::this_thread::get_id() != frameLoop;
        ++wakes;
        woke.notify_all();
    });
    // Sleeps until woken (a test that never wakes fails after 10 s, not at once).
    auto sleepUntilWoken = [&](int count) {
        std::unique_lock lock(mutex);
        return woke.wait_for(lock, std::chrono::seconds(10), [&] { return wakes >= count; });
    };
    std::vector<std::string> got;
    loader->loadText(server.url("/hello"), [&](auto t) { got.push_back(t.value_or("none")); });
    ASSERT_TRUE(sleepUntilWoken(1));
    EXPECT_EQ(loader->deliver(), 1u) << "woken once it can be taken";
    loader->loadText(server.url("/broken"), [&](auto t) { got.push_back(t.value_or("none")); });
    ASSERT_TRUE(sleepUntilWoken(2));
    EXPECT_EQ(loader->deliver(), 1u);
    world.step();
    EXPECT_EQ(got, (std::vector<std::string>{"hello", "none"}));
    ASSERT_TRUE(sleepUntilWoken(3)) << "the worker's close wakes it too, so that libcurl is closed";
    EXPECT_EQ(loader->deliver(), 0u);
    std::lock_guard lock(mutex);
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(wakes, 3);
}

// Both callbacks run in the single step that settle makes, so their order reflects which load
// ended first: "/hello" was started second and is still ahead of the one that waits 300 ms.
TEST_F(CurlLoads, LoadsRunSideBySide) {
    std::vector<std::string> ran;
    loader->loadText(server.url("/slow"), [&](auto) { ran.push_back("slow"); });
    loader->loadText(server.url("/hello"), [&](auto) { ran.push_back("hello"); });
    settle();
    EXPECT_EQ(ran, (std::vector<std::string>{"hello", "slow"})) << "the quick load does not wait behind the slow one";
}

TEST_F(CurlLoads, TheEndOfTheAppCancelsALoadInFlight) {
    // A timeout far beyond the test: only the cancel can end this load.
    makeLoader([](CurlLoader::Limits& l) { l.timeoutMs = 3600 * 1000.0; });
    bool ran = false;
    loader->loadText(server.url("/slow"), [&](auto) { ran = true; });
    // The request must have reached the server before the loader goes. Otherwise the load could be
    // cancelled before it had connected, and there would be no hang-up to see below.
    ASSERT_TRUE(server.waitForRequests("/slow", 1, 10000));
    loader.reset();
    EXPECT_TRUE(server.waitForHangUps(1, 10000)) << "the connection was closed, not left open";
    // Gives anything that was still posted to the stage the chance to run, so that the flag
    // staying false means something.
    world.step(3);
    EXPECT_FALSE(ran) << "the game being torn down is not called";
    // A cancelled load is not reported as a failure, unlike one that times out.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace ll
