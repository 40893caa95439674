// The content tool: XML files to binary.raw and back, what it refuses, its lines, and the debug
// copy that "_UseXml" selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tests/StaticDataTestBase.h"
#include "engine/FileTool.h"
#include "platform/PlayerPrefs.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/RecordCompare.h"
#include "staticdata/fixtures/RecordFiller.h"
#include "staticdata/tools/SdXml.h"
#include "staticdata/xml/XmlSerializerUtility.h"

namespace {

using namespace StaticData;
namespace fs = std::filesystem;

// Gives each test an input folder under the temporary path and one stream for the tools' messages.
// Tests write XML with Put, run a tool, then check its result, its message lines and the files it
// left.
class SdXmlToolTest : public SdTest::StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        dir = fs::path(Platform::Application::temporaryCachePath()) / "sdxml";
        fs::create_directories(dir / "in");
    }
    std::string Put(const std::string& name, const std::string& records) {
        const auto p = dir / "in" / name;
        std::ofstream(p, std::ios::binary) << "<?xml version=\"1.0\"?>\n<Records>\n" << records << "</Records>\n";
        return p.string();
    }
    int ToBinary(const std::vector<std::string>& inputs, const std::string& out, bool strict = false) {
        // Emptied on each run, so Lines() shows the messages of the latest ToBinary. BinaryToXml
        // is called directly and adds to what is there, which is why tests clear err before it
        // where they compare lines.
        err.str("");
        return Tools::XmlToBinary(inputs, out, strict, err);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(err.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    static std::string Text(const fs::path& p) {
        // Read as binary so that comparisons see the exact bytes. A file that cannot be opened
        // gives empty text, not a failure.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The record the game's caches give.
    std::shared_ptr<IStaticData> FromCaches(const char* type, int32_t id) {
        // The name has to be a registered type, as the result is used unchecked. For a config the
        // id plays no part.
        const ClassInfo* cls = StaticDataSummary::GetType(type);
        return cls->IsTemplate() ? std::shared_ptr<IStaticData>(TemplateManager::Instance().GetTemplate(type, id))
                                 : std::shared_ptr<IStaticData>(ConfigManager::Instance().GetConfig(type));
    }

    fs::path dir;
    std::ostringstream err;
};

const char* kMonster7 = R"(  <Template Type="MonsterTemplate">
    <ID>7</ID>
    <ai>melee</ai>
    <size>Giant</size>
    <characterType>Monster, Boss</characterType>
    <dataTemplate Type="CharacterDataTemplate"><ID>70</ID><resourcePath>monsters/m7</resourcePath></dataTemplate>
  </Template>
)";

TEST_F(SdXmlToolTest, RecordsFromXmlReachTheGameUnchanged) {
    // Complete records (binary.raw has no absent string, so every string holds text).
    Fixtures::RecordFiller filler(3);
    // The IDs are set by hand after filling, since the records are later looked up by them in the
    // caches.
    auto player = std::static_pointer_cast<PlayerDataTemplate>(filler.Filled(PlayerDataTemplate::Class()));
    player->ID = 1;
    player->CharacaterData = std::static_pointer_cast<CharacterDataTemplate>(filler.Filled(CharacterDataTemplate::Class()));
    player->CharacaterData->resourcePath = "hero/body";
    auto monster = std::static_pointer_cast<MonsterTemplate>(filler.Filled(MonsterTemplate::Class()));
    monster->ID = 7;
    auto text = std::static_pointer_cast<I18nTemplate>(filler.Filled(I18nTemplate::Class()));
    text->ID = 1001;
    auto game = std::static_pointer_cast<GameConfig>(filler.Filled(GameConfig::Class()));
    // Makes sure the config carries a nested record; without it the comparison below would not
    // cover one.
    ASSERT_TRUE(game->DefaultLightData);
    // Writes the records as the serializer gives them, so the tool's reading is tested against the
    // writer and not against hand-made XML.
    auto write = [&](const char* name, std::vector<std::shared_ptr<IStaticData>> records) {
        pugi::xml_document doc;
        pugi::xml_node root = XmlSerializerUtility::CreateElement(doc, doc, "Records");
        for (const auto& r : records) StaticDataSummary::Write(doc, root, r.get(), "");
        std::ofstream(dir / "in" / name, std::ios::binary) << SaveXmlDocument(doc);
    };
    write("a.xml", {player, monster, text});
    write("b.xml", {game});
    // The folder is given instead of its files, and the output goes to the debug path, from which
    // the managers read in the comparison below. Strict mode would fail on any message, and the
    // empty err confirms that there was none.
    ASSERT_EQ(ToBinary({(dir / "in").string()}, DebugBinaryPath(), true), 0) << err.str();
    EXPECT_EQ(err.str(), "");

    for (const auto& record : std::vector<std::shared_ptr<IStaticData>>{player, monster, text, game}) {
        const char* type = record->GetClass().name;
        // Configs have no ID; 0 is a filler that FromCaches ignores.
        const int32_t id = record->GetClass().IsTemplate() ? static_cast<const Template&>(*record).ID : 0;
        std::string where;
        EXPECT_TRUE(Fixtures::RecordsEqual(FromCaches(type, id).get(), record.get(), &where)) << type << ": " << where;
    }
    // Checks one nested string by its value, so that this point does not rest on RecordsEqual
    // alone.
    EXPECT_EQ(As<PlayerDataTemplate>(FromCaches("PlayerDataTemplate", 1))->CharacaterData->resourcePath, "hero/body");

    // Without --strict missing fields are messages with their places, and the run succeeds.
    Put("c.xml", kMonster7);
    ASSERT_EQ(ToBinary({(dir / "in" / "c.xml").string()}, (dir / "c.raw").string()), 0);
    EXPECT_NE(err.str().find("c.xml:3: 类型为StaticData.MonsterTemplate 的字段 aiType 的XML数据不存在. ID = 7"),
              std::string::npos)
        << err.str();
}

TEST_F(SdXmlToolTest, RefusedRunsWriteNothing) {
    const std::string out = (dir / "out.raw").string();
    // The old content is a marker: every run below must fail and leave it as it is.
    std::ofstream(out, std::ios::binary) << "old";
    std::string monsters;
    // Exactly 1000 items are already refused, although the message speaks of more than 1000: the
    // limit itself is outside the allowed range.
    for (int i = 0; i < 1000; ++i) monsters += "<m><MonsterID>1</MonsterID></m>";
    const auto big = Put("big.xml", "  <Template Type=\"MonsterGroupTemplate\"><ID>1</ID>\n    <Monsters>" + monsters + "</Monsters></Template>\n");
    EXPECT_EQ(ToBinary({big}, out), 1);
    EXPECT_NE(err.str().find("StaticData.MonsterGroupTemplate.Monsters's number is more then 1000"), std::string::npos);
    EXPECT_NE(err.str().find("big.xml:4: MonsterGroupTemplate.Monsters holds 1000 items"), std::string::npos) << err.str();
    EXPECT_EQ(Text(out), "old");

    const auto bad = Put("bad.xml", "  <Config Type=\"FeverConfig\"><feverBuffID>1</Config>\n");
    EXPECT_EQ(ToBinary({bad}, out), 1);
    EXPECT_EQ(Lines().front().rfind(bad + ":3:", 0), 0u) << err.str();

    const auto kinds = Put("kinds.xml", "  <Config/>\n  <Config Type=\"Nope\"/>\n  <StaticData Type=\"EffectTemplate\"/>\n");
    EXPECT_EQ(ToBinary({kinds}, out), 1);
    // The whole output is compared: the run goes on after the first bad record, reports each one
    // on its own line and ends with the count.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           kinds + ":3: a record element without Type",
                           kinds + ":4: Type \"Nope\" names no data class",
                           kinds + ":5: EffectTemplate is neither a config nor a template: binary.raw has no title for it",
                           out + " not written: 3 error(s)"}));

    const auto one = Put("one.xml", kMonster7);
    const auto two = Put("two.xml", std::string("\n") + kMonster7);
    EXPECT_EQ(ToBinary({one, two}, out), 1);
    EXPECT_NE(err.str().find(two + ":4: a second record MonsterTemplate ID 7; the first is at " + one + ":3"), std::string::npos)
        << err.str();
    // Checked once more after the last run, as it covers the three refusals since the first check.
    EXPECT_EQ(Text(out), "old");
}

TEST_F(SdXmlToolTest, MessagesNameFileAndLineAndStrictFailsOnThem) {
    const std::string out = (dir / "out.raw").string();
    std::string monster = kMonster7;
    monster.replace(monster.find("Giant"), 5, "Huge");
    monster.replace(monster.find("<ai>melee</ai>"), 14, "<moveSpd>3</moveSpd>");
    const auto file = Put("m.xml", monster);
    // A bad value and an unknown element are messages, not errors, without strict mode: the run
    // succeeds and writes the file.
    EXPECT_EQ(ToBinary({file}, out), 0);
    EXPECT_NE(err.str().find(file + ":6: 类型为StaticData.MonsterTemplate 的字段 size 的数据格式不对.  ID = 7"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find(file + ":5: warning: element <moveSpd> names no field of MonsterTemplate"), std::string::npos);
    BinaryFileReader reader(out);
    // ReadTemplate has to find the record's title before Read can read the record itself.
    ASSERT_TRUE(reader.BeginRead() && reader.ReadTemplate("MonsterTemplate", 7));
    std::shared_ptr<IStaticData> rec;
    StaticDataSummary::Read(reader, rec, "MonsterTemplate");
    // The unknown name "Huge" does not stop the record from being written; the field comes back as
    // Tiny.
    EXPECT_EQ(As<MonsterTemplate>(rec)->size, Client::Character::MonsterSize::Tiny);
    reader.EndRead();

    // Removed first, so that the missing file after the strict run proves that nothing was
    // written.
    fs::remove(out);
    EXPECT_EQ(ToBinary({file}, out, true), 1);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(SdXmlToolTest, AFileNestingFarDeeperThanTheReadersIsAMessageNotACrash) {
    // Sub-caster effects nested 100,000 deep: the checks stop where the reader stops.
    std::string deep;
    const int levels = 100000;
    for (int i = 0; i < levels; ++i) deep += "<e Type=\"SubCasterEffectTemplate\"><createEffects>";
    deep += "<e Type=\"SubCasterEffectTemplate\"><ID>1</ID></e>";
    for (int i = 0; i < levels; ++i) deep += "</createEffects></e>";
    const auto file = Put("deep.xml", "<Template Type=\"EffectListTemplate\"><ID>1</ID><effects>" + deep + "</effects></Template>\n");
    const std::string out = (dir / "deep.raw").string();
    EXPECT_EQ(ToBinary({file}, out), 0);
    const std::string depth = file + ":3: StaticData.SubCasterEffectTemplate.createEffects[createEffectsi]: records nest "
                                     "deeper than 64 levels; the deeper record is not read.";
    // Counted instead of searched for: the message about the 64 levels has to come once, not again
    // for each of the levels below.
    size_t found = 0;
    for (const auto& line : Lines()) found += line == depth;
    // The output may be long, so a failure prints its first 2000 characters.
    EXPECT_EQ(found, 1u) << err.str().substr(0, 2000);
    // The same file fails in strict mode, since the depth message counts there like any other.
    EXPECT_EQ(ToBinary({file}, out, true), 1);
}

// The path is seed.raw to xml1, to one.raw, to xml2, to two.raw. The two XML folders must agree
// and so must the last two binaries; seed.raw itself is not compared.
TEST_F(SdXmlToolTest, FilesInTheToolsFormSurviveBothRoundTrips) {
    // Filled records of every config and template class, put into the tool's form by bin2xml.
    Fixtures::RecordFiller filler(5);
    Fixtures::BinaryFileBuilder builder;
    for (const ClassInfo* cls : StaticDataSummary::Registry())
        if (cls->IsConfig() || cls->IsTemplate()) builder.AddRecord(filler.Filled(*cls));
    const std::string seed = (dir / "seed.raw").string();
    builder.WriteTo(seed);
    ASSERT_EQ(Tools::BinaryToXml(seed, (dir / "xml1").string(), err), 0) << err.str();

    // Strict, so a message about any field of any class would stop the test here.
    ASSERT_EQ(ToBinary({(dir / "xml1").string()}, (dir / "one.raw").string(), true), 0) << err.str();
    ASSERT_EQ(Tools::BinaryToXml((dir / "one.raw").string(), (dir / "xml2").string(), err), 0);
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir / "xml1")) {
        EXPECT_EQ(Text(e.path()), Text(dir / "xml2" / e.path().filename())) << e.path();
        ++files;
    }
    // Guards the loop, which would pass without a single check on an empty folder. A new config or
    // template class changes this number.
    EXPECT_EQ(files, 48u);  // 9 configs and 39 templates
    ASSERT_EQ(ToBinary({(dir / "xml2").string()}, (dir / "two.raw").string(), true), 0) << err.str();
    EXPECT_EQ(Text(dir / "two.raw"), Text(dir / "one.raw"));
}

TEST_F(SdXmlToolTest, ARecordThatFailsToReadIsNamedOnItsOwnLines) {
    Fixtures::BinaryFileBuilder builder;
    auto good = std::make_shared<DropTemplate>();
    good->ID = 1;
    builder.AddRecord(good);
    // A present record, ID 2, then a count of 5000 items: more than binary.raw can hold.
    builder.AddRawRecord("DropTemplate", 2, {1, 2, 0, 0, 0, 0x88, 0x13, 0, 0});
    const std::string raw = (dir / "bad.raw").string();
    builder.WriteTo(raw);
    err.str("");
    EXPECT_EQ(Tools::BinaryToXml(raw, (dir / "bad").string(), err), 1);
    // The good record with ID 1 belongs to the same class, yet its file is not written either.
    EXPECT_FALSE(fs::exists(dir / "bad" / "DropTemplate.xml"));
    const auto lines = Lines();
    // Two lines for one failure: the reader's own message, led by the record's name, and the
    // tool's line, led by the path of the binary.
    ASSERT_EQ(lines.size(), 2u) << err.str();
    EXPECT_EQ(lines[0].rfind("DropTemplate 2: binary is bad!!!", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(raw + ": the record DropTemplate 2 cannot be read", 0), 0u) << lines[1];
}

TEST_F(SdXmlToolTest, AWarningOfTheWriterNamesTheRecordBeingWritten) {
    // The character U+0000 (charTest's default) cannot be written: each record warns on its own.
    Fixtures::BinaryFileBuilder builder;
    // Two records, so that a name left over from the first would show up in the second warning.
    for (int32_t id : {3, 4}) {
        auto t = std::make_shared<TestTemplate>();
        t->ID = id;
        builder.AddRecord(t);
    }
    const std::string raw = (dir / "nul.raw").string();
    builder.WriteTo(raw);
    err.str("");
    // The lost character is a warning, so the run still returns 0 and the file is written.
    ASSERT_EQ(Tools::BinaryToXml(raw, (dir / "nul").string(), err), 0) << err.str();
    const std::string tail = "StaticData.TestTemplate.charTest holds the character U+0000, which an XML tree cannot "
                             "keep: its element is written without text.";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"TestTemplate 3: " + tail, "TestTemplate 4: " + tail}));
    const std::string text = Text(dir / "nul" / "TestTemplate.xml");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<Records>\n", 0), 0u);
    // The warning about the second record must not keep it out of the file.
    EXPECT_NE(text.find("<ID>4</ID>"), std::string::npos);
}

// A binary of I18nTemplate records whose text_zh_cn holds each text, from ID 1 on.
std::string TextsBinary(const std::string& path, const std::vector<std::string>& texts) {
    // Builds the input for the tests on single texts. It returns the path it was given, so a
    // caller can name and create the file in one expression; the nth text gets the ID n, which the
    // expected messages use.
    Fixtures::BinaryFileBuilder builder;
    int32_t id = 0;
    for (const auto& text : texts) {
        auto t = std::make_shared<I18nTemplate>();
        t->ID = ++id;
        t->text_zh_cn = text;
        // The other language gets a fixed, non-empty text, so the records differ in their ID and
        // in the text under test.
        t->text_en_us = "x";
        builder.AddRecord(t);
    }
    builder.WriteTo(path);
    return path;
}

TEST_F(SdXmlToolTest, StringsComeBackByteIdenticalThroughXml) {
    // Any text but one with white space at its ends (which the readers trim) or an empty one.
    const auto raw = TextsBinary((dir / "texts.raw").string(),
                                 {"a\rb", "a\r\nb", "a\tb", "a\r\n\r\n\tb", "x]]>y", "&<>\"'", "&amp;&#13;",
                                  "\xE4\xB8\xAD\r\xE6\x96\x87", "a\nb", "\xF0\x9F\x98\x80"});
    ASSERT_EQ(Tools::BinaryToXml(raw, (dir / "texts").string(), err), 0) << err.str();
    // Read back in strict mode: a message about any of the texts fails the test before the bytes
    // are compared.
    ASSERT_EQ(ToBinary({(dir / "texts").string()}, (dir / "back.raw").string(), true), 0) << err.str();
    EXPECT_EQ(Text(dir / "back.raw"), Text(raw));
    // XML readers turn a raw CR LF into LF, so the CR has to be written as a reference. Equal
    // binaries alone would not show how it was kept.
    EXPECT_NE(Text(dir / "texts" / "I18nTemplate.xml").find("<text_zh_cn>a&#13;\nb</text_zh_cn>"), std::string::npos);
}

TEST_F(SdXmlToolTest, TextThatXmlCannotHoldIsRefusedByRecordAndField) {
    // The length 3 is needed because a string built from the bare literal would end at the zero
    // character. The bad texts are second and fourth, hence the IDs 2 and 4 in the messages.
    const auto raw = TextsBinary((dir / "ctl.raw").string(), {"fine", "bell\x07", "fine too", std::string("n\0l", 3)});
    err.str("");
    EXPECT_EQ(Tools::BinaryToXml(raw, (dir / "ctl").string(), err), 1);
    const std::string tail = ", which an XML document cannot hold: the record is not written.";
    // Both bad records are reported in one run, and the good ones between them give no line.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "I18nTemplate 2: StaticData.I18nTemplate.text_zh_cn holds the character U+0007" + tail,
                           "I18nTemplate 4: StaticData.I18nTemplate.text_zh_cn holds the character U+0000" + tail}));
    // The refusal comes before anything is created, the output folder included.
    EXPECT_FALSE(fs::exists(dir / "ctl"));
}

TEST_F(SdXmlToolTest, FolderEntriesThatCannotBeLookedAtAreOneLineEach) {
    const auto good = Put("good.xml", kMonster7);
    // A link to its own name can never be resolved, and the one below points to a file that does
    // not exist. Both end in .xml, so the tool takes them as input.
    fs::create_symlink("loop.xml", dir / "in" / "loop.xml");
    fs::create_symlink("nothing", dir / "in" / "dangling.xml");
    const std::string out = (dir / "links.raw").string();
    EXPECT_EQ(ToBinary({(dir / "in").string()}, out), 1);
    const auto lines = Lines();
    const std::string in = (dir / "in").string();
    // The end of the line is the system's own text for a link loop, so the test depends on the
    // platform's wording. The count of 1 also rules out a second line about the same entry.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), in + "/loop.xml: cannot be read: Too many levels of symbolic links"), 1)
        << err.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), in + "/dangling.xml: cannot be read: a link to nothing"), 1);
    // The good file is still read: its messages are there.
    EXPECT_NE(err.str().find(good + ":3: 类型为StaticData.MonsterTemplate 的字段 aiType 的XML数据不存在. ID = 7"),
              std::string::npos);
    // Two errors, one for each link: the missing-field messages of the good file are not counted.
    EXPECT_EQ(lines.back(), out + " not written: 2 error(s)");
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(SdXmlToolTest, BinToXmlWritesEveryRecordAsItselfOrRefuses) {
    // Two titles of one template ID: the game reads only the first.
    Fixtures::BinaryFileBuilder twice;
    for (const char* text : {"first", "second"}) {
        auto t = std::make_shared<I18nTemplate>();
        t->ID = 5;
        t->text_zh_cn = text;
        t->text_en_us = "x";
        twice.AddRecord(t);
    }
    const std::string dup = (dir / "dup.raw").string();
    twice.WriteTo(dup);
    err.str("");
    EXPECT_EQ(Tools::BinaryToXml(dup, (dir / "dup").string(), err), 1);
    // Titles are counted from 1. The second record is refused and not dropped in silence, as its
    // text would be lost in the XML.
    EXPECT_EQ(Lines(), (std::vector<std::string>{dup + ": titles 1 and 2 both hold I18nTemplate 5; the game reads only "
                                                       "the first, so the second cannot be written"}));
    EXPECT_FALSE(fs::exists(dir / "dup"));

    // A binary without records, as xml2bin writes it for an empty root, comes back as one.
    Put("none.xml", "");
    const std::string empty = (dir / "empty.raw").string();
    ASSERT_EQ(ToBinary({(dir / "in" / "none.xml").string()}, empty), 0) << err.str();
    // With no record to hold, the file is 8 bytes long and not empty.
    EXPECT_EQ(fs::file_size(empty), 8u);
    err.str("");
    ASSERT_EQ(Tools::BinaryToXml(empty, (dir / "empty").string(), err), 0) << err.str();
    // Without a record there is no class to name a file after, so the bare root goes to
    // Records.xml, which the tool must accept again as input.
    EXPECT_EQ(Text(dir / "empty" / "Records.xml"), "<?xml version=\"1.0\"?>\n<Records />\n");
    ASSERT_EQ(ToBinary({(dir / "empty").string()}, (dir / "empty2.raw").string(), true), 0) << err.str();
    EXPECT_EQ(Text(dir / "empty2.raw"), Text(empty));

    // Into a folder that holds XML of other classes: refused, nothing written; its own files
    // are replaced.
    const auto raw = TextsBinary((dir / "one.raw").string(), {"one"});
    const fs::path target = dir / "target";
    fs::create_directories(target);
    // The folder holds a file of the binary's own class, an XML file of another class and a file
    // that is not XML. The second one alone causes the refusal.
    std::ofstream(target / "I18nTemplate.xml") << "old";
    std::ofstream(target / "MonsterTemplate.xml") << "other";
    std::ofstream(target / "notes.txt") << "not XML";
    err.str("");
    EXPECT_EQ(Tools::BinaryToXml(raw, target.string(), err), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{(target / "MonsterTemplate.xml").string() +
                                                 ": an XML file of no class of the binary; a later xml2bin would read "
                                                 "it with the files written here, so nothing is written"}));
    // The refusal has to come before the first file is replaced, so the tool's own file still has
    // its old content.
    EXPECT_EQ(Text(target / "I18nTemplate.xml"), "old");
    fs::remove(target / "MonsterTemplate.xml");
    ASSERT_EQ(Tools::BinaryToXml(raw, target.string(), err), 0) << err.str();
    EXPECT_NE(Text(target / "I18nTemplate.xml").find("<text_zh_cn>one</text_zh_cn>"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(target)) names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"I18nTemplate.xml", "notes.txt"}));  // no temporary file left
}

TEST_F(SdXmlToolTest, AFailedWriteLeavesNoTemporaryFile) {
    const auto file = Put("s.xml", "<Config Type=\"SceneConfig\"><Bpm>120</Bpm></Config>\n");
    // The output is a folder: the rename over it fails.
    const fs::path out = dir / "out" / "binary.raw";
    // The subfolder keeps the target from being empty, so that no file can be renamed over it.
    fs::create_directories(out / "sub");
    EXPECT_EQ(ToBinary({file}, out.string()), 1);
    EXPECT_EQ(Lines().back().rfind(out.string() + ": cannot be written: ", 0), 0u) << err.str();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "out")) names.push_back(e.path().filename().string());
    // The folder in the way is still there and nothing stands beside it, so the temporary file was
    // removed after the failed rename.
    EXPECT_EQ(names, std::vector<std::string>{"binary.raw"});
    ASSERT_EQ(ToBinary({file}, (dir / "out" / "ok.raw").string()), 0) << err.str();
    names.clear();
    for (const auto& e : fs::directory_iterator(dir / "out")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // The same check after a run that succeeds: the output has its final name and no second file
    // is left.
    EXPECT_EQ(names, (std::vector<std::string>{"binary.raw", "ok.raw"}));
}

TEST_F(SdXmlToolTest, UseXmlSelectsTheDebugCopy) {
    const std::string content = (dir / "content" / "binary.raw").string();
    // Gives the same path for every name asked for. The path is captured by copy, because the hook
    // is stored outside this test and may be called after the local string is gone.
    StaticDataHooks::GetFullPath = [content](const std::string&) { return content; };
    // The two copies differ in Bpm alone, 120 in the content file and 90 in the debug file, so the
    // value read tells which file was opened.
    ASSERT_EQ(ToBinary({Put("s120.xml", "<Config Type=\"SceneConfig\"><Bpm>120</Bpm></Config>\n")}, content), 0);
    ASSERT_EQ(ToBinary({Put("s90.xml", "<Config Type=\"SceneConfig\"><Bpm>90</Bpm></Config>\n")}, DebugBinaryPath()), 0);
    // Both resets are needed before each reading: a config that is already loaded would hide a
    // change of the setting.
    auto bpm = [] {
        StaticDataInterface::ResetForTests();
        ConfigManager::Instance().ResetForTests();
        return ConfigManager::Instance().GetConfig<SceneConfig>()->Bpm;
    };
    // With no value stored the debug copy is read. Storing 1 switches to the content file and 0
    // switches back.
    EXPECT_EQ(bpm(), 90);
    Platform::PlayerPrefs::SetInt("_UseXml", 1);
    EXPECT_EQ(bpm(), 120);
    Platform::PlayerPrefs::SetInt("_UseXml", 0);
    EXPECT_EQ(bpm(), 90);
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
    // On Android the content file is read whatever is stored; -1 stands for no stored value at
    // all.
    for (int stored : {-1, 0, 1}) {
        if (stored < 0) Platform::PlayerPrefs::DeleteKey("_UseXml");
        else Platform::PlayerPrefs::SetInt("_UseXml", stored);
        EXPECT_EQ(bpm(), 120) << "stored " << stored;
    }
    // The setting is kept outside the fixture, so it is removed to keep it from reaching other
    // tests.
    Platform::PlayerPrefs::DeleteKey("_UseXml");
}

}  // namespace
