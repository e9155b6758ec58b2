// test_http_server.cpp - the server's sockets and threads.
#include "tests/support/test_http_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace ll::test {

namespace {

// Answers HTTP requests on the loopback interface with replies set in advance, and counts what
// arrives. One thread accepts connections and starts another for each, which reads the request's
// head, counts its path, looks up the reply and sends it or holds the connection. The routes,
// counts and connection list are shared under one mutex, and a condition variable wakes tests
// waiting on the counts. A pipe that carries no bytes stops the threads: they poll its reading end
// beside their socket, and closing its writing end ends their waits.
const char* reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// A send may take only part of the bytes, so this repeats from where the last one stopped; on an
// error the rest is dropped.
void sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // A client that has gone must not end the test process with SIGPIPE.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

std::chrono::duration<double, std::milli> ms(double v) { return std::chrono::duration<double, std::milli>(v); }

}  // namespace

TestHttpServer::TestHttpServer() {
    if (::pipe(m_stopPipe) != 0) {
        ADD_FAILURE() << "test server: no pipe";
        return;
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "test server: cannot listen on 127.0.0.1: " << std::strerror(errno);
        return;
    }
    m_port = ntohs(address.sin_port);
    // Started last, since the thread uses the listener and the pipe. Clients may connect even
    // before it runs: the listening socket queues them.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    // Closing the pipe's writing end wakes every thread that polls its reading end.
    if (m_stopPipe[1] >= 0) ::close(m_stopPipe[1]);
    // The acceptor goes first: once it has ended, m_connections can no longer grow, so the loop
    // below needs no lock. Holding the mutex there could deadlock with a connection thread that
    // needs it to finish.
    if (m_acceptor.joinable()) m_acceptor.join();
    for (std::thread& t : m_connections) t.join();
    if (m_listener >= 0) ::close(m_listener);
    if (m_stopPipe[0] >= 0) ::close(m_stopPipe[0]);
}

void TestHttpServer::route(const std::string& path, Response response) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(response);
}

std::string TestHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

int TestHttpServer::requests(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_requests.find(path);
    return it == m_requests.end() ? 0 : it->second;
}

int TestHttpServer::totalRequests() const {
    std::lock_guard lock(m_mutex);
    int total = 0;
    for (const auto& [path, count] : m_requests) total += count;
    return total;
}

bool TestHttpServer::waitForRequests(const std::string& path, int count, double limitMs) {
    std::unique_lock lock(m_mutex);
    // Counts run from the server's start, not from this call, so a test awaiting a second request
    // passes 2. The wait releases the mutex, which lets the connection threads update the counts.
    return m_changed.wait_for(lock, ms(limitMs), [&] { return m_requests[path] >= count; });
}

bool TestHttpServer::waitForHangUps(int count, double limitMs) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, ms(limitMs), [&] { return m_hangUps >= count; });
}

void TestHttpServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        // No time limit: only a client or the closing pipe ends the wait.
        if (::poll(fds, 2, -1) < 0 || fds[1].revents) return;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard lock(m_mutex);
        m_connections.emplace_back([this, connection] { serve(connection); });
    }
}

void TestHttpServer::serve(int connection) {
    // The request's head: its first line names the path; the rest is read and ignored.
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd fds[2] = {{connection, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || fds[1].revents) break;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, size_t(n));
    }
    // For "GET /hello HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from
    // 4, "/hello". A query string stays part of the path, for routes and counts alike.
    const size_t space = head.find(' ');
    const size_t end = head.find(' ', space + 1);
    if (space == std::string::npos || end == std::string::npos) {
        ::close(connection);
        return;
    }
    const std::string path = head.substr(space + 1, end - space - 1);
    Response response{404, "not found\n", {}, true, false, {}};
    {
        std::lock_guard lock(m_mutex);
        // Counted before any answer goes out, and for paths without a route too, so a waiting test
        // may wake before the client has its reply.
        ++m_requests[path];
        // The reply is copied under the lock, so a later route() call doesn't change one already
        // being sent.
        if (auto it = m_routes.find(path); it != m_routes.end()) response = it->second;
        m_changed.notify_all();
    }
    if (response.hold) {
        // Until the client hangs up (its end reads as closed) or the server stops.
        pollfd fds[2] = {{connection, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) > 0 && !fds[1].revents) {
            // Further bytes from the client are read and dropped; only its leaving counts as a
            // hang-up, not the server's stopping.
            if (::recv(connection, buffer, sizeof buffer, 0) <= 0) {
                std::lock_guard lock(m_mutex);
                ++m_hangUps;
                m_changed.notify_all();
                break;
            }
        }
        ::close(connection);
        return;
    }
    if (!response.raw.empty()) {
        sendAll(connection, response.raw);
        ::close(connection);
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    if (response.announceLength) out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n" + response.body;
    sendAll(connection, out);
    ::close(connection);
}

}  // namespace ll::test
