/*
 * Feeds whole and broken XML to the record readers and checks both the record that comes back and
 * the exact messages sent on the way. The fixture either writes a ConfigTest and edits its fields,
 * or parses a literal document and reads it as a named class. Messages gather in Designer(), which
 * a test clears before a further read that it judges alone. The cases go from single values to
 * arrays, nested records, class names and the depth limit, and end with records written, saved,
 * loaded and compared field by field.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/RecordCompare.h"

namespace {

using namespace StaticData;
using XS = XmlSerializerUtility;

// Holds the documents as members because pugixml nodes are only handles into them, and a test may
// go on using nodes after a helper has returned.
class XmlReaderTest : public XmlTest::XmlFixture {
protected:
    // A written ConfigTest with a few fields replaced ("" empties a field, a null text drops it).
    std::shared_ptr<ConfigTest> ReadEdited(std::vector<std::pair<const char*, const char*>> edits) {
        ConfigTest r;
        // A new record has an empty charTest, which would send a message of its own. With a value
        // set, the messages come from the edits alone.
        r.charTest = u'c';
        pugi::xml_node root = XS::CreateElement(doc, doc, "root");
        StaticDataSummary::Write(doc, root, &r, "");
        // Taken from the root just made, so a second call in one test does not read the element
        // edited by the first.
        pugi::xml_node e = root.first_child();
        for (const auto& [field, text] : edits) {
            if (text) XS::SetInnerText(e.child(field), text);
            else e.remove_child(field);
        }
        std::shared_ptr<ConfigTest> out;
        // No class name is passed here; the overload goes by the type of the pointer.
        StaticDataSummary::Read(e, out);
        return out;
    }
    // The class comes from the type argument, so the tests are free to name the root element as
    // they like. Each call replaces the parsed document, and nodes of the previous one must not be
    // used after that.
    std::shared_ptr<IStaticData> ReadAs(const std::string& xml, std::string_view type, bool keepComments = false) {
        parsed = Parse(xml, keepComments);
        std::shared_ptr<IStaticData> out;
        StaticDataSummary::Read(parsed->document_element(), out, type);
        return out;
    }
    // Builds the expected text with the same message function the library offers, for records
    // without an ID ending. Tests that spell the text out also pin down its wording.
    static std::string Msg(const char* cls, const std::string& field, const char* ending) {
        return Messages::FieldMessage(std::string("StaticData.") + cls, field, ending);
    }

    pugi::xml_document doc;
    std::unique_ptr<pugi::xml_document> parsed;
};

TEST_F(XmlReaderTest, AnEmptyElementReportsEveryFieldInLayoutOrder) {
    auto r = As<ConfigTest>(ReadAs("<Config/>", "ConfigTest"));
    ASSERT_TRUE(r);
    const auto& fields = ConfigTest::Class().recordFields;
    ASSERT_EQ(Designer().size(), 37u);
    // The messages must follow the descriptor's field order, one for each field.
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(Designer()[i], Msg("ConfigTest", fields[i]->name, Messages::FieldMissing));
    EXPECT_EQ(Designer().front(), "类型为StaticData.ConfigTest 的字段 v2 的XML数据不存在. ");
    EXPECT_EQ(Designer().back(), "类型为StaticData.ConfigTest 的字段 interText3 的XML数据不存在. ");
    EXPECT_EQ(r->ConfigYou, 0);  // missing wipes the constructor's 15
    EXPECT_TRUE(r->configTxt.IsNull());
    EXPECT_EQ(static_cast<int>(r->platform), 0);

    Designer().clear();
    // A derived class reports its own field before the inherited ones: fuss comes first, then the
    // 37 of ConfigTest, 38 in all.
    auto sub = ReadAs("<Config/>", "SubTest");
    ASSERT_TRUE(As<SubTest>(sub));
    ASSERT_EQ(Designer().size(), 38u);
    EXPECT_EQ(Designer()[0], "类型为StaticData.SubTest 的字段 fuss 的XML数据不存在. ");
    EXPECT_EQ(Designer()[1], "类型为StaticData.SubTest 的字段 v2 的XML数据不存在. ");
}

TEST_F(XmlReaderTest, ScalarFieldsTrimParseOrReport) {
    // Spaces and line breaks around a number are trimmed. An empty int keeps the constructor's
    // value and is reported, while an empty bool or string sends nothing. Enum names must match in
    // case. Integers take no exponent. A comma in a float is skipped as a group separator, so
    // "1,5" is 15, and a decimal may carry its sign at the end.
    auto r = ReadEdited({{"intTest", " 42 \n"}, {"ConfigYou", ""}, {"platform", "android"}, {"boolTest", ""},
                         {"configTxt", ""}, {"longTest", "1e3"}, {"floatTest", "1,5"}, {"decimalTest", "12.5-"},
                         {"charTest", "ab"}, {"byteTest", "-0"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->intTest, 42);
    EXPECT_EQ(r->ConfigYou, 15);
    EXPECT_EQ(static_cast<int>(r->platform), 0);
    EXPECT_FALSE(r->boolTest);
    EXPECT_TRUE(r->configTxt == "");
    EXPECT_EQ(r->longTest, 0);
    EXPECT_EQ(r->floatTest, 15.0f);
    EXPECT_EQ(r->decimalTest.ToString(), "-12.5");
    EXPECT_EQ(r->charTest, 0);
    EXPECT_EQ(r->byteTest, 0);
    // The messages come in field order and not in the order of the edits: platform is edited third
    // but reported last.
    EXPECT_EQ(Designer(), (std::vector<std::string>{
                              "类型为StaticData.ConfigTest 的字段 ConfigYou 的XML数据里面是空的,没有写数据.  ",
                              "类型为StaticData.ConfigTest 的字段 longTest 的数据格式不对. ",
                              "类型为StaticData.ConfigTest 的字段 charTest 的数据格式不对. ",
                              "类型为StaticData.ConfigTest 的字段 platform 的数据格式不对.  ",
                          }));

    Designer().clear();
    // The limits of each type count: 2147483648 fits a uint, but 32768 is one more than a short
    // holds and gives 0 with a message. An enum accepts a number in place of a name. A char of one
    // space is trimmed to nothing and counts as empty, while a dropped string field becomes null.
    r = ReadEdited({{"intTest", "4.5"}, {"uintTest", "2147483648"}, {"shortTest", "32768"}, {"platform", "11"},
                    {"boolTest", "yes"}, {"configTxt", nullptr}, {"charTest", " "}});
    EXPECT_EQ(r->intTest, 0);
    EXPECT_EQ(r->uintTest, 2147483648u);
    EXPECT_EQ(r->shortTest, 0);
    EXPECT_EQ(static_cast<int>(r->platform), 11);
    EXPECT_FALSE(r->boolTest);
    EXPECT_TRUE(r->configTxt.IsNull());
    EXPECT_EQ(Designer(), (std::vector<std::string>{
                              "类型为StaticData.ConfigTest 的字段 configTxt 的XML数据不存在. ",
                              "类型为StaticData.ConfigTest 的字段 boolTest 的数据格式不对. ",
                              "类型为StaticData.ConfigTest 的字段 intTest 的数据格式不对. ",
                              "类型为StaticData.ConfigTest 的字段 shortTest 的数据格式不对. ",
                              "类型为StaticData.ConfigTest 的字段 charTest 的XML数据里面是空的,没有写数据.  ",
                          }));
}

TEST_F(XmlReaderTest, ValueKindFieldsReportEmptinessOnce) {
    // In v2 both parts are empty, which gives a single message for the whole field and none for x
    // or y. In v3 one part has a value, so it is kept and the two absent parts are reported one by
    // one under Vector3.
    parsed = Parse("<c><v2 Type='Vector2'><x> </x><y/></v2><v3><x>1</x></v3><color><r>2</r></color></c>");
    std::shared_ptr<ConfigTest> r;
    StaticDataSummary::Read(parsed->document_element(), r);
    std::vector<std::string> got;
    // The document lacks most fields of ConfigTest, and each of those sends a message too, so the
    // messages about the two vectors are picked out.
    for (const auto& m : Designer())
        if (m.find(" v2 ") != std::string::npos || m.find("Vector2") != std::string::npos ||
            m.find("Vector3") != std::string::npos)
            got.push_back(m);
    EXPECT_EQ(got, (std::vector<std::string>{"类型为StaticData.ConfigTest 的字段 v2 的XML数据里面是空的,没有写数据.  ",
                                             "类型为Vector3 的字段 y 的XML数据不存在. ",
                                             "类型为Vector3 的字段 z 的XML数据不存在. "}));
    EXPECT_EQ(r->v3.x, 1);
    EXPECT_EQ(r->color.r, 2);
}

TEST_F(XmlReaderTest, TemplateMessagesEndInTheIdHeldAtThatMoment) {
    // With the ID itself absent, both messages end in the 0 it holds.
    ReadAs("<Template/>", "DropTemplate");
    EXPECT_EQ(Designer(), (std::vector<std::string>{"类型为StaticData.DropTemplate 的字段 ID 的XML数据不存在. ID = 0",
                                                    "类型为StaticData.DropTemplate 的字段 Drops 的XML数据不存在. ID = 0"}));
    Designer().clear();
    // The ID stands after attackRange in the document, yet the message already ends in 42: fields
    // are read in layout order, not in document order.
    ReadAs("<Template><attackRange>x</attackRange><ID>42</ID></Template>", "WeaponTemplate");
    EXPECT_EQ(Designer().back(), "类型为StaticData.WeaponTemplate 的字段 attackRange 的数据格式不对. ID = 42");

    Designer().clear();
    std::string items = "<Template><ID>7</ID><immuneBuffIDs>";
    // Exactly 1000 items are enough for the count message, although its text says more than 1000.
    // The items are still read, and the empty one at index 3 keeps its place.
    for (int i = 0; i < 1000; ++i) items += i == 3 ? "<System.Int32/>" : "<System.Int32>1</System.Int32>";
    items += "</immuneBuffIDs></Template>";
    auto buff = As<BuffTemplate>(ReadAs(items, "BuffTemplate"));
    ASSERT_TRUE(buff && buff->immuneBuffIDs);
    EXPECT_EQ(buff->immuneBuffIDs->size(), 1000u);
    std::vector<std::string> got;
    for (const auto& m : Designer())
        if (m.find("immuneBuffIDs") != std::string::npos) got.push_back(m);
    // The count message has no ID ending. The item message names the item by the field name
    // followed by "i" and not by its index, so it does not tell which item was empty.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "StaticData.BuffTemplate.immuneBuffIDs's number is more then 1000. 超出数组最大长度1000",
                       "类型为StaticData.BuffTemplate 的字段 immuneBuffIDs[immuneBuffIDsi] 的XML数据里面是空的,没有写数据.  ID = 7"}));
}

TEST_F(XmlReaderTest, ArrayItemsByPosition) {
    // Bare text counts as a single item. Item element names play no part: in newArray the empty
    // <a/> and the bad <b>x</b> each give 0 and a message, and keep their positions. An enum item
    // may list several names with a comma.
    auto r = As<ConfigTest>(ReadAs(
        "<c><intArrayTest>5</intArrayTest>"
        "<newArray><System.Int32>3</System.Int32><a/><b>x</b></newArray>"
        "<stringArrayTest><System.String> </System.String><System.String/></stringArrayTest>"
        "<enumArrayTest><x>Android</x><y>IPhonePlayer, Android</y></enumArrayTest></c>",
        "ConfigTest"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->intArrayTest, (std::vector<int32_t>{5}));
    EXPECT_EQ(r->newArray, (std::vector<int32_t>{3, 0, 0}));
    EXPECT_FALSE(r->stringArrayTest.has_value());  // only empty strings: no array
    ASSERT_TRUE(r->enumArrayTest && r->enumArrayTest->size() == 2);
    EXPECT_EQ((*r->enumArrayTest)[0], Platform::RuntimePlatform::Android);
    std::vector<std::string> arrayMessages;
    for (const auto& m : Designer())
        if (m.find("newArray[") != std::string::npos) arrayMessages.push_back(m);
    EXPECT_EQ(arrayMessages,
              (std::vector<std::string>{
                  "类型为StaticData.ConfigTest 的字段 newArray[newArrayi] 的XML数据里面是空的,没有写数据.  ",
                  "类型为StaticData.ConfigTest 的字段 newArray[newArrayi] 的数据格式不对. "}));

    // 999 items send no count message.
    std::string many = "<c><intArrayTest>";
    for (int i = 0; i < 999; ++i) many += "<i>" + std::to_string(i) + "</i>";
    many += "</intArrayTest></c>";
    Designer().clear();
    r = As<ConfigTest>(ReadAs(many, "ConfigTest"));
    // The last item, 998, shows that the array is read to its end and not cut.
    EXPECT_EQ(r->intArrayTest->size(), 999u);
    EXPECT_EQ(r->intArrayTest->back(), 998);
    for (const auto& m : Designer()) EXPECT_EQ(m.find("number is more"), std::string::npos) << m;
}

TEST_F(XmlReaderTest, CommentsAndTextAmongItems) {
    // Comments are kept in this parse, and a comment among the items counts as an item with its
    // text as the value, so <!--5--> reads as 5.
    auto r = As<ConfigTest>(ReadAs("<c><intArrayTest><i>1</i><!--5--></intArrayTest>"
                                   "<array><StaticData.TestStruct><ok>1</ok></StaticData.TestStruct>loose"
                                   "<StaticData.TestStruct/></array></c>",
                                   "ConfigTest", true));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->intArrayTest, (std::vector<int32_t>{1, 5}));
    // Loose text and an empty element each take a place as a null record, so later items do not
    // move up.
    ASSERT_TRUE(r->array && r->array->size() == 3);
    EXPECT_EQ((*r->array)[0]->ok, 1);
    EXPECT_FALSE((*r->array)[1]);
    EXPECT_FALSE((*r->array)[2]);
    EXPECT_NE(std::find(Designer().begin(), Designer().end(), "类型为StaticData.ConfigTest 的字段 array[arrayi] 的数据格式不对. "),
              Designer().end());
}

TEST_F(XmlReaderTest, ArraysOfArrays) {
    std::string xml = "<c><array2><System.Int32__>";
    // The inner array alone reaches 1000 items while the outer one has three, so the limit is
    // applied to each array on its own.
    for (int i = 0; i < 1000; ++i) xml += i == 0 ? "<System.Int32>x</System.Int32>" : "<System.Int32>2</System.Int32>";
    xml += "</System.Int32__><System.Int32__/><System.Int32__><i>4</i></System.Int32__></array2>"
           "<array3><StaticData.ConfigTest__><StaticData.ConfigTest Type='SubTest'><fuss>3</fuss></StaticData.ConfigTest>"
           "</StaticData.ConfigTest__></array3></c>";
    auto r = As<ConfigArrayTest>(ReadAs(xml, "ConfigArrayTest"));
    ASSERT_TRUE(r && r->array2 && r->array2->size() == 3);
    EXPECT_EQ((*r->array2)[0]->size(), 1000u);
    EXPECT_EQ((*r->array2)[0]->front(), 0);
    // An empty inner element gives an absent array, not one of length zero, and keeps its position
    // in the outer array.
    EXPECT_FALSE((*r->array2)[1]);
    EXPECT_EQ(*(*r->array2)[2], (std::vector<int32_t>{4}));
    // Type='SubTest' on an item makes the reader build the derived class although the array is
    // declared for ConfigTest.
    auto sub = As<SubTest>((*(*r->array3)[0])[0]);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->fuss, 3);
    // The count message comes before those of the items. The path of an inner item is built from
    // the names of both levels, again without real indexes.
    EXPECT_EQ(Designer()[0],
              "StaticData.ConfigArrayTest.array2[array2i]'s number is more then 1000. 超出数组最大长度1000");
    EXPECT_EQ(Designer()[1], "类型为StaticData.ConfigArrayTest 的字段 array2[array2i][array2array2ii] 的数据格式不对. ");
}

TEST_F(XmlReaderTest, NestedRecordClassComesFromTheTypeAttribute) {
    // One row gives the attributes of the nested element, the class expected from them, and
    // whether messages naming ConfigTest are expected.
    struct Case {
        const char* attributes;
        const ClassInfo* want;  // null: no record
        bool messages;
    };
    // Type is taken before type; an empty Type falls through to type, and with neither the field's
    // declared class is used. Names must match exactly, without a namespace and in the right case.
    // An unknown name gives no record and does not fall back to the declared class.
    const Case cases[] = {
        {"Type='SubTestStruct'", &SubTestStruct::Class(), false},
        {"", &TestStruct::Class(), false},
        {"Type='Nope'", nullptr, false},
        {"Type='StaticData.SubTestStruct'", nullptr, false},
        {"Type='subteststruct'", nullptr, false},
        {"Type='ConfigTest'", nullptr, true},  // read by that reader, then dropped
        {"Type='' type='SubTestStruct'", &SubTestStruct::Class(), false},
        {"type='SubTestStruct'", &SubTestStruct::Class(), false},
        {"Type='TestStruct' type='SubTestStruct'", &TestStruct::Class(), false},
    };
    for (const auto& c : cases) {
        Designer().clear();
        // The content is the same in each row and includes ok, so a difference in the result comes
        // from the attributes alone.
        const std::string xml = std::string("<t><test ") + c.attributes + "><sub>1</sub><ok>2</ok><m>x</m></test></t>";
        auto r = As<TestClass>(ReadAs(xml, "TestClass"));
        ASSERT_TRUE(r);
        if (c.want) {
            ASSERT_TRUE(r->test) << c.attributes;
            EXPECT_EQ(&r->test->GetClass(), c.want) << c.attributes;
            EXPECT_EQ(r->test->ok, 2);
        } else {
            EXPECT_FALSE(r->test) << c.attributes;
        }
        // A message that names ConfigTest shows that its reader ran on the element, even though
        // the result did not fit the field.
        const bool configMessages =
            std::any_of(Designer().begin(), Designer().end(), [](const std::string& m) { return m.find("ConfigTest") != std::string::npos; });
        EXPECT_EQ(configMessages, c.messages) << c.attributes;
    }

    Designer().clear();
    // An element with nothing but blank content gives no record even with a valid Type, and the
    // field itself is not reported.
    auto r = As<TestClass>(ReadAs("<t><test Type='SubTestStruct'> <ok> </ok> </test></t>", "TestClass"));
    EXPECT_FALSE(r->test);
    for (const auto& m : Designer()) EXPECT_EQ(m.find(" test "), std::string::npos) << m;

    // The same rules hold for items. The first has both attributes and follows Type. The second
    // names a class that is no trigger condition, so it is dropped, but its null keeps the array
    // at two.
    auto effect = As<EffectTemplate>(ReadAs(
        "<e><triggerConditions><i Type='AttributeTriggerConditionTemplate' type='BuffTriggerConditionTemplate'>"
        "<conditionType>Attribute</conditionType></i><i Type='DampEffectTemplate'><effectType>9</effectType></i>"
        "</triggerConditions></e>",
        "EffectTemplate"));
    ASSERT_TRUE(effect && effect->triggerConditions && effect->triggerConditions->size() == 2);
    EXPECT_TRUE(As<AttributeTriggerConditionTemplate>((*effect->triggerConditions)[0]));
    EXPECT_FALSE((*effect->triggerConditions)[1]);
}

TEST_F(XmlReaderTest, DispatcherTakesExactNamesOnly) {
    // The list has a wrong case, names that are not in the dispatcher's table, a leading space and
    // the empty name. Each gives null without a message.
    for (const char* name : {"configtest", "Template", "SkillBaseData", "IStaticData", " ConfigTest", ""}) {
        EXPECT_FALSE(ReadAs("<c/>", name)) << name;
    }
    EXPECT_TRUE(Designer().empty());
    // Starts with a record in place to show that reading an absent node resets the target to null
    // and does not leave the old one.
    std::shared_ptr<IStaticData> out = std::make_shared<ConfigTest>();
    StaticDataSummary::Read(pugi::xml_node(), out, "ConfigTest");
    EXPECT_FALSE(out);
    EXPECT_TRUE(Designer().empty());

    // The layout of GfxUnit has two fields, and ID and startTime fill them. The extra loop element
    // is passed over without a message.
    auto unit = ReadAs("<Template><ID>3</ID><startTime>0.5</startTime><loop>1</loop></Template>", "GfxUnit");
    ASSERT_TRUE(unit);
    EXPECT_EQ(&unit->GetClass(), &GfxUnit::Class());
    EXPECT_EQ(As<GfxUnit>(unit)->ID, 3);
    EXPECT_EQ(As<GfxUnit>(unit)->startTime, 0.5f);
    EXPECT_TRUE(Designer().empty());

    std::shared_ptr<IStaticData> viaFacade;
    // Reads the same element again through the facade; the document is still held by the fixture
    // since the last ReadAs.
    Facade::Instance().Read(parsed->document_element(), viaFacade, "GfxUnit");
    EXPECT_TRUE(Fixtures::RecordsEqual(viaFacade.get(), unit.get()));
}

TEST_F(XmlReaderTest, DeepNestingStopsAtTheLimit) {
    std::string xml;
    // The 70 levels must stay above MaxRecordDepth, or the limit is not reached and no depth
    // message is sent. The second loop closes the elements from the inside out.
    for (int i = 0; i < 70; ++i) xml += "<e Type='SubCasterEffectTemplate'><selfRadius>1</selfRadius><createEffects>";
    for (int i = 0; i < 70; ++i) xml += "</createEffects></e>";
    auto top = As<SubCasterEffectTemplate>(ReadAs(xml, "SubCasterEffectTemplate"));
    int levels = 0;
    // Follows the first effect of each caster down until there is none or it is not a caster,
    // counting the records that were built.
    for (auto e = top; e; ++levels) {
        auto next = e->createEffects && !e->createEffects->empty() ? (*e->createEffects)[0] : nullptr;
        e = As<SubCasterEffectTemplate>(next);
    }
    // The levels above the limit are kept; only what lies deeper is left out, and the cut is
    // reported once.
    EXPECT_EQ(levels, StaticDataSummary::MaxRecordDepth);
    const auto depthMessages = std::count_if(Designer().begin(), Designer().end(), [](const std::string& m) {
        return m.find("records nest deeper") != std::string::npos;
    });
    EXPECT_EQ(depthMessages, 1);
}

TEST_F(XmlReaderTest, RecordPrefixLeadsEveryMessage) {
    StaticDataUtility::BeginLogRecord("PREFIX ");
    // An empty vector, a bad item and many absent fields bring out three kinds of message in one
    // read, so the prefix is checked on each.
    ReadAs("<c><v2/><intArrayTest><i>x</i></intArrayTest></c>", "ConfigTest");
    ASSERT_FALSE(Designer().empty());
    // rfind from position 0 matches at the start of the text only.
    for (const auto& m : Designer()) EXPECT_EQ(m.rfind("PREFIX ", 0), 0u) << m;
}

// What the writer writes, the reader reads back as the same record.
TEST_F(XmlReaderTest, WrittenRecordsReadBackFieldEqual) {
    std::vector<std::shared_ptr<IStaticData>> records;
    // Covers each registered class as newly created; the records added below carry the values and
    // shapes that a new record lacks.
    for (const ClassInfo* cls : StaticDataSummary::Registry()) records.push_back(StaticDataSummary::Create(cls));

    auto config = std::make_shared<SubTest>();
    config->fuss = -3;
    // A character outside ASCII has to survive the saved text as well as the tree.
    config->charTest = u'\u4E2D';
    config->configTxt = "a b";
    config->floatTest = 0.15f;
    config->doubleTest = -2.5e-10;
    // The outermost values of both 64-bit types check that no digit is lost on the way through
    // text.
    config->ulongTest = UINT64_MAX;
    config->longTest = INT64_MIN;
    ASSERT_TRUE(Decimal::TryParse("-1.50", config->decimalTest));
    config->v3 = Vector3(1, 0.5f, -2);
    config->interText2 = InternationalText(9);
    config->intArrayTest = std::vector<int32_t>{1, -2};
    // The null string is safe to include beside "x": an array of nothing but empty strings would
    // read back as no array at all.
    config->stringArrayTest = std::vector<NullableString>{"x", NullableString()};
    config->enumArrayTest = std::vector<Platform::RuntimePlatform>{Platform::RuntimePlatform::LinuxPlayer};
    auto ts = std::make_shared<SubTestStruct>();
    ts->m = "m";
    // The null stands in the middle to show that it keeps its place. The record ts is also used
    // for testStruct, so it is written twice and read back as two objects with equal fields.
    config->array = std::vector<std::shared_ptr<TestStruct>>{ts, nullptr, std::make_shared<TestStruct>()};
    config->testStruct = ts;
    records.push_back(config);

    auto list = std::make_shared<EffectListTemplate>();
    list->ID = 5;
    auto caster = std::make_shared<SubCasterEffectTemplate>();
    caster->collisionCharacterType = static_cast<Client::Skill::CharacterType>(10);
    caster->createEffects = std::vector<std::shared_ptr<EffectTemplate>>{std::make_shared<DamageEffectTemplate>()};
    // A nested caster with its own effect, followed by a null item at the end, where a lost item
    // would shorten the array.
    list->effects = std::vector<std::shared_ptr<EffectTemplate>>{caster, nullptr};
    records.push_back(list);

    auto arrays = std::make_shared<ConfigArrayTest>();
    // The second inner array is absent rather than empty, since an empty element reads back as
    // absent.
    arrays->array2 = std::vector<Array<int32_t>>{std::vector<int32_t>{1, 2}, std::nullopt};
    arrays->array3 = std::vector<Array<std::shared_ptr<ConfigTest>>>{
        std::vector<std::shared_ptr<ConfigTest>>{std::make_shared<ConfigTest>()}};
    records.push_back(arrays);

    pugi::xml_node root = XS::CreateElement(doc, doc, "root");
    // The document grows with each record and is saved whole each time, so the record just written
    // is the last child of the loaded root.
    for (const auto& rec : records) {
        StaticDataSummary::Write(doc, root, rec.get(), "");
        // Through a saved file, as the data tools keep them.
        auto file = LoadXmlDocument(SaveXmlDocument(doc), "saved");
        ASSERT_TRUE(file) << file.error;
        pugi::xml_node element = file.document->document_element().last_child();
        std::shared_ptr<IStaticData> back;
        // The class is taken from the Type attribute the writer left, so a wrong name there shows
        // up as a failed comparison.
        StaticDataSummary::Read(element, back, element.attribute("Type").value());
        std::string where;
        EXPECT_TRUE(Fixtures::RecordsEqual(rec.get(), back.get(), &where)) << rec->GetClass().name << ": " << where;
    }
}

}  // namespace
