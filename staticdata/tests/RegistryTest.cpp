/*
 * Checks the schema registry behind the static data: the list of record classes, their base
 * chains, field descriptors, enum tables and the records made from them. Lookups by short name
 * give a ClassInfo, Create turns a name or a ClassInfo into a record behind an IStaticData
 * pointer, and As narrows that pointer to a concrete struct. Descriptors are compared by address
 * in many places, so one descriptor object per class is part of what is tested. The expected
 * names, counts and field orders are written out by hand, and a schema change has to be repeated
 * here. The last test moves records between threads.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataSummary.h"

using namespace StaticData;

namespace {
// The platform's equality of quaternions compares rotations, so zeros are checked by component.
inline bool AllZero(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }
inline bool AllZero(const Color& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }
}  // namespace

namespace {

// Order matters as much as content, because position i is compared with registryIndex. The list
// runs in three blocks: 9 configs at 0 to 8, 39 templates at 9 to 47, then 86 others at 48 to 133.
// A class inserted in the middle shifts the index of each one after it.
const std::vector<std::string> kExpectedNames = {
    "ConfigTest", "ConfigArrayTest", "SubTest", "DeviceConfig", "DropPosConfig", "FeverConfig",
    "GameConfig", "QTEConfig", "SceneConfig", "BossDebutTemplate", "BuffTemplate",
    "BuffGfxGroupTemplate", "CharacterDataTemplate", "CharacterLevelStatsTemplate",
    "CharacterReviveTemplate", "DropTemplate", "EffectListTemplate", "FaceTemplate",
    "GfxDataTemplate", "GfxUnit", "GfxAudio", "GfxAction", "GfxScreen", "GfxFace",
    "GfxOverlayColor", "GfxUniqueGfx", "GlobalConstConfig", "I18nTemplate",
    "MonsterGroupTemplate", "MonsterStageDataTemplate", "MonsterTemplate", "NPCTemplate",
    "PassiveSkillTemplate", "PlayerDataTemplate", "QTEFaceOffTemplate", "QualityTemplate",
    "RoomTemplate", "SceneModuleSetTemplate", "SceneTemplate", "ShaderBloomTemplate",
    "ShaderFogTemplate", "ShaderTemplate", "ShaderTonemappingColorGradingTemplate",
    "SkillBlockTemplate", "SkillTemplate", "TestTemplate", "SubTestTemplate", "WeaponTemplate",
    "AddBuffEffectTemplate", "AutoMoveEffectTemplate", "BeatBackEffectTemplate",
    "BlinkEffectTemplate", "BossIndicatorTemplate", "BreakSubCasterEffectTemplate",
    "BuffGfxTemplate", "CameraZoomEffectTemplate", "CancelCollisionEffectTemplate",
    "ChangeHpEffectTemplate", "ChangeMpEffectTemplate", "ChangeStatusEffectTemplate",
    "CharacterReviveCost", "CharacterReviveBuff", "TestStruct", "SubTestStruct", "TestClass",
    "CutFrameEffectTemplate", "DamageEffectTemplate", "DampEffectTemplate", "DropItemData",
    "EffectTemplate", "FaceFrame", "GfxSpecialFaceID", "ImmuneNextDamageEffectTemplate",
    "MonsterInfo", "MonsterKind", "OverlayColorEffectTemplate", "SkillIDCollection",
    "MetronemeMeta", "PlayGFXEffectTemplate", "PlaySFXEffectTemplate",
    "PlayUniqueGFXEffectTemplate", "RadialBlurEffectTemplate", "RecoveryCoolingEffectTemplate",
    "RemoveBuffEffectTemplate", "MonsterCfg", "CameraMeta", "LightMeta", "Scene_ShaderData",
    "MoonData", "ShaderTonemapping_BasicData", "ShaderTonemapping_SingleChannelMixerData",
    "ShaderTonemapping_ChannelMixerData", "ShaderTonemapping_AnimationCurveKeyFrameData",
    "ShaderTonemapping_AnimationCurveData", "ShaderTonemapping_CurveData",
    "ShaderTonemapping_ColorGradingData", "ShaderTonemapping_LUTData",
    "SkillBlockInterruptConfig", "SkillBlocEventConfig", "SkillEventEffectTemplate",
    "SkillScreenEffectTemplate", "SpecialTimeScaleEffectTemplate", "StatusTemplate",
    "AttributeStatusTemplate", "FlagStatusTemplate", "StunStatusTemplate", "StunEffectTemplate",
    "SubCasterEffectTemplate", "SummonEffectTemplate", "CurveKeyFrame", "TimeScaleEffectTemplate",
    "ChangeTimeScaleEffectTemplate", "TriggerConditionTemplate", "BuffTriggerConditionTemplate",
    "AttributeTriggerConditionTemplate", "ProbabilityTriggerConditionTemplate",
    "ComboTriggerConditionTemplate", "PassiveTriggerConditionTemplate", "TriggerEventTemplate",
    "NoneTriggerEventTemplate", "DeadTriggerEventTemplate", "DamageTriggerEventTemplate",
    "HurtTriggerEventTemplate", "CastSkillTriggerEventTemplate", "PerfectTriggerEventTemplate",
    "ComboTriggerEventTemplate", "LoopTriggerEventTemplate", "KillTriggerEventTemplate",
    "BeforeHurtTriggerEventTemplate", "HealTriggerEventTemplate", "TurnaroundEffectTemplate",
    "UIDampData", "UIDampEffectTemplate", "ActionGfxMeta",
};

// Follows recordFields, which holds inherited fields too, unlike ownFields. Copying the names into
// strings lets whole vectors be compared by content.
std::vector<std::string> RecordFieldNames(const ClassInfo& cls) {
    std::vector<std::string> names;
    for (const FieldInfo* f : cls.recordFields) names.push_back(f->name);
    return names;
}

// Takes a registered short name. The result is dereferenced to return a reference, so a name that
// GetType does not know, such as the base "Config", is not a valid argument.
const ClassInfo& Type(const char* name) {
    const ClassInfo* t = StaticDataSummary::GetType(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
}

}  // namespace

TEST(StaticDataRegistry, ListsTheNamesInRegistryOrderWithTheirIndex) {
    auto registry = StaticDataSummary::Registry();
    // Both size checks are fatal because the loop below indexes kExpectedNames with positions
    // taken from the registry.
    ASSERT_EQ(registry.size(), kExpectedNames.size());
    ASSERT_EQ(kExpectedNames.size(), static_cast<size_t>(StaticDataSummary::RegisteredCount));
    for (size_t i = 0; i < registry.size(); ++i) {
        EXPECT_EQ(registry[i]->name, kExpectedNames[i]) << "index " << i;
        EXPECT_EQ(registry[i]->registryIndex, static_cast<int>(i));
        // Comparing addresses also rules out duplicate names: if two entries shared a name, the
        // lookup could return just one of them and the other index would fail.
        EXPECT_EQ(StaticDataSummary::GetType(kExpectedNames[i]), registry[i]);
    }
}

TEST(StaticDataRegistry, FamiliesFollowTheBaseChain) {
    int configs = 0, templates = 0, others = 0;
    for (const ClassInfo* c : StaticDataSummary::Registry()) {
        // Each class adds to exactly one counter, so the three totals below must sum to the
        // registry size: 9 + 39 + 86 = 134.
        switch (c->family) {
            case Family::Config: ++configs; EXPECT_TRUE(c->IsA(Config::Class())) << c->name; break;
            case Family::Template: ++templates; EXPECT_TRUE(c->IsA(Template::Class())) << c->name; break;
            case Family::Other:
                ++others;
                // Names mislead here: AddBuffEffectTemplate and StatusTemplate end in Template yet
                // do not derive from it, so they belong to this family.
                EXPECT_FALSE(c->IsA(Config::Class()) || c->IsA(Template::Class())) << c->name;
                break;
        }
    }
    EXPECT_EQ(configs, 9);
    EXPECT_EQ(templates, 39);
    EXPECT_EQ(others, 86);
    // The family comes from the base class and not from the suffix: this class is called a config
    // but counts among the 39 templates.
    EXPECT_EQ(Type("GlobalConstConfig").family, Family::Template);
}

TEST(StaticDataRegistry, CreateAndGetTypeTakeTheShortNameOnly) {
    auto rec = StaticDataSummary::Create("SceneConfig");
    ASSERT_NE(rec, nullptr);
    // Comparing addresses proves the exact class. IsA would also accept a class derived from
    // SceneConfig.
    EXPECT_EQ(&rec->GetClass(), &SceneConfig::Class());
    EXPECT_NE(As<SceneConfig>(rec), nullptr);
    // Neither the namespace-qualified form nor a different letter case is accepted, and an unknown
    // name gives null instead of failing.
    EXPECT_EQ(StaticDataSummary::Create("StaticData.SceneConfig"), nullptr);
    EXPECT_EQ(StaticDataSummary::GetType("StaticData.SceneConfig"), nullptr);
    EXPECT_EQ(StaticDataSummary::GetType("Nope"), nullptr);
    EXPECT_EQ(StaticDataSummary::GetType("sceneconfig"), nullptr);
    EXPECT_EQ(StaticDataSummary::GetType(""), nullptr);
    // The cast selects the overload that takes a descriptor, since Create also accepts a name.
    EXPECT_EQ(StaticDataSummary::Create(static_cast<const ClassInfo*>(nullptr)), nullptr);
    // The bases are classes of the schema but not registered types.
    for (const char* base : {"IStaticData", "Config", "Template", "SkillBaseData"}) {
        EXPECT_EQ(StaticDataSummary::GetType(base), nullptr) << base;
        // FindClass knows the bases while GetType does not. The check is fatal so that the null
        // from Create on the next line is known to come from an unregistered class and not from a
        // null argument.
        ASSERT_NE(StaticDataSummary::FindClass(base), nullptr) << base;
        EXPECT_EQ(StaticDataSummary::Create(StaticDataSummary::FindClass(base)), nullptr) << base;
    }
    // Every registered class creates a record of exactly its class.
    for (const ClassInfo* c : StaticDataSummary::Registry()) {
        auto r = StaticDataSummary::Create(c);
        ASSERT_NE(r, nullptr) << c->name;
        EXPECT_EQ(&r->GetClass(), c);
    }
}

TEST(StaticDataRegistry, IsATestWalksTheBaseChain) {
    struct Case {
        const char* cls;
        // Holds the Class function itself, which the loop calls to get the descriptor to test
        // against.
        const ClassInfo& (*base)();
        bool expected;
    };
    // Several rows come in pairs that test both directions: SubTest is a ConfigTest, but
    // ConfigTest is not a SubTest. A class counts as its own base (EffectTemplate), and
    // SkillBlockTemplate has to match two different classes on its chain, SkillBaseData and
    // Template.
    const Case cases[] = {
        {"SubTest", &ConfigTest::Class, true},
        {"ConfigTest", &SubTest::Class, false},
        {"GlobalConstConfig", &Template::Class, true},
        {"GlobalConstConfig", &Config::Class, false},
        {"SkillBlockTemplate", &Template::Class, true},
        {"SkillBlockTemplate", &Client::Skill::SkillBaseData::Class, true},
        {"PassiveSkillTemplate", &Client::Skill::SkillBaseData::Class, true},
        {"AddBuffEffectTemplate", &EffectTemplate::Class, true},
        {"EffectTemplate", &EffectTemplate::Class, true},
        {"StatusTemplate", &Template::Class, false},
        {"GfxUnit", &GfxAction::Class, false},
        {"GfxAction", &GfxUnit::Class, true},
        {"SubTestStruct", &TestStruct::Class, true},
        {"TestClass", &TestStruct::Class, false},
        {"ShaderFogTemplate", &ShaderTemplate::Class, true},
        {"CurveKeyFrame", &IStaticData::Class, true},
    };
    for (const auto& c : cases) {
        // The record comes back typed as IStaticData, so IsA has to find the real class through
        // the object and not through the static type.
        auto rec = StaticDataSummary::Create(c.cls);
        ASSERT_NE(rec, nullptr) << c.cls;
        EXPECT_EQ(IsA(*rec, c.base()), c.expected) << c.cls << " is a " << c.base().name;
    }
    auto unit = StaticDataSummary::Create("GfxUnit");
    // As gives null on a mismatch instead of a wrongly typed pointer. A plain GfxUnit is no
    // GfxAction, it does convert to its base Template, and a null input stays null.
    EXPECT_EQ(As<GfxAction>(unit), nullptr);
    EXPECT_NE(As<Template>(unit), nullptr);
    EXPECT_EQ(As<Template>(nullptr), nullptr);
}

TEST(StaticDataRegistry, ConstructorDefaults) {
    // SubTest derives from ConfigTest, so the same values must appear when the base constructor
    // runs as part of a derived record.
    for (const char* name : {"ConfigTest", "SubTest"}) {
        auto rec = As<ConfigTest>(StaticDataSummary::Create(name));
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->ConfigYou, 15);
        EXPECT_FLOAT_EQ(rec->no, 0.15f);
        // Null and empty are separate states of this string type, and comparing with "" alone
        // might not tell them apart. This field has an empty default, so it must be present.
        EXPECT_FALSE(rec->configTxt.IsNull());
        EXPECT_EQ(rec->configTxt, "");
        // Pins the number as well as the name. Renumbering the enum would still satisfy the
        // comparison with Android but fail here.
        EXPECT_EQ(static_cast<int>(rec->platform), 11);
        EXPECT_EQ(rec->platform, Platform::RuntimePlatform::Android);
        EXPECT_EQ(rec->intTest, 0);
        EXPECT_FALSE(rec->boolTest);
        EXPECT_EQ(rec->decimalTest.ToString(), "0");
        EXPECT_EQ(rec->testStruct, nullptr);
        // An array that was never set is absent, which differs from an array holding no elements.
        EXPECT_FALSE(rec->intArrayTest.has_value());
        // The default has four zero components. It is not the identity rotation, whose w would be
        // 1.
        EXPECT_TRUE(AllZero(rec->p)) << "quaternion";
        EXPECT_EQ(rec->interText.ID, 0);
    }
    auto sub = As<SubTest>(StaticDataSummary::Create("SubTest"));
    EXPECT_EQ(sub->fuss, 0);

    auto game = As<GameConfig>(StaticDataSummary::Create("GameConfig"));
    EXPECT_FLOAT_EQ(game->GestureHoldTime, 1.0f);
    EXPECT_FLOAT_EQ(game->ComboDisapperCoolingTime, 0.0f);
    EXPECT_TRUE(game->GfxEffectAudio.IsNull());
    EXPECT_EQ(game->DefaultLightData, nullptr);

    // Strings are absent, not empty, unless a default says otherwise.
    auto tt = As<TestTemplate>(StaticDataSummary::Create("TestTemplate"));
    // TestTemplate has fields named like those of ConfigTest but shares none of its defaults:
    // configTxt is absent instead of empty, and ConfigYou is 0 instead of 15.
    EXPECT_TRUE(tt->configTxt.IsNull());
    EXPECT_EQ(tt->ConfigYou, 0);
    EXPECT_EQ(tt->ID, 0);

    auto action = As<GfxAction>(StaticDataSummary::Create("GfxAction"));
    EXPECT_TRUE(AllZero(action->rotation)) << "quaternion";
    auto unique = As<GfxUniqueGfx>(StaticDataSummary::Create("GfxUniqueGfx"));
    EXPECT_TRUE(AllZero(unique->rotation)) << "quaternion";
    auto monster = As<MonsterTemplate>(StaticDataSummary::Create("MonsterTemplate"));
    EXPECT_EQ(monster->size, Client::Character::MonsterSize::Tiny);
    EXPECT_EQ(monster->characterType, Client::Skill::CharacterType::None);
}

TEST(StaticDataRegistry, RecordOrderIsIdThenOwnThenBaseFields) {
    // ID leads although it is inherited. The class's own seven fields follow at 1 to 7, and the
    // eleven it shares with PassiveSkillTemplate through SkillBaseData run from name at 8 to
    // height at 18.
    EXPECT_EQ(RecordFieldNames(Type("SkillBlockTemplate")),
              (std::vector<std::string>{"ID", "blockType", "interruptConfigs", "eventConfigs", "gfxId",
                                        "characterGfxId", "jumpIdx", "chargeJumpIdx", "name", "cost",
                                        "cd", "effectTime", "effectListId", "targetType",
                                        "targetCharacterType", "areaType", "radius", "range",
                                        "height"}));
    auto passive = RecordFieldNames(Type("PassiveSkillTemplate"));
    // The same layout with other own fields: 1 for ID, 7 own and 11 shared make 19, so name lands
    // on index 8 again.
    ASSERT_EQ(passive.size(), 19u);
    EXPECT_EQ(passive[0], "ID");
    EXPECT_EQ(passive[1], "triggerType");
    EXPECT_EQ(passive[8], "name");

    // These twelve names form the tail of each effect record. The literal 12 used below is the
    // length of this list, so both have to change together.
    const std::vector<std::string> effectBase = {
        "effectType", "targetType", "areaType", "characterType", "radius", "range", "height",
        "triggerConditions", "conditionExpression", "startTime", "effectTime", "intervalTime"};
    int effectKinds = 0;
    for (const ClassInfo* c : StaticDataSummary::Registry()) {
        if (!c->IsA(EffectTemplate::Class())) continue;
        ++effectKinds;
        auto names = RecordFieldNames(*c);
        // Must be fatal, because names.end() - 12 would point before the start of a shorter
        // vector.
        ASSERT_GE(names.size(), effectBase.size()) << c->name;
        EXPECT_EQ(std::vector<std::string>(names.end() - 12, names.end()), effectBase) << c->name;
        // The base class is left out because its twelve fields are its own: 12 - 12 gives 0, which
        // is not the size of its ownFields. For a derived kind, whatever precedes the tail must be
        // exactly what it declares.
        if (c != &EffectTemplate::Class()) {
            EXPECT_EQ(names.size() - 12, c->ownFields.size()) << c->name;
        }
        EXPECT_FALSE(c->IsTemplate()) << c->name;
    }
    EXPECT_EQ(effectKinds, 32);  // the base record and its 31 kinds
    // This kind declares no fields, so its record is the base list and nothing else. The next line
    // shows the opposite case, an own field in first place with no ID before it.
    EXPECT_EQ(RecordFieldNames(Type("TurnaroundEffectTemplate")), effectBase);
    EXPECT_EQ(RecordFieldNames(Type("AddBuffEffectTemplate"))[0], "buffId");

    for (const char* shader : {"ShaderBloomTemplate", "ShaderFogTemplate",
                               "ShaderTonemappingColorGradingTemplate"}) {
        auto names = RecordFieldNames(Type(shader));
        EXPECT_EQ(names.front(), "ID") << shader;
        EXPECT_EQ(names.back(), "name") << shader;
    }
    // ID, six own fields and then the base's name, eight in total. The own fields sit between two
    // inherited ones.
    EXPECT_EQ(RecordFieldNames(Type("ShaderFogTemplate")),
              (std::vector<std::string>{"ID", "enabled", "mode", "fogDensity", "fogStart", "fogEnd",
                                        "fogColor", "name"}));
    for (const char* unit : {"GfxAudio", "GfxAction", "GfxScreen", "GfxFace", "GfxOverlayColor",
                             "GfxUniqueGfx", "GfxUnit"}) {
        auto names = RecordFieldNames(Type(unit));
        EXPECT_EQ(names.front(), "ID") << unit;
        EXPECT_EQ(names.back(), "startTime") << unit;
    }
    EXPECT_EQ(RecordFieldNames(Type("GfxAction")).size(), 15u);

    auto sub = RecordFieldNames(Type("SubTest"));
    // Fatal because index 37, the last of 38, is read below. A config has no ID to move to the
    // front, so the record starts with the class's own fuss; SubTestTemplate below does start with
    // ID.
    ASSERT_EQ(sub.size(), 38u);
    EXPECT_EQ(sub[0], "fuss");
    EXPECT_EQ(sub[1], "v2");
    EXPECT_EQ(sub[37], "interText3");
    auto subTemplate = RecordFieldNames(Type("SubTestTemplate"));
    ASSERT_EQ(subTemplate.size(), 28u);
    EXPECT_EQ(subTemplate[0], "ID");
    EXPECT_EQ(subTemplate[1], "msub");
    EXPECT_EQ(subTemplate[2], "testStruct");
    EXPECT_EQ(RecordFieldNames(Type("SubTestStruct")), (std::vector<std::string>{"sub", "ok", "m"}));
    // Statuses, conditions and events end with their base field.
    EXPECT_EQ(RecordFieldNames(Type("FlagStatusTemplate")),
              (std::vector<std::string>{"flagType", "statusType"}));
    EXPECT_EQ(RecordFieldNames(Type("BuffTriggerConditionTemplate")).back(), "conditionType");
    // With no own fields, only the base's triggerType remains.
    EXPECT_EQ(RecordFieldNames(Type("KillTriggerEventTemplate")),
              (std::vector<std::string>{"triggerType"}));
    EXPECT_EQ(RecordFieldNames(Type("SceneConfig")).size(), 9u);
}

TEST(StaticDataRegistry, FieldKindsAndFlags) {
    const ClassInfo& arrays = Type("ConfigArrayTest");
    const FieldInfo* array2 = arrays.FindField("array2");
    ASSERT_NE(array2, nullptr);
    // Nested arrays are described by nested types: array2 is an array of arrays of int32, and each
    // step through element removes one level. array3 has the same depth but ends in ConfigTest
    // records.
    EXPECT_EQ(array2->type->kind, Kind::Array);
    EXPECT_EQ(array2->type->element->kind, Kind::Array);
    EXPECT_EQ(array2->type->element->element->kind, Kind::Int32);
    const FieldInfo* array3 = arrays.FindField("array3");
    EXPECT_EQ(&array3->type->element->element->RecordClass(), &ConfigTest::Class());

    const ClassInfo& cfg = Type("ConfigTest");
    EXPECT_TRUE(cfg.FindField("boolTest")->Has(FieldFlagQuietEmpty));
    EXPECT_FALSE(cfg.FindField("intTest")->Has(FieldFlagQuietEmpty));
    // FindField searches inherited fields as well: the descriptor is declared by ConfigTest and
    // found here through SubTest.
    EXPECT_TRUE(Type("SubTest").FindField("boolTest")->Has(FieldFlagQuietEmpty));
    int quiet = 0;
    // Summing over ownFields counts each field once, at the class that declares it. With
    // recordFields, boolTest would be counted for ConfigTest and again for SubTest, and the total
    // would no longer be 6.
    for (const ClassInfo* c : StaticDataSummary::AllClasses())
        for (const FieldInfo& f : c->ownFields) quiet += f.Has(FieldFlagQuietEmpty) ? 1 : 0;
    EXPECT_EQ(quiet, 6);  // boolTest plus five fields of CharacterDataTemplate
    EXPECT_EQ(cfg.FindField("platform")->type->enumInfo->fullName, std::string("Platform.RuntimePlatform"));
    EXPECT_EQ(cfg.FindField("enumArrayTest")->type->element->kind, Kind::Enum);
    EXPECT_EQ(cfg.FindField("charTest")->type->kind, Kind::Char);
    EXPECT_EQ(cfg.FindField("decimalTest")->type->kind, Kind::Decimal);
    EXPECT_EQ(cfg.FindField("p")->type->kind, Kind::Quaternion);
    // Despite its name this field holds a single record, not an array.
    EXPECT_EQ(Type("TestTemplate").FindField("newTestArray")->type->kind, Kind::Record);
    // An undeclared field gives null. ConfigTest has a platform field, but TestTemplate does not
    // derive from it.
    EXPECT_EQ(Type("TestTemplate").FindField("platform"), nullptr);
    EXPECT_EQ(Type("EffectListTemplate").FindField("effects")->type->element->RecordClass().name,
              std::string("EffectTemplate"));
    // Misspelt names are kept as the data has them.
    EXPECT_NE(Type("PlayerDataTemplate").FindField("CharacaterData"), nullptr);
    EXPECT_NE(Type("PlayerDataTemplate").FindField("SpecailJumpSkill"), nullptr);
    EXPECT_NE(Type("SceneTemplate").FindField("ResoucePath"), nullptr);
    EXPECT_NE(Type("SkillBlockTemplate").FindField("eventConfigs"), nullptr);
}

TEST(StaticDataRegistry, DescriptorsReachTheStructFields) {
    SceneConfig scene;
    const FieldInfo* bpm = SceneConfig::Class().FindField("Bpm");
    // Ref yields a typed reference into the struct, so the type argument must match the field's
    // declared type: int32_t for Bpm, float for cost below.
    bpm->Ref<int32_t>(scene) = 120;
    EXPECT_EQ(scene.Bpm, 120);

    SkillBlockTemplate block;
    // ID and cost are both inherited, so this shows that the descriptors find the right place in a
    // derived object as well.
    SkillBlockTemplate::Class().FindField("ID")->Ref<int32_t>(block) = 7;
    SkillBlockTemplate::Class().FindField("cost")->Ref<float>(block) = 2.5f;
    EXPECT_EQ(block.ID, 7);
    EXPECT_FLOAT_EQ(block.cost, 2.5f);

    EffectListTemplate list;
    const FieldInfo* effects = EffectListTemplate::Class().FindField("effects");
    // The slot is an untyped pointer to the optional array inside the struct. From here on, the
    // array is handled through ArrayOps without naming its element type, the way generic code has
    // to do it.
    void* slot = effects->Address(list);
    const ArrayOps& ops = *effects->type->arrayOps;
    EXPECT_FALSE(ops.has(slot));
    // make turns the absent array into one of two elements. It has to come before size and at,
    // which need an array to work on.
    ops.make(slot, 2);
    ASSERT_TRUE(list.effects.has_value());
    EXPECT_EQ(ops.size(slot), 2u);
    const RecordOps& rops = *effects->type->element->recordOps;
    rops.set(ops.at(slot, 0), StaticDataSummary::Create("AddBuffEffectTemplate"));
    // set takes any IStaticData pointer and checks it against the element class. A record of the
    // wrong class leaves null in its place, so the array keeps its length of 2 and index 0 is
    // unaffected.
    rops.set(ops.at(slot, 1), StaticDataSummary::Create("CurveKeyFrame"));  // not an effect
    EXPECT_NE(As<AddBuffEffectTemplate>((*list.effects)[0]), nullptr);
    EXPECT_EQ((*list.effects)[1], nullptr);

    BuffTemplate buff;
    const FieldInfo* category = BuffTemplate::Class().FindField("category");
    // StoreEnum and LoadEnum move the plain number through an untyped address and do not check it
    // against the name table.
    StoreEnum(category->Address(buff), 3);
    EXPECT_EQ(static_cast<int>(buff.category), 3);  // an unnamed combination is kept
    EXPECT_EQ(LoadEnum(category->Address(buff)), 3);
}

TEST(StaticDataEnums, NameTablesAndFlags) {
    const EnumInfo* attr = StaticDataSummary::FindEnum("AttributeType");
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr->fullName, std::string("Client.Skill.AttributeType"));
    EXPECT_EQ(attr->NameOf(22), std::string("DamageIncreaseFire"));
    // The numbering has gaps: 22 and 30 are named while 23 is not, so a name cannot be found by
    // its position in the table. A missing name is reported as null.
    EXPECT_EQ(attr->NameOf(23), nullptr);
    EXPECT_EQ(attr->NameOf(30), std::string("DamageIncreaseTypeN"));
    int32_t v = 0;
    // Success is reported by the return value and the number through v, because -1 is a valid
    // value here and could not also mean "not found". The match is case-sensitive.
    EXPECT_TRUE(StaticDataSummary::FindEnum("CharacterType")->ValueOf("All", v));
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(StaticDataSummary::FindEnum("CharacterType")->ValueOf("all", v));
    for (const EnumInfo* e : StaticDataSummary::AllEnums()) {
        // Exactly these two enums are written as flags. A third one marked so, or one of these
        // losing the mark, fails with the enum's name.
        const bool flags = std::string(e->name) == "CharacterType" || std::string(e->name) == "EffectTargetType";
        EXPECT_EQ(e->writtenAsFlags, flags) << e->name;
    }
    EXPECT_EQ(StaticDataSummary::FindEnum("MonsterSize")->fullName, std::string("Client.Character.MonsterSize"));
    EXPECT_EQ(StaticDataSummary::FindEnum("RoomType")->fullName, std::string("Client.RoomType"));
    EXPECT_EQ(static_cast<int>(Client::Skill::EffectType::ChangeTimeScale), 33);
    EXPECT_EQ(static_cast<int>(Client::Skill::StunLevel::Infinity), 99);
    // The compile-time route through EnumTraits and the lookup by name must reach the same
    // EnumInfo object.
    EXPECT_EQ(&EnumTraits<Client::Skill::EffectType>::Info(), StaticDataSummary::FindEnum("EffectType"));
}

TEST(StaticDataRegistry, SameNameSeesEveryByte) {
    // Walks through the lengths so that a comparison working in blocks meets many sizes of
    // remainder, including none at length 0. The inner loop changes one byte at a time, which
    // makes 0 + 1 + ... + 40 = 820 mismatches that must be noticed.
    for (size_t n = 0; n <= 40; ++n) {
        const std::string a(n, 'a');
        EXPECT_TRUE(SameName(a, std::string(n, 'a'))) << n;
        // The shorter string is a prefix of the longer one, so nothing but the length tells them
        // apart.
        EXPECT_FALSE(SameName(a, std::string(n + 1, 'a'))) << n;
        for (size_t i = 0; i < n; ++i) {
            std::string b = a;
            b[i] = 'b';
            EXPECT_FALSE(SameName(a, b)) << n << " at " << i;
        }
    }
}

// Record storage is kept per thread: records made on one thread and dropped on another, or
// held after the thread that made them has ended, keep their contents.
TEST(StaticDataRegistry, RecordsOutliveAndCrossTheThreadsThatMadeThem) {
    // Each record carries its ID three times: in the field, in the text of ai and in a nested
    // record with storage of its own. If storage were handed out twice or overwritten, these
    // copies would stop agreeing.
    const auto make = [](int32_t first, size_t count) {
        std::vector<std::shared_ptr<IStaticData>> made;
        for (size_t i = 0; i < count; ++i) {
            auto rec = As<MonsterTemplate>(StaticDataSummary::Create("MonsterTemplate"));
            rec->ID = first + static_cast<int32_t>(i);
            rec->ai = "ai " + std::to_string(rec->ID);
            rec->dataTemplate = As<CharacterDataTemplate>(StaticDataSummary::Create("CharacterDataTemplate"));
            rec->dataTemplate->ID = rec->ID;
            made.push_back(rec);
        }
        return made;
    };
    const auto check = [](const std::vector<std::shared_ptr<IStaticData>>& made, int32_t first) {
        for (size_t i = 0; i < made.size(); ++i) {
            auto rec = As<MonsterTemplate>(made[i]);
            const int32_t id = first + static_cast<int32_t>(i);
            ASSERT_NE(rec, nullptr);
            // A fatal assertion inside a lambda leaves just the lambda, so the rest of the test
            // still runs after a failure here.
            ASSERT_EQ(rec->ID, id);
            ASSERT_EQ(rec->ai.str(), "ai " + std::to_string(id));
            ASSERT_EQ(rec->dataTemplate->ID, id);
        }
    };
    std::vector<std::shared_ptr<IStaticData>> fromWorker;
    // The ID ranges 0, 1000, 5000 and 2000 do not overlap, so a record that ends up in the wrong
    // batch is recognised by its ID.
    auto fromMain = make(0, 200);
    std::thread worker([&] {
        fromWorker = make(1000, 200);
        // Dropped here, these fill the worker's lists, which go when the worker ends.
        make(5000, 200);
        check(fromMain, 0);
        // Drops records on the worker that the main thread made. The main thread does not touch
        // either vector until join returns, which is what makes the capture by reference sound.
        fromMain.clear();
    });
    worker.join();
    // The worker has ended by now, so its per-thread storage is gone while these records must
    // still be intact.
    check(fromWorker, 1000);
    fromWorker.clear();
    // Makes new records after the foreign ones were dropped on this thread, so storage that is
    // used again must also give correct contents.
    check(make(2000, 200), 2000);
}
