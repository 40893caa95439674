#pragma once
// The XML document helpers that the static-data XML readers and writers call for every
// element, over pugixml. pugixml keeps no node outside a tree, so an element is created and
// appended in one step; callers check what they write before they create anything.
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace StaticData {

class XmlSerializerUtility {
public:
    // A new element `name` appended as the last child of `father`, which must belong to `doc`.
    // Throws ArgumentException for a name that is no XML name (nothing is appended),
    // NullReferenceException for a null father.
    static pugi::xml_node CreateElement(pugi::xml_document& doc, pugi::xml_node father, std::string_view name);
    // Sets the attribute `key`, creating it when the node has none of that name. A null node
    // only warns.
    static void AddAttribute(pugi::xml_document& doc, pugi::xml_node node, std::string_view key, std::string_view value);
    // Replaces the node's content by one text (none for the empty text). A null node warns,
    // then throws NullReferenceException.
    static void SetInnerText(pugi::xml_node node, std::string_view text);
    // Moves `child` (of the same document) to the end of `father`'s children.
    static void AppendChild(pugi::xml_node father, pugi::xml_node child);

    // Child nodes of every kind count: elements, text, character data, comments.
    static int GetChildrenNum(pugi::xml_node node);  // throws NullReferenceException for null
    static pugi::xml_node GetChildrenNode(pugi::xml_node node, int index);
    // The first child of any kind with exactly this name; text nodes are "#text", character
    // data "#cdata-section", comments "#comment". Null for a null node.
    static pugi::xml_node GetChildrenNode(pugi::xml_node node, std::string_view name);

    // The text and character data of the subtree in document order, comments left out,
    // trimmed; of a text or comment node its own value. A null node warns, then throws
    // NullReferenceException.
    static std::string GetInnerText(pugi::xml_node node);
    // GetInnerText without a copy where the text is one node's (the usual element holding one
    // text); otherwise the text is built in `scratch`, which the view then points into.
    static std::string_view InnerTextView(pugi::xml_node node, std::string& scratch);
    // True when the inner text is empty; stops at the first text that is not blank.
    static bool IsInnerTextEmpty(pugi::xml_node node);

    // The child of that name or position when it is an element, else null.
    static pugi::xml_node GetSubElement(pugi::xml_node element, std::string_view name);
    static pugi::xml_node GetSubElement(pugi::xml_node element, int index);
    // Every child of that name in document order, null where the child is no element; absent
    // for a null element or one without children.
    static std::optional<std::vector<pugi::xml_node>> GetSubElements(pugi::xml_node element, std::string_view name);

    // The name a node goes by in the look-ups above.
    // NodeName(node) == name, without measuring the node's name first.
    static bool NameEquals(pugi::xml_node node, std::string_view name);
    // The same for a name of `size` bytes without U+0000 (no descriptor name holds one).
    static bool NameEquals(pugi::xml_node node, const char* name, size_t size);
    static std::string_view NodeName(pugi::xml_node node);
    // The XML 1.0 Name production.
    static bool IsValidName(std::string_view name);
};

struct XmlLoadResult {
    std::unique_ptr<pugi::xml_document> document;  // null when the text does not parse
    std::string error;                             // "source:line:column: description"
    // The UTF-8 text that was parsed, where the document came in another encoding: the nodes'
    // offsets count in it. Empty for a UTF-8 document, whose offsets are its own.
    std::string decoded;

    explicit operator bool() const { return document != nullptr; }
};

// Parses a document: white-space-only text between elements is dropped, a DOCTYPE skipped,
// only the predefined and numeric entities expanded; comments are dropped unless kept, so
// that commented data do not gain array items. The text is decoded once, by its byte order
// mark or its declaration: UTF-8, UTF-16 or ISO-8859-1; any other encoding is refused. So are
// bytes that are no UTF-8, characters XML cannot hold (raw or as references), a second root
// element and text beside the root: the error names the place, nothing is dropped silently.
// `text` is left as it was; a UTF-8 document is copied once, into a buffer its pugixml document
// owns, and parsed there.
XmlLoadResult LoadXmlDocument(std::string_view text, std::string_view sourceName, bool keepComments = false);
// The document with an XML declaration, two-space indentation, LF line ends, UTF-8 without BOM.
std::string SaveXmlDocument(const pugi::xml_document& doc);

}  // namespace StaticData
