// The XML reader: one walker over the field descriptors reads every data class. Bad data never
// stops it: every missing, empty or malformed field is a designer message, the field takes a
// fixed value, and reading goes on.
#include <optional>
#include <string>

#include "platform/Format.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/StaticDataUtility.h"
#include "staticdata/xml/XmlSerializerUtility.h"
#include "staticdata/xml/XmlText.h"

namespace StaticData {
namespace {

using XS = XmlSerializerUtility;

// Sets a slot to its kind's zero: 0, false, the character 0, zero components, absent.
void ClearSlot(const FieldType& t, void* slot) {
    switch (t.kind) {
        case Kind::Bool: *static_cast<bool*>(slot) = false; return;
        case Kind::Byte: case Kind::SByte: *static_cast<uint8_t*>(slot) = 0; return;
        case Kind::Int16: case Kind::UInt16: case Kind::Char: *static_cast<uint16_t*>(slot) = 0; return;
        case Kind::Int32: case Kind::UInt32: case Kind::Enum: *static_cast<uint32_t*>(slot) = 0; return;
        case Kind::Int64: case Kind::UInt64: *static_cast<uint64_t*>(slot) = 0; return;
        case Kind::Float: *static_cast<float*>(slot) = 0; return;
        case Kind::Double: *static_cast<double*>(slot) = 0; return;
        case Kind::Decimal: *static_cast<Decimal*>(slot) = Decimal{}; return;
        case Kind::String: static_cast<NullableString*>(slot)->reset(); return;
        case Kind::Vector2: *static_cast<Vector2*>(slot) = ZeroValue<Vector2>(); return;
        case Kind::Vector3: *static_cast<Vector3*>(slot) = ZeroValue<Vector3>(); return;
        case Kind::Vector4: *static_cast<Vector4*>(slot) = ZeroValue<Vector4>(); return;
        case Kind::Quaternion: *static_cast<Quaternion*>(slot) = ZeroValue<Quaternion>(); return;
        case Kind::Color: *static_cast<Color*>(slot) = ZeroValue<Color>(); return;
        case Kind::InternationalText: *static_cast<InternationalText*>(slot) = InternationalText(); return;
        case Kind::Record: t.recordOps->set(slot, nullptr); return;
        case Kind::Array: t.arrayOps->reset(slot); return;
    }
}

void ReadValueKind(const FieldType& t, pugi::xml_node node, void* slot) {
    switch (t.kind) {
        case Kind::Vector2: StaticDataSummary::Read(node, *static_cast<Vector2*>(slot)); return;
        case Kind::Vector3: StaticDataSummary::Read(node, *static_cast<Vector3*>(slot)); return;
        case Kind::Vector4: StaticDataSummary::Read(node, *static_cast<Vector4*>(slot)); return;
        case Kind::Quaternion: StaticDataSummary::Read(node, *static_cast<Quaternion*>(slot)); return;
        case Kind::Color: StaticDataSummary::Read(node, *static_cast<Color*>(slot)); return;
        case Kind::InternationalText: StaticDataSummary::Read(node, *static_cast<InternationalText*>(slot)); return;
        default: return;
    }
}

// The name a record element gives for its class: a non-empty "Type", else a non-empty "type".
std::string_view ClassNameOf(pugi::xml_node e) {
    if (!e.first_attribute()) return {};
    std::string_view name = e.attribute("Type").value();
    if (name.empty()) name = e.attribute("type").value();
    return name;
}

// The name an array's items go by in messages ("f[fi]", "f[fi][ffii]" for an inner array's),
// made only when a message needs it.
class ItemName {
public:
    ItemName(std::string_view label, std::string_view field, bool inner) : label_(label), field_(field), inner_(inner) {}
    const std::string& str() const {
        if (text_.empty())
            text_ = inner_ ? std::string(label_) + "[" + std::string(field_) + std::string(field_) + "ii]"
                           : std::string(label_) + "[" + std::string(field_) + "i]";
        return text_;
    }

private:
    std::string_view label_, field_;
    bool inner_;
    mutable std::string text_;
};

// A field's own name or an item's name. A descriptor's name is measured only for a message.
struct Label {
    Label(std::string_view n) : name(n) {}
    Label(const char* n) : cname(n) {}
    Label(const ItemName& i) : item(&i) {}
    std::string_view str() const {
        if (item) return item->str();
        return cname ? std::string_view(cname) : name;
    }
    std::string_view name;
    const char* cname = nullptr;
    const ItemName* item = nullptr;
};

class XmlRecordReader {
public:
    std::shared_ptr<IStaticData> Record(pugi::xml_node node, const ClassInfo& cls) {
        if (!node || !cls.IsRegistered()) return nullptr;
        Context ctx{cls, cls.create(), node};
        ++depth_;
        // Written documents hold their fields in layout order, so the next field is looked for
        // first right after the previous one; that is the first of its name as long as every
        // child before it was taken in order.
        pugi::xml_node next = node.first_child();
        bool inOrder = true;
        for (const FieldInfo* f : cls.recordFields) {
            if (inOrder && XS::NameEquals(next, f->name, f->nameSize)) {
                const pugi::xml_node child = next;
                next = next.next_sibling();
                Field(ctx, *f, child, true);
                continue;
            }
            const pugi::xml_node child = XS::GetChildrenNode(node, f->name);
            const bool found = !child.empty();
            if (found) inOrder = false;
            Field(ctx, *f, child, found);
        }
        --depth_;
        return ctx.record;
    }

    void Dispatch(pugi::xml_node node, std::shared_ptr<IStaticData>& obj, std::string_view typeName) {
        const ClassInfo* cls = StaticDataSummary::GetType(typeName);
        obj = cls ? Record(node, *cls) : nullptr;
    }

private:
    struct Context {
        const ClassInfo& cls;
        std::shared_ptr<IStaticData> record;
        pugi::xml_node node;  // the record element

        // The messages' owner, "StaticData.<class>", made only for a message.
        std::string Owner() const { return "StaticData." + std::string(cls.name); }

        // The ID ending of a template's messages, with the ID held right now.
        std::optional<int32_t> Id() const {
            if (!cls.IsTemplate()) return std::nullopt;
            return static_cast<const Template&>(*record).ID;
        }
        void Report(pugi::xml_node at, Label field, const char* ending) const {
            Observe(at);
            StaticDataUtility::LogDesinerError(Messages::FieldMessage(Owner(), field.str(), ending, Id()));
        }
        void ReportCount(pugi::xml_node at, Label field) const {
            Observe(at);
            StaticDataUtility::LogDesinerError(Platform::Format(Messages::XmlTooManyItems, Owner(), field.str()));
        }
        static void Observe(pugi::xml_node at) {
            if (StaticDataSummary::XmlReportObserver) StaticDataSummary::XmlReportObserver(at);
        }
    };

    // `found`: the child is there (known where it was matched by name, without asking again).
    void Field(const Context& ctx, const FieldInfo& f, pugi::xml_node child, bool found) {
        const FieldType& t = *f.type;
        void* slot = f.Address(*ctx.record);
        if (!found) {
            ClearSlot(t, slot);
            ctx.Report(ctx.node, f.name, Messages::FieldMissing);
            return;
        }
        if (IsValueKind(t.kind)) {
            if (XS::IsInnerTextEmpty(child)) {
                if (!f.Has(FieldFlagQuietEmpty)) ctx.Report(child, f.name, Messages::FieldEmpty);
                return;
            }
            ReadValueKind(t, child, slot);
            return;
        }
        if (t.kind == Kind::Record) {
            if (XS::IsInnerTextEmpty(child)) return;
            t.recordOps->set(slot, Nested(ctx, f.name, child, t.RecordClass()));
            return;
        }
        if (t.kind == Kind::Array) {
            Items(ctx, t, child, slot, f.name, f.name);
            return;
        }
        Scalar(ctx, t, child, slot, f.name, !f.Has(FieldFlagQuietEmpty));
    }

    // A scalar, string or enumeration field or item from its node's text.
    void Scalar(const Context& ctx, const FieldType& t, pugi::xml_node node, void* slot, Label label, bool reportEmpty) {
        std::string scratch;
        const std::string_view text = XS::InnerTextView(node, scratch);
        if (text.empty()) {
            if (t.kind != Kind::String && reportEmpty) ctx.Report(node, label, Messages::FieldEmpty);
            return;
        }
        if (!XmlText::TryParse(t, text, slot))
            ctx.Report(node, label, t.kind == Kind::Enum ? Messages::EnumFieldMalformed : Messages::FieldMalformed);
    }

    // The items of an array (or an inner array) from the child nodes of `node`. `field` is the
    // field's name, `label` the name its messages use ("f", or "f[fi]" for an inner array).
    void Items(const Context& ctx, const FieldType& t, pugi::xml_node node, void* slot, std::string_view field,
               Label label, bool inner = false) {
        if (XS::IsInnerTextEmpty(node)) return;
        const int n = XS::GetChildrenNum(node);
        if (n >= StaticDataSummary::ArrayCountLimit) ctx.ReportCount(node, label);
        t.arrayOps->make(slot, static_cast<size_t>(n));
        const FieldType& e = *t.element;
        const ItemName itemLabel(label.str(), field, inner);
        size_t i = 0;
        for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling(), ++i) {
            void* itemSlot = t.arrayOps->at(slot, i);
            if (e.kind == Kind::Array) {
                Items(ctx, e, item, itemSlot, field, std::string_view(itemLabel.str()), true);
            } else if (e.kind == Kind::Record) {
                if (XS::IsInnerTextEmpty(item)) continue;
                if (item.type() != pugi::node_element) {
                    // Text or a comment with text among record items: no record can come of it.
                    ctx.Report(item, itemLabel, Messages::FieldMalformed);
                    continue;
                }
                e.recordOps->set(itemSlot, Nested(ctx, itemLabel, item, e.RecordClass()));
            } else {
                Scalar(ctx, e, item, itemSlot, itemLabel, true);
            }
        }
    }

    // A held record of declared class `declared` from its (non-empty) element.
    std::shared_ptr<IStaticData> Nested(const Context& ctx, Label label, pugi::xml_node e,
                                        const ClassInfo& declared) {
        if (depth_ >= StaticDataSummary::MaxRecordDepth) {
            Context::Observe(e);
            StaticDataUtility::LogDesinerError(
                Platform::Format(Messages::XmlReadTooDeep, ctx.Owner(), label.str(), StaticDataSummary::MaxRecordDepth));
            return nullptr;
        }
        const std::string_view name = ClassNameOf(e);
        if (name.empty()) return Record(e, declared);
        std::shared_ptr<IStaticData> held;
        Dispatch(e, held, name);
        return held;  // the slot keeps it only when it is a `declared`
    }

    int depth_ = 0;
};

}  // namespace

void StaticDataSummary::Read(const pugi::xml_node& node, std::shared_ptr<IStaticData>& obj, std::string_view typeName) {
    XmlRecordReader().Dispatch(node, obj, typeName);
}

std::shared_ptr<IStaticData> StaticDataSummary::ReadRecord(const pugi::xml_node& node, const ClassInfo& cls) {
    return XmlRecordReader().Record(node, cls);
}

}  // namespace StaticData
