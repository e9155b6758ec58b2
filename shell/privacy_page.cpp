// privacy_page.cpp - the privacy page's address and its shipped copy.
#include "shell/privacy_page.h"

#include "shell/settings.h"

#include <string>

namespace ll {

void showPrivacyPage(WebView& view, Rect viewport) {
    view.show(std::string(settings::kMakerServer) + settings::kPrivacyPagePath, viewport, settings::kPrivacyPageCopy);
}

}  // namespace ll
