// loader.cpp - the address check and the failure line that every backend's loader shares.
#include "engine/services/loader.h"

#include "engine/core/log.h"
#include "engine/services/platform_services.h"

namespace ll {

bool loadableAddress(std::string_view url) {
    if (isWebAddress(url)) return true;
    logLine("loads: refused '" + std::string(url) + "': only http and https addresses are loaded");
    return false;
}

void logLoadFailure(std::string_view url, std::string_view reason) {
    logLine("loads: could not load '" + std::string(url) + "': " + std::string(reason));
}

}  // namespace ll
