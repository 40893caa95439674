// Holds the schema to the XML layouts of all data classes, transcribed independently into
// data/layouts.txt: descriptors, the written tree of a new and of a filled record, and the
// messages of an empty element.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/RecordFiller.h"

namespace {

using namespace StaticData;
using XS = XmlSerializerUtility;

// One field line of the table: the name, the kind as KindWord spells it, and whether the
// descriptor must have the quiet-empty flag.
struct LayoutField {
    std::string name, kind;
    bool quiet = false;
    // One element name for each array level, outermost first; empty for a field that is not an
    // array.
    std::vector<std::string> items;
};

struct Layout {
    std::string name, base, element;
    std::vector<LayoutField> fields;
};

// Reads the table line by line. A class line opens a new layout and each later field line is added
// to the last one, so a class line has to come before the first field. Blank lines and lines
// starting with # are skipped. If the file can't be opened, the failure is recorded and the table
// is empty.
std::vector<Layout> Layouts() {
    std::ifstream in(std::string(VANTOR_XML_TEST_DATA) + "/layouts.txt");
    EXPECT_TRUE(in) << "layouts.txt";
    std::vector<Layout> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        if (line.rfind("class ", 0) == 0) {
            Layout l;
            std::string w;
            // The second and fourth words after the name are labels; reading them into w just
            // steps over them. The order is name, base, element.
            words >> w >> l.name >> w >> l.base >> w >> l.element;
            out.push_back(l);
            continue;
        }
        LayoutField f;
        const auto colon = line.find(':');
        // Skips the two leading characters of a field line. In "  ID: int" the colon is at 4, so
        // the name is the two characters from 2, "ID", and the rest starts at 6, "int".
        f.name = line.substr(2, colon - 2);
        std::string rest = line.substr(colon + 2);
        // The item names are cut off first because quiet is looked for at the end of what remains.
        // From "int[] quiet items System.Int32" the names start at 18 and "int[] quiet" is left,
        // which then splits into the flag and the kind "int[]".
        const auto itemsAt = rest.find(" items ");
        if (itemsAt != std::string::npos) {
            std::istringstream names(rest.substr(itemsAt + 7));
            for (std::string n; names >> n;) f.items.push_back(n);
            rest.resize(itemsAt);
        }
        if (rest.size() > 6 && rest.compare(rest.size() - 6, 6, " quiet") == 0) {
            f.quiet = true;
            rest.resize(rest.size() - 6);
        }
        f.kind = rest;
        out.back().fields.push_back(f);
    }
    return out;
}

// The layout's kind word of a descriptor.
std::string KindWord(const FieldType& t) {
    // Enums and records add the name of their type, and arrays recurse into their element, so an
    // array of int arrays gives "int[][]". The table must spell kinds the same way.
    switch (t.kind) {
        case Kind::Bool: return "bool";
        case Kind::Byte: return "byte";
        case Kind::SByte: return "sbyte";
        case Kind::Int16: return "short";
        case Kind::UInt16: return "ushort";
        case Kind::Int32: return "int";
        case Kind::UInt32: return "uint";
        case Kind::Int64: return "long";
        case Kind::UInt64: return "ulong";
        case Kind::Float: return "float";
        case Kind::Double: return "double";
        case Kind::Char: return "char";
        case Kind::Decimal: return "decimal";
        case Kind::String: return "string";
        case Kind::Enum: return std::string("enum ") + t.enumInfo->name;
        case Kind::Record: return std::string("record ") + t.RecordClass().name;
        case Kind::Array: return KindWord(*t.element) + "[]";
        default: return KindName(t.kind);
    }
}

// Takes child nodes of any sort. pugixml gives a text node an empty name, so stray text among the
// fields shows up as a difference.
std::vector<std::string> ChildNames(pugi::xml_node n) {
    std::vector<std::string> names;
    for (pugi::xml_node c : n.children()) names.emplace_back(c.name());
    return names;
}

class XmlLayoutTest : public XmlTest::XmlFixture {
protected:
    // gtest makes a new fixture object for each test, so the table is read again each time and one
    // test's changes can't reach another.
    std::vector<Layout> layouts = Layouts();
};

TEST_F(XmlLayoutTest, TheTableHasEveryClassInTypeTableOrder) {
    // The three family counts below add up to this number: 9 + 39 + 86 = 134. A new data class
    // changes the total and one of the three.
    ASSERT_EQ(layouts.size(), 134u);
    std::map<std::string, int> words;
    std::map<std::string, size_t> counts;
    for (const auto& l : layouts) {
        ++words[l.element];
        counts[l.name] = l.fields.size();
    }
    EXPECT_EQ(words["Config"], 9);
    EXPECT_EQ(words["Template"], 39);
    EXPECT_EQ(words["StaticData"], 86);
    const std::map<std::string, size_t> expected = {
        {"DamageEffectTemplate", 34}, {"SubCasterEffectTemplate", 38}, {"AutoMoveEffectTemplate", 30},
        {"AddBuffEffectTemplate", 14}, {"TurnaroundEffectTemplate", 12}, {"UIDampEffectTemplate", 17},
        {"PlayUniqueGFXEffectTemplate", 19}, {"GfxUnit", 2}};
    // Indexing the map with a class the table lacks gives 0, so a lost class fails as a wrong
    // count.
    for (const auto& [name, n] : expected) EXPECT_EQ(counts[name], n) << name;
    // Gives an empty list for an unknown class, which is why a list is checked for that before its
    // front is taken.
    auto names = [&](const std::string& cls) {
        std::vector<std::string> out;
        for (const auto& l : layouts)
            if (l.name == cls)
                for (const auto& f : l.fields) out.push_back(f.name);
        return out;
    };
    EXPECT_EQ(names("ShaderFogTemplate"), (std::vector<std::string>{"ID", "enabled", "mode", "fogDensity", "fogStart",
                                                                   "fogEnd", "fogColor", "name"}));
    const auto passive = names("PassiveSkillTemplate");
    ASSERT_FALSE(passive.empty());
    EXPECT_EQ(passive.front(), "ID");
    EXPECT_EQ(passive.back(), "height");
    for (const char* unit : {"GfxAudio", "GfxAction", "GfxScreen", "GfxFace", "GfxOverlayColor", "GfxUniqueGfx"})
        EXPECT_EQ(names(unit).back(), "startTime") << unit;
    const auto registry = StaticDataSummary::Registry();
    // Compares by position: row i of the table must be the class at index i of the registry.
    for (size_t i = 0; i < layouts.size(); ++i) EXPECT_EQ(registry[i]->name, layouts[i].name) << i;
}

TEST_F(XmlLayoutTest, DescriptorsFollowTheLayouts) {
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        const ClassInfo* cls = StaticDataSummary::GetType(l.name);
        ASSERT_NE(cls, nullptr);
        ASSERT_NE(cls->Base(), nullptr);
        EXPECT_EQ(cls->Base()->name, l.base);
        // Config is asked first, then Template; a class that is neither belongs to the plain
        // StaticData family.
        const char* family = cls->IsConfig() ? "Config" : cls->IsTemplate() ? "Template" : "StaticData";
        EXPECT_EQ(l.element, family);
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(cls->recordFields.size(), l.fields.size());
        for (size_t i = 0; i < l.fields.size(); ++i) {
            const FieldInfo& f = *cls->recordFields[i];
            const LayoutField& want = l.fields[i];
            EXPECT_EQ(f.name, want.name) << i;
            EXPECT_EQ(KindWord(*f.type), want.kind) << want.name;
            EXPECT_EQ(f.Has(FieldFlagQuietEmpty), want.quiet) << want.name;
            std::vector<std::string> items;
            // Goes down one array level per step and collects the item name of each, so int[][]
            // gives two names and a field that is no array gives none.
            for (const FieldType* t = f.type; t->kind == Kind::Array; t = t->element) items.push_back(t->element->xmlItemName);
            EXPECT_EQ(items, want.items) << want.name;
        }
    }
}

TEST_F(XmlLayoutTest, WrittenTreesFollowTheLayouts) {
    Fixtures::RecordFiller filler(7);
    pugi::xml_document doc;
    pugi::xml_node root = XS::CreateElement(doc, doc, "root");
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        std::vector<std::string> names;
        for (const auto& f : l.fields) names.push_back(f.name);
        const ClassInfo* cls = StaticDataSummary::GetType(l.name);
        // A new and a filled record must show the same children, so a field without a value still
        // has to be written as an element.
        for (const auto& record : {StaticDataSummary::Create(cls), filler.Filled(*cls)}) {
            StaticDataSummary::Write(doc, root, record.get(), "");
            // Each record is added to the same root, so the newest is the last child.
            pugi::xml_node e = root.last_child();
            EXPECT_EQ(e.name(), l.element);
            EXPECT_EQ(e.attribute("Type").value(), l.name);
            EXPECT_EQ(ChildNames(e), names);
            for (const auto& f : l.fields) {
                if (f.items.empty()) continue;
                // The children of an array field must carry the first item name, and their own
                // children the second. An array without items passes, as there is nothing to
                // compare.
                for (pugi::xml_node item : e.child(f.name.c_str()).children()) {
                    EXPECT_EQ(item.name(), f.items[0]) << f.name;
                    if (f.items.size() > 1) {
                        for (pugi::xml_node inner : item.children()) EXPECT_EQ(inner.name(), f.items[1]) << f.name;
                    }
                }
            }
        }
    }
}

TEST_F(XmlLayoutTest, AnEmptyElementSendsOneMissingMessagePerField) {
    pugi::xml_document doc;
    pugi::xml_node empty = XS::CreateElement(doc, doc, "e");
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        // The list is compared whole, so messages of the previous class have to go first.
        Designer().clear();
        std::shared_ptr<IStaticData> record;
        StaticDataSummary::Read(empty, record, l.name);
        ASSERT_TRUE(record);
        // Template messages end in the record's ID. The empty element has no ID, so that is 0; the
        // other families get no ID ending.
        const bool isTemplate = l.element == "Template";
        std::vector<std::string> want;
        for (const auto& f : l.fields)
            want.push_back(Messages::FieldMessage("StaticData." + l.name, f.name, Messages::FieldMissing,
                                                  isTemplate ? std::optional<int32_t>(0) : std::nullopt));
        EXPECT_EQ(Designer(), want);
    }
}

}  // namespace
