// pugi_xml.cpp - pugixml's document turned into XmlElements.
#include "platform/shared/pugi_xml.h"

#include <pugixml.hpp>

#include <string>

namespace ll {

namespace {

// Fills `out` from `node` and its children; false when the tree is nested too deeply.
bool convert(const pugi::xml_node& node, int depth, XmlElement& out) {
    if (depth > kMaxXmlDepth) return false;
    out.name = node.name();
    for (const pugi::xml_attribute& a : node.attributes()) out.attributes.emplace_back(a.name(), a.value());
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata: text += child.value(); break;
        case pugi::node_element:
            if (!convert(child, depth + 1, out.children.emplace_back())) return false;
            break;
        default: break;  // comments, processing instructions
        }
    }
    out.text = std::string(trimXmlSpace(text));
    return true;
}

}  // namespace

std::optional<XmlElement> PugiXmlParser::parse(std::string_view text) {
    pugi::xml_document doc;
    // Whitespace-only text is kept so that an element's text joins its pieces as written
    // ("a <b/> c" keeps its spaces), as the browser's parser does.
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment, pugi::encoding_auto);
    if (!result) {
        logMalformedXml(std::string(result.description()) + " at byte " + std::to_string(result.offset));
        return std::nullopt;
    }
    pugi::xml_node root;
    int roots = 0;
    for (const pugi::xml_node& node : doc.children()) {
        if (node.type() == pugi::node_element) {
            root = node;
            ++roots;
        } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
                   !trimXmlSpace(node.value()).empty()) {
            logMalformedXml("text outside the root element");
            return std::nullopt;
        }
    }
    if (roots != 1) {
        logMalformedXml(roots == 0 ? "no root element" : "more than one root element");
        return std::nullopt;
    }
    XmlElement out;
    if (!convert(root, 1, out)) {
        logMalformedXml("elements nested deeper than " + std::to_string(kMaxXmlDepth));
        return std::nullopt;
    }
    return out;
}

}  // namespace ll
