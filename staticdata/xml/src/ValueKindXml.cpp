// The XML codecs of the six value kinds: one element, Type="<kind>", one child per component.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "staticdata/Constant.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/StaticDataUtility.h"
#include "staticdata/xml/XmlSerializerUtility.h"
#include "staticdata/xml/XmlText.h"

namespace StaticData {
namespace {

using XS = XmlSerializerUtility;

// Overloads picked by the slot's type let one ReadComponent serve float and integer components. On
// failure both leave 0 in the slot.
bool ParseComponent(std::string_view text, float& out) { return XmlText::TryParseFloat(text, out); }
bool ParseComponent(std::string_view text, int32_t& out) { return XmlText::TryParseInteger(text, out); }

// The observer is optional and gets the node before the message is logged, so it can tie the
// message that follows to a place in the document.
void Report(const pugi::xml_node& at, const char* kind, std::string_view name, const char* ending) {
    if (StaticDataSummary::XmlReportObserver) StaticDataSummary::XmlReportObserver(at);
    StaticDataUtility::LogDesinerError(Messages::FieldMessage(kind, name, ending));
}

template <class T>
void ReadComponent(const pugi::xml_node& node, pugi::xml_node child, const char* kind, std::string_view name, T& out) {
    // Cleared first, so the missing and empty returns below leave 0 and not the caller's old
    // value.
    out = 0;
    // A missing child has no node of its own, so the parent is reported; an empty or malformed one
    // is reported at the child itself.
    if (!child) return Report(node, kind, name, Messages::FieldMissing);
    // Must outlive the view below, which points into it when the text is spread over several
    // nodes.
    std::string scratch;
    const std::string_view text = XS::InnerTextView(child, scratch);
    if (text.empty()) return Report(child, kind, name, Messages::FieldEmpty);
    if (!ParseComponent(text, out)) Report(child, kind, name, Messages::FieldMalformed);
}

template <class T>
void ReadComponents(const pugi::xml_node& node, const char* kind,
                    std::initializer_list<std::pair<std::string_view, T*>> parts) {
    // Done before the null check, so a null node yields all zeros, without any message.
    for (const auto& [name, slot] : parts) *slot = 0;
    if (!node) return;
    // As the record reader does: the next component is looked for first right after the last.
    pugi::xml_node next = node.first_child();
    // Stays true while components are found in the expected order or are missing. For a Vector3
    // holding only x and z, y is reported and left 0, and z is still matched at `next`.
    bool inOrder = true;
    for (const auto& [name, slot] : parts) {
        if (inOrder && XS::NameEquals(next, name.data(), name.size())) {
            const pugi::xml_node child = next;
            next = next.next_sibling();
            ReadComponent(node, child, kind, name, *slot);
            continue;
        }
        // Searches from the first child, and a null result goes on to ReadComponent, which reports
        // it as missing. With children x, x, y the first x is read and the second is passed over
        // without a message.
        const pugi::xml_node child = XS::GetChildrenNode(node, name);
        if (child) inOrder = false;
        ReadComponent(node, child, kind, name, *slot);
    }
}

// Brackets cannot stand in an XML name, so an item label such as "pos[2]" becomes the element name
// "pos2".
std::string ElementName(std::string_view label) {
    std::string name;
    for (char c : label)
        if (c != '[' && c != ']') name.push_back(c);
    return name;
}

using ComponentTexts = std::vector<std::pair<const char*, std::string>>;

// The element of a value kind, with its "Type".
pugi::xml_node ValueElement(pugi::xml_document& doc, pugi::xml_node& father, const char* kind, std::string_view label) {
    // Throws for a null father or a name that is still invalid, such as "2" from "[2]"; nothing
    // has been appended by then.
    pugi::xml_node element = XS::CreateElement(doc, father, ElementName(label));
    // The six kind names hold no suffix to strip, and a new element has no attribute yet.
    element.append_attribute("Type").set_value(kind);
    return element;
}

// Takes texts already formatted, for components that are not floats.
void WriteComponents(pugi::xml_document& doc, pugi::xml_node& father, const char* kind, std::string_view label,
                     const ComponentTexts& parts) {
    pugi::xml_node element = ValueElement(doc, father, kind, label);
    // The component names are the fixed words above.
    for (const auto& [name, text] : parts) element.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
}

// Writes 7 significant digits, so a float needing more changes on a round trip: 16777216 comes
// back as 16777220.
void WriteFloats(pugi::xml_document& doc, pugi::xml_node& father, const char* kind, std::string_view label,
                 std::initializer_list<std::pair<const char*, float>> parts) {
    pugi::xml_node element = ValueElement(doc, father, kind, label);
    for (const auto& [name, v] : parts) {
        const std::string text = XmlText::FormatFloat(v);
        element.append_child(name).append_child(pugi::node_pcdata).set_value(text.data(), text.size());
    }
}

}  // namespace

// Component names match exactly, so "X" counts as missing. The element's "Type" is not checked
// here; the kind only names the owner in messages.
void StaticDataSummary::Read(const pugi::xml_node& node, Vector2& v) {
    ReadComponents<float>(node, "Vector2", {{"x", &v.x}, {"y", &v.y}});
}
void StaticDataSummary::Read(const pugi::xml_node& node, Vector3& v) {
    ReadComponents<float>(node, "Vector3", {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
}
void StaticDataSummary::Read(const pugi::xml_node& node, Vector4& v) {
    ReadComponents<float>(node, "Vector4", {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}});
}
// A missing w becomes 0, not the 1 of an identity rotation.
void StaticDataSummary::Read(const pugi::xml_node& node, Quaternion& v) {
    ReadComponents<float>(node, "Quaternion", {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}});
}
// A missing a becomes 0, which makes the colour fully transparent.
void StaticDataSummary::Read(const pugi::xml_node& node, Color& v) {
    ReadComponents<float>(node, "Color", {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}});
}
// ID must be a whole number in the int32_t range: "1.5" is reported as malformed and leaves 0.
void StaticDataSummary::Read(const pugi::xml_node& node, InternationalText& v) {
    ReadComponents<int32_t>(node, "InternationalText", {{"ID", &v.ID}});
}

// The writers list components in the order the readers expect, so written elements are read back
// without a search by name.
void StaticDataSummary::Write(pugi::xml_document& doc, pugi::xml_node& father, const Vector2& v, std::string_view label) {
    WriteFloats(doc, father, "Vector2", label, {{"x", v.x}, {"y", v.y}});
}
void StaticDataSummary::Write(pugi::xml_document& doc, pugi::xml_node& father, const Vector3& v, std::string_view label) {
    WriteFloats(doc, father, "Vector3", label, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
}
void StaticDataSummary::Write(pugi::xml_document& doc, pugi::xml_node& father, const Vector4& v, std::string_view label) {
    WriteFloats(doc, father, "Vector4", label, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
}
void StaticDataSummary::Write(pugi::xml_document& doc, pugi::xml_node& father, const Quaternion& v,
                              std::string_view label) {
    WriteFloats(doc, father, "Quaternion", label, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
}
// Components are written as the floats held, with no scaling or clamping.
void StaticDataSummary::Write(pugi::xml_document& doc, pugi::xml_node& father, const Color& v, std::string_view label) {
    WriteFloats(doc, father, "Color", label, {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
}
// Only the number is written, as an integer with all its digits, which is why this kind does not
// go through WriteFloats.
void StaticDataSummary::Write(pugi::xml_document& doc, pugi::xml_node& father, const InternationalText& v,
                              std::string_view label) {
    WriteComponents(doc, father, "InternationalText", label, {{"ID", XmlText::FormatInteger(v.ID)}});
}

}  // namespace StaticData
