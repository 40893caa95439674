/*
 * Fixes the byte format of records by writing them and reading them back through
 * SdTest::ReadBytes. Most records start as JSON and are encoded by EncodeRecord. Where a test
 * needs bytes that a proper record wouldn't produce, it overrides one field of a
 * BinaryRecordWriter or writes the whole record by hand. Fields have no markers between them, so a
 * field read too short or too long shifts whatever follows. That is why many cases also check the
 * bytes consumed or the field after the unusual one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BinaryTestUtil.h"
#include "platform/Exception.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataUtility.h"
#include "staticdata/fixtures/RecordCompare.h"
#include "testsupport/EngineTest.h"

using namespace StaticData;
using namespace StaticData::Fixtures;

namespace {

// Supplies log(), with which the cases check that a dropped record stays silent and a broken one
// is reported.
class RecordCodecTest : public TestSupport::EngineTest {};

// Writes the record, reads it back by its class name and checks the fields survive.
void ExpectRoundTrip(const std::shared_ptr<IStaticData>& rec) {
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_NE(rec, nullptr);
    const auto bytes = EncodeRecord(rec.get());
    int64_t consumed = 0;
    auto back = SdTest::ReadBytes(bytes, rec->GetClass().name, &consumed);
    std::string where;
    EXPECT_TRUE(RecordsEqual(rec.get(), back.get(), &where)) << rec->GetClass().name << ": " << where;
    // Comparing the lengths catches bytes left over at the end, which equal fields alone would not
    // reveal.
    EXPECT_EQ(consumed, static_cast<int64_t>(bytes.size())) << rec->GetClass().name;
}

// A fragment without its outer braces, so that a caller can put further fields in front. Many
// values sit at the edge of their type, such as -128, 65535 and 4294967295. The NaN in v3 means
// that RecordsEqual has to treat NaN as equal to itself, or the round trip would fail.
const char* kConfigTestFields = R"(
    "v2": [1.5, -2], "ConfigYou": -15, "no": 0.25, "configTxt": "配置 text", "boolTest": true,
    "byteTest": 255, "decimalTest": "-123456789012345678901234.5678", "doubleTest": 3.141592653589793,
    "floatTest": 1e-30, "intTest": -2147483648, "longTest": -9223372036854775807, "sbyteTest": -128,
    "shortTest": -32768, "uintTest": 4294967295, "ulongTest": 18446744073709551615, "ushortTest": 65535,
    "charTest": "中", "platform": "IPhonePlayer",
    "testStruct": {"type": "SubTestStruct", "fields": {"sub": 3, "ok": 4, "m": "sub"}},
    "testClass": {"type": "TestClass", "fields": {"nice": 9, "intArrayTest": [1, 2], "platform": 77,
        "array": [{"type": "TestStruct", "fields": {"ok": 1, "m": ""}}, null],
        "enumArrayTest": ["Android", 5], "stringArrayTest": ["", "x"],
        "test": {"type": "TestStruct", "fields": {"ok": 2, "m": "t"}}}},
    "stringArrayTest": ["a", "", "ü"], "enumArrayTest": ["Android", "WindowsPlayer"],
    "intArrayTest": [7, -7], "array": [{"type": "TestStruct", "fields": {"ok": 5, "m": "m"}}],
    "newArray": [0], "testArray": [null], "newTestArray": [{"type": "SubTestStruct", "fields": {"m": ""}}],
    "testClassArray": [{"type": "TestClass", "fields": {"nice": 1, "test": null, "stringArrayTest": ["s"]}}],
    "v4": [1, 2, 3, 4], "v3": ["NaN", "Infinity", -0.0], "vv2": [0, 1], "color": [0.1, 0.2, 0.3, 2.0],
    "p": [0, 0, 0, 0], "interText": 1, "interText1": -1, "interText2": 0, "interText3": 2147483647
)";

}  // namespace

TEST_F(RecordCodecTest, RecordSizesOfTheGoldenCases) {
    struct Case {
        const char* json;
        size_t size;
    };
    // Sizes include the present flag and are worked out by field: SubTestStruct is 1 for the flag,
    // 4 + 4 for its two integers and 1 for the empty string, 10 in all. Several strings are set to
    // empty because a null one would come back as empty, not as null.
    const Case cases[] = {
        {R"({"type": "SceneConfig"})", 1 + 36},
        {R"({"type": "FeverConfig"})", 5},
        {R"({"type": "TurnaroundEffectTemplate", "fields": {"conditionExpression": ""}})", 46},
        {R"({"type": "AddBuffEffectTemplate", "fields": {"conditionExpression": ""}})", 54},
        {R"({"type": "PlayGFXEffectTemplate", "fields": {"conditionExpression": ""}})", 50},
        {R"({"type": "EffectTemplate", "fields": {"conditionExpression": ""}})", 46},
        {R"({"type": "FlagStatusTemplate"})", 9},
        {R"({"type": "StatusTemplate"})", 5},
        {R"({"type": "KillTriggerEventTemplate"})", 5},
        {R"({"type": "DamageTriggerEventTemplate", "fields": {"expression": ""}})", 14},
        {R"({"type": "LightMeta", "fields": {"lightMapResourcePath": "", "lightMapDataResourcePath": ""}})", 51},
        {R"({"type": "CurveKeyFrame"})", 33},
        {R"({"type": "SubTestStruct", "fields": {"m": ""}})", 10},
        {R"({"type": "Scene_ShaderData"})", 13},
        {R"({"type": "ShaderTonemapping_LUTData"})", 6},
    };
    for (const auto& c : cases) {
        auto rec = RecordFromJson(c.json);
        const auto bytes = EncodeRecord(rec.get());
        EXPECT_EQ(bytes.size(), c.size) << c.json;
        ExpectRoundTrip(rec);
    }
    // A SceneConfig reads exactly its 36 bytes after the present flag.
    auto scene = SdTest::Json<SceneConfig>(R"({"type": "SceneConfig", "fields": {"GridLength": 1.25,
        "SpawnOffset": 2, "ViewOffset": 3, "Bpm": 120, "MaxViewMonsterCount": 4, "MonsterMoveSpeed": 5,
        "SceneWidth": 6, "MonsterRandomBornMinDist": 7, "MonsterRandomBornMaxDist": 8}})");
    // All nine values differ, so two fields read in swapped order would show up.
    ExpectRoundTrip(scene);
}

TEST_F(RecordCodecTest, FormatFixturesRoundTripWithEveryFieldKind) {
    ExpectRoundTrip(RecordFromJson(std::string(R"({"type": "ConfigTest", "fields": {)") + kConfigTestFields + "}}"));
    ExpectRoundTrip(RecordFromJson(std::string(R"({"type": "SubTest", "fields": {"fuss": -1, )") + kConfigTestFields + "}}"));
    // The nulls stand at both levels, as an inner array and as a record within one, and both have
    // to survive the trip.
    ExpectRoundTrip(RecordFromJson(R"({"type": "ConfigArrayTest", "fields": {
        "array2": [[1, 2, 3], null, [4]],
        "array3": [[{"type": "SubTest", "fields": {"fuss": 2, "configTxt": "s"}}, null], null]}})"));
    // The names largely match those of ConfigTest, but the types don't always: newTestArray is a
    // single record here and an array there.
    const char* templateFields = R"(
        "ID": 11, "testStruct": {"type": "TestStruct", "fields": {"ok": 1, "m": "x"}}, "ConfigYou": 15,
        "no": 0.15, "configTxt": "", "boolTest": false, "byteTest": 1, "decimalTest": "0.00",
        "doubleTest": -1e300, "floatTest": 3.4e38, "intTest": 1, "longTest": 2, "sbyteTest": 3,
        "shortTest": 4, "uintTest": 5, "ulongTest": 6, "ushortTest": 7, "charTest": "a",
        "stringArrayTest": ["q"], "enumArrayTest": [11], "intArrayTest": [1], "array": null,
        "newArray": [2, 3], "testArray": [{"type": "SubTestStruct", "fields": {"sub": 1, "m": ""}}],
        "newTestArray": {"type": "TestStruct", "fields": {"m": "single"}},
        "testClassArray": null, "testClass": {"type": "TestClass", "fields": {}})";
    ExpectRoundTrip(RecordFromJson(std::string(R"({"type": "TestTemplate", "fields": {)") + templateFields + "}}"));
    ExpectRoundTrip(RecordFromJson(std::string(R"({"type": "SubTestTemplate", "fields": {"msub": 9, )") + templateFields + "}}"));
}

TEST_F(RecordCodecTest, SubTestBeginsWithItsOwnFieldAndTemplatesWithTheirId) {
    auto sub = SdTest::Json<SubTest>(R"({"type": "SubTest", "fields": {"fuss": 258}})");
    const auto bytes = EncodeRecord(sub.get());
    // Guards the indexing below: the flag and at least eight more bytes must be there.
    ASSERT_GE(bytes.size(), 9u);
    EXPECT_EQ(bytes[0], 1);  // present
    EXPECT_EQ(bytes[1], 2);  // fuss = 258, little-endian
    EXPECT_EQ(bytes[2], 1);
    auto block = SdTest::Json<SkillBlockTemplate>(R"({"type": "SkillBlockTemplate", "fields": {"ID": 5, "cost": 2.5, "name": ""}})");
    const auto b = EncodeRecord(block.get());
    // Byte 0 is the present flag, so the ID begins at byte 1 with its lowest byte.
    EXPECT_EQ(b[1], 5);
    ExpectRoundTrip(block);
}

TEST_F(RecordCodecTest, AbsentAndEmptyComeBackAsTheFileCanHoldThem) {
    // An absent string is written as an empty one; an empty array as count 0, which reads as absent.
    auto room = SdTest::Json<RoomTemplate>(R"({"type": "RoomTemplate", "fields": {"ID": 1, "NpcIds": []}})");
    // In memory an empty array differs from an absent one. The check makes sure that the record
    // starts out with the former, as the file can't keep the difference.
    ASSERT_TRUE(room->NpcIds.has_value());
    auto back = As<RoomTemplate>(SdTest::ReadBytes(EncodeRecord(room.get()), "RoomTemplate"));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->NpcIds.has_value());
    EXPECT_FALSE(back->SpawnAi.IsNull());
    EXPECT_EQ(back->SpawnAi, "");

    // A top-level record whose present flag is false reads as absent.
    EXPECT_EQ(SdTest::ReadBytes({0}, "RoomTemplate"), nullptr);
    // An unregistered class name reads nothing and gives absent.
    int64_t consumed = -1;
    // Starting from -1, the 0 shows that the position was really reported and that none of the
    // three bytes was read.
    EXPECT_EQ(SdTest::ReadBytes({1, 2, 3}, "Nope", &consumed), nullptr);
    EXPECT_EQ(consumed, 0);
}

TEST_F(RecordCodecTest, NestedRecordsOfDerivedClassesAreKeptAndOthersDropped) {
    auto list = SdTest::Json<EffectListTemplate>(R"({"type": "EffectListTemplate", "fields": {"ID": 3, "name": "l",
        "effects": [{"type": "AddBuffEffectTemplate", "fields": {"buffId": 9, "buffTime": 1.5, "conditionExpression": "",
                     "triggerConditions": [{"type": "BuffTriggerConditionTemplate", "fields": {"buffID": 4}}]}},
                    {"type": "EffectTemplate", "fields": {"effectType": "InvertColor", "conditionExpression": ""}}]}})");
    auto back = As<EffectListTemplate>(SdTest::ReadBytes(EncodeRecord(list.get()), "EffectListTemplate"));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->effects->size(), 2u);
    // Each nested record carries its class name in the file, so an element of a list of
    // EffectTemplate comes back as the derived class it was written from.
    auto add = As<AddBuffEffectTemplate>((*back->effects)[0]);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->buffId, 9);
    EXPECT_NE(As<BuffTriggerConditionTemplate>((*add->triggerConditions)[0]), nullptr);
    EXPECT_EQ((*back->effects)[1]->GetClass().name, std::string("EffectTemplate"));

    // A GfxAudio among the GfxActions is read whole and dropped; the next field still reads.
    auto gfx = SdTest::Json<GfxDataTemplate>(R"({"type": "GfxDataTemplate", "fields": {"ID": 1, "name": "g",
        "gfxActions": [{"type": "GfxAction", "fields": {"ID": 1, "startTime": 0.5, "name": "", "actionName": "",
                        "gfxPath": "", "gfxAttachBone": ""}}],
        "gfxAudios": [{"type": "GfxAudio", "fields": {"ID": 8, "name": "a", "audioEvent": "boom"}}]}})");
    BinaryFileBuilder unused;
    ByteWriter out;
    BinaryRecordWriter writer(out);
    // Replaces only the bytes of gfxActions; the writer still produces the other fields from the
    // record. The wrong class comes first, so the GfxAction after it reads correctly only if the
    // audio was consumed to its very end.
    writer.Override("GfxDataTemplate.gfxActions", [](ByteWriter& o, BinaryRecordWriter& w) {
        o.WriteInt32(2);
        GfxAudio audio;
        audio.name = "wrong";
        audio.audioEvent = "x";
        w.WriteNested(&audio, GfxAction::Class());
        GfxAction action;
        action.ID = 2;
        action.startTime = 0.75f;
        w.WriteNested(&action, GfxAction::Class());
    });
    writer.WriteRecord(gfx.get());
    auto g = As<GfxDataTemplate>(SdTest::ReadBytes(out.Bytes(), "GfxDataTemplate"));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->gfxActions->size(), 2u);
    // A dropped element leaves a null in its slot, so the count stays 2 and later elements keep
    // their index. Code that walks such arrays has to expect nulls.
    EXPECT_EQ((*g->gfxActions)[0], nullptr);
    EXPECT_FLOAT_EQ((*g->gfxActions)[1]->startTime, 0.75f);
    ASSERT_TRUE(g->gfxAudios.has_value());
    EXPECT_EQ((*g->gfxAudios)[0]->audioEvent, "boom");

    // A single nested record of the wrong class is absent and the next field reads.
    auto monster = SdTest::Json<MonsterTemplate>(R"({"type": "MonsterTemplate", "fields": {"ID": 7, "ai": "", "aiType": "",
        "demoCameraPos": [1, 2, 3]}})");
    ByteWriter mo;
    BinaryRecordWriter mw(mo);
    // PlayerDataTemplate is a registered class but doesn't fit a field of type
    // CharacterDataTemplate. The reader can therefore step over it, leave the field null and find
    // demoCameraPos at the right place.
    mw.Override("MonsterTemplate.dataTemplate", [](ByteWriter&, BinaryRecordWriter& w) {
        PlayerDataTemplate other;
        other.Icon = "i";
        other.NormalSkillIcon = "";
        w.WriteNested(&other, CharacterDataTemplate::Class());
    });
    mw.WriteRecord(monster.get());
    auto m = As<MonsterTemplate>(SdTest::ReadBytes(mo.Bytes(), "MonsterTemplate"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->dataTemplate, nullptr);
    EXPECT_EQ(m->demoCameraPos, (Vector3{1, 2, 3}));
    // Dropping a record of the wrong class is not an error, so nothing may have been logged for
    // either case.
    EXPECT_TRUE(log().Messages().empty());
}

TEST_F(RecordCodecTest, UnregisteredNestedNameFailsTheRecordWithADesignerError) {
    auto list = SdTest::Json<EffectListTemplate>(R"({"type": "EffectListTemplate", "fields": {"ID": 3, "name": "l"}})");
    ByteWriter out;
    BinaryRecordWriter writer(out);
    // Writes the nested layout by hand: a count of 1, the class name and the present flag. With an
    // unknown class the reader can't tell how many bytes to skip, so the whole record has to fail,
    // unlike with a known class of the wrong kind.
    writer.Override("EffectListTemplate.effects", [](ByteWriter& o, BinaryRecordWriter&) {
        o.WriteInt32(1);
        o.WriteString("NoSuchEffect");
        o.WriteBoolean(true);
    });
    writer.WriteRecord(list.get());
    EXPECT_THROW(SdTest::ReadBytes(out.Bytes(), "EffectListTemplate"), Platform::InvalidDataException);
    EXPECT_TRUE(log().Contains("类型为EffectListTemplate 的字段 effects 的记录类型 NoSuchEffect 不存在."));
    // Exactly one error, so the failure isn't reported again on its way out.
    EXPECT_EQ(log().Count(Platform::LogType::Error), 1u);
}

TEST_F(RecordCodecTest, ArrayCountRule) {
    // Builds a QTEConfig whose array has the given count, with each element equal to its index.
    // For zero or a negative count the loop writes nothing, so the next field follows the count
    // directly.
    auto makeQte = [](int32_t count) {
        QTEConfig qte;
        ByteWriter out;
        BinaryRecordWriter writer(out);
        writer.Override("QTEConfig.roleskillids", [count](ByteWriter& o, BinaryRecordWriter&) {
            o.WriteInt32(count);
            for (int32_t i = 0; i < count; ++i) o.WriteInt32(i);
        });
        writer.WriteRecord(&qte);
        return out.Bytes();
    };
    for (int32_t n : {0, -1, -1000}) {
        auto q = As<QTEConfig>(SdTest::ReadBytes(makeQte(n), "QTEConfig"));
        ASSERT_NE(q, nullptr) << n;
        EXPECT_FALSE(q->roleskillids.has_value()) << n;
    }
    // 999 is the largest count accepted, and 1000 below is the first refused. Element 998 is the
    // last one, so its value shows that the array was read to the end.
    auto q999 = As<QTEConfig>(SdTest::ReadBytes(makeQte(999), "QTEConfig"));
    ASSERT_NE(q999, nullptr);
    ASSERT_EQ(q999->roleskillids->size(), 999u);
    EXPECT_EQ((*q999->roleskillids)[998], 998);
    EXPECT_TRUE(log().Messages().empty());

    EXPECT_THROW(SdTest::ReadBytes(makeQte(1000), "QTEConfig"), Platform::InvalidDataException);
    EXPECT_TRUE(log().Contains("binary is bad!!! please rebuild it! 二进制文件已损坏,请重新生成!"));
    // The line carries the record prefix while one is set.
    log().Clear();
    StaticDataUtility::BeginLogRecord("类型为QTEConfig.  ");
    EXPECT_ANY_THROW(SdTest::ReadBytes(makeQte(5000), "QTEConfig"));
    StaticDataUtility::EndLogRecord();
    EXPECT_TRUE(log().Contains("类型为QTEConfig.  binary is bad!!!"));

    // A count the rest of the file cannot hold fails before anything is allocated.
    ByteWriter big;
    // Holds the flag, the float before the array and a count, then ends. 998 passes the count
    // limit, so the different exception type shows that the check against the remaining bytes
    // stopped it.
    big.WriteBoolean(true);
    big.WriteSingle(0);
    big.WriteInt32(998);  // 998 int32 would need 3992 bytes
    EXPECT_THROW(SdTest::ReadBytes(big.Bytes(), "QTEConfig"), Platform::EndOfStreamException);
}

TEST_F(RecordCodecTest, ArrayOfArraysCountsEachLevel) {
    ByteWriter out;
    out.WriteBoolean(true);
    out.WriteInt32(2);  // outer
    out.WriteInt32(3);  // inner 0
    out.WriteInt32(10);
    out.WriteInt32(20);
    out.WriteInt32(30);
    out.WriteInt32(0);  // inner 1: absent
    out.WriteInt32(0);  // array3 absent
    int64_t consumed = 0;
    auto rec = As<ConfigArrayTest>(SdTest::ReadBytes(out.Bytes(), "ConfigArrayTest", &consumed));
    ASSERT_NE(rec, nullptr);
    // The flag, the outer count, the first inner count, three integers, the empty inner count and
    // the count of array3: 29 bytes. An absent inner array still takes its four count bytes.
    EXPECT_EQ(consumed, 1 + 4 + 4 + 12 + 4 + 4);
    ASSERT_EQ(rec->array2->size(), 2u);
    EXPECT_EQ(*(*rec->array2)[0], (std::vector<int32_t>{10, 20, 30}));
    // The empty inner array reads as absent but keeps its place in the outer one.
    EXPECT_FALSE((*rec->array2)[1].has_value());

    // array3 keeps a SubTest (a ConfigTest) and drops a TestStruct after reading it whole.
    auto arr = SdTest::Json<ConfigArrayTest>(R"({"type": "ConfigArrayTest"})");
    ByteWriter o3;
    BinaryRecordWriter w3(o3);
    // Writes one outer entry with two records. SubTest derives from ConfigTest and fits the
    // element type, while TestStruct doesn't.
    w3.Override("ConfigArrayTest.array3", [](ByteWriter& o, BinaryRecordWriter& w) {
        o.WriteInt32(1);
        o.WriteInt32(2);
        SubTest sub;
        sub.fuss = 6;
        w.WriteNested(&sub, ConfigTest::Class());
        TestStruct ts;
        ts.m = "dropped";
        w.WriteNested(&ts, ConfigTest::Class());
    });
    w3.WriteRecord(arr.get());
    auto a3 = As<ConfigArrayTest>(SdTest::ReadBytes(o3.Bytes(), "ConfigArrayTest", &consumed));
    ASSERT_NE(a3, nullptr);
    // The dropped TestStruct comes last, so only the consumed length can show that it was read
    // whole.
    EXPECT_EQ(consumed, static_cast<int64_t>(o3.Size()));
    const auto& inner = *(*a3->array3)[0];
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(As<SubTest>(std::static_pointer_cast<IStaticData>(inner[0]))->fuss, 6);
    EXPECT_EQ(inner[1], nullptr);
}

TEST_F(RecordCodecTest, NestingDeeperThanTheLimitFails) {
    // Builds a record with the given number of effects nested in one another inside an
    // EffectListTemplate, and returns its bytes.
    auto chain = [](int depth) {
        // SubCasterEffectTemplate -> createEffects[0] -> SubCasterEffectTemplate -> ...
        std::shared_ptr<SubCasterEffectTemplate> top;
        for (int i = 0; i < depth; ++i) {
            auto s = std::make_shared<SubCasterEffectTemplate>();
            // Works from the inside out: the chain so far becomes the only child of the new
            // record. The first pass has no child, so its record ends up innermost.
            if (top) s->createEffects.emplace(1, top);
            top = s;
        }
        auto list = std::make_shared<EffectListTemplate>();
        list->effects.emplace(1, top);
        return EncodeRecord(list.get());
    };
    // 60 levels must read and 70 must fail, so the limit lies somewhere between; the test doesn't
    // fix its exact value.
    auto ok = As<EffectListTemplate>(SdTest::ReadBytes(chain(60), "EffectListTemplate"));
    ASSERT_NE(ok, nullptr);
    EXPECT_THROW(SdTest::ReadBytes(chain(70), "EffectListTemplate"), Platform::InvalidDataException);
}

TEST_F(RecordCodecTest, TruncatedRecordsRaise) {
    auto rec = RecordFromJson(std::string(R"({"type": "ConfigTest", "fields": {)") + kConfigTestFields + "}}");
    const auto bytes = EncodeRecord(rec.get());
    // The cuts leave only the present flag, a few early fields, half of the record, and all but
    // its last byte. ReadBytes puts a whole header in front, so it is always the record that runs
    // short. The type of the exception is left open.
    for (size_t cut : {size_t{1}, size_t{10}, bytes.size() / 2, bytes.size() - 1}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_ANY_THROW(SdTest::ReadBytes(part, "ConfigTest")) << cut;
    }
}
