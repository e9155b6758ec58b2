// data.h - the promotion's settings: the advertising service's identifiers (`Data`), the games
// feed, and the store links of the rate prompt. They belong to the publisher's accounts and
// the maker's server; nothing is read from a configuration file.
//
// A build may point the feed elsewhere (the CMake setting LL_GAMES_FEED_URL; the web build's
// Content-Security-Policy names the same origin), and a run may too (`--feed URL`).
// Depends on: nothing.
#pragma once

#ifndef LL_GAMES_FEED_URL
#define LL_GAMES_FEED_URL "https://www.littlelessons.app/mobileGameAd2.xml"
#endif
#define LL_APP_PACKAGE_ID "app.littlelessons.lessons"

namespace ll {

// The advertising identifiers, in the format of the advert service the backends provide.
struct Data {
    static constexpr const char* adMobID = "ll-app-" LL_APP_PACKAGE_ID;
    static constexpr const char* adMobBanner = "ll-banner-" LL_APP_PACKAGE_ID "-menu";
};

namespace promotion_settings {
// The games feed of the more-games panel (XML_URL2): the maker's server, "mobileGameAd2.xml".
inline constexpr const char* kGamesFeedUrl = LL_GAMES_FEED_URL;
// The store link of the rate prompt (RATE_URL), and the store's web page for the same app,
// opened where the device cannot open the store's own kind of link (desktop, web).
inline constexpr const char* kRateUrl = "market://details?id=" LL_APP_PACKAGE_ID;
inline constexpr const char* kStorePageUrl = "https://play.google.com/store/apps/details?id=" LL_APP_PACKAGE_ID;
}  // namespace promotion_settings

}  // namespace ll

#undef LL_APP_PACKAGE_ID
