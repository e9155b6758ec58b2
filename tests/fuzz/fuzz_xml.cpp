// Fuzz target: the XML reader of the desktop and headless runs (the games feed).
#include "platform/shared/pugi_xml.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ll::PugiXmlParser parser;
    (void)parser.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
