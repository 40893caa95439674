// Edge cases of the class layouts, as rows: a record written in full, some field elements
// replaced, renamed or dropped, then read back: the values and the messages in order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataSummary.h"

namespace {

using namespace StaticData;
using XS = XmlSerializerUtility;

// One change to a child of the written record. Both pointers are borrowed, so the strings behind
// them must live until Edited returns.
struct Edit {
    const char* field;
    // "": empty the element; "<...": replace its content by this fragment; "@name": rename
    // it; null: drop it.
    const char* text;
};

// Gives the tests a write, edit, read round trip. Starting from a complete record means that the
// messages come from the edits alone, so a test can compare the whole list.
class XmlEdgeCaseTest : public XmlTest::XmlFixture {
protected:
    // Writes `record`, applies the edits to its element and reads it back by its class name.
    std::shared_ptr<IStaticData> Edited(const IStaticData& record, const std::vector<Edit>& edits) {
        pugi::xml_node root = XS::CreateElement(doc, doc, "root");
        // With an empty name the caller doesn't choose the element name, so the element is fetched
        // as the last child instead of by name.
        StaticDataSummary::Write(doc, root, &record, "");
        pugi::xml_node e = root.last_child();
        for (const auto& [field, text] : edits) {
            pugi::xml_node f = e.child(field);
            // This check doesn't stop the run: a misspelled field fails the test with its name,
            // and the pugixml calls on the null handle then do nothing.
            EXPECT_TRUE(f) << field;
            if (!text) {
                e.remove_child(f);
            } else if (text[0] == '@') {
                f.set_name(text + 1);
            } else {
                // The old content has to go first, because append_buffer adds the parsed fragment
                // after whatever children exist. A fragment may hold several sibling elements,
                // which is how lists are given.
                XS::SetInnerText(f, text[0] == '<' ? "" : text);
                if (text[0] == '<') {
                    EXPECT_TRUE(f.append_buffer(text, std::strlen(text))) << text;
                }
            }
        }
        std::shared_ptr<IStaticData> back;
        StaticDataSummary::Read(e, back, record.GetClass().name);
        return back;
    }
    // Builds the expected text. Without an id the message has no ID part, as for GameConfig; with
    // 7 it ends in " ID = 7".
    static std::string Msg(const char* cls, const std::string& field, const char* ending, std::optional<int32_t> id = {}) {
        return Messages::FieldMessage(std::string("StaticData.") + cls, field, ending, id);
    }
    // Shared by all Edited calls of one test, each adding its own root element. GoogleTest creates
    // a new fixture object per test, so it starts out empty.
    pugi::xml_document doc;
};

TEST_F(XmlEdgeCaseTest, QuietFieldsAndTemplateEndings) {
    CharacterDataTemplate c;
    c.ID = 12;
    // A value other than the default, so that reading 0 back proves the field was not taken from
    // this record.
    c.hurtFaceID = 4;
    auto back = As<CharacterDataTemplate>(Edited(
        c, {{"hurtFaceID", ""}, {"idleGfxID", ""}, {"IgnoreFixPosition", "maybe"}, {"resistStunLevel", "infinity"}}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hurtFaceID, 0);  // an empty element keeps what the constructor gave
    EXPECT_EQ(back->resistStunLevel, Client::Skill::StunLevel::Low);
    // The order follows the class's own reading order, not the order of the edits: resistStunLevel
    // was edited last but is reported first. hurtFaceID is absent because its empty element is
    // accepted quietly, unlike idleGfxID. The two spaces before ID in the first message are part
    // of the expected text.
    EXPECT_EQ(Designer(), (std::vector<std::string>{
                              "类型为StaticData.CharacterDataTemplate 的字段 resistStunLevel 的数据格式不对.  ID = 12",
                              "类型为StaticData.CharacterDataTemplate 的字段 idleGfxID 的XML数据里面是空的,没有写数据.  ID = 12",
                              "类型为StaticData.CharacterDataTemplate 的字段 IgnoreFixPosition 的数据格式不对. ID = 12",
                          }));

    Designer().clear();
    // Names separated by a comma are combined into one enum value, here 10, without a message.
    auto monster = As<MonsterTemplate>(Edited(MonsterTemplate{}, {{"characterType", "Monster, Boss"}}));
    EXPECT_EQ(static_cast<int>(monster->characterType), 10);
    EXPECT_TRUE(Designer().empty());

    // The constructor's value survives an empty element here too, but this time the gap is
    // reported. The list was just shown to be empty, so it needs no clearing.
    auto game = As<GameConfig>(Edited(GameConfig{}, {{"GestureHoldTime", ""}}));
    EXPECT_EQ(game->GestureHoldTime, 1.0f);
    EXPECT_EQ(Designer(), std::vector<std::string>{Msg("GameConfig", "GestureHoldTime", Messages::FieldEmpty)});
}

TEST_F(XmlEdgeCaseTest, PartialElementsReportWhatIsMissing) {
    auto doc1 = Parse("<Template><ID>7</ID></Template>");
    std::shared_ptr<IStaticData> r;
    StaticDataSummary::Read(doc1->document_element(), r, "SubTestTemplate");
    // One message per absent field; ID is present and so not counted. Even the first message
    // carries ID 7, so the ID must be known before any gap is reported.
    ASSERT_EQ(Designer().size(), 27u);
    EXPECT_EQ(Designer().front(), Msg("SubTestTemplate", "msub", Messages::FieldMissing, 7));
    for (const auto& m : Designer()) EXPECT_TRUE(m.ends_with(" ID = 7") || m.ends_with(". ID = 7")) << m;

    Designer().clear();
    // The expected messages are built from this same list, so its order must match the order in
    // which the class reports its fields.
    std::vector<Edit> drop;
    for (const char* f : {"name", "cost", "cd", "effectTime", "effectListId", "targetType", "targetCharacterType",
                          "areaType", "radius", "range", "height"})
        drop.push_back({f, nullptr});
    SkillBlockTemplate block;
    block.ID = 3;
    Edited(block, drop);
    std::vector<std::string> want;
    for (const auto& d : drop) want.push_back(Msg("SkillBlockTemplate", d.field, Messages::FieldMissing, 3));
    EXPECT_EQ(Designer(), want);
}

TEST_F(XmlEdgeCaseTest, ElementNamesAreSpelledAsTheFields) {
    struct Row {
        std::shared_ptr<IStaticData> record;
        const char* field;
        const char* writtenAs;
    };
    // Each row pairs the accepted element name with a near spelling that must not be taken for it.
    // Names are case-sensitive as well: curveKeys does not stand in for CurveKeys. Correcting a
    // spelling in the class would therefore make existing data unreadable for that field.
    const Row rows[] = {
        {std::make_shared<SceneTemplate>(), "ResoucePath", "ResourcePath"},
        {std::make_shared<RadialBlurEffectTemplate>(), "RaidusKeys", "RadiusKeys"},
        {std::make_shared<LightMeta>(), "MainLightEularAngles", "MainLightEulerAngles"},
        {std::make_shared<ShaderTonemapping_AnimationCurveKeyFrameData>(), "tagentMode", "tangentMode"},
        {std::make_shared<RemoveBuffEffectTemplate>(), "usebuffCategory", "useBuffCategory"},
        {std::make_shared<TimeScaleEffectTemplate>(), "CurveKeys", "curveKeys"},
        {std::make_shared<ChangeStatusEffectTemplate>(), "type", "attrType"},
    };
    for (const auto& row : rows) {
        Designer().clear();
        // Kept in a named variable because Edit stores only the pointer from c_str().
        const std::string renamed = std::string("@") + row.writtenAs;
        Edited(*row.record, {{row.field, renamed.c_str()}});
        const ClassInfo& cls = row.record->GetClass();
        // Exactly one message is expected: the field counts as missing, and the renamed element is
        // not reported as unknown. The records are default-built, so templates show ID = 0 and
        // other classes show no ID.
        EXPECT_EQ(Designer(), std::vector<std::string>{Messages::FieldMessage(
                                  std::string("StaticData.") + cls.name, row.field, Messages::FieldMissing,
                                  cls.IsTemplate() ? std::optional<int32_t>(0) : std::nullopt)})
            << cls.name;
    }
}

TEST_F(XmlEdgeCaseTest, TheTypeAttributeAloneDecidesTheClass) {
    // The first item names a class that this list doesn't take, so it reads as null but keeps its
    // slot; the second has no Type and is read as the declared class. The list therefore still has
    // two entries, and index 1 holds ID 2.
    auto skill = As<SkillTemplate>(Edited(
        SkillTemplate{}, {{"skillBlocks", "<i Type='PassiveSkillTemplate'><ID>1</ID></i><i><ID>2</ID></i>"}}));
    ASSERT_TRUE(skill->skillBlocks && skill->skillBlocks->size() == 2);
    EXPECT_FALSE((*skill->skillBlocks)[0]);
    ASSERT_TRUE((*skill->skillBlocks)[1]);
    EXPECT_EQ((*skill->skillBlocks)[1]->ID, 2);
    EXPECT_NE(Designer().front().find("StaticData.PassiveSkillTemplate"), std::string::npos);

    // Each list is given an item whose Type doesn't suit it, and both items become null.
    auto gfx = As<GfxDataTemplate>(Edited(GfxDataTemplate{}, {{"gfxScreens", "<i Type='GfxAction'><ID>1</ID></i>"},
                                                               {"gfxActions", "<i Type='GfxUnit'><ID>1</ID></i>"}}));
    EXPECT_FALSE((*gfx->gfxScreens)[0]);
    EXPECT_FALSE((*gfx->gfxActions)[0]);

    // Both items describe a stun, but only the first says so in Type. The second stays a plain
    // StatusTemplate although its statusType is Stun, since that field plays no part in choosing
    // the class.
    auto buff = As<BuffTemplate>(Edited(
        BuffTemplate{}, {{"statuses", "<i Type='StunStatusTemplate'><stunLevel>High</stunLevel></i>"
                                      "<i><statusType>Stun</statusType><stunLevel>High</stunLevel></i>"}}));
    ASSERT_TRUE(buff->statuses && buff->statuses->size() == 2);
    auto stun = As<StunStatusTemplate>((*buff->statuses)[0]);
    ASSERT_TRUE(stun);
    EXPECT_EQ(stun->stunLevel, Client::Skill::StunLevel::High);
    // Comparing the addresses of the class info pins the exact class, so a derived class would
    // fail here.
    EXPECT_EQ(&(*buff->statuses)[1]->GetClass(), &StatusTemplate::Class());

    auto scene = As<SceneTemplate>(Edited(SceneTemplate{}, {{"LightData", "<resourcePath>x</resourcePath>"},
                                                            {"shaderData", "<bloomID>4</bloomID>"},
                                                            {"moonData", "<offsetX>2</offsetX>"}}));
    // Without a Type the declared classes read them; now name another class for LightData.
    pugi::xml_node root = XS::CreateElement(doc, doc, "r2");
    StaticDataSummary::Write(doc, root, scene.get(), "");
    pugi::xml_node light = root.last_child().child("LightData");
    XS::AddAttribute(doc, light, "Type", "MoonData");
    XS::SetInnerText(XS::CreateElement(doc, light, "resourcePath"), "m");
    std::shared_ptr<SceneTemplate> again;
    StaticDataSummary::Read(root.last_child(), again);
    // The unsuitable Type costs only this one field; its siblings are still filled, as the next
    // checks show.
    EXPECT_FALSE(again->LightData);
    ASSERT_TRUE(again->shaderData && again->moonData);
    EXPECT_EQ(again->shaderData->bloomID, 4);
    EXPECT_EQ(again->moonData->offsetX, 2.0f);

    // Kind fields pass through as written, whatever the class.
    FlagStatusTemplate flag;
    // Stun doesn't match the class on purpose: reading must neither derive the kind from the class
    // nor correct it.
    flag.statusType = Client::Skill::StatusType::Stun;
    EXPECT_EQ(As<FlagStatusTemplate>(Edited(flag, {}))->statusType, Client::Skill::StatusType::Stun);
    StunEffectTemplate stunEffect;
    stunEffect.effectType = Client::Skill::EffectType::ChangeStatus;
    EXPECT_EQ(As<StunEffectTemplate>(Edited(stunEffect, {}))->effectType, Client::Skill::EffectType::ChangeStatus);
    BeforeHurtTriggerEventTemplate before;
    before.triggerType = Client::Skill::SkillTriggerType::BeforHurt;
    pugi::xml_node r3 = XS::CreateElement(doc, doc, "r3");
    StaticDataSummary::Write(doc, r3, &before, "");
    // The enumerator's spelling is what goes into the XML, so renaming it in C++ would change the
    // data format.
    EXPECT_STREQ(r3.first_child().child("triggerType").text().get(), "BeforHurt");
}

TEST_F(XmlEdgeCaseTest, RecordsWithoutTextAreAbsent) {
    // The Skills element exists but holds no text anywhere, so the whole list is null, not a list
    // with one null item.
    auto weapon = As<WeaponTemplate>(Edited(WeaponTemplate{}, {{"normalSkills", "<i Type='SkillIDCollection'><Skills/></i>"}}));
    EXPECT_FALSE(weapon->normalSkills);
    // Once one item has text the list exists, and the item without text keeps its place as null.
    // Dropping it would shift the indices of later items.
    weapon = As<WeaponTemplate>(Edited(
        WeaponTemplate{},
        {{"normalSkills", "<i Type='SkillIDCollection'><Skills><s>1</s></Skills></i><i Type='SkillIDCollection'><Skills/></i>"}}));
    ASSERT_TRUE(weapon->normalSkills && weapon->normalSkills->size() == 2);
    EXPECT_EQ((*weapon->normalSkills)[0]->Skills, (std::vector<int32_t>{1}));
    EXPECT_FALSE((*weapon->normalSkills)[1]);

    auto damp = As<UIDampEffectTemplate>(
        Edited(UIDampEffectTemplate{}, {{"UIDampList", "<i Type='UIDampData'/><i Type='UIDampData'><delay>1</delay></i>"}}));
    ASSERT_TRUE(damp->UIDampList && damp->UIDampList->size() == 2);
    EXPECT_FALSE((*damp->UIDampList)[0]);
    EXPECT_TRUE((*damp->UIDampList)[1]);

    // Four absent curves: no text, so no record as a field, but a record when read by name.
    ShaderTonemapping_ColorGradingData grading;
    grading.curves = std::make_shared<ShaderTonemapping_CurveData>();
    // The four curve elements are written without text, so the curves field comes back null even
    // though the record had an object there.
    auto back = As<ShaderTonemapping_ColorGradingData>(Edited(grading, {}));
    EXPECT_FALSE(back->curves);
    auto curves = Parse("<StaticData Type='ShaderTonemapping_CurveData'><master/><red/><green/><blue/></StaticData>");
    std::shared_ptr<IStaticData> byName;
    // Reading by class name skips the test for text: the same empty content now gives a record
    // whose four curves are null.
    StaticDataSummary::Read(curves->document_element(), byName, "ShaderTonemapping_CurveData");
    auto c = As<ShaderTonemapping_CurveData>(byName);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->master || c->red || c->green || c->blue);

    // Only the front message is compared below, so anything left from the earlier reads would hide
    // it.
    Designer().clear();
    std::string monsters;
    // Exactly 1000 entries already bring up the length message, yet all 1000 are still read. The
    // message has to come before any that the entries themselves may cause.
    for (int i = 0; i < 1000; ++i) monsters += "<m><MonsterID>1</MonsterID></m>";
    MonsterGroupTemplate group;
    group.ID = 9;
    auto g = As<MonsterGroupTemplate>(Edited(group, {{"Monsters", monsters.c_str()}}));
    EXPECT_EQ(g->Monsters->size(), 1000u);
    ASSERT_FALSE(Designer().empty());
    EXPECT_EQ(Designer().front(), "StaticData.MonsterGroupTemplate.Monsters's number is more then 1000. 超出数组最大长度1000");
}

}  // namespace
