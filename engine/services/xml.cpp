// xml.cpp - the element look-ups and what the backends' parsers share.
#include "engine/services/xml.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

namespace ll {

// Finds children and attributes by linear scan, and turns element trees into compact JSON and
// back. Both directions recurse one element at a time; reading checks each node as it fills the
// tree, and one bad node fails the whole document. Pointers from the look-ups point into the
// element's own vectors, so changing those can invalidate them.
const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const XmlElement& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

const std::string* XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return &value;
    return nullptr;
}

std::string_view trimXmlSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // A non-space character exists by now, so the backward search succeeds too: " ab " gives first
    // 1, last 2, length 2.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

namespace {

nlohmann::json toJson(const XmlElement& e) {
    nlohmann::json attributes = nlohmann::json::array();
    // Pairs in an array, unlike object keys, keep document order and repeated names.
    for (const auto& [key, value] : e.attributes) attributes.push_back(nlohmann::json::array({key, value}));
    nlohmann::json children = nlohmann::json::array();
    for (const XmlElement& c : e.children) children.push_back(toJson(c));
    return {{"n", e.name}, {"a", std::move(attributes)}, {"t", e.text}, {"c", std::move(children)}};
}

// Only "n" is required; an absent key leaves its field empty, a wrongly typed one fails. After
// false, `out` may be partly filled.
bool fromJson(const nlohmann::json& j, int depth, XmlElement& out) {
    // The root enters at depth 1, so level 256 passes and 257 fails, which bounds the recursion.
    if (depth > kMaxXmlDepth || !j.is_object()) return false;
    const auto name = j.find("n"), attributes = j.find("a"), text = j.find("t"), children = j.find("c");
    if (name == j.end() || !name->is_string()) return false;
    out.name = name->get<std::string>();
    if (text != j.end()) {
        if (!text->is_string()) return false;
        out.text = std::string(trimXmlSpace(text->get<std::string>()));
    }
    if (attributes != j.end()) {
        if (!attributes->is_array()) return false;
        for (const auto& a : *attributes) {
            if (!a.is_array() || a.size() != 2 || !a[0].is_string() || !a[1].is_string()) return false;
            out.attributes.emplace_back(a[0].get<std::string>(), a[1].get<std::string>());
        }
    }
    if (children != j.end()) {
        if (!children->is_array()) return false;
        for (const auto& c : *children)
            if (!fromJson(c, depth + 1, out.children.emplace_back())) return false;
    }
    return true;
}

}  // namespace

std::string xmlToJson(const XmlElement& root) { return toJson(root).dump(); }

std::optional<XmlElement> xmlFromJson(std::string_view json) {
    // The final false turns parse exceptions off; bad text gives a discarded value instead.
    const nlohmann::json j = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    XmlElement root;
    if (j.is_discarded() || !fromJson(j, 1, root)) return std::nullopt;
    return root;
}

void logMalformedXml(std::string_view reason) {
    logLine("xml: the document is malformed: " + std::string(reason));
}

}  // namespace ll
