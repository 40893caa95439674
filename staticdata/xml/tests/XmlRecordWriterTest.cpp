/*
 * Checks the XML tree that StaticDataSummary builds from a record, without going through a file. A
 * test fills a record, the fixture's Write appends it under one shared parent element and hands
 * back the newest child, and the test compares that element's name, Type attribute, child order
 * and text. Since the parent keeps what earlier writes appended, a test can write several records
 * in a row and still look at the latest one. Messages the writer logs are read back through
 * Warnings() and Designer(), so a test can also prove that nothing was reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "platform/Exception.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataSummary.h"

namespace {

using namespace StaticData;
using XmlTest::Text;
using XS = XmlSerializerUtility;

class XmlWriterTest : public XmlTest::XmlFixture {
protected:
    // Returns the parent's last child, which is the new element only if the call appended one. For
    // a record that writes nothing it would return an older sibling, so such a case has to call
    // StaticDataSummary::Write itself. An exception passes straight through to the test.
    pugi::xml_node Write(const IStaticData& record, std::string_view label = "") {
        StaticDataSummary::Write(doc, parent, &record, label);
        return parent.last_child();
    }
    static std::vector<std::string> ChildNames(pugi::xml_node n) {
        std::vector<std::string> names;
        for (pugi::xml_node c : n.children()) names.emplace_back(c.name());
        return names;
    }

    // Must stay declared before parent: members are initialized in declaration order, and parent's
    // initializer creates its element inside doc.
    pugi::xml_document doc;
    pugi::xml_node parent = XS::CreateElement(doc, doc, "P");
};

// The 37 children of a written ConfigTest, in order. Tests compare whole lists against it, so a
// field that is added, renamed or moved in the record has to be changed here as well.
const std::vector<std::string> kConfigTestLayout = {
    "v2", "ConfigYou", "no", "configTxt", "boolTest", "byteTest", "decimalTest", "doubleTest", "floatTest",
    "intTest", "longTest", "sbyteTest", "shortTest", "uintTest", "ulongTest", "ushortTest", "charTest",
    "platform", "testStruct", "testClass", "stringArrayTest", "enumArrayTest", "intArrayTest", "array",
    "newArray", "testArray", "newTestArray", "testClassArray", "v4", "v3", "vv2", "color", "p",
    "interText", "interText1", "interText2", "interText3"};

TEST_F(XmlWriterTest, NewConfigTestHasEveryFieldInLayoutOrder) {
    // An older sibling makes sure the record is appended behind existing content and not put in
    // its place.
    XS::CreateElement(doc, parent, "before");
    ConfigTest record;
    pugi::xml_node e = Write(record);
    EXPECT_STREQ(e.name(), "Config");
    EXPECT_STREQ(e.attribute("Type").value(), "ConfigTest");
    // Type is the sole attribute on the record element; anything more would change the stored
    // form.
    EXPECT_EQ(std::distance(e.attributes_begin(), e.attributes_end()), 1);
    EXPECT_EQ(ChildNames(e), kConfigTestLayout);

    auto text = [&](const char* f) { return Text(e.child(f)); };
    EXPECT_EQ(text("ConfigYou"), "<ConfigYou>15</ConfigYou>");
    EXPECT_EQ(text("no"), "<no>0.15</no>");
    EXPECT_EQ(text("configTxt"), "<configTxt/>");
    EXPECT_EQ(text("boolTest"), "<boolTest>False</boolTest>");
    EXPECT_EQ(text("decimalTest"), "<decimalTest>0</decimalTest>");
    EXPECT_EQ(text("platform"), "<platform>Android</platform>");
    EXPECT_EQ(text("testStruct"), "<testStruct/>");
    EXPECT_EQ(text("testClass"), "<testClass/>");
    // An array that was never set still gets its element, empty, so the layout stays complete.
    for (const char* array : {"stringArrayTest", "enumArrayTest", "intArrayTest", "array", "newArray", "testArray",
                              "newTestArray", "testClassArray"})
        EXPECT_EQ(text(array), "<" + std::string(array) + "/>");
    EXPECT_EQ(text("v2"), R"(<v2 Type="Vector2"><x>0</x><y>0</y></v2>)");
    EXPECT_EQ(text("v4"), R"(<v4 Type="Vector4"><x>0</x><y>0</y><z>0</z><w>0</w></v4>)");
    EXPECT_EQ(text("v3"), R"(<v3 Type="Vector3"><x>0</x><y>0</y><z>0</z></v3>)");
    EXPECT_EQ(text("vv2"), R"(<vv2 Type="Vector2"><x>0</x><y>0</y></vv2>)");
    EXPECT_EQ(text("color"), R"(<color Type="Color"><r>0</r><g>0</g><b>0</b><a>0</a></color>)");
    EXPECT_EQ(text("p"), R"(<p Type="Quaternion"><x>0</x><y>0</y><z>0</z><w>0</w></p>)");
    for (const char* t : {"interText", "interText1", "interText2", "interText3"})
        EXPECT_EQ(text(t), "<" + std::string(t) + R"( Type="InternationalText"><ID>0</ID></)" + t + ">");
    // The character U+0000 cannot live in the tree: no text, one warning.
    EXPECT_EQ(text("charTest"), "<charTest/>");
    // Compared as a whole list, so a second warning would fail too. It has to come before the
    // writes below, which write the same record with its zero charTest again.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"StaticData.ConfigTest.charTest holds the character U+0000, "
                                                   "which an XML tree cannot keep: its element is written without text."});

    // Given a label, the writer names the element after it instead of the family word, dropping
    // square brackets, which no XML name may hold: "Config[0]" becomes Config0.
    EXPECT_STREQ(Write(record, "Config[0]").name(), "Config0");
    EXPECT_STREQ(Write(record, "[x]").name(), "x");
}

TEST_F(XmlWriterTest, ScalarValuesInTheirTextForm) {
    ConfigTest r;
    // Any character but U+0000 will do to keep the writer quiet, which the empty warning list at
    // the end relies on.
    r.charTest = u'\u4E2D';
    r.configTxt = "  a b  ";
    r.intTest = -5;
    // The largest 64-bit value shows that the number never passes through a signed or floating
    // type on its way to text.
    r.ulongTest = UINT64_MAX;
    // One third comes out with 15 significant digits, not the 17 that would identify every double,
    // so such a value does not read back bit for bit.
    r.doubleTest = 1.0 / 3;
    r.floatTest = 1e7f;
    r.boolTest = true;
    // The decimal keeps its scale: "1.50" must not shrink to "1.5".
    ASSERT_TRUE(Decimal::TryParse("1.50", r.decimalTest));
    r.platform = Platform::RuntimePlatform::WindowsPlayer;
    pugi::xml_node e = Write(r);
    EXPECT_STREQ(e.child("charTest").text().get(), "\xE4\xB8\xAD");
    EXPECT_STREQ(e.child("configTxt").text().get(), "  a b  ");
    EXPECT_STREQ(e.child("intTest").text().get(), "-5");
    EXPECT_STREQ(e.child("ulongTest").text().get(), "18446744073709551615");
    EXPECT_STREQ(e.child("doubleTest").text().get(), "0.333333333333333");
    EXPECT_STREQ(e.child("floatTest").text().get(), "1E+07");
    EXPECT_STREQ(e.child("boolTest").text().get(), "True");
    EXPECT_STREQ(e.child("decimalTest").text().get(), "1.50");
    EXPECT_STREQ(e.child("platform").text().get(), "WindowsPlayer");
    EXPECT_TRUE(Warnings().empty());
}

// With an empty label the element name comes from the record's family: Config, Template or
// StaticData in the cases here. Fields a class adds itself come ahead of the inherited ones.
TEST_F(XmlWriterTest, FamilyWordAndFieldOrderFollowTheClass) {
    SubTest sub;
    pugi::xml_node e = Write(sub);
    EXPECT_STREQ(e.attribute("Type").value(), "SubTest");
    auto names = ChildNames(e);
    // One own field plus the 37 of ConfigTest. This has to be an ASSERT, because the lines below
    // index into the list and step past its first entry.
    ASSERT_EQ(names.size(), 38u);
    EXPECT_EQ(names[0], "fuss");
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()), kConfigTestLayout);

    SubTestTemplate st;
    st.ID = 7;
    e = Write(st);
    EXPECT_STREQ(e.name(), "Template");
    names = ChildNames(e);
    ASSERT_EQ(names.size(), 28u);
    EXPECT_EQ(names[0], "ID");
    EXPECT_EQ(names[1], "msub");
    EXPECT_STREQ(e.child("ID").text().get(), "7");

    // The record is a temporary that ends with this statement; the returned node stays valid
    // because it belongs to doc.
    e = Write(GlobalConstConfig{});
    EXPECT_STREQ(e.name(), "Template");
    EXPECT_EQ(ChildNames(e), (std::vector<std::string>{"ID", "key", "value"}));

    BossIndicatorTemplate boss;
    boss.Ratio = 0.5f;
    EXPECT_EQ(Text(Write(boss)),
              R"(<StaticData Type="BossIndicatorTemplate"><Ratio>0.5</Ratio><IndicatorRatio>0</IndicatorRatio></StaticData>)");
}

TEST_F(XmlWriterTest, NestedRecordsAndArraysOfEveryItemKind) {
    TestClass tc;
    auto held = std::make_shared<SubTestStruct>();
    held->sub = 1;
    held->ok = 2;
    held->m = "x";
    // The same object is also put into the array below. Sharing is not kept in XML: the record is
    // written out in full at both places.
    tc.test = held;
    tc.intArrayTest = std::vector<int32_t>{1, 2, 3};
    // A null string and an empty one give the same empty element, so the text form cannot tell
    // them apart.
    tc.stringArrayTest = std::vector<NullableString>{"a", NullableString(), ""};
    tc.enumArrayTest = std::vector<Platform::RuntimePlatform>{Platform::RuntimePlatform::Android};
    auto full = std::make_shared<TestStruct>();
    full->ok = 4;
    tc.array = std::vector<std::shared_ptr<TestStruct>>{full, nullptr, held};
    pugi::xml_node e = Write(tc, "tc");

    EXPECT_EQ(Text(e.child("test")), R"(<test Type="SubTestStruct"><sub>1</sub><ok>2</ok><m>x</m></test>)");
    EXPECT_EQ(Text(e.child("intArrayTest")),
              "<intArrayTest><System.Int32>1</System.Int32><System.Int32>2</System.Int32>"
              "<System.Int32>3</System.Int32></intArrayTest>");
    EXPECT_EQ(Text(e.child("stringArrayTest")),
              "<stringArrayTest><System.String>a</System.String><System.String/><System.String/></stringArrayTest>");
    EXPECT_EQ(Text(e.child("enumArrayTest")),
              "<enumArrayTest><Platform.RuntimePlatform>Android</Platform.RuntimePlatform></enumArrayTest>");
    // An item's element is named after the array's declared item type, while Type names the
    // object's real class; that is how a SubTestStruct fits into an array of TestStruct. The null
    // item keeps its place as an element without Type, so later items do not shift.
    EXPECT_EQ(Text(e.child("array")),
              R"(<array><StaticData.TestStruct Type="TestStruct"><ok>4</ok><m/></StaticData.TestStruct>)"
              R"(<StaticData.TestStruct/>)"
              R"(<StaticData.TestStruct Type="SubTestStruct"><sub>1</sub><ok>2</ok><m>x</m></StaticData.TestStruct></array>)");

    // A null record field is written like a null item: the element stays, with neither Type nor
    // children.
    tc.test = nullptr;
    EXPECT_EQ(Text(Write(tc).child("test")), "<test/>");
}

TEST_F(XmlWriterTest, PolymorphicItemsKeepTheirOwnClass) {
    EffectListTemplate list;
    // The array is declared with the base class, so only the object itself can tell the writer
    // that a DamageEffectTemplate is meant.
    list.effects = std::vector<std::shared_ptr<EffectTemplate>>{std::make_shared<DamageEffectTemplate>(), nullptr};
    pugi::xml_node effects = Write(list).child("effects");
    ASSERT_EQ(ChildNames(effects), (std::vector<std::string>{"StaticData.EffectTemplate", "StaticData.EffectTemplate"}));
    pugi::xml_node damage = effects.first_child();
    EXPECT_STREQ(damage.attribute("Type").value(), "DamageEffectTemplate");
    auto names = ChildNames(damage);
    ASSERT_EQ(names.size(), 34u);
    // Spot checks at the first, the last and two neighbouring places of the 34 fields pin the
    // order without repeating the whole list.
    EXPECT_EQ(names[0], "damageType");
    EXPECT_EQ(names[21], "notTriggerHitInvincible");
    EXPECT_EQ(names[22], "effectType");
    EXPECT_EQ(names[33], "intervalTime");
    for (const char* v : {"offset", "rotation", "impactTorgue"})
        EXPECT_STREQ(damage.child(v).attribute("Type").value(), "Vector3") << v;
    EXPECT_EQ(Text(effects.last_child()), "<StaticData.EffectTemplate/>");

    PassiveSkillTemplate passive;
    passive.triggerEvent = std::make_shared<NoneTriggerEventTemplate>();
    EXPECT_EQ(Text(Write(passive).child("triggerEvent")),
              R"(<triggerEvent Type="NoneTriggerEventTemplate"><triggerType>None</triggerType></triggerEvent>)");
}

TEST_F(XmlWriterTest, ArraysOfArrays) {
    ConfigArrayTest r;
    // One filled, one null and one empty inner array. The last two come out alike, as a bare
    // element.
    r.array2 = std::vector<Array<int32_t>>{std::vector<int32_t>{1, 2}, std::nullopt, std::vector<int32_t>{}};
    r.array3 = std::vector<Array<std::shared_ptr<ConfigTest>>>{
        std::vector<std::shared_ptr<ConfigTest>>{std::make_shared<SubTest>(), nullptr}};
    Warnings().clear();
    pugi::xml_node e = Write(r);
    // An inner array's element is named after its type with each square bracket turned into an
    // underscore: System.Int32[] gives System.Int32__.
    EXPECT_EQ(Text(e.child("array2")),
              "<array2><System.Int32__><System.Int32>1</System.Int32><System.Int32>2</System.Int32></System.Int32__>"
              "<System.Int32__/><System.Int32__/></array2>");
    pugi::xml_node inner = e.child("array3").first_child();
    EXPECT_STREQ(inner.name(), "StaticData.ConfigTest__");
    EXPECT_EQ(ChildNames(inner), (std::vector<std::string>{"StaticData.ConfigTest", "StaticData.ConfigTest"}));
    EXPECT_STREQ(inner.first_child().attribute("Type").value(), "SubTest");
    EXPECT_EQ(Text(inner.last_child()), "<StaticData.ConfigTest/>");
}

TEST_F(XmlWriterTest, FailuresLeaveTheDocumentAsTheyFindIt) {
    XS::CreateElement(doc, parent, "kept");
    // The saved text serves as a snapshot; a single comparison at the end covers all the calls in
    // between.
    const std::string before = SaveXmlDocument(doc);
    EXPECT_THROW(StaticDataSummary::Write(doc, parent, nullptr, "x"), Platform::ArgumentNullException);
    EXPECT_THROW(StaticDataSummary::Write(doc, parent, nullptr, ""), Platform::ArgumentNullException);
    // A bare Template is no error: the call returns normally, appends nothing and logs nothing.
    Template plain;
    StaticDataSummary::Write(doc, parent, &plain, "");
    // The label has a blank and so is no XML name. The exception must come before any element is
    // attached, or the snapshot would differ.
    EXPECT_THROW(Write(BossIndicatorTemplate{}, "a b"), Platform::ArgumentException);
    EXPECT_EQ(SaveXmlDocument(doc), before);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(Designer().empty());
}

// A record that reaches itself would be written without end, so the writer counts nesting and
// throws at its limit. The message has to name the class and field where it stopped, since that is
// the only hint to where the cycle lies.
TEST_F(XmlWriterTest, ASelfHoldingRecordStopsAtTheDepthLimit) {
    auto effect = std::make_shared<SubCasterEffectTemplate>();
    // The record now owns itself through a shared_ptr, so its count cannot drop to zero until the
    // field is reset further down.
    effect->createEffects = std::vector<std::shared_ptr<EffectTemplate>>{effect};
    try {
        Write(*effect);
        FAIL() << "no error";
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("StaticData.SubCasterEffectTemplate.createEffects"), std::string::npos);
    }
    effect->createEffects.reset();  // break the cycle
    // What was appended stays: 64 levels of records.
    int levels = 0;
    // Steps from a record to the first item of its createEffects until there is none, counting one
    // per record. Unlike a rejected label, this failure comes midway and does not undo what was
    // already appended.
    for (pugi::xml_node n = parent.last_child(); n; n = n.child("createEffects").first_child()) ++levels;
    EXPECT_EQ(levels, StaticDataSummary::MaxRecordDepth);
}

// The class passed in decides which fields are written, the record decides the Type value. A
// SubTest written as ConfigTest therefore loses fuss but is still marked SubTest. The other way
// round throws, because a plain ConfigTest does not have the fields SubTest would write.
TEST_F(XmlWriterTest, WriteAsUsesTheWritersFieldsAndTheRecordsClass) {
    SubTest sub;
    StaticDataSummary::WriteAs(doc, parent, &sub, ConfigTest::Class(), "");
    pugi::xml_node e = parent.last_child();
    EXPECT_STREQ(e.attribute("Type").value(), "SubTest");
    EXPECT_EQ(ChildNames(e), kConfigTestLayout);
    ConfigTest plain;
    EXPECT_THROW(StaticDataSummary::WriteAs(doc, parent, &plain, SubTest::Class(), ""), Platform::ArgumentException);
}

TEST_F(XmlWriterTest, FacadeWritesTheDispatchersTree) {
    TestClass tc;
    tc.nice = 3;
    tc.test = std::make_shared<TestStruct>();
    Facade::Instance().Write(doc, parent, &tc, "viaFacade");
    pugi::xml_node facade = parent.last_child();
    pugi::xml_node direct = Write(tc, "viaFacade");
    // Guards the comparison below: had the second write appended nothing, both handles would be
    // the same node and their texts would match trivially.
    EXPECT_NE(facade, direct);
    EXPECT_EQ(Text(facade), Text(direct));
}

}  // namespace
