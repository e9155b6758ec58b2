// privacy_page.h - showing the maker's privacy page in a web view, with the copy that ships
// with the game in its place when the maker's server cannot be reached (offline, or the server
// down). The start screen's privacy panel shows it; any other screen that offers the privacy
// notice shows it the same way.
// Depends on: engine/services/platform_services.h, settings.h.
#pragma once

#include "engine/services/platform_services.h"

namespace ll {

// Shows the privacy page (settings::kMakerServer + kPrivacyPagePath) in `view` at `viewport`
// (app units), falling back to the shipped copy (settings::kPrivacyPageCopy).
void showPrivacyPage(WebView& view, Rect viewport);

}  // namespace ll
