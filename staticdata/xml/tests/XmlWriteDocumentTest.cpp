// The document text written straight from records is the text the tree writer's document
// saves as, byte for byte: on the demo data, on text holding every byte, and on the writer's
// failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "XmlTestSupport.h"
#include "platform/Exception.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/xml/XmlText.h"

namespace {

using namespace StaticData;
using XS = XmlSerializerUtility;

// Builds the reference text: one element per record, in order, under the root of a pugixml tree,
// saved the usual way. Warnings raised on the way land in the same fixture channel as the text
// writer's.
std::string TreeText(std::span<const IStaticData* const> records, std::string_view root = "Records") {
    pugi::xml_document doc;
    pugi::xml_node e = XS::CreateElement(doc, doc, root);
    for (const IStaticData* r : records) StaticDataSummary::Write(doc, e, r, "");
    return SaveXmlDocument(doc);
}

// Binary mode keeps line ends untranslated, since the result is compared byte for byte.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class XmlWriteDocumentTest : public XmlTest::XmlFixture {};

// A round trip: each element is read as the type its Type attribute names, and the records are
// written again. The result must equal both the file and the tree's text, so a demo file that is
// not in the writer's exact form fails too.
TEST_F(XmlWriteDocumentTest, DemoDataIsWrittenAsItsFilesHoldIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VANTOR_SD_DEMO_XML)) {
        if (entry.path().extension() != ".xml") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const std::string text = Slurp(entry.path());
        auto loaded = LoadXmlDocument(text, "demo");
        ASSERT_TRUE(loaded) << loaded.error;
        // One vector owns the records and the other lends plain pointers to the writers, so the
        // owner has to live until both texts are made.
        std::vector<std::shared_ptr<IStaticData>> held;
        std::vector<const IStaticData*> records;
        for (pugi::xml_node e : loaded.document->document_element().children()) {
            std::shared_ptr<IStaticData> r;
            StaticDataSummary::Read(e, r, e.attribute("Type").value());
            ASSERT_TRUE(r) << e.attribute("Type").value();
            held.push_back(r);
            records.push_back(r.get());
        }
        const std::string written = StaticDataSummary::WriteDocument("Records", records);
        EXPECT_EQ(written, text);
        EXPECT_EQ(written, TreeText(records));
    }
    // Without this count a directory with no XML files would pass.
    EXPECT_GT(files, 0);
}

TEST_F(XmlWriteDocumentTest, EveryByteIsEscapedAsTheSavedTreeEscapesIt) {
    std::string every, held;  // every byte; every character below U+0080 that a document holds
    // Zero is left out because the attribute below is set from a C string, which would end there.
    for (int c = 1; c < 256; ++c) every.push_back(static_cast<char>(c));
    for (char c : every)
        if (static_cast<unsigned char>(c) < 0x80 && XmlText::IsXmlChar(static_cast<char16_t>(c))) held.push_back(c);
    const std::vector<std::string> texts = {every, held, "a&b<c>d\"e'f", "&&<<>>", " lead and trail ", "\t\r\n",
                                            "a\r\nb\rc", "中文 \xEF\xBF\xBD", "]]>", ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TestStruct r;
        r.m = text;
        const IStaticData* one[] = {&r};
        // The string of every byte holds control characters and broken UTF-8, for which the record
        // writer throws. It still takes part in the attribute comparison, as AppendEscaped does
        // not refuse it.
        if (text != every) {
            EXPECT_EQ(StaticDataSummary::WriteDocument("Records", one), TreeText(one));
        }

        // Attributes escape more than text does; only the escaping is compared here.
        pugi::xml_document doc;
        doc.append_child("a").append_attribute("v").set_value(text.c_str());
        // The declaration and the tag are spelled out by hand, so a mismatch points at the escaped
        // value between them.
        std::string expected = "<?xml version=\"1.0\"?>\n<a v=\"";
        XmlText::AppendEscaped(expected, text, true);
        expected += "\" />\n";
        EXPECT_EQ(SaveXmlDocument(doc), expected);
    }
}

TEST_F(XmlWriteDocumentTest, TextADocumentCannotHoldIsRefusedNamingTheField) {
    // The tree keeps such text, but its saved form does not load again: the text writer
    // refuses the record instead, and leaves nothing of it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\x01" "b", "the character U+0001"},
        {"\x1F", "the character U+001F"},
        {std::string("a\0b", 3), "the character U+0000"},
        {"\xEF\xBF\xBE", "the character U+FFFE"},
        {"\xED\xA0\x80", "the character U+D800"},
        {"caf\xE9", "bytes that are no UTF-8"},
        {"\xC0\x80", "bytes that are no UTF-8"},
    };
    for (const auto& [text, what] : cases) {
        SCOPED_TRACE(what);
        TestStruct r;
        r.m = text;
        TestStruct fine;
        fine.m = "fine";
        // A good record goes in first, so that the finished text shows whether the refused one
        // left a partial element behind or damaged what was already there.
        StaticDataSummary::DocumentWriter writer("Records");
        writer.Add(&fine);
        try {
            writer.Add(&r);
            ADD_FAILURE() << "no error";
        } catch (const Platform::InvalidOperationException& e) {
            EXPECT_EQ(std::string(e.what()), "StaticData.TestStruct.m holds " + what +
                                                 ", which an XML document cannot hold: the record is not written.");
        }
        const IStaticData* one[] = {&fine};
        // The writer stays usable after the exception: Finish gives the same document as if the
        // bad record had never been added.
        EXPECT_EQ(writer.Finish(), StaticDataSummary::WriteDocument("Records", one));
        const IStaticData* bad[] = {&r};
        // Values in a pugixml tree end at a zero byte, so that case cannot reach the saved form
        // and is left out of the reload check.
        if (text.find('\0') == std::string::npos) {
            EXPECT_FALSE(LoadXmlDocument(TreeText(bad), "saved"));
        }
    }
    // The same refusal holds for a char field, here reached through WriteDocument, which lets the
    // exception out.
    TestTemplate withChar;
    withChar.charTest = u'\x07';
    const IStaticData* one[] = {&withChar};
    EXPECT_THROW(StaticDataSummary::WriteDocument("Records", one), Platform::InvalidOperationException);
}

// Compares the two writers on a derived record held through its base type, null and empty array
// items, a missing inner array, defaults, and a record type the registry does not know.
TEST_F(XmlWriteDocumentTest, EmptyNestedAndDroppedContentMatchTheTree) {
    TestClass nested;
    auto held = std::make_shared<SubTestStruct>();
    held->m = "x";
    nested.test = held;
    nested.intArrayTest = std::vector<int32_t>{1, 2};
    nested.stringArrayTest = std::vector<NullableString>{"a", NullableString(), ""};
    nested.array = std::vector<std::shared_ptr<TestStruct>>{held, nullptr};
    ConfigArrayTest arrays;
    arrays.array2 = std::vector<Array<int32_t>>{std::vector<int32_t>{1}, std::nullopt, std::vector<int32_t>{}};
    // Unlike U+0007 in the test above, this zero char does not make the writer throw.
    TestTemplate withNulChar;  // charTest holds U+0000, as constructed
    Template outsideRegistry;
    ConfigTest defaults;
    const std::vector<std::vector<const IStaticData*>> cases = {
        {}, {&nested}, {&arrays}, {&withNulChar}, {&outsideRegistry}, {&outsideRegistry, &defaults, &nested}};
    for (const auto& records : cases) {
        SCOPED_TRACE(records.size());
        // Both writers report to the same channel, so it is emptied before each run. The first
        // run's warnings are copied, because Warnings() returns a reference to the list that is
        // cleared next.
        Warnings().clear();
        const std::string written = StaticDataSummary::WriteDocument("Records", records);
        const auto warned = Warnings();
        Warnings().clear();
        EXPECT_EQ(written, TreeText(records));
        EXPECT_EQ(warned, Warnings());
    }
    // The unknown type adds no element, which leaves the root empty and closed in one tag.
    EXPECT_EQ(StaticDataSummary::WriteDocument("R", std::vector<const IStaticData*>{&outsideRegistry}),
              "<?xml version=\"1.0\"?>\n<R />\n");
}

TEST_F(XmlWriteDocumentTest, FailuresAreTheTreeWritersFailures) {
    TestStruct r;
    const IStaticData* one[] = {&r};
    // The null comes second, so it must be caught while writing and not just at the start of the
    // list.
    const IStaticData* withNull[] = {&r, nullptr};
    EXPECT_THROW(StaticDataSummary::WriteDocument("a b", one), Platform::ArgumentException);
    EXPECT_THROW(StaticDataSummary::WriteDocument("", one), Platform::ArgumentException);
    EXPECT_THROW(StaticDataSummary::WriteDocument("Records", withNull), Platform::ArgumentNullException);

    // The effect lists itself among its own children, so following the references would never end.
    // The writer has to throw, and the message must name the type and field where the loop runs.
    auto effect = std::make_shared<SubCasterEffectTemplate>();
    effect->createEffects = std::vector<std::shared_ptr<EffectTemplate>>{effect};
    const IStaticData* cycle[] = {effect.get()};
    try {
        StaticDataSummary::WriteDocument("Records", cycle);
        ADD_FAILURE() << "no error";
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("StaticData.SubCasterEffectTemplate.createEffects"), std::string::npos);
    }
    // The effect owns itself through this list; unless it is emptied the reference count never
    // reaches zero and the object is not freed.
    effect->createEffects.reset();  // break the cycle
}

}  // namespace
