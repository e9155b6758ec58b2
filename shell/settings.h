// settings.h - the addresses and identifiers of the maker that the app uses. They are
// settings, kept here in one place; nothing is read from a configuration file.
#pragma once

namespace ll::settings {

// The maker's web server; pages and feeds are paths below it.
inline constexpr const char* kMakerServer = "https://www.littlelessons.app/";
// The privacy page shown in the privacy panel's web view.
inline constexpr const char* kPrivacyPagePath = "privacy-mobile.html";
// The copy of that page that ships with the game (server/privacy-mobile.html, a path in the
// built assets), shown when the maker's server cannot be reached.
inline constexpr const char* kPrivacyPageCopy = "privacy-mobile.html";
// The text stored under `user` in the record "nocookiesvar" once the privacy bar is closed;
// only the key's presence is ever read back.
inline constexpr const char* kConsentMarker = "accepted";

}  // namespace ll::settings
