// The XML writer: one walker over the field descriptors writes every data class. Element names
// are data: field names, the family word of the class, and the item names the generator puts
// into each type descriptor.
#include <initializer_list>
#include <string>
#include <utility>

#include "Utf8_private.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "staticdata/Constant.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/StaticDataUtility.h"
#include "staticdata/xml/XmlSerializerUtility.h"
#include "staticdata/xml/XmlText.h"

namespace StaticData {
namespace {

using XS = XmlSerializerUtility;

const char* FamilyWord(const ClassInfo& cls) {
    switch (cls.family) {
        case Family::Config: return "Config";
        case Family::Template: return "Template";
        default: return "StaticData";
    }
}

std::string ElementName(const ClassInfo& cls, std::string_view label) {
    if (label.empty()) return FamilyWord(cls);
    std::string name;
    for (char c : label)
        if (c != '[' && c != ']') name.push_back(c);
    return name;
}

// Field and item names come from the descriptors: they are checked once, so the walker appends
// them without checking each element again.
bool DescriptorNamesValid() {
    for (const ClassInfo* cls : StaticDataSummary::Registry())
        for (const FieldInfo* f : cls->recordFields) {
            if (!XS::IsValidName(f->name))
                throw Platform::InvalidOperationException(Platform::Format(Messages::XmlInvalidName, f->name));
            for (const FieldType* t = f->type; t->kind == Kind::Array; t = t->element)
                if (!XS::IsValidName(t->element->xmlItemName))
                    throw Platform::InvalidOperationException(
                        Platform::Format(Messages::XmlInvalidName, t->element->xmlItemName));
        }
    return true;
}

// Writes into a pugixml tree: the element handle is the node.
class TreeSink {
public:
    using Node = pugi::xml_node;
    // A tree holds any text; what its saved form cannot is the saver's to show.
    static constexpr bool SavesText = false;
    explicit TreeSink(pugi::xml_document& doc) : doc_(doc) {}

    Node Top(Node& father, const std::string& checkedLater) { return XS::CreateElement(doc_, father, checkedLater); }
    Node Open(Node& parent, const char* checkedName) { return parent.append_child(checkedName); }
    void Type(Node& element, std::string_view type) { element.append_attribute("Type").set_value(type.data(), type.size()); }
    void Close(Node&) {}
    void Empty(Node& parent, const char* checkedName) { parent.append_child(checkedName); }
    void Text(Node& parent, const char* checkedName, std::string_view text) {
        Node e = parent.append_child(checkedName);
        if (!text.empty()) e.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
    }
    template <class V>
    void Value(Node& parent, const V& v, const char* name) {
        StaticDataSummary::Write(doc_, parent, v, name);
    }

private:
    pugi::xml_document& doc_;
};

// Writes the text the tree sink's document saves as, straight into one buffer: no tree, and
// the text escaped by runs between the few bytes that need it.
class TextSink {
public:
    struct Node {
        const char* name;
    };
    static constexpr bool SavesText = true;
    TextSink(std::string& out, int depth) : out_(out), depth_(depth) {}

    Node Top(Node&, const std::string& name) {
        if (!XS::IsValidName(name)) throw Platform::ArgumentException(Platform::Format(Messages::XmlInvalidName, name));
        top_ = name;
        StartTag(top_.c_str());
        return {top_.c_str()};
    }
    Node Open(Node&, const char* checkedName) {
        StartTag(checkedName);
        return {checkedName};
    }
    void Type(Node&, std::string_view type) {
        out_ += " Type=\"";
        XmlText::AppendEscaped(out_, type, true);
        out_ += '"';
    }
    void Close(Node& element) {
        --depth_;
        if (tagOpen_) {
            out_ += " />\n";
            tagOpen_ = false;
            return;
        }
        Indent();
        out_ += "</";
        out_ += element.name;
        out_ += ">\n";
    }
    void Empty(Node&, const char* checkedName) {
        Child();
        Indent();
        out_ += '<';
        out_ += checkedName;
        out_ += " />\n";
    }
    void Text(Node& parent, const char* checkedName, std::string_view text) {
        if (text.empty()) return Empty(parent, checkedName);
        Child();
        Indent();
        out_ += '<';
        out_ += checkedName;
        out_ += '>';
        XmlText::AppendEscaped(out_, text, false);
        out_ += "</";
        out_ += checkedName;
        out_ += ">\n";
    }
    void Value(Node& parent, const Vector2& v, const char* name) { Floats(parent, name, "Vector2", {{"x", v.x}, {"y", v.y}}); }
    void Value(Node& parent, const Vector3& v, const char* name) {
        Floats(parent, name, "Vector3", {{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    void Value(Node& parent, const Vector4& v, const char* name) {
        Floats(parent, name, "Vector4", {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    void Value(Node& parent, const Quaternion& v, const char* name) {
        Floats(parent, name, "Quaternion", {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    void Value(Node& parent, const Color& v, const char* name) {
        Floats(parent, name, "Color", {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
    }
    void Value(Node& parent, const InternationalText& v, const char* name) {
        Node e = Open(parent, name);
        Type(e, "InternationalText");
        Text(e, "ID", XmlText::FormatInteger(v.ID));
        Close(e);
    }

private:
    void Floats(Node& parent, const char* name, const char* kind,
                std::initializer_list<std::pair<const char*, float>> parts) {
        Node e = Open(parent, name);
        Type(e, kind);
        for (const auto& [component, v] : parts) Text(e, component, XmlText::FormatFloat(v));
        Close(e);
    }
    // The parent's start tag stays open until its first child or its end shows whether it
    // is empty.
    void Child() {
        if (tagOpen_) {
            out_ += ">\n";
            tagOpen_ = false;
        }
    }
    void StartTag(const char* name) {
        Child();
        Indent();
        out_ += '<';
        out_ += name;
        tagOpen_ = true;
        ++depth_;
    }
    void Indent() { out_.append(static_cast<size_t>(depth_) * 2, ' '); }

    std::string& out_;
    int depth_;
    bool tagOpen_ = false;
    std::string top_;
};

template <class Sink>
class XmlRecordWriter {
public:
    using Node = typename Sink::Node;
    explicit XmlRecordWriter(Sink sink) : sink_(std::move(sink)) {
        static const bool checked = DescriptorNamesValid();
        (void)checked;
    }

    // The dispatcher's step: the writer of the record's own class.
    void Dispatch(Node& father, const IStaticData& obj, std::string_view label) {
        const ClassInfo& own = obj.GetClass();
        const ClassInfo* cls = StaticDataSummary::GetType(own.name);
        if (cls != &own) return;  // outside the registry: nothing, silently
        Record(father, obj, *cls, label);
    }

    void Record(Node& father, const IStaticData& obj, const ClassInfo& cls, std::string_view label) {
        // Only the caller's parent and label need checking: nested records hang under this
        // writer's own elements and are labelled with checked descriptor names, which hold no
        // brackets and end where the descriptor's text does.
        Node element = depth_ == 0 ? sink_.Top(father, ElementName(cls, label))
                                   : sink_.Open(father, label.empty() ? FamilyWord(cls) : label.data());
        // A new element has no attribute yet.
        const std::string_view own = obj.GetClass().name;
        if (own.find(Constant::Suffix) == std::string_view::npos) {
            sink_.Type(element, own);
        } else {
            sink_.Type(element, StaticDataUtility::GetGenerateClassName(obj.GetClass(), Constant::Suffix, false));
        }
        ++depth_;
        for (const FieldInfo* f : cls.recordFields) Field(element, obj, cls, *f);
        --depth_;
        sink_.Close(element);
    }

private:
    void Field(Node& element, const IStaticData& obj, const ClassInfo& cls, const FieldInfo& f) {
        const FieldType& t = *f.type;
        const void* slot = f.Address(obj);
        switch (t.kind) {
            case Kind::Vector2: sink_.Value(element, *static_cast<const Vector2*>(slot), f.name); return;
            case Kind::Vector3: sink_.Value(element, *static_cast<const Vector3*>(slot), f.name); return;
            case Kind::Vector4: sink_.Value(element, *static_cast<const Vector4*>(slot), f.name); return;
            case Kind::Quaternion: sink_.Value(element, *static_cast<const Quaternion*>(slot), f.name); return;
            case Kind::Color: sink_.Value(element, *static_cast<const Color*>(slot), f.name); return;
            case Kind::InternationalText:
                sink_.Value(element, *static_cast<const InternationalText*>(slot), f.name);
                return;
            case Kind::Record: {
                const auto held = t.recordOps->get(slot);
                if (held) Nested(element, *held, cls, f, f.name);
                else sink_.Empty(element, f.name);
                return;
            }
            case Kind::Array: {
                Node field = sink_.Open(element, f.name);
                Items(field, t, slot, cls, f);
                sink_.Close(field);
                return;
            }
            default: Scalar(element, f.name, t, slot, cls, f); return;
        }
    }

    void Items(Node& parent, const FieldType& arrayType, const void* slot, const ClassInfo& cls, const FieldInfo& f) {
        const ArrayOps& ops = *arrayType.arrayOps;
        if (!ops.has(slot)) return;
        const FieldType& e = *arrayType.element;
        void* items = const_cast<void*>(slot);
        const size_t n = ops.size(slot);
        for (size_t i = 0; i < n; ++i) {
            const void* item = ops.at(items, i);
            if (e.kind == Kind::Array) {
                Node inner = sink_.Open(parent, e.xmlItemName);
                Items(inner, e, item, cls, f);
                sink_.Close(inner);
            } else if (e.kind == Kind::Record) {
                const auto held = e.recordOps->get(item);
                if (held) Nested(parent, *held, cls, f, e.xmlItemName);
                else sink_.Empty(parent, e.xmlItemName);
            } else {
                Scalar(parent, e.xmlItemName, e, item, cls, f);
            }
        }
    }

    void Nested(Node& parent, const IStaticData& held, const ClassInfo& cls, const FieldInfo& f, std::string_view label) {
        // Only a cycle of shared records or hand-made data get this deep.
        if (depth_ >= StaticDataSummary::MaxRecordDepth)
            throw Platform::InvalidOperationException(
                Platform::Format(Messages::XmlWriteTooDeep, cls.fullName, f.name, StaticDataSummary::MaxRecordDepth));
        Dispatch(parent, held, label);
    }

    void Scalar(Node& parent, const char* name, const FieldType& t, const void* slot, const ClassInfo& cls,
                const FieldInfo& f) {
        text_.clear();
        if (!XmlText::Format(t, slot, text_)) return sink_.Empty(parent, name);  // an absent string: no text
        // A char's U+0000 is its constructed value, which an element without text gives back.
        if (text_.find('\0') != std::string::npos && !(Sink::SavesText && t.kind == Kind::String)) {
            // pugixml ends every text at U+0000; better no text and a word than a cut one.
            StaticDataUtility::LogWarning(Platform::Format(Messages::XmlNulDropped, cls.fullName, f.name));
            return sink_.Empty(parent, name);
        }
        if constexpr (Sink::SavesText) {
            // What a document cannot hold would not come back: the record is refused whole.
            if (const auto bad = XmlUtf8::FindUnholdable(text_); bad.found)
                throw Platform::InvalidOperationException(
                    bad.badBytes ? Platform::Format(Messages::XmlUnwritableBytes, cls.fullName, f.name)
                                 : Platform::Format(Messages::XmlUnwritableChar, cls.fullName, f.name,
                                                    XmlUtf8::CodePointName(bad.cp)));
        }
        sink_.Text(parent, name, text_);
    }

    Sink sink_;
    int depth_ = 0;
    std::string text_;
};

}  // namespace

void StaticDataSummary::Write(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj,
                              std::string_view label) {
    if (!obj) throw Platform::ArgumentNullException(Messages::XmlNullRecord);
    XmlRecordWriter<TreeSink>(TreeSink(doc)).Dispatch(father, *obj, label);
}

void StaticDataSummary::WriteAs(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj,
                                const ClassInfo& cls, std::string_view label) {
    if (!obj) throw Platform::ArgumentNullException(Messages::XmlNullRecord);
    if (!obj->GetClass().IsA(cls))
        throw Platform::ArgumentException(Platform::Format(Messages::XmlWrongClass, obj->GetClass().name, cls.name));
    XmlRecordWriter<TreeSink>(TreeSink(doc)).Record(father, *obj, cls, label);
}

std::string StaticDataSummary::WriteDocument(std::string_view rootName, std::span<const IStaticData* const> records) {
    DocumentWriter writer(rootName, records.size());
    // Refused whole: no record is written when any is null.
    for (const IStaticData* r : records)
        if (!r) throw Platform::ArgumentNullException(Messages::XmlNullRecord);
    for (const IStaticData* r : records) writer.Add(r);
    return writer.Finish();
}

StaticDataSummary::DocumentWriter::DocumentWriter(std::string_view rootName, size_t expectedRecords)
    : _root(rootName) {
    if (!XS::IsValidName(rootName))
        throw Platform::ArgumentException(Platform::Format(Messages::XmlInvalidName, rootName));
    _out.reserve(4096 + expectedRecords * 2048);
    _out += "<?xml version=\"1.0\"?>\n<";
    _out += rootName;
    _open = _out.size();
    _out += ">\n";
    _empty = _out.size();
}

void StaticDataSummary::DocumentWriter::Add(const IStaticData* record) {
    if (!record) throw Platform::ArgumentNullException(Messages::XmlNullRecord);
    TextSink::Node root{nullptr};
    // A refused record leaves nothing of itself behind.
    const size_t before = _out.size();
    try {
        XmlRecordWriter<TextSink>(TextSink(_out, 1)).Dispatch(root, *record, "");
    } catch (...) {
        _out.resize(before);
        throw;
    }
}

std::string StaticDataSummary::DocumentWriter::Finish() {
    if (_out.size() == _empty) {
        _out.resize(_open);
        _out += " />\n";
    } else {
        _out += "</";
        _out += _root;
        _out += ">\n";
    }
    return std::move(_out);
}

}  // namespace StaticData
