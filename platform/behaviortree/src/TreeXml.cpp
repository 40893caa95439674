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

#include "platform/behaviortree/TreeFile.h"

namespace Platform::BehaviorTree {

namespace {

struct XmlError {
    std::string text;
};

std::string Where(const pugi::xml_node& n) { return "<" + std::string(n.name()) + "> at offset " + std::to_string(n.offset_debug()); }

NodeDesc ReadNode(const pugi::xml_node& el, int depth) {
    if (depth > kMaxTreeDepth) throw XmlError{"nodes nested too deeply at " + Where(el)};
    NodeDesc d;
    d.attachment = std::strcmp(el.name(), "attachment") == 0;
    for (pugi::xml_attribute a : el.attributes()) {
        if (std::strcmp(a.name(), "class") == 0) {
            d.className = a.value();
        } else if (std::strcmp(a.name(), "id") == 0) {
            const char* v = a.value();
            const char* end = v + std::strlen(v);
            auto [p, ec] = std::from_chars(v, end, d.id);
            if (ec != std::errc() || p != end) throw XmlError{"malformed id '" + std::string(v) + "' of " + Where(el)};
        } else {
            throw XmlError{"unknown attribute '" + std::string(a.name()) + "' of " + Where(el)};
        }
    }
    if (d.className.empty()) throw XmlError{"missing class of " + Where(el)};
    for (pugi::xml_node c : el.children()) {
        if (c.type() != pugi::node_element) {
            if (c.type() == pugi::node_pcdata && std::string(c.value()).find_first_not_of(" \t\r\n") != std::string::npos)
                throw XmlError{"unexpected text in " + Where(el)};
            continue;
        }
        if (std::strcmp(c.name(), "property") == 0) {
            if (!c.first_attribute()) throw XmlError{"empty " + Where(c)};
            for (pugi::xml_attribute a : c.attributes()) d.properties.emplace_back(a.name(), a.value());
        } else if (std::strcmp(c.name(), "node") == 0) {
            d.children.push_back(ReadNode(c, depth + 1));
        } else {
            throw XmlError{"unknown element " + Where(c)};
        }
    }
    return d;
}

}  // namespace

bool ReadTreeXml(const Bytes& data, TreeDesc& out, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("malformed XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    try {
        pugi::xml_node root = doc.document_element();
        if (std::strcmp(root.name(), "behavior") != 0) throw XmlError{"the root element is not <behavior>"};
        TreeDesc t;
        for (pugi::xml_attribute a : root.attributes()) {
            if (std::strcmp(a.name(), "agenttype") == 0) t.agentType = a.value();
            else if (std::strcmp(a.name(), "version") == 0) {
                if (std::string(a.value()) != std::to_string(kTreeFileVersion))
                    throw XmlError{"unsupported version '" + std::string(a.value()) + "'"};
            } else if (std::strcmp(a.name(), "name") != 0) {
                throw XmlError{"unknown attribute '" + std::string(a.name()) + "' of <behavior>"};
            }
        }
        if (t.agentType.empty()) throw XmlError{"missing agenttype of <behavior>"};
        for (pugi::xml_node c : root.children()) {
            if (c.type() != pugi::node_element) continue;
            if (std::strcmp(c.name(), "node") != 0 && std::strcmp(c.name(), "attachment") != 0)
                throw XmlError{"unknown element " + Where(c)};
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
