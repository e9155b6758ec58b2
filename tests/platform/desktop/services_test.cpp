// Tests of the desktop's services that need no window: the browser's address check, the web
// view stand-in's navigation handling and the stand-in adverts.
#include "platform/desktop/browser.h"
#include "platform/desktop/device_seed.h"
#include "platform/shared/stand_in_adverts.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ll {
namespace {

// Stands in for the frame loop: posted work waits until step() runs it.
struct FrameLoop {
    std::vector<std::function<void()>> posted;
    PostToFrameLoop post() {
        // The function returned keeps a pointer to this loop, so the loop must outlive whatever it
        // is given to and must not be moved.
        return [this](std::function<void()> fn) { posted.push_back(std::move(fn)); };
    }
    void step() {
        // The queue is taken out before any of it runs. Work posted by a running function then
        // lands in the emptied list and waits for the next step, and the loop below doesn't walk a
        // vector that is growing.
        auto now = std::move(posted);
        // A moved-from vector is valid, but its contents are not specified, so it is emptied
        // explicitly.
        posted.clear();
        for (auto& fn : now) fn();
    }
};

TEST(DesktopBrowser, HandsOnlyWebAddressesToTheOpener) {
    std::vector<std::string> opened;
    // The opener is passed in, so no real browser starts. It answers like a command's exit status:
    // 0 means it worked, and the next test uses -1 for failure.
    DesktopBrowser browser([&](const std::string& url) {
        opened.push_back(url);
        return 0;
    });
    LogCapture log;
    EXPECT_TRUE(browser.open("https://example.org/privacy"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "https://a b", ""})
        EXPECT_FALSE(browser.open(bad)) << bad;
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    // Five refused addresses give five entries, so the accepted one logged nothing.
    EXPECT_EQ(log.lines().size(), 5u) << "one line for each refusal";
}

TEST(DesktopBrowser, AFailingOpenerIsReportedAsFailure) {
    DesktopBrowser browser([](const std::string&) { return -1; });
    LogCapture log;
    EXPECT_FALSE(browser.open("https://example.org"));
    EXPECT_TRUE(log.contains("could not open https://example.org"));
}

struct WebViewTest : ::testing::Test {
    std::vector<std::string> opened;
    DesktopBrowser browser{[this](const std::string& url) {
        opened.push_back(url);
        return 0;
    }};
    FrameLoop loop;
    BrowserWebView view{browser, loop.post()};
};

TEST_F(WebViewTest, AShownPageOpensInTheBrowserInTheNextFrameStep) {
    std::vector<std::string> asked;
    // This handler only looks. As it does not call preventDefault(), the page goes on to the
    // browser after it has been asked about.
    view.onLocationChanging([&](NavigationRequest& r) { asked.push_back(r.url); });
    view.show("https://example.org/a", Rect::fromXYWH(10, 20, 300, 200));
    EXPECT_TRUE(opened.empty()) << "the handler runs in the frame loop, not inside show()";
    loop.step();
    EXPECT_EQ(asked, std::vector<std::string>{"https://example.org/a"});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
    EXPECT_TRUE(view.shown());
    EXPECT_FLOAT_EQ(view.viewport().width(), 300);
}

TEST_F(WebViewTest, TheLocationHandlerCanCancel) {
    // Cancels by address, so the same handler shows both outcomes: the first page is stopped, and
    // the second still opens, which proves that a cancelled page does not block later ones.
    view.onLocationChanging([](NavigationRequest& r) {
        if (r.url.find("close") != std::string::npos) r.preventDefault();
    });
    view.show("https://example.org/close", {});
    loop.step();
    EXPECT_TRUE(opened.empty());
    view.show("https://example.org/page", {});
    loop.step();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/page"});
}

TEST_F(WebViewTest, APageHiddenOrReplacedBeforeTheStepIsNotOpened) {
    view.show("https://example.org/a", {});
    // The page is withdrawn while its opening still waits for the frame loop, so the step below
    // must notice that it is no longer wanted.
    view.hide();
    loop.step();
    EXPECT_TRUE(opened.empty());
    view.show("https://example.org/b", {});
    // The second show() comes before the step, so it replaces the first. The one step then opens c
    // once and b not at all.
    view.show("https://example.org/c", {});
    loop.step();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/c"});
}

TEST_F(WebViewTest, AShippedCopyOpensInPlaceOfAPageThatCannotBeLoaded) {
    std::vector<std::string> shipped;
    bool reachable = true;
    view.setFallback([&](const std::string&, std::function<void(bool)> done) { loop.post()([&, done] { done(reachable); }); },
                     [&](const std::string& copy) { shipped.push_back(copy); });
    LogCapture log;
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        reachable = online;
        opened.clear();
        shipped.clear();
        view.show("https://example.org/privacy-mobile.html", {}, "privacy-mobile.html");
        loop.step();
        loop.step();
        EXPECT_EQ(opened.size(), online ? 1u : 0u);
        EXPECT_EQ(shipped, online ? std::vector<std::string>{} : std::vector<std::string>{"privacy-mobile.html"});
    }
    EXPECT_TRUE(log.contains("cannot be loaded; showing the copy that ships with the game"));
    // A page without a copy opens as it is, whatever the probe would say.
    opened.clear();
    view.show("https://example.org/other", {});
    loop.step();
    loop.step();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/other"});
}

TEST(StandInAdverts, EventsArriveInTheFrameLoopInCycleOrder) {
    FrameLoop loop;
    StandInAdverts adverts(loop.post(), nullptr);
    std::vector<AdvertEvent> got;
    adverts.onEvent([&](const AdvertNotice& n) {
        got.push_back(n.event);
        EXPECT_EQ(n.type, "banner");
        EXPECT_EQ(n.errorCode != 0, n.event == AdvertEvent::Failed);
    });
    const std::vector<AdvertEvent> cycle = {AdvertEvent::Opened, AdvertEvent::Closed, AdvertEvent::Failed,
                                            AdvertEvent::LeftApp, AdvertEvent::Loaded, AdvertEvent::Opened};
    std::vector<AdvertEvent> injected;
    for (size_t i = 0; i < cycle.size(); ++i) injected.push_back(adverts.injectNext());
    EXPECT_EQ(injected, cycle);
    EXPECT_TRUE(got.empty());
    loop.step();
    EXPECT_EQ(got, cycle);
}

TEST(StandInAdverts, TheStripIsDrawnOnlyWhenADeveloperAsksAndWhileShown) {
    FrameLoop loop;
    StandInAdverts adverts(loop.post(), nullptr);
    LogCapture log;
    adverts.initialise("app");
    adverts.setUpBanner("banner", BannerSize::SmartBannerPortrait);
    adverts.loadBanner({});
    EXPECT_TRUE(log.contains("refused a request not tagged for child-directed treatment"));
    EXPECT_EQ(adverts.bannerLoads(), 0);
    adverts.loadBanner({.tagForChildDirectedTreatment = true});
    EXPECT_EQ(adverts.bannerLoads(), 1);
    EXPECT_EQ(adverts.appId(), "app");
    EXPECT_EQ(adverts.bannerUnit(), "banner");
    DrawList list;
    adverts.addBanner(list);
    EXPECT_TRUE(list.items.empty());
    adverts.showBanner();
    adverts.addBanner(list);
    EXPECT_TRUE(list.items.empty()) << "a user never sees the stand-in over the game";
    adverts.setStripDrawn(true);  // a developer asked for it
    adverts.addBanner(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    ASSERT_NE(item.graphic, nullptr);
    Rect onScreen = item.world.mapRect(item.graphic->bounds);
    EXPECT_GE(onScreen.x0, 0);
    EXPECT_LE(onScreen.x1, 1280);
    EXPECT_GE(onScreen.y0, 0);
    EXPECT_LT(onScreen.y1, 70) << "a strip along the top, clear of the privacy notice at the bottom";
    EXPECT_NEAR(onScreen.centre().x, 640, 1);
    adverts.hideBanner();
    list.clear();
    adverts.addBanner(list);
    EXPECT_TRUE(list.items.empty());
}

TEST(DeviceSeed, EveryRunDrawsAnotherSeed) {
    std::set<uint64_t> seeds;
    for (int run = 0; run < 4; ++run) seeds.insert(deviceSeed());
    EXPECT_EQ(seeds.size(), 4u);
}

}  // namespace
}  // namespace ll
