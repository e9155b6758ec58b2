// promotion_fixture.h - the whole game on the headless target with real loads, reading its
// games feed from a server of the test's own on 127.0.0.1.
//
//   FeedServer feed;                 // serves the demo feed (its pictures, its pages)
//   PromoGame p(feed.url());         // the game, reading that feed
//   p.g.toStartScreen();
//   p.openPanel();
#pragma once

#include "engine/core/image.h"
#include "platform/headless/real_loads.h"
#include "tests/shell/game_fixture.h"
#include "tests/support/grown_up.h"
#include "tests/support/test_http_server.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace ll::test {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Answers of the test's server.
inline TestHttpServer::Response answer(int status, std::string body = "") {
    TestHttpServer::Response r;
    r.status = status;
    r.body = std::move(body);
    return r;
}
inline TestHttpServer::Response ok(std::string body) { return answer(200, std::move(body)); }
inline TestHttpServer::Response neverAnswers() {
    TestHttpServer::Response r;
    r.hold = true;
    return r;
}

// A games feed of `count` games whose pictures and links are on `origin`, as the demo feed's.
inline std::string feedOf(int count, const std::string& origin) {
    std::string xml = "<games>";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        xml += "<game><image>" + origin + "/pictures/game" + n + ".png</image><link>" + origin + "/games/game" + n +
               ".html</link></game>";
    }
    return xml + "</games>";
}

// The demo feed made by make_demo_feed, served as its own server serves it.
class FeedServer {
public:
    FeedServer() {
        const std::string dir = LL_DEMO_FEED_DIR;
        feed(replaceAll(readFile(dir + "/mobileGameAd2.xml"), "@ORIGIN@", origin()));
        for (int i = 0; i < 11; ++i) {
            const std::string n = "game" + std::to_string(i);
            server.route("/pictures/" + n + ".png", ok(readFile(dir + "/pictures/" + n + ".png")));
            server.route("/games/" + n + ".html", ok(readFile(dir + "/games/" + n + ".html")));
        }
    }
    // Serves `xml` as the feed from now on.
    void feed(std::string xml) { server.route("/mobileGameAd2.xml", ok(std::move(xml))); }
    std::string origin() const { return server.url(""); }
    std::string url() const { return server.url("/mobileGameAd2.xml"); }
    std::string link(int game) const { return server.url("/games/game" + std::to_string(game) + ".html"); }
    int feedRequests() const { return server.requests("/mobileGameAd2.xml"); }

    TestHttpServer server;
};

class PromoGame {
public:
    // `timeoutMs` shortens the loads' time-out (a server that never answers holds each frame
    // step for that long, in real time).
    explicit PromoGame(const std::string& feedUrl, double timeoutMs = kLoadTimeoutMs)
        : player(std::make_shared<HeadlessPlayer>()), loads(*player, limits(timeoutMs)),
          g(player, {"--feed", feedUrl}) {}

    Stage& stage() { return g.stage(); }
    Clip* slot(int n) { return g.s.piece("ad_mc2.buttons_mc.inside_" + std::to_string(n)); }
    // Whether slot n shows a picture.
    bool filled(int n) {
        Clip* s = slot(n);
        Clip* picture = s ? s->child("picture") : nullptr;
        return picture && picture->bitmap();
    }
    int filledCount() {
        int count = 0;
        for (int n = 0; n < 11; ++n) count += filled(n);
        return count;
    }
    // Presses the start screen's more-games button once it has come in.
    void openPanel() {
        g.s.tap("moregames");
        g.s.wait(100ms);
        g.s.expectVisible("ad_mc2");
    }
    const std::vector<std::string>& opened() { return player->browser().opened(); }
    bool gateShown() {
        Clip* gate = g.s.piece("gate_mc");
        return gate && gate->visible();
    }

    std::shared_ptr<HeadlessPlayer> player;
    RealLoads loads;
    GameFixture g;

private:
    static CurlLoader::Limits limits(double timeoutMs) {
        CurlLoader::Limits l;
        l.timeoutMs = timeoutMs;
        return l;
    }
};

}  // namespace ll::test
