// Fuzz target: the text form of the device's record; what decodes survives its own encoding.
#include "engine/services/record_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool ok = false;
    ll::Record record = ll::decodeRecord(std::string_view(reinterpret_cast<const char*>(data), size), ok);
    if (!ok) return 0;
    bool again = false;
    if (ll::decodeRecord(ll::encodeRecord(record), again) != record || !again) std::abort();
    return 0;
}
