/*
 * Checks which binary file path is chosen, and how records, types and fields are turned into text.
 * The path cases change process-wide state, namely the platform, the "_UseXml" preference and the
 * GetFullPath hook, then see which path comes out. Inside one case that state carries over from
 * step to step, so the order of the steps matters. The other cases build records on the stack, or
 * ask for class descriptions, and compare the resulting strings exactly or by fragment.
 */
#include "StaticDataTestBase.h"
#include "platform/PlayerPrefs.h"
#include "staticdata/DataClasses.h"

using namespace StaticData;

namespace {
class FacadeTest : public SdTest::StaticDataTest {};
}  // namespace

TEST_F(FacadeTest, PathRule) {
    std::vector<std::string> asked;
    StaticDataHooks::GetFullPath = [&](const std::string& p) {
        asked.push_back(p);
        return std::string("/mapped/binary_abc.raw");
    };
    // Desktop without the preference: the debug copy.
    EXPECT_TRUE(StaticDataUtility::UseXml());
    EXPECT_FALSE(StaticDataUtility::UseBinary());
    EXPECT_EQ(Facade::Instance().BinaryFileFullPath(), DebugBinaryPath());
    EXPECT_EQ(Facade::Instance().BinaryDebugStaticDataPath(), Platform::Application::temporaryCachePath() + "/DebugBinary");
    // The debug path is built without asking the hook, so the recorded list has to be empty up to
    // here.
    EXPECT_TRUE(asked.empty());

    // Of the settings tried here, only 1 sends the desktop to the hook; unset and 2 both give the
    // debug copy.
    Platform::PlayerPrefs::SetInt("_UseXml", 1);
    EXPECT_EQ(Facade::Instance().BinaryFileFullPath(), "/mapped/binary_abc.raw");
    // One path query makes exactly one hook call. The hook gets the relative resource path, and
    // its answer is returned unchanged.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "copersistence/general/binary/binary.raw");
    Platform::PlayerPrefs::SetInt("_UseXml", 2);
    EXPECT_EQ(Facade::Instance().BinaryFileFullPath(), DebugBinaryPath());

    // The phones ignore the preference.
    for (auto p : {Platform::RuntimePlatform::Android, Platform::RuntimePlatform::IPhonePlayer}) {
        // The preference is still 2 from the step above, which gave the debug copy on the desktop,
        // so getting the mapped path here shows that the platform decides first.
        Platform::Application::SetPlatform(p);
        EXPECT_TRUE(StaticDataUtility::UseBinary());
        EXPECT_EQ(Facade::Instance().BinaryFileFullPath(), "/mapped/binary_abc.raw");
    }
    // No resource layer installed: the file is unmapped.
    StaticDataHooks::GetFullPath = nullptr;
    // The platform is still the last one of the loop, so the path has to come from the hook.
    // Without one the result is an empty string, not the debug path.
    EXPECT_EQ(Facade::Instance().BinaryFileFullPath(), "");
}

TEST_F(FacadeTest, ThePathIsFixedWhenTheReaderIsMade) {
    StaticDataHooks::GetFullPath = [](const std::string&) { return std::string("/mapped/binary.raw"); };
    // The first GetReader call makes the reader and stores its path. Setting the preference to 1
    // afterwards would change what the facade answers, but the existing reader keeps the debug
    // path.
    EXPECT_EQ(StaticDataInterface::GetReader().FullPath(), DebugBinaryPath());
    Platform::PlayerPrefs::SetInt("_UseXml", 1);
    EXPECT_EQ(StaticDataInterface::GetReader().FullPath(), DebugBinaryPath());
}

TEST_F(FacadeTest, KeysAndRecordDumps) {
    MonsterTemplate m;
    m.ID = 7;
    // A template's key is its class name followed by its ID, a config's key is the class name
    // alone, and null gives an empty key.
    EXPECT_EQ(StaticDataUtility::Key(&m), "MonsterTemplate7");
    SceneConfig s;
    EXPECT_EQ(StaticDataUtility::Key(&s), "SceneConfig");
    EXPECT_EQ(StaticDataUtility::Key(nullptr), "");

    GfxFace face;
    face.ID = 3;
    face.name = "smile";
    face.faceID = -2;
    face.lastTime = 0.5f;
    // The prefix goes in front of each line, fields left at their default are printed too, and ID
    // comes last although it was set first. TranverseFields below gives ID first instead, so the
    // two orders are not interchangeable.
    EXPECT_EQ(StaticDataUtility::LogInstance(&face, "f."),
              "f.name = smile\nf.faceID = -2\nf.lastTime = 0.5\nf.startTime = 0\nf.ID = 3\n");

    LightMeta light;
    light.MainLightIntensity = 1.25f;
    light.lightMapResourcePath = "";
    GameConfig game;
    game.DefaultLightData = std::make_shared<LightMeta>(light);
    game.HpTitle.ID = 4;
    const std::string dump = StaticDataUtility::LogInstance(&game, "");
    EXPECT_NE(dump.find("ComboDisapperCoolingTime = 0\n"), std::string::npos);
    EXPECT_EQ(dump.find("GfxEffectAudio"), std::string::npos);  // absent: skipped
    // Nested prefixes are the immediate field name only.
    EXPECT_NE(dump.find("\nAmbientLight.r = 0\n"), std::string::npos);
    EXPECT_EQ(dump.find("DefaultLightData.AmbientLight"), std::string::npos);
    // An empty string still gets its line, with nothing after the equals sign but the space before
    // it.
    EXPECT_NE(dump.find("DefaultLightData.MainLightIntensity = 1.25\nDefaultLightData.lightMapResourcePath = \n"),
              std::string::npos);
    EXPECT_NE(dump.find("HpTitle.ID = 4\n"), std::string::npos);
    // Nothing here sets this field, so the 1 is the default of GameConfig.
    EXPECT_NE(dump.find("GestureHoldTime = 1\n"), std::string::npos);

    AutoMoveEffectTemplate effect;
    effect.targetType = static_cast<Client::Skill::EffectTargetType>(5);
    effect.enableCollide = true;
    effect.moveTargetArea = static_cast<Client::Skill::EffectAreaType>(42);
    const std::string e = StaticDataUtility::LogInstance(&effect, "");
    // The value 5 is printed as the names of its two flags joined by a comma, while 42 below comes
    // out as a bare number.
    EXPECT_NE(e.find("targetType = Self, Enemy\n"), std::string::npos);
    EXPECT_NE(e.find("enableCollide = True\n"), std::string::npos);
    EXPECT_NE(e.find("moveTargetArea = 42\n"), std::string::npos);
    EXPECT_NE(e.find("characterType = None\n"), std::string::npos);
    EXPECT_EQ(StaticDataUtility::LogInstance(nullptr, "x"), "");
}

TEST_F(FacadeTest, TypeAndFieldHelpers) {
    EXPECT_EQ(StaticDataUtility::GetStaticDataTypeLabel(&MonsterTemplate::Class()), "Template");
    EXPECT_EQ(StaticDataUtility::GetStaticDataTypeLabel(&SkillBlockTemplate::Class()), "Template");
    EXPECT_EQ(StaticDataUtility::GetStaticDataTypeLabel(&SceneConfig::Class()), "Config");
    EXPECT_EQ(StaticDataUtility::GetStaticDataTypeLabel(&CurveKeyFrame::Class()), "StaticData");
    // Only classes derived from Template or Config get those labels. The two bases themselves
    // count as plain StaticData, and the root interface has no label.
    EXPECT_EQ(StaticDataUtility::GetStaticDataTypeLabel(&Template::Class()), "StaticData");
    EXPECT_EQ(StaticDataUtility::GetStaticDataTypeLabel(&Config::Class()), "StaticData");
    EXPECT_EQ(StaticDataUtility::GetStaticDataTypeLabel(&IStaticData::Class()), "");

    auto fields = StaticDataUtility::GetFieldsSelf(CurveKeyFrame::Class());
    ASSERT_GE(fields.size(), 3u);
    const FieldInfo* id = Template::Class().FindField("ID");
    // ID sits third on purpose: ResortID has to move it to the front and keep the other three in
    // their order. A list without the field stays as it was.
    std::vector<const FieldInfo*> list{fields[0], fields[1], id, fields[2]};
    StaticDataUtility::ResortID("ID", list);
    EXPECT_EQ(list, (std::vector<const FieldInfo*>{id, fields[0], fields[1], fields[2]}));
    std::vector<const FieldInfo*> none{fields[0], fields[1]};
    StaticDataUtility::ResortID("ID", none);
    EXPECT_EQ(none, (std::vector<const FieldInfo*>{fields[0], fields[1]}));

    std::vector<std::string> order;
    StaticDataUtility::TranverseFields(GfxAudio::Class(), [&](const FieldInfo& f) { order.push_back(f.name); });
    EXPECT_EQ(order, (std::vector<std::string>{"ID", "name", "audioEvent", "startTime"}));
    // A null callback has to be accepted.
    StaticDataUtility::TranverseFields(GfxAudio::Class(), nullptr);

    EXPECT_EQ(StaticDataUtility::TabString(3), "\t\t\t");
    EXPECT_EQ(StaticDataUtility::TabString(-1), "");
    EXPECT_EQ(StaticDataUtility::GetGenerateClassName("MonsterTemplateEditor"), "MonsterTemplate");
    // Every occurrence of the suffix is removed, not just the last: "AEditorBEditor" becomes "AB".
    EXPECT_EQ(StaticDataUtility::GetGenerateClassName("AEditorBEditor", "Editor"), "AB");
    EXPECT_EQ(StaticDataUtility::GetGenerateClassName(SceneConfig::Class(), "Config", true), "StaticData.Scene");
    EXPECT_EQ(StaticDataUtility::BelongBinaryFileName(nullptr, 5), "binary.raw");

    const FieldInfo* str = ConfigTest::Class().FindField("configTxt");
    const FieldInfo* plat = ConfigTest::Class().FindField("platform");
    const FieldInfo* v3 = ConfigTest::Class().FindField("v3");
    // The string field gives null when asked through its type object, but the name "System.String"
    // gives a pair of quotes, so one overload can't replace the other.
    EXPECT_EQ(StaticDataUtility::GetCodeDefaultValueString(*str->type), "null");
    EXPECT_EQ(StaticDataUtility::GetCodeDefaultValueString("System.String"), "\"\"");
    EXPECT_EQ(StaticDataUtility::GetCodeDefaultValueString(*plat->type), "default(Platform.RuntimePlatform)");
    EXPECT_EQ(StaticDataUtility::GetCodeDefaultValueString(*v3->type), "default(Platform.Vector3)");
    EXPECT_EQ(StaticDataUtility::GetCodeDefaultValueString("System.Single"), "0f");
    EXPECT_EQ(StaticDataUtility::GetCodeDefaultValueString("System.Char"), "'\\0'");
    // The defaults depend on the target language: a char is a quoted zero in code but nil in Lua,
    // and a float loses its "f" suffix.
    EXPECT_EQ(StaticDataUtility::GetLuaDefaultValueString("System.Char"), "nil");
    EXPECT_EQ(StaticDataUtility::GetLuaDefaultValueString("System.Single"), "0");
    EXPECT_EQ(StaticDataUtility::GetSerializeDefaultValueString("System.Boolean"), "false");
    EXPECT_EQ(StaticDataUtility::GetSerializeDefaultValueString("Some.Type"), "nil");
    EXPECT_EQ(StaticDataUtility::GetCodeDefaultValueString(*ConfigTest::Class().FindField("decimalTest")->type), "0");
}

TEST_F(FacadeTest, LogLinesCarryTheRecordPrefix) {
    StaticDataUtility::Log("plain");
    StaticDataUtility::BeginLogRecord("类型为X, id为1.  ");
    StaticDataUtility::LogWarning("w");
    StaticDataUtility::LogDesinerError("d");
    StaticDataUtility::EndLogRecord();
    StaticDataUtility::LogError("e");
    const auto lines = log().Messages();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("plain"), std::string::npos);
    EXPECT_NE(lines[1].find("类型为X, id为1.  w"), std::string::npos);
    EXPECT_NE(lines[2].find("类型为X, id为1.  d"), std::string::npos);
    // The prefix applies only between BeginLogRecord and EndLogRecord, so the fourth line must not
    // carry it.
    EXPECT_EQ(lines[3].find("类型为"), std::string::npos);
}
