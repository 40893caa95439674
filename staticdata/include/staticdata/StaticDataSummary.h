#pragma once
// The registry of the 134 data classes: factory, type lookup by class name and the tables the
// codecs walk.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "staticdata/TypeInfo.h"

namespace pugi {
class xml_node;
class xml_document;
}  // namespace pugi

namespace StaticData {

class BinaryFileReader;

class StaticDataSummary {
public:
    static constexpr int RegisteredCount = 134;

    // The registered classes in registry order.
    static std::span<const ClassInfo* const> Registry();
    // Every class of the schema, the unregistered bases included.
    static std::span<const ClassInfo* const> AllClasses();
    static std::span<const EnumInfo* const> AllEnums();

    // The registered class of this short name ("SceneConfig"); null for any other name,
    // names with a namespace included.
    static const ClassInfo* GetType(std::string_view className);
    // A new record with the class defaults; null for an absent or unregistered type.
    static std::shared_ptr<IStaticData> Create(const ClassInfo* type);
    static std::shared_ptr<IStaticData> Create(std::string_view className);

    // Any class of the schema by short name, registered or not; null when unknown.
    static const ClassInfo* FindClass(std::string_view className);
    static const EnumInfo* FindEnum(std::string_view enumName);

    // Reads one record of the named class at the reader's position. An absent or
    // unregistered name gives an absent record and reads nothing. Corrupt data raises.
    static void Read(BinaryFileReader& reader, std::shared_ptr<IStaticData>& obj, std::string_view typeName);
    // Reads one record of this class (present flag first).
    static std::shared_ptr<IStaticData> ReadRecord(BinaryFileReader& reader, const ClassInfo& cls);

    // The XML read dispatch over the same names: a new record of the named class read from the
    // element, or absent for an unknown name or a null node. Never throws on bad data: every
    // missing, empty or malformed field is a designer message.
    static void Read(const pugi::xml_node& node, std::shared_ptr<IStaticData>& obj, std::string_view typeName);
    // The per-type reader: a record of exactly `cls` (absent for a null node or a class outside
    // the registry).
    static std::shared_ptr<IStaticData> ReadRecord(const pugi::xml_node& node, const ClassInfo& cls);
    // Told which element each designer message of the XML readers is about, right before the
    // message goes out, so that a data tool can name its place. Empty unless a tool sets it.
    static inline std::function<void(const pugi::xml_node&)> XmlReportObserver;

    template <class T>
    static void Read(const pugi::xml_node& node, std::shared_ptr<T>& obj) {
        obj = As<T>(ReadRecord(node, T::Class()));
    }
    // Appends the record's element tree as the last child of `father`: named by the label
    // without "[" and "]" (or the family word for none), Type = the record's class, one child per
    // field. A null record throws ArgumentNullException before anything is created; a record of
    // a class outside the registry writes nothing. Errors met later propagate and leave what was
    // appended.
    static void Write(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj, std::string_view label);
    // The saved text of a document whose `rootName` element holds each record written as
    // Write does with no label, written straight to text without building the tree. Throws
    // ArgumentException for a root name that is no XML name, ArgumentNullException for a null
    // record, InvalidOperationException for a text that a document cannot hold (bytes that are
    // no UTF-8, a control character, U+0000 in a string), naming the class and the field.
    static std::string WriteDocument(std::string_view rootName, std::span<const IStaticData* const> records);
    // The same document built one record at a time, so a caller can say which record a warning
    // of the writer is about.
    class DocumentWriter {
    public:
        // ArgumentException for a root name that is no XML name.
        explicit DocumentWriter(std::string_view rootName, size_t expectedRecords = 0);
        // ArgumentNullException for a null record, before anything is written; a record
        // refused as by WriteDocument leaves nothing of itself.
        void Add(const IStaticData* record);
        // The saved text; the writer is spent.
        std::string Finish();

    private:
        std::string _root;
        std::string _out;
        size_t _open = 0;
        size_t _empty = 0;
    };
    // The per-type writer of `cls`: the fields are `cls`'s, Type names the record's own class.
    // The record must be a `cls` (or derived from it).
    static void WriteAs(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj, const ClassInfo& cls,
                        std::string_view label);

    // The value kinds' XML codecs. Read sets every component to 0, then reads each from the
    // first child named after it, with a designer message for a missing, empty or malformed
    // one; a null node reads zeros silently. Write appends an element named by the label
    // without "[" and "]", with Type="<kind>" and one child per component.
    static void Read(const pugi::xml_node& node, Vector2& obj);
    static void Read(const pugi::xml_node& node, Vector3& obj);
    static void Read(const pugi::xml_node& node, Vector4& obj);
    static void Read(const pugi::xml_node& node, Quaternion& obj);
    static void Read(const pugi::xml_node& node, Color& obj);
    static void Read(const pugi::xml_node& node, InternationalText& obj);
    static void Write(pugi::xml_document& doc, pugi::xml_node& father, const Vector2& obj, std::string_view label);
    static void Write(pugi::xml_document& doc, pugi::xml_node& father, const Vector3& obj, std::string_view label);
    static void Write(pugi::xml_document& doc, pugi::xml_node& father, const Vector4& obj, std::string_view label);
    static void Write(pugi::xml_document& doc, pugi::xml_node& father, const Quaternion& obj, std::string_view label);
    static void Write(pugi::xml_document& doc, pugi::xml_node& father, const Color& obj, std::string_view label);
    static void Write(pugi::xml_document& doc, pugi::xml_node& father, const InternationalText& obj,
                      std::string_view label);

    // Array counts from 1 to ArrayCountLimit - 1 are read; 0 or less is an absent array.
    static constexpr int32_t ArrayCountLimit = 1000;
    // Records nested deeper than this fail the read.
    static constexpr int MaxRecordDepth = 64;
};

}  // namespace StaticData
