// The readable form of tree files:
//   <behavior agenttype="RoomAgent" version="1">
//     <node class="Sequence" id="1">
//       <property Name="value"/> ...   (one or more name="value" pairs, in order)
//       <node .../> ...
//     </node>
//     <attachment class="Event" id="9"> <property Task="..."/> <node .../> </attachment>
//   </behavior>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>

#include "Messages.h"
#include "platform/Format.h"
#include "platform/behaviortree/TreeFile.h"

namespace Platform::BehaviorTree {

namespace {

// Carries the message of any structural error out of the recursive reading to ReadTreeXml, which
// turns it into a false return.
struct XmlError {
    std::string text;
};

// Names the element and its offset in the source for error messages.
std::string Where(const pugi::xml_node& n) { return Format(Messages::kXmlWhere, n.name(), static_cast<long long>(n.offset_debug())); }

// Converts one element and its subtree. Unknown attributes and child elements are errors rather
// than being skipped, so a misspelt name is reported. Recursion stops at the same depth limit as
// the binary form.
NodeDesc ReadNode(const pugi::xml_node& el, int depth) {
    if (depth > kMaxTreeDepth) throw XmlError{Format(Messages::kXmlTooDeep, Where(el))};
    NodeDesc d;
    d.attachment = std::strcmp(el.name(), "attachment") == 0;
    for (pugi::xml_attribute a : el.attributes()) {
        if (std::strcmp(a.name(), "class") == 0) {
            d.className = a.value();
        } else if (std::strcmp(a.name(), "id") == 0) {
            const char* v = a.value();
            const char* end = v + std::strlen(v);
            auto [p, ec] = std::from_chars(v, end, d.id);
            // The whole value must be a number that fits: "12a", "+5", an empty value and an
            // out-of-range number are all refused. An element with no id attribute keeps the
            // default from NodeDesc.
            if (ec != std::errc() || p != end) throw XmlError{Format(Messages::kXmlBadId, v, Where(el))};
        } else {
            throw XmlError{Format(Messages::kXmlUnknownAttribute, a.name(), Where(el))};
        }
    }
    // An empty class attribute is treated like a missing one.
    if (d.className.empty()) throw XmlError{Format(Messages::kXmlMissingClass, Where(el))};
    for (pugi::xml_node c : el.children()) {
        if (c.type() != pugi::node_element) {
            // Whitespace between elements is ignored, but stray text is an error.
            if (c.type() == pugi::node_pcdata && std::string(c.value()).find_first_not_of(" \t\r\n") != std::string::npos)
                throw XmlError{Format(Messages::kXmlText, Where(el))};
            continue;
        }
        if (std::strcmp(c.name(), "property") == 0) {
            if (!c.first_attribute()) throw XmlError{Format(Messages::kXmlEmptyProperty, Where(c))};
            // Each attribute becomes its own property in document order, so A="1" B="2" on one
            // element gives two pairs.
            for (pugi::xml_attribute a : c.attributes()) d.properties.emplace_back(a.name(), a.value());
        } else if (std::strcmp(c.name(), "node") == 0) {
            d.children.push_back(ReadNode(c, depth + 1));
        } else {
            throw XmlError{Format(Messages::kXmlUnknownElement, Where(c))};
        }
    }
    return d;
}

}  // namespace

// Parses the text, then checks its structure. As in the binary reader, out is assigned only on
// success and error only on failure.
bool ReadTreeXml(const Bytes& data, TreeDesc& out, std::string& error) {
    pugi::xml_document doc;
    // The encoding is fixed to UTF-8 instead of being detected from the data.
    pugi::xml_parse_result parsed = doc.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = Format(Messages::kXmlMalformed, parsed.description(), static_cast<long long>(parsed.offset));
        return false;
    }
    try {
        pugi::xml_node root = doc.document_element();
        // name() on a null element returns an empty string, so the comparison needs no separate
        // null check.
        if (std::strcmp(root.name(), "behavior") != 0) throw XmlError{Messages::kXmlRoot};
        TreeDesc t;
        for (pugi::xml_attribute a : root.attributes()) {
            if (std::strcmp(a.name(), "agenttype") == 0) t.agentType = a.value();
            else if (std::strcmp(a.name(), "version") == 0) {
                // Compared as text, so a value with a leading zero such as "01" does not match.
                // The check runs only when the attribute is present.
                if (std::string(a.value()) != std::to_string(kTreeFileVersion))
                    throw XmlError{Format(Messages::kXmlVersion, a.value())};
            } else if (std::strcmp(a.name(), "name") != 0) {
                throw XmlError{Format(Messages::kXmlUnknownAttribute, a.name(), "<behavior>")};
            }
        }
        // Attributes may come in any order, so this has to wait until the loop has seen them all.
        if (t.agentType.empty()) throw XmlError{Messages::kXmlAgentType};
        for (pugi::xml_node c : root.children()) {
            if (c.type() != pugi::node_element) continue;
            if (std::strcmp(c.name(), "node") != 0 && std::strcmp(c.name(), "attachment") != 0)
                throw XmlError{Format(Messages::kXmlUnknownElement, Where(c))};
            t.items.push_back(ReadNode(c, 1));
        }
        out = std::move(t);
        return true;
    } catch (const XmlError& e) {
        error = e.text;
        return false;
    }
}

}  // namespace Platform::BehaviorTree
