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
    // A value of any other kind is kept as its JSON text: the record stays readable, and a key
    // whose presence is what counts (the consent's `user`) is not lost over its value.
    for (auto it = j.begin(); it != j.end(); ++it)
        out[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    ok = true;
    return out;
}

}  // namespace ll
