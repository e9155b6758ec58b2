// settings.h - the addresses and identifiers of the maker that the app uses. They are
// settings, kept here in one place; nothing is read from a configuration file.
#pragma once

#include <string>

namespace ll::settings {

// The maker's web server; pages and feeds are paths below it.
inline constexpr const char* kMakerServer = "https://www.littlelessons.app/";
// The privacy page shown in the privacy panel's web view.
inline constexpr const char* kPrivacyPagePath = "privacy-mobile.html";
// The text stored under `user` in the record "nocookiesvar" once the privacy bar is closed;
// only the key's presence is ever read back.
inline constexpr const char* kConsentMarker = "accepted";

// The games feed of the more-games panel (XML_URL2). A build may point it elsewhere
// (LL_GAMES_FEED_URL, e.g. the demo feed on this machine); the web build's
// Content-Security-Policy names the same origin.
inline constexpr const char* kGamesFeedPath = "mobileGameAd2.xml";
inline std::string gamesFeedUrl() {
#ifdef LL_GAMES_FEED_URL
    return LL_GAMES_FEED_URL;
#else
    return std::string(kMakerServer) + kGamesFeedPath;
#endif
}
// The app's package identifier in the stores.
#define LL_APP_PACKAGE_ID "app.littlelessons.lessons"
// The store link of the rate prompt (RATE_URL), and the store's web page for the same app,
// opened where the device cannot open the store's own kind of link (desktop, web).
inline constexpr const char* kRateUrl = "market://details?id=" LL_APP_PACKAGE_ID;
inline constexpr const char* kStorePageUrl = "https://play.google.com/store/apps/details?id=" LL_APP_PACKAGE_ID;
#undef LL_APP_PACKAGE_ID

}  // namespace ll::settings
