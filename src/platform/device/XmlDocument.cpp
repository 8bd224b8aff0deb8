/*
 * Keeps a pugixml tree behind small handles: parse builds the tree, root gives out an XmlNode, and
 * child and attribute walk on from there. A handle is a raw pointer into the tree and owns
 * nothing. Look-ups can be chained without checks in between, because an empty node answers with
 * another empty node or with no value.
 */
#include "platform/device/XmlDocument.h"

#include <fmt/format.h>

#include <pugixml.hpp>

namespace engine {

namespace {

// Elements, attributes, CDATA, line ends and the standard escapes; no
// processing instructions, comments or document type are kept. pugixml
// never resolves external or declared entities, whatever the options, so a
// hostile DTD cannot make the reader fetch or blow up anything.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute;

pugi::xml_node wrap(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

}  // namespace

std::string_view XmlNode::name() const { return node_ ? std::string_view(wrap(node_).name()) : std::string_view(); }

XmlNode XmlNode::child(std::string_view name) const {
    if (!node_) return {};
    // Text and CDATA nodes have an empty name in pugixml, so without the type check a look-up for
    // "" would match them.
    for (pugi::xml_node c = wrap(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return XmlNode(c.internal_object());
    return {};
}

std::optional<std::string> XmlNode::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute a = wrap(node_).first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

// The special members are defined here because the header only declares pugi::xml_document, and
// unique_ptr needs the full type to delete it.
XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

// The old tree goes first, so handles from the last parse end even when the new text is refused
// for its size. The limit itself is allowed: with maxBytes 1048576, a text of 1048576 bytes passes
// and one of 1048577 does not.
bool XmlDocument::parse(std::string_view text, std::size_t maxBytes) {
    doc_->reset();
    loaded_ = false;
    error_.clear();
    if (text.size() > maxBytes) {
        error_ = fmt::format("document of {} bytes is over the limit of {} bytes", text.size(), maxBytes);
        return false;
    }
    // load_buffer parses a copy of its own, so the tree does not depend on the caller's text
    // afterwards.
    const pugi::xml_parse_result result = doc_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
    if (!result) {
        error_ = fmt::format("{} at offset {}", result.description(), result.offset);
        doc_->reset();
        return false;
    }
    if (!doc_->document_element()) {
        error_ = "no document element";
        doc_->reset();
        return false;
    }
    loaded_ = true;
    return true;
}

XmlNode XmlDocument::root(std::string_view name) const {
    XmlNode r = root();
    return r.name() == name ? r : XmlNode();
}

XmlNode XmlDocument::root() const {
    pugi::xml_node element = doc_->document_element();
    return element ? XmlNode(element.internal_object()) : XmlNode();
}

}  // namespace engine
