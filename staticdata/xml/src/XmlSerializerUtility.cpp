#include "staticdata/xml/XmlSerializerUtility.h"

#include <algorithm>
#include <cstring>

#include "Utf8_private.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataUtility.h"
#include "staticdata/xml/XmlText.h"

namespace StaticData {
namespace {

bool IsNameStart(char32_t c) {
    return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsText(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

// The next node of a depth-first walk of `root`'s subtree, or null at its end. Loops instead of
// recursion, so deep documents do not grow the stack.
pugi::xml_node NextInSubtree(pugi::xml_node n, pugi::xml_node root) {
    if (pugi::xml_node c = n.first_child()) return c;
    while (n != root) {
        if (pugi::xml_node s = n.next_sibling()) return s;
        n = n.parent();
    }
    return {};
}

[[noreturn]] void NullNode(std::string_view warning) {
    StaticDataUtility::LogWarning(warning);
    throw Platform::NullReferenceException("Object reference not set to an instance of an object.");
}

void CheckName(std::string_view name) {
    if (!XmlSerializerUtility::IsValidName(name))
        throw Platform::ArgumentException(Platform::Format(Messages::XmlInvalidName, name));
}

}  // namespace

bool XmlSerializerUtility::IsValidName(std::string_view name) {
    // Nearly every name is plain ASCII: letters, digits, "_", ".", "-" and ":".
    auto asciiStart = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; };
    auto asciiRest = [&](char c) { return asciiStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; };
    if (!name.empty() && asciiStart(name[0]) && std::all_of(name.begin() + 1, name.end(), asciiRest)) return true;
    size_t i = 0;
    bool first = true;
    while (i < name.size()) {
        char32_t cp;
        if (!XmlUtf8::Decode(name, i, cp)) return false;
        if (first ? !IsNameStart(cp) : !IsNameChar(cp)) return false;
        first = false;
    }
    return !first;
}

pugi::xml_node XmlSerializerUtility::CreateElement(pugi::xml_document& doc, pugi::xml_node father, std::string_view name) {
    if (!father) throw Platform::NullReferenceException(Messages::XmlNodeNull);
    if (father.root() != doc.root()) throw Platform::ArgumentException(Messages::XmlForeignParent);
    CheckName(name);
    return father.append_child(std::string(name).c_str());
}

void XmlSerializerUtility::AddAttribute(pugi::xml_document&, pugi::xml_node node, std::string_view key,
                                        std::string_view value) {
    if (!node) {
        StaticDataUtility::LogWarning(Platform::Format(Messages::XmlNodeNullAddingAttribute, key, value));
        return;
    }
    const std::string k(key);
    pugi::xml_attribute a = node.attribute(k.c_str());
    if (!a) {
        CheckName(key);
        a = node.append_attribute(k.c_str());
    }
    a.set_value(value.data(), value.size());
}

void XmlSerializerUtility::SetInnerText(pugi::xml_node node, std::string_view text) {
    if (!node) NullNode(Platform::Format(Messages::XmlNodeContentNull, text));
    if (node.type() != pugi::node_element && node.type() != pugi::node_document) {
        node.set_value(text.data(), text.size());
        return;
    }
    while (pugi::xml_node c = node.first_child()) node.remove_child(c);
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

void XmlSerializerUtility::AppendChild(pugi::xml_node father, pugi::xml_node child) {
    if (!father) throw Platform::NullReferenceException(Messages::XmlNodeNull);
    if (!child) throw Platform::ArgumentNullException(Messages::XmlNullChild);
    if (!father.append_move(child)) throw Platform::InvalidOperationException(Messages::XmlForeignParent);
}

int XmlSerializerUtility::GetChildrenNum(pugi::xml_node node) {
    if (!node) throw Platform::NullReferenceException(Messages::XmlNodeNull);
    int n = 0;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) ++n;
    return n;
}

pugi::xml_node XmlSerializerUtility::GetChildrenNode(pugi::xml_node node, int index) {
    if (!node || index < 0) return {};
    pugi::xml_node c = node.first_child();
    for (; c && index > 0; --index) c = c.next_sibling();
    return c;
}

std::string_view XmlSerializerUtility::NodeName(pugi::xml_node node) {
    switch (node.type()) {
        case pugi::node_pcdata: return "#text";
        case pugi::node_cdata: return "#cdata-section";
        case pugi::node_comment: return "#comment";
        case pugi::node_document: return "#document";
        case pugi::node_null: return "";
        default: return node.name();
    }
}

bool XmlSerializerUtility::NameEquals(pugi::xml_node node, std::string_view name) {
    // Only nodes without a name of their own (text, comments, the document, null) go by a
    // "#" word; every named node is its name. One library call for the common case.
    const char* s = node.name();
    if (*s == '\0') return NodeName(node) == name;
    for (size_t i = 0; i < name.size(); ++i)
        if (s[i] == '\0' || s[i] != name[i]) return false;
    return s[name.size()] == '\0';
}

bool XmlSerializerUtility::NameEquals(pugi::xml_node node, const char* name) {
    const char* s = node.name();
    if (*s == '\0') return NodeName(node) == name;
    return std::strcmp(s, name) == 0;
}

pugi::xml_node XmlSerializerUtility::GetChildrenNode(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (NameEquals(c, name)) return c;
    return {};
}

std::string XmlSerializerUtility::GetInnerText(pugi::xml_node node) {
    if (!node) NullNode(Messages::XmlNodeNull);
    if (IsText(node) || node.type() == pugi::node_comment) return std::string(XmlText::Trim(node.value()));
    std::string text;
    for (pugi::xml_node n = node.first_child(); n; n = NextInSubtree(n, node))
        if (IsText(n)) text += n.value();
    return std::string(XmlText::Trim(text));
}

std::string_view XmlSerializerUtility::InnerTextView(pugi::xml_node node, std::string& scratch) {
    // A node whose only child is one text is that text, whatever the node: no need to ask its
    // own type first.
    const pugi::xml_node c = node.first_child();
    const pugi::xml_node_type t = c.type();
    if ((t == pugi::node_pcdata || t == pugi::node_cdata) && !c.next_sibling()) return XmlText::Trim(c.value());
    if (t == pugi::node_null && node.type() == pugi::node_element) return {};
    scratch = GetInnerText(node);
    return scratch;
}

bool XmlSerializerUtility::IsInnerTextEmpty(pugi::xml_node node) {
    if (!node) NullNode(Messages::XmlNodeNull);
    if (IsText(node) || node.type() == pugi::node_comment) return XmlText::IsBlank(node.value());
    for (pugi::xml_node n = node.first_child(); n; n = NextInSubtree(n, node))
        if (IsText(n) && !XmlText::IsBlank(n.value())) return false;
    return true;
}

pugi::xml_node XmlSerializerUtility::GetSubElement(pugi::xml_node element, std::string_view name) {
    pugi::xml_node c = GetChildrenNode(element, name);
    return c.type() == pugi::node_element ? c : pugi::xml_node();
}

pugi::xml_node XmlSerializerUtility::GetSubElement(pugi::xml_node element, int index) {
    pugi::xml_node c = GetChildrenNode(element, index);
    return c.type() == pugi::node_element ? c : pugi::xml_node();
}

std::optional<std::vector<pugi::xml_node>> XmlSerializerUtility::GetSubElements(pugi::xml_node element,
                                                                                 std::string_view name) {
    if (!element || !element.first_child()) return std::nullopt;
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        if (NodeName(c) == name) out.push_back(c.type() == pugi::node_element ? c : pugi::xml_node());
    return out;
}

XmlLoadResult LoadXmlDocument(std::string_view text, std::string_view sourceName, bool keepComments) {
    XmlLoadResult result;
    auto doc = std::make_unique<pugi::xml_document>();
    const unsigned options = pugi::parse_default | (keepComments ? pugi::parse_comments : 0u);
    const pugi::xml_parse_result parsed = doc->load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (parsed) {
        result.document = std::move(doc);
        return result;
    }
    // Line and column (in characters) of the failure, both from 1.
    const size_t offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)), text.size());
    long long line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    result.error = Platform::Format(Messages::XmlLoadFailed, sourceName, line, column, parsed.description());
    return result;
}

std::string SaveXmlDocument(const pugi::xml_document& doc) {
    struct Writer : pugi::xml_writer {
        std::string out;
        void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
    } writer;
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.out;
}

}  // namespace StaticData
