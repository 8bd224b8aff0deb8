#pragma once
// The configuration documents the game downloads, read with pugixml. They
// come from a server, so the reader takes no chances: text past a size limit
// is refused before parsing, a document type declaration is skipped, never
// followed, and no entity beyond the five of XML itself and character
// references is expanded. The look-ups are the ones the game makes: the root
// by name, direct children by name, attributes by name, where an attribute
// that is absent is told apart from one that is empty.
//
//   engine::XmlDocument doc;
//   if (!doc.parse(text)) log(doc.error());
//   engine::XmlNode root = doc.root("GameData");
//   std::optional<std::string> on = root.child("FBAds").attribute("On");

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace engine {

// An element of a document, or nothing. Valid while its document lives and
// is not parsed again; an empty node answers every look-up with nothing.
class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const { return node_ != nullptr; }
    bool empty() const { return node_ == nullptr; }

    // The element's name; "" for an empty node.
    std::string_view name() const;
    // The first direct child element with this name.
    XmlNode child(std::string_view name) const;
    // The attribute's value, or nothing when the element has no such attribute.
    std::optional<std::string> attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const { return attribute(name).has_value(); }

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
    // The same limit the HTTP client puts on a document's body.
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{1} << 20;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces what the document held. On failure the document is empty and
    // error() says why, with the byte offset where the reader gave up.
    bool parse(std::string_view text, std::size_t maxBytes = kDefaultMaxBytes);

    // The document element when it has this name, else an empty node.
    XmlNode root(std::string_view name) const;
    // The document element whatever its name.
    XmlNode root() const;

    bool loaded() const { return loaded_; }
    const std::string& error() const { return error_; }

private:
    std::unique_ptr<pugi::xml_document> doc_;
    bool loaded_ = false;
    std::string error_;
};

}  // namespace engine
