// record_store.cpp - the stored text form of a record.
#include "engine/services/record_store.h"

#include <nlohmann/json.hpp>

namespace ll {

std::string encodeRecord(const Record& entries) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : entries) j[key] = value;
    return j.dump();
}

Record decodeRecord(std::string_view text, bool& ok) {
    Record out;
    ok = false;
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) return {};
        out[it.key()] = it.value().get<std::string>();
    }
    ok = true;
    return out;
}

}  // namespace ll
