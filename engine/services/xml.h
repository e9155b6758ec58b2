// xml.h - XML documents as a plain tree of elements, for the games feed. One parser per
// backend (pugixml on the desktop and in headless runs, the browser's DOMParser on the web);
// both give the same tree for a well-formed document.
// Depends on: nlohmann-json (xml.cpp, for the JSON form).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ll {

// One element: its name as written (with any prefix, "media:image"), its attributes in
// document order (entities replaced, values as the XML rules normalize them), its own
// character data and its child elements in order. `text` joins the element's own text and
// CDATA sections in order (not its children's), entities replaced, with the whitespace at
// either end removed (pretty-printed feeds wrap values in newlines and indentation).
// Comments, processing instructions and the doctype are left out.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;

    // The first child element named `childName`, or null.
    const XmlElement* child(std::string_view childName) const;
    // The value of the attribute named `attributeName`, or null.
    const std::string* attribute(std::string_view attributeName) const;
};

// Documents nested deeper than this are refused (the tree is built and walked recursively).
inline constexpr int kMaxXmlDepth = 256;

class XmlParser {
public:
    virtual ~XmlParser() = default;
    // The document's root element. Malformed XML (and a document without exactly one root
    // element, or nested deeper than kMaxXmlDepth) logs one line and returns nullopt.
    virtual std::optional<XmlElement> parse(std::string_view text) = 0;
};

// The tree as JSON text: E = {"n": name, "a": [[name, value], ...], "t": text, "c": [E, ...]}.
// The web page hands its parser's tree over in this form; tests and probes compare trees in it.
std::string xmlToJson(const XmlElement& root);
// The tree of such a JSON text, its texts trimmed as XmlElement::text is; nullopt when the
// text is not that form or is nested deeper than kMaxXmlDepth.
std::optional<XmlElement> xmlFromJson(std::string_view json);

// -- for backends -------------------------------------------------------------------------------

// `text` without the XML whitespace (space, tab, CR, LF) at either end.
std::string_view trimXmlSpace(std::string_view text);
// Logs the one line of a malformed document: "xml: the document is malformed: REASON".
void logMalformedXml(std::string_view reason);

}  // namespace ll
