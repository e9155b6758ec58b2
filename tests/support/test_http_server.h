// test_http_server.h - a tiny HTTP server on 127.0.0.1 for the loads tests: canned answers by
// path, on a free port the system picks, on threads of its own (one accepting, one for each
// connection), so that a test makes real requests without any network.
//
//   TestHttpServer server;
//   server.route("/hello", {.body = "hello"});
//   loader.loadText(server.url("/hello"), ...);
//
// Every answer closes its connection. A path without a route answers 404.
// Depends on: POSIX sockets.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace ll::test {

class TestHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        // With false, no Content-Length is sent: the body ends when the connection closes.
        bool announceLength = true;
        // Never answers: the connection is held until the client leaves or the server stops.
        bool hold = false;
        // Sent as it stands in place of a status line, headers and body: replies that break HTTP.
        std::string raw;
    };

    // Listens at once; the test fails (ADD_FAILURE) if it cannot.
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void route(const std::string& path, Response response);
    // "http://127.0.0.1:PORT" followed by `path`.
    std::string url(std::string_view path) const;
    // How many requests have come for `path`, and for any path.
    int requests(const std::string& path) const;
    int totalRequests() const;
    // Blocks until `count` requests have come for `path`, or `limitMs` passed; returns whether
    // they came.
    bool waitForRequests(const std::string& path, int count, double limitMs);
    // Blocks until `count` held connections have been closed by their client (or `limitMs`
    // passed); returns whether they were.
    bool waitForHangUps(int count, double limitMs);

private:
    void acceptLoop();
    void serve(int connection);

    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    int m_port = 0;
    std::thread m_acceptor;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, Response> m_routes;
    std::map<std::string, int> m_requests;
    int m_hangUps = 0;
    std::vector<std::thread> m_connections;
};

}  // namespace ll::test
