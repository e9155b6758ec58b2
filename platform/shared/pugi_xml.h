// pugi_xml.h - the XmlParser of the desktop and of headless runs, over pugixml.
//
// The document is read with pugixml's usual rules (the five named entities and character
// references replaced, CDATA kept as text, attribute whitespace normalized, any encoding with
// a byte order mark or declaration converted to UTF-8) and turned into the XmlElement tree of
// xml.h. pugixml accepts a few things a strict parser would not (an unknown entity is kept as
// written, a bare '&' is text); what it refuses, and a document with other than one root
// element, is malformed.
// Depends on: engine/services/xml.h; pugixml (in pugi_xml.cpp only).
#pragma once

#include "engine/services/xml.h"

namespace ll {

class PugiXmlParser final : public XmlParser {
public:
    std::optional<XmlElement> parse(std::string_view text) override;
};

}  // namespace ll
