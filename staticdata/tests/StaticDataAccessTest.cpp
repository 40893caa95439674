/*
 * Runs the read path from a built binary file up to the caches. Each test installs a file, asks
 * ConfigManager, TemplateManager or StaticDataInterface for records, and then checks the result,
 * the captured log and the count of file opens. Direct reads go between BeginRead and EndRead,
 * while the managers take care of the cycle themselves. The caches, the hooks and the check switch
 * are shared static state, so the order of steps within a test matters.
 */
#include "StaticDataTestBase.h"
#include "platform/PlayerPrefs.h"
#include "staticdata/DataClasses.h"

using namespace StaticData;
using namespace StaticData::Fixtures;

namespace {

class StaticDataAccessTest : public SdTest::StaticDataTest {
protected:
    BinaryFileBuilder Sample() {
        // The IDs are chosen for the tests below: template 7 contains a nested record with ID 70,
        // text 5 has content in two languages, and text 6 is present but empty. A request for
        // monster 8 or 99 therefore misses.
        return BuilderFromJson(R"({"records": [
            {"type": "SceneConfig", "fields": {"GridLength": 2.0, "Bpm": 120}},
            {"type": "MonsterTemplate", "fields": {"ID": 7, "ai": "tree", "aiType": "", "kind": 1,
              "dataTemplate": {"type": "CharacterDataTemplate", "fields": {"ID": 70, "name": "slime",
                "resourcePath": "m/slime", "normalSkillIds": [1, 2]}}, "demoCameraPos": [1, 2, 3]}},
            {"type": "I18nTemplate", "fields": {"ID": 5, "text_zh_cn": "你好", "text_en_us": "Hello"}},
            {"type": "I18nTemplate", "fields": {"ID": 6, "text_zh_cn": "", "text_en_us": ""}}]})");
    }
};

}  // namespace

TEST_F(StaticDataAccessTest, QuietCycleAndTheCheckSwitch) {
    Install(Sample());
    // The argument sets CheckError for this cycle: with false, both misses below return false
    // without a log line. EndRead puts it back to true, so the silence does not carry over into
    // the next cycle.
    StaticDataInterface::BeginRead(false);
    EXPECT_FALSE(StaticDataInterface::CheckError());
    EXPECT_FALSE(StaticDataInterface::ReadConfig("Nope"));
    EXPECT_FALSE(StaticDataInterface::ReadTemplate("MonsterTemplate", 99));
    EXPECT_TRUE(log().Messages().empty());
    StaticDataInterface::EndRead();
    EXPECT_TRUE(StaticDataInterface::CheckError());
    EXPECT_FALSE(StaticDataUtility::LogInformation().has_value());
}

TEST_F(StaticDataAccessTest, TypedReadsFollowTheCycle) {
    Install(Sample());
    StaticDataInterface::BeginRead(true);
    ASSERT_TRUE(StaticDataInterface::ReadConfig("SceneConfig"));
    // ReadConfig records what is being read, and this text becomes the prefix of log lines until
    // the cycle ends. The two trailing spaces belong to it.
    EXPECT_EQ(StaticDataUtility::LogInformation().value(), "类型为SceneConfig.  ");
    // Reads follow the order of the file: a boolean stands before GridLength, and skipping it
    // would make ReadSingle start at the wrong byte.
    EXPECT_TRUE(StaticDataInterface::ReadBoolean());
    EXPECT_EQ(StaticDataInterface::ReadSingle(), 2.0f);
    StaticDataInterface::EndRead();

    // After the cycle: the neutral value and one error line without prefix.
    EXPECT_EQ(StaticDataInterface::ReadInt32(), 0);
    // Fatal because the first error line is taken by index next.
    ASSERT_EQ(log().Count(Platform::LogType::Error), 1u);
    const std::string line = log().Messages(Platform::LogType::Error)[0];
    EXPECT_EQ(line.find("类型为"), std::string::npos);
    EXPECT_NE(line.find("Cannot access a closed file."), std::string::npos);
    EXPECT_FALSE(StaticDataInterface::IsCycleOpen());
    EXPECT_EQ(StaticDataInterface::ReadString(), "");
}

TEST_F(StaticDataAccessTest, MissingRecordsAndTypes) {
    Install(Sample());
    EXPECT_EQ(TemplateManager::Instance().GetTemplate("MonsterTemplate", 8), nullptr);
    EXPECT_TRUE(log().Contains("类型为MonsterTemplate, id为8.  没找到!"));
    // Clearing between steps keeps a later Contains from matching a message left by an earlier
    // one.
    log().Clear();

    // Passing false silences reports of missing records, but an unknown type name is still logged,
    // here and for the template below.
    EXPECT_EQ(ConfigManager::Instance().GetConfig("Nope", false), nullptr);
    EXPECT_TRUE(log().Contains("你要找的Config类型是空的."));
    EXPECT_EQ(TemplateManager::Instance().GetTemplate("Nope", 1, false), nullptr);
    EXPECT_TRUE(log().Contains("Template 类型是不存在的."));
    log().Clear();

    // A template's class name read as a config finds its first record, which is no config.
    EXPECT_EQ(ConfigManager::Instance().GetConfig("MonsterTemplate"), nullptr);
    EXPECT_TRUE(log().Contains("Config:MonsterTemplate 在 binary.raw 中没有找到"));
    log().Clear();
    // FeverConfig is a registered class without a record in the file, so this message differs from
    // the one for an unknown type.
    EXPECT_EQ(ConfigManager::Instance().GetConfig("FeverConfig"), nullptr);
    EXPECT_TRUE(log().Contains("类型为FeverConfig.  配置文件 config typeName : FeverConfig 在 binary.raw! 中没有找到"));
    log().Clear();
    // checkError off: nothing about the missing record.
    EXPECT_EQ(TemplateManager::Instance().GetTemplate("MonsterTemplate", 8, false), nullptr);
    EXPECT_TRUE(log().Messages().empty());
}

TEST_F(StaticDataAccessTest, WeakCacheKeepsARecordOnlyWhileItIsHeld) {
    Install(Sample());
    auto& tm = TemplateManager::Instance();
    auto first = tm.GetTemplate<MonsterTemplate>(7);
    ASSERT_NE(first, nullptr);
    auto second = tm.GetTemplate<MonsterTemplate>(7);
    EXPECT_EQ(first, second);
    // The second request was answered by the cache, since the file was opened once for both.
    EXPECT_EQ(opens, 1);
    // Both pointers have to go, as either one alone would keep the record alive and the third
    // request would not open the file.
    first.reset();
    second.reset();
    auto third = tm.GetTemplate<MonsterTemplate>(7);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(opens, 2);  // nobody held it, so it was read again

    auto scene = ConfigManager::Instance().GetConfig<SceneConfig>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Bpm, 120);
    EXPECT_EQ(ConfigManager::Instance().GetConfig<SceneConfig>(), scene);
    EXPECT_EQ(opens, 3);
    EXPECT_TRUE(ConfigManager::Instance().Has("SceneConfig"));
    scene.reset();
    EXPECT_FALSE(ConfigManager::Instance().Has("SceneConfig"));
}

TEST_F(StaticDataAccessTest, StrongStoresKeepRecords) {
    // Set before the first request, so the stores hold their records themselves from the start.
    Constant::IsCacheWeakReference = false;
    Install(Sample());
    auto& tm = TemplateManager::Instance();
    // The shared pointer returned here dies at the end of the statement, so the store is the sole
    // owner. The raw pointer may be used until the Remove below.
    const MonsterTemplate* raw = tm.GetTemplate<MonsterTemplate>(7).get();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(tm.GetTemplate<MonsterTemplate>(7).get(), raw);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(tm.Remove(&MonsterTemplate::Class(), 7));
    EXPECT_NE(tm.GetTemplate<MonsterTemplate>(7), nullptr);
    EXPECT_EQ(opens, 2);
    // Add refuses an ID already present; Remove(type) drops every ID of the class.
    auto other = std::make_shared<MonsterTemplate>();
    other->ID = 7;
    // Refused because the read just above put ID 7 back into the store. Once the class has been
    // removed, the same object is accepted and then returned by GetTemplate.
    EXPECT_FALSE(tm.Add(other));
    EXPECT_TRUE(tm.Remove(&MonsterTemplate::Class()));
    EXPECT_FALSE(tm.Remove(&MonsterTemplate::Class()));
    EXPECT_TRUE(tm.Add(other));
    EXPECT_EQ(tm.GetTemplate<MonsterTemplate>(7), other);

    auto& cm = ConfigManager::Instance();
    EXPECT_NE(cm.GetConfig<SceneConfig>(), nullptr);
    EXPECT_TRUE(cm.Has("SceneConfig"));  // held by the store alone
    EXPECT_FALSE(cm.Add(std::make_shared<SceneConfig>()));
    EXPECT_TRUE(cm.Remove(&SceneConfig::Class()));
    EXPECT_FALSE(cm.Has("SceneConfig"));
    cm.Clear();
    EXPECT_FALSE(cm.Add(nullptr));
}

TEST_F(StaticDataAccessTest, RemoveByTypeAndId) {
    Install(Sample());
    auto& tm = TemplateManager::Instance();
    // Together with the repeat after the load, this shows that the result tells whether the class
    // has an entry, not whether the ID was cached: 123 gives false before and true after.
    EXPECT_FALSE(tm.Remove(&MonsterTemplate::Class(), 123));  // no entry for the class
    auto held = tm.GetTemplate<MonsterTemplate>(7);
    EXPECT_TRUE(tm.Remove(&MonsterTemplate::Class(), 123));  // never cached, but the class is known
    EXPECT_TRUE(tm.Remove(&MonsterTemplate::Class(), 7));
    EXPECT_FALSE(tm.Remove(nullptr, 7));
    EXPECT_FALSE(tm.Remove(TemplatePtr()));
    // After the removal the next request reads again even though the first is still held.
    auto again = tm.GetTemplate<MonsterTemplate>(7);
    // Keeping the first record in held also makes the comparison meaningful, because a freed
    // record's address could be used again for the new one.
    EXPECT_NE(again, held);
    EXPECT_EQ(opens, 2);
}

TEST_F(StaticDataAccessTest, TitleIdThatDiffersFromTheStoredIdAnswersAbsentWithOneDesignerError) {
    auto mon = std::make_shared<MonsterTemplate>();
    mon->ID = 8;
    BinaryFileBuilder b;
    // Files the record under title ID 7 while its own field says 8, so the lookup finds it and the
    // check after reading rejects it.
    b.AddRecord(mon, RecordOptions{7, std::nullopt});
    Install(b);
    EXPECT_EQ(TemplateManager::Instance().GetTemplate("MonsterTemplate", 7), nullptr);
    const auto lines = log().Messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("MonsterTemplate 的标题 ID 7 与记录中的 ID 8 不一致"), std::string::npos);
    // The failure is not remembered: the second request reads and reports again, which brings the
    // log to 1 + 1 = 2 lines.
    EXPECT_EQ(TemplateManager::Instance().GetTemplate("MonsterTemplate", 7), nullptr);
    EXPECT_EQ(log().Messages().size(), 2u);
}

TEST_F(StaticDataAccessTest, CorruptRecordsEndTheCycleAndAnswerAbsent) {
    auto qte = std::make_shared<QTEConfig>();
    BinaryFileBuilder b;
    b.AddRecord(qte, [](BinaryRecordWriter& w) {
        // Replaces the field's normal bytes with a single int32 and nothing after it, so the
        // record can no longer be read to its end.
        w.Override("QTEConfig.roleskillids", [](ByteWriter& o, BinaryRecordWriter&) { o.WriteInt32(1000); });
    });
    Install(b);
    EXPECT_EQ(ConfigManager::Instance().GetConfig("QTEConfig"), nullptr);
    EXPECT_TRUE(log().Contains("类型为QTEConfig.  binary is bad!!! please rebuild it!"));
    // The failed read must also clean up: an open cycle, a leftover prefix or an open reader would
    // disturb the next request.
    EXPECT_FALSE(StaticDataInterface::IsCycleOpen());
    EXPECT_FALSE(StaticDataUtility::LogInformation().has_value());
    EXPECT_FALSE(StaticDataInterface::GetReader().IsOpen());
}

TEST_F(StaticDataAccessTest, MissingFileAndNestedCycles) {
    // No file is installed yet. The cycle reports this and makes ReadConfig fail, but it is still
    // closed with EndRead before the next one starts.
    StaticDataInterface::BeginRead(true);
    EXPECT_TRUE(log().Contains("Binary.raw 不存在 路径为 " + DebugBinaryPath()));
    EXPECT_TRUE(log().Contains("Binary.raw 没有找到."));
    EXPECT_FALSE(StaticDataInterface::ReadConfig("SceneConfig"));
    StaticDataInterface::EndRead();
    EXPECT_FALSE(StaticDataInterface::FindTemplateIDs("I18nTemplate").has_value());  // header never parsed

    Install(Sample());
    log().Clear();
    StaticDataInterface::BeginRead(true);
    // A second BeginRead is reported and does not add a level, so the single EndRead below is
    // enough.
    StaticDataInterface::BeginRead(true);
    EXPECT_TRUE(log().Contains("a read cycle is already open"));
    StaticDataInterface::EndRead();
    // The header in memory answers without opening the file.
    const int before = opens;
    EXPECT_EQ(*StaticDataInterface::FindTemplateIDs("I18nTemplate"), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(opens, before);
    EXPECT_TRUE(StaticDataInterface::IsLuaWeakReference());
}

TEST_F(StaticDataAccessTest, EndToEndThroughTheCaches) {
    Install(Sample());
    auto scene = ConfigManager::Instance().GetConfig<SceneConfig>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GridLength, 2.0f);
    auto monster = TemplateManager::Instance().GetTemplate<MonsterTemplate>(7);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->ai, "tree");
    EXPECT_EQ(monster->kind, 1);
    ASSERT_NE(monster->dataTemplate, nullptr);
    EXPECT_EQ(monster->dataTemplate->ID, 70);
    EXPECT_EQ(*monster->dataTemplate->normalSkillIds, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(monster->demoCameraPos.z, 3.0f);
    // Language 2 selects text_en_us, which gives "Hello" for ID 5.
    StaticDataHooks::CurrentLanguage = [] { return 2; };
    EXPECT_EQ(InternationalText(5).ToString(), "Hello");
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u);
    EXPECT_TRUE(log().Messages().empty());
}

TEST_F(StaticDataAccessTest, LocalisedText) {
    Install(Sample());
    int language = 0;
    // The hook captures the variable by reference, so assigning language is enough to switch. In
    // this test 1 gives the Chinese text and 2 the English one, while 0 and 3 have no column and
    // give an empty string without a log line.
    StaticDataHooks::CurrentLanguage = [&] { return language; };
    EXPECT_EQ(InternationalText(5).ToString(), "");
    language = 1;
    EXPECT_EQ(InternationalText(5).ToString(), "你好");
    language = 2;
    EXPECT_EQ(InternationalText(5).ToString(), "Hello");
    language = 3;
    EXPECT_EQ(InternationalText(5).ToString(), "");
    language = 2;
    EXPECT_EQ(InternationalText(6).ToString(), "");  // empty in the file: empty, not absent
    EXPECT_TRUE(log().Messages().empty());

    EXPECT_EQ(InternationalText(0).ToString(), "0");  // development: the ID shows
    EXPECT_TRUE(log().Contains("类型为I18nTemplate, id为0.  没找到!"));
    EXPECT_TRUE(log().Contains("i18n 的配置文件没有找到(I18nTemplate). id = 0"));
    // The fallback for a missing text depends on the platform: ID 0 was shown as "0" before the
    // switch, and on Android ID 42 gives an empty string instead of "42".
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
    EXPECT_EQ(InternationalText(42).ToString(), "");
}
