// platform_services.cpp - helpers shared by every backend's services.
#include "engine/services/platform_services.h"

#include <cctype>

namespace ll {

std::string_view advertEventName(AdvertEvent event) {
    switch (event) {
        case AdvertEvent::Opened: return "opened";
        case AdvertEvent::Closed: return "closed";
        case AdvertEvent::Failed: return "failed";
        case AdvertEvent::LeftApp: return "leftApp";
        case AdvertEvent::Loaded: return "loaded";
    }
    return "?";
}

bool isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // Control characters and spaces have no place in an address handed to another program.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace ll
