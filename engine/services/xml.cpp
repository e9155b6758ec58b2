// xml.cpp - the element look-ups and what the backends' parsers share.
#include "engine/services/xml.h"

#include "engine/services/log.h"

namespace ll {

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
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void logMalformedXml(std::string_view reason) {
    logLine("xml: the document is malformed: " + std::string(reason));
}

}  // namespace ll
