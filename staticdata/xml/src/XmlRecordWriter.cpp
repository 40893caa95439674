// The XML writer: one walker over the field descriptors writes every data class. Element names
// are data: field names, the family word of the class, and the item names the generator puts
// into each type descriptor.
#include <string>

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

pugi::xml_node Child(pugi::xml_node parent, const char* checkedName) { return parent.append_child(checkedName); }

class XmlRecordWriter {
public:
    explicit XmlRecordWriter(pugi::xml_document& doc) : doc_(doc) {
        static const bool checked = DescriptorNamesValid();
        (void)checked;
    }

    // The dispatcher's step: the writer of the record's own class.
    void Dispatch(pugi::xml_node& father, const IStaticData& obj, std::string_view label) {
        const ClassInfo& own = obj.GetClass();
        const ClassInfo* cls = StaticDataSummary::GetType(own.name);
        if (cls != &own) return;  // outside the registry: nothing, silently
        Record(father, obj, *cls, label);
    }

    void Record(pugi::xml_node& father, const IStaticData& obj, const ClassInfo& cls, std::string_view label) {
        // Only the caller's parent and label need checking: nested records hang under this
        // writer's own elements and are labelled with checked descriptor names, which hold no
        // brackets and end where the descriptor's text does.
        pugi::xml_node element = depth_ == 0 ? XS::CreateElement(doc_, father, ElementName(cls, label))
                                             : Child(father, label.empty() ? FamilyWord(cls) : label.data());
        // A new element has no attribute yet.
        const std::string_view own = obj.GetClass().name;
        if (own.find(Constant::Suffix) == std::string_view::npos) {
            element.append_attribute("Type").set_value(own.data(), own.size());
        } else {
            const std::string name = StaticDataUtility::GetGenerateClassName(obj.GetClass(), Constant::Suffix, false);
            element.append_attribute("Type").set_value(name.data(), name.size());
        }
        ++depth_;
        for (const FieldInfo* f : cls.recordFields) Field(element, obj, cls, *f);
        --depth_;
    }

private:
    void Field(pugi::xml_node& element, const IStaticData& obj, const ClassInfo& cls, const FieldInfo& f) {
        const FieldType& t = *f.type;
        const void* slot = f.Address(obj);
        switch (t.kind) {
            case Kind::Vector2: StaticDataSummary::Write(doc_, element, *static_cast<const Vector2*>(slot), f.name); return;
            case Kind::Vector3: StaticDataSummary::Write(doc_, element, *static_cast<const Vector3*>(slot), f.name); return;
            case Kind::Vector4: StaticDataSummary::Write(doc_, element, *static_cast<const Vector4*>(slot), f.name); return;
            case Kind::Quaternion:
                StaticDataSummary::Write(doc_, element, *static_cast<const Quaternion*>(slot), f.name);
                return;
            case Kind::Color: StaticDataSummary::Write(doc_, element, *static_cast<const Color*>(slot), f.name); return;
            case Kind::InternationalText:
                StaticDataSummary::Write(doc_, element, *static_cast<const InternationalText*>(slot), f.name);
                return;
            case Kind::Record: {
                const auto held = t.recordOps->get(slot);
                if (held) Nested(element, *held, cls, f, f.name);
                else Child(element, f.name);
                return;
            }
            case Kind::Array: {
                pugi::xml_node field = Child(element, f.name);
                Items(field, t, slot, cls, f);
                return;
            }
            default: Scalar(Child(element, f.name), t, slot, cls, f); return;
        }
    }

    void Items(pugi::xml_node& parent, const FieldType& arrayType, const void* slot, const ClassInfo& cls,
               const FieldInfo& f) {
        const ArrayOps& ops = *arrayType.arrayOps;
        if (!ops.has(slot)) return;
        const FieldType& e = *arrayType.element;
        void* items = const_cast<void*>(slot);
        const size_t n = ops.size(slot);
        for (size_t i = 0; i < n; ++i) {
            const void* item = ops.at(items, i);
            if (e.kind == Kind::Array) {
                pugi::xml_node inner = Child(parent, e.xmlItemName);
                Items(inner, e, item, cls, f);
            } else if (e.kind == Kind::Record) {
                const auto held = e.recordOps->get(item);
                if (held) Nested(parent, *held, cls, f, e.xmlItemName);
                else Child(parent, e.xmlItemName);
            } else {
                Scalar(Child(parent, e.xmlItemName), e, item, cls, f);
            }
        }
    }

    void Nested(pugi::xml_node& parent, const IStaticData& held, const ClassInfo& cls, const FieldInfo& f,
                std::string_view label) {
        // Only a cycle of shared records or hand-made data get this deep.
        if (depth_ >= StaticDataSummary::MaxRecordDepth)
            throw Platform::InvalidOperationException(
                Platform::Format(Messages::XmlWriteTooDeep, cls.fullName, f.name, StaticDataSummary::MaxRecordDepth));
        Dispatch(parent, held, label);
    }

    void Scalar(pugi::xml_node element, const FieldType& t, const void* slot, const ClassInfo& cls, const FieldInfo& f) {
        std::string text;
        if (!XmlText::Format(t, slot, text)) return;  // an absent string: no text
        if (text.find('\0') != std::string::npos) {
            // pugixml ends every text at U+0000; better no text and a word than a cut one.
            StaticDataUtility::LogWarning(Platform::Format(Messages::XmlNulDropped, cls.fullName, f.name));
            return;
        }
        if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
    }

    pugi::xml_document& doc_;
    int depth_ = 0;
};

}  // namespace

void StaticDataSummary::Write(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj,
                              std::string_view label) {
    if (!obj) throw Platform::ArgumentNullException(Messages::XmlNullRecord);
    XmlRecordWriter(doc).Dispatch(father, *obj, label);
}

void StaticDataSummary::WriteAs(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj,
                                const ClassInfo& cls, std::string_view label) {
    if (!obj) throw Platform::ArgumentNullException(Messages::XmlNullRecord);
    if (!obj->GetClass().IsA(cls))
        throw Platform::ArgumentException(Platform::Format(Messages::XmlWrongClass, obj->GetClass().name, cls.name));
    XmlRecordWriter(doc).Record(father, *obj, cls, label);
}

}  // namespace StaticData
