/*
 * Exercises the resource mapping, a table of comma-separated rows that ties a local path such as
 * ui/a.ab to a file whose name carries a digest, such as ui/a.1a2b.ab. Tests feed rows in
 * directly, or write a built-in folder for InitBaseUrl to read, then check items, resolved paths
 * and log text. The unpack tests go on from there, copying built-in files to the disk folder tick
 * by tick until the default mapping is saved. The state under test is static and outlives a test,
 * so the fixture clears it on both sides. Built-in files must be in place before InitBaseUrl runs.
 */
#include "assets/LoadResourceUrlUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>

#include "assets/ResourceConstants.h"
#include "engine/ApplicationPathTool.h"
#include "engine/CoroutineManager.h"
#include "engine/OS.h"
#include "engine/PathSetting.h"
#include "engine/StringIntern.h"
#include "engine/ReflectUserBuildSettings.h"
#include "engine/VantorJSONUtil.h"
#include "platform/Application.h"
#include "testsupport/EngineTest.h"

using namespace VantorEngine;
using Platform::Application;
using Platform::LogType;
using Platform::RuntimePlatform;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file fails a content check
// instead of throwing. Binary mode keeps the bytes exact for the comparisons.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the code under test looks for it.
    std::ofstream(p, std::ios::binary) << text;
}

class MappingTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        // builtin() spells out the same streaming folder, so the two must change together.
        Application::SetStreamingAssetsPath(root() + "/streaming");
    }
    void TearDown() override {
        // Drops the editor settings a test may have registered, which would otherwise stay in
        // force for the next test.
        ReflectUserBuildSettings::Register(nullptr);
        Reset();
        EngineTest::TearDown();
    }
    static void Reset() {
        LoadResourceUrlUtils::ResetForTests();
        StreamingAssetssHelper::ResetForTests();
        OS::ResetForTests();
        ApplicationPathTool::ResetForTests();
        PathSetting::Instance().ResetForTests();
    }
    // Switches platform in mid-test. The OS reset belongs to the switch, so that nothing OS
    // remembered under the previous platform survives it.
    static void UsePlatform(RuntimePlatform p) {
        Application::SetPlatform(p);
        OS::ResetForTests();
    }
    ResourceMapping& mapping() { return LoadResourceUrlUtils::GetResourceMapping(); }
    // Gives null for an unknown key, which is how the tests check that a row was refused. Assert
    // the result first where a missing item is possible, because following the null pointer would
    // end the whole run.
    MappingItemPtr Item(const std::string& localPath) {
        MappingItemPtr item;
        mapping().TryGetMappingItem(localPath, item);
        return item;
    }
    // The built-in folder of the Android layout, with the mapping over `files`.
    void BuiltIn(const std::vector<std::pair<std::string, std::string>>& files) {
        std::string rows;
        for (const auto& [digestPath, body] : files) {
            WriteFile(builtin() / digestPath, body);
            // The body's length fills both size fields and the compressed size is 0:
            // "ui/a.1a2b.ab" with the body "aaa" gives the row "ui/a.1a2b.ab,3,3,0".
            rows += digestPath + "," + std::to_string(body.size()) + "," + std::to_string(body.size()) + ",0\n";
        }
        WriteFile(builtin() / "mapping", rows);
    }
    fs::path builtin() const { return fs::path(root()) / "streaming" / "resFolder"; }
    // Fits the Android layout only. On the iPhone platform the disk folder lies under
    // temporaryCachePath, so tests there build their own path.
    fs::path disk() const { return fs::path(root()) / "persistent" / "resFolder"; }
    // Counts messages, not occurrences: a message that holds the text twice adds one.
    int Count(const std::string& text) {
        int n = 0;
        for (const auto& m : log().Messages())
            if (m.find(text) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(MappingTest, RowsAreCheckedOneByOne) {
    // Two of the four rows count. "short" has three fields instead of four and is logged; "nodot"
    // has four but no digest between dots, so no local path can be formed from it. In the last row
    // "abc" is not a number and becomes size 0, while the row itself is kept.
    mapping().AddMappingData("a/b.1a2b.ab,10,30,0\nshort,1,2\nnodot,1,1,1\nc.9f9f.ab,abc,5,0\n", LoadType::Disk);
    EXPECT_TRUE(log().Contains("[ResourceMapping.AddMappingData()] loadType=Disk, validCount=2, _mappingItems.Count=2"));
    EXPECT_EQ(Count("[ResourceMapping._AddRowItems()] Invlid rowItems.Count=3"), 1);
    ASSERT_TRUE(Item("a/b.ab"));
    EXPECT_EQ(Item("a/b.ab")->LocalPathWithDigest, "a/b.1a2b.ab");
    EXPECT_EQ(Item("a/b.ab")->TotalSize, 30);
    EXPECT_EQ(Item("c.ab")->SelfSize, 0);
    EXPECT_EQ(Item("c.ab")->TotalSize, 5);
    EXPECT_FALSE(Item("nodot"));

    log().Clear();
    // The same digests with the same load type change nothing, so no row counts as valid and the
    // two items stay.
    mapping().AddMappingData("a/b.1a2b.ab,10,30,0\nc.9f9f.ab,abc,5,0\n", LoadType::Disk);
    EXPECT_TRUE(log().Contains("validCount=0, _mappingItems.Count=2"));

    // Digest paths that would leave the folder are refused and logged.
    log().Clear();
    // Each row breaks the path rule in its own way: a parent step, a leading slash, a "." part, an
    // empty part, a backslash and a colon. All six must be logged, and the count below must still
    // be the 2 from before.
    mapping().AddMappingData("../x.1a2b.ab,1,1,0\n/y.1a2b.ab,1,1,0\na/./z.1a2b.ab,1,1,0\na//w.1a2b.ab,1,1,0\n"
                             "a\\v.1a2b.ab,1,1,0\nc:u.1a2b.ab,1,1,0\n",
                             LoadType::Disk);
    EXPECT_EQ(Count("[ResourceMapping._AddRowItems()] Unsafe localPathWithDigest="), 6);
    EXPECT_TRUE(log().Contains("[ResourceMapping._AddRowItems()] Unsafe localPathWithDigest=../x.1a2b.ab"));
    EXPECT_EQ(mapping().Count(), 2);

    // Reading stops at the first empty line.
    mapping().AddMappingData("d.1111.ab,1,1,0\n\ne.2222.ab,1,1,0\n", LoadType::Disk);
    EXPECT_TRUE(Item("d.ab"));
    EXPECT_FALSE(Item("e.ab"));

    log().Clear();
    mapping().AddMappingData("", LoadType::Builtin);
    EXPECT_TRUE(log().Contains("bytes is null or empty bytes=, loadType=Builtin"));
}

TEST_F(MappingTest, AFillKeepsTheKeyOrderAndTheOverwriteRuleOfRowByRowInsertion) {
    // These two items give the next block something to collide with: zz returns with a new digest,
    // m with the same digest but another load type.
    mapping().AddMappingData("zz.0001.ab,1,1,0\nm.0001.ab,1,1,0\n", LoadType::Builtin);
    // New keys, a key twice in one block (the second digest wins, a repeat of it is refused), keys
    // of an earlier block, and a non-ASCII key.
    mapping().AddMappingData("b/a.1111.ab,1,1,0\na.2222.ab,1,1,0\nb/a.3333.ab,7,7,0\nb/a.3333.ab,9,9,0\n"
                             "zz.0002.ab,1,1,0\nm.0001.ab,5,5,0\n\xc3\xa9t\xc3\xa9.4444.ab,1,1,0\nab.5555.ab,1,1,0\n",
                             LoadType::Disk);
    // Of the eight rows only the repeated b/a.3333 is refused, which leaves 7 valid. Replacing is
    // not adding, so the items are zz, m, b/a, a, ab and the accented key: 6.
    EXPECT_TRUE(log().Contains("loadType=Disk, validCount=7, _mappingItems.Count=6"));
    EXPECT_EQ(Item("b/a.ab")->LocalPathWithDigest, "b/a.3333.ab");
    EXPECT_EQ(Item("b/a.ab")->SelfSize, 7);
    EXPECT_EQ(Item("zz.ab")->LocalPathWithDigest, "zz.0002.ab");
    EXPECT_EQ(Item("m.ab")->SelfSize, 5) << "an Android Disk row takes over a Builtin item";

    std::vector<std::string> keys;
    auto items = mapping().GetAllMappingItems();
    for (int i = 0; i < items.Count(); ++i) keys.push_back(items[i]->LocalPath);
    // The expected order is the same keys sorted by the mapping's own comparer, so this checks the
    // order alone; a lost or doubled key shows up in the count above.
    std::vector<std::string> expected = keys;
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return VantorEngine::ReversedStringComparer::Instance.Compare(a, b) < 0;
    });
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(keys.front(), "a.ab");

    MappingItemPtr late = std::make_shared<MappingItem>("late.ab", "late.6666.ab", 1, 1, LoadType::Disk);
    EXPECT_TRUE(mapping().SetMappingItem("late.ab", late));
    // Compares pointers: the mapping must hand back the very object it was given.
    EXPECT_EQ(Item("late.ab"), late) << "set outside a fill";
    EXPECT_EQ(mapping().Count(), 7);
    mapping().Clear();
    EXPECT_FALSE(Item("late.ab"));
}

TEST_F(MappingTest, QuotedFieldsRoundTripThroughTheWriter) {
    // Quotes protect the comma, and a doubled quote stands for one, so the first field reads
    // we,ird"name.1a2b.ab and its key loses only the digest. The last field is the compressed
    // size.
    mapping().AddMappingData("\"we,ird\"\"name.1a2b.ab\",7,9,3\n", LoadType::Disk);
    ASSERT_TRUE(Item("we,ird\"name.ab"));
    EXPECT_EQ(Item("we,ird\"name.ab")->CompressedSize, 3);
    const std::string path = root() + "/out/mapping";
    MappingFileIO::WriteMappingFile(path, mapping().GetAllMappingItems());
    EXPECT_EQ(ReadFile(path), "\"we,ird\"\"name.1a2b.ab\",7,9,3\n");
    EXPECT_TRUE(log().Contains("[WriteMappingFile()] filepath=" + path));
    // Without clearing, the lookup below would find the old item even if the written file could
    // not be read back.
    mapping().Clear();
    mapping().AddMappingData(ReadFile(path), LoadType::Disk);
    EXPECT_EQ(Item("we,ird\"name.ab")->LocalPathWithDigest, "we,ird\"name.1a2b.ab");
}

TEST_F(MappingTest, ADiskRowTakesOverABuiltinItemOnlyOnAndroid) {
    for (auto [platform, expected] : {std::pair{RuntimePlatform::Android, LoadType::Disk},
                                      std::pair{RuntimePlatform::IPhonePlayer, LoadType::Builtin}}) {
        UsePlatform(platform);
        // The previous pass leaves a Disk item behind, which would hide whether the Builtin row
        // was accepted.
        mapping().Clear();
        mapping().AddMappingData("a.1a2b.ab,1,1,0\n", LoadType::Builtin);
        mapping().AddMappingData("a.1a2b.ab,1,1,0\n", LoadType::Disk);
        EXPECT_EQ(Item("a.ab")->LoadType, expected) << static_cast<int>(platform);
        // A new digest replaces the item everywhere.
        mapping().AddMappingData("a.3c4d.ab,1,1,0\n", LoadType::Disk);
        EXPECT_EQ(Item("a.ab")->LoadType, LoadType::Disk);
    }
}

TEST_F(MappingTest, DefaultMappingListsTheDiskFilesInKeyOrder) {
    LoadResourceUrlUtils::InitBaseUrl();
    // The suffix is derived from the tag file, and a tag that does not exist gives 7dea. The other
    // tests count on this name for the default mapping.
    EXPECT_EQ(LoadResourceUrlUtils::_GetMMappingFilePath(root() + "/no-such-tag"), (disk() / "mapping.7dea").string());
    mapping().AddMappingData("ba.3333.ab,3,3,0\nb.1111.ab,1,1,0\naa.2222.ab,2,2,0\ngone.4444.ab,4,4,0\n", LoadType::Disk);
    mapping().AddMappingData("built.5555.ab,5,5,0\n", LoadType::Builtin);
    // "gone" is mapped but not written, and "built" is written but belongs to a Builtin item. Both
    // must be absent from the saved file, which lists only Disk items that exist on disk.
    for (const char* f : {"ba.3333.ab", "b.1111.ab", "aa.2222.ab", "built.5555.ab"}) WriteFile(disk() / f, "x");
    LoadResourceUrlUtils::SaveDefaultMappingFile();
    // The Android install tag is the data path; here it is no file.
    EXPECT_EQ(ReadFile(disk() / "mapping.7dea"), "b.1111.ab,1,1,0\naa.2222.ab,2,2,0\nba.3333.ab,3,3,0\n");
}

TEST_F(MappingTest, OutdatedFilesGoAndTheRestStays) {
    LoadResourceUrlUtils::InitBaseUrl();
    mapping().AddMappingData("a.1a2b.ab,1,1,0\nx.1a2b.bson.bytes,1,1,0\nkeep.5e6f.ab,1,1,0\n", LoadType::Disk);
    // a and x are mapped under another digest, and old and sub/gone have no row at all, so these
    // four go; sub/gone also shows that subfolders are searched. x has a two-part extension, so
    // its key is x.bson.bytes. notes has no row either but stays because of its type.
    for (const char* f : {"a.9f9f.ab", "old.1a2b.pck", "x.9f9f.bson.bytes", "notes.1a2b.txt", "version.json", "mapping.1a2b",
                          "downloadedResourceFileRecord.txt", "keep.5e6f.ab", "sub/gone.1a2b.raw"})
        WriteFile(disk() / f, "x");
    LoadResourceUrlUtils::RemoveOutdatedResources();
    for (const char* f : {"a.9f9f.ab", "old.1a2b.pck", "x.9f9f.bson.bytes", "sub/gone.1a2b.raw"})
        EXPECT_FALSE(fs::exists(disk() / f)) << f;
    for (const char* f : {"notes.1a2b.txt", "version.json", "mapping.1a2b", "downloadedResourceFileRecord.txt", "keep.5e6f.ab"})
        EXPECT_TRUE(fs::exists(disk() / f)) << f;
    EXPECT_TRUE(log().Contains("[LoadResourceUrlUtils.RemoveOutdatedResources()] "));
    EXPECT_TRUE(log().Contains((disk() / "old.1a2b.pck").string()));
}

TEST_F(MappingTest, FullPathsAndBaseFolders) {
    // An empty path gives an empty result even before the base folders are set.
    EXPECT_EQ(LoadResourceUrlUtils::GetFullPath(""), "");
    LoadResourceUrlUtils::InitBaseUrl();
    const std::string line = "[ResourceMapping.InitBaseUrl()] baseUrl=file://" + disk().string() + "/\n basePath=" +
                             disk().string() + "/\n builtinBaseUrl=" + builtin().string() + "/\n builtinBasePath=" +
                             builtin().string() + "/\n";
    EXPECT_TRUE(log().Contains(line));
    // No built-in mapping: its error, and no unpack is asked for.
    EXPECT_TRUE(log().Contains("Load BuiltIn Mapping Item error :"));
    EXPECT_FALSE(StreamingAssetssHelper::NeedReload);
    EXPECT_EQ(LoadResourceUrlUtils::GetFullPath("ui/none.ab"), "");
    EXPECT_TRUE(log().Contains("[GetMappingitem()] Can not find mapping item for localPath=ui/none.ab"));
    mapping().AddMappingData("ui/a.1a2b.ab,1,1,0\n", LoadType::Builtin);
    // The bundle was never written, so resolving a path joins the base folder and the digest name
    // without looking for the file.
    EXPECT_EQ(LoadResourceUrlUtils::GetFullPath("ui/a.ab"), builtin().string() + "/ui/a.1a2b.ab");

    // The editor without internet loading takes paths straight from the export folder.
    auto settings = std::make_shared<EditorBuildSettingsType>();
    settings->activeBuildTarget = [] { return static_cast<int>(ReflectTargetPlatform::Android); };
    ReflectUserBuildSettings::Register(settings);
    UsePlatform(RuntimePlatform::OSXEditor);
    ApplicationPathTool::SetEditorResourceRootPath(root() + "/export");
    // ui/b.ab has no mapping item, yet it resolves, without a digest; the "android" part comes
    // from the active build target registered above.
    EXPECT_EQ(LoadResourceUrlUtils::GetFullPath("ui/b.ab"), root() + "/export/android/ui/b.ab");

    UsePlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(LoadResourceUrlUtils::DefaultBasePath(), Application::temporaryCachePath() + "/resFolder");
    UsePlatform(RuntimePlatform::LinuxPlayer);
    log().Clear();
    EXPECT_EQ(LoadResourceUrlUtils::DefaultBasePath(), "");
    EXPECT_TRUE(log().Contains("Invalid platform type"));
}

TEST_F(MappingTest, BuiltinMappingThenTheDefaultMappingOfTheInstall) {
    BuiltIn({{"ui/a.1a2b.ab", "aaa"}});
    LoadResourceUrlUtils::InitBaseUrl();
    EXPECT_TRUE(log().Contains("[ResourceMapping.AddMappingData()] loadType=Builtin, validCount=1, _mappingItems.Count=1"));
    // A built-in mapping without a default mapping for this install is what asks for an unpack.
    EXPECT_TRUE(StreamingAssetssHelper::NeedReload);
    EXPECT_TRUE(log().Contains("_LoadMappingFile diskFullPath " + (disk() / "mapping.7dea").string()));
    // The next start finds this install's default mapping and reads it as Disk rows.
    WriteFile(disk() / "mapping.7dea", "ui/a.1a2b.ab,3,3,0\n");
    // Stands in for a restart: the static state is cleared while the files on disk remain.
    LoadResourceUrlUtils::ResetForTests();
    StreamingAssetssHelper::ResetForTests();
    LoadResourceUrlUtils::InitBaseUrl();
    EXPECT_FALSE(StreamingAssetssHelper::NeedReload);
    EXPECT_EQ(Item("ui/a.ab")->LoadType, LoadType::Disk);
}

class UnpackTest : public MappingTest {
protected:
    void Frame() { CoroutineManager::Tick(); }
    // Write the built-in files before calling this. InitBaseUrl decides whether an unpack is
    // needed, CalUnpack works out what to copy, and Init starts the copying. A failed ASSERT
    // leaves only this helper, not the calling test.
    void StartUnpack() {
        LoadResourceUrlUtils::InitBaseUrl();
        ASSERT_TRUE(StreamingAssetssHelper::NeedReload);
        StreamingAssetssHelper::CalUnpack();
        StreamingAssetssHelper::Init(false);
    }
};

TEST_F(UnpackTest, AndroidCopiesOneFilePerFrame) {
    BuiltIn({{"a.1111.ab", "one"}, {"bb.2222.ab", "two"}, {"copersistence/lua.3333.pck", "three"}});
    StartUnpack();
    EXPECT_EQ(StreamingAssetssHelper::UnpackFileCount(), 3);
    // 3 + 3 + 5 bytes, from the sizes in the mapping rows.
    EXPECT_EQ(StreamingAssetssHelper::UnpackResourceSize(), 11);
    EXPECT_EQ(StreamingAssetssHelper::AlreadyUnpackFileCount(), 1) << "the first step runs at once";
    Frame();
    EXPECT_EQ(StreamingAssetssHelper::AlreadyUnpackFileCount(), 2);
    Frame();
    EXPECT_EQ(StreamingAssetssHelper::AlreadyUnpackFileCount(), 3);
    // The last copy does not finish the run; the closing step, which also saves the default
    // mapping, takes one more frame.
    EXPECT_FALSE(StreamingAssetssHelper::Inited);
    Frame();
    EXPECT_TRUE(StreamingAssetssHelper::Inited);
    EXPECT_FALSE(StreamingAssetssHelper::NeedReload);
    for (const char* local : {"a.ab", "bb.ab", "copersistence/lua.pck"}) EXPECT_EQ(Item(local)->LoadType, LoadType::Disk);
    EXPECT_EQ(ReadFile(disk() / "copersistence/lua.3333.pck"), "three");
    EXPECT_EQ(LoadResourceUrlUtils::GetFullPath("a.ab"), (disk() / "a.1111.ab").string());
    EXPECT_EQ(ReadFile(disk() / "mapping.7dea"), "a.1111.ab,3,3,0\nbb.2222.ab,3,3,0\ncopersistence/lua.3333.pck,5,5,0\n");
}

TEST_F(UnpackTest, IosCopiesOnlyPersistenceFiles) {
    UsePlatform(RuntimePlatform::IPhonePlayer);
    // The built-in folder lies under dataPath here, so BuiltIn(), which writes to the streaming
    // folder, cannot be used.
    const fs::path iosBuiltin = fs::path(Application::dataPath()) / "resFolder";
    WriteFile(iosBuiltin / "a.1111.ab", "one");
    WriteFile(iosBuiltin / "copersistence/x.2222.raw", "two");
    WriteFile(iosBuiltin / "mapping", "a.1111.ab,3,3,0\ncopersistence/x.2222.raw,3,3,0\n");
    StartUnpack();
    EXPECT_EQ(StreamingAssetssHelper::UnpackFileCount(), 1);
    // Init has already copied the single file, so this frame is the closing step.
    Frame();
    EXPECT_TRUE(StreamingAssetssHelper::Inited);
    EXPECT_EQ(Item("a.ab")->LoadType, LoadType::Builtin);
    EXPECT_EQ(Item("copersistence/x.raw")->LoadType, LoadType::Disk);
    EXPECT_FALSE(fs::exists(fs::path(Application::temporaryCachePath()) / "resFolder/a.1111.ab"));
}

TEST_F(UnpackTest, ExistingFilesAndFailedReadsStillCount) {
    BuiltIn({{"a.1111.ab", "one"}, {"b.2222.ab", "two"}, {"c.3333.ab", "six"}});
    // The mapping row stays, so the unpack still lists the file and fails when it reads it.
    fs::remove(builtin() / "b.2222.ab");       // cannot be read
    // Four bytes where the row says three: an existing file is accepted by its name and is neither
    // compared nor overwritten.
    WriteFile(disk() / "c.3333.ab", "kept");   // left by an earlier run
    StartUnpack();
    // The limit turns a routine that never finishes into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 5 && !StreamingAssetssHelper::Inited; ++i) Frame();
    EXPECT_TRUE(StreamingAssetssHelper::Inited);
    EXPECT_EQ(StreamingAssetssHelper::AlreadyUnpackFileCount(), 3);
    EXPECT_TRUE(log().Contains("Load BuiltIn mapfile error :"));
    EXPECT_EQ(Item("b.ab")->LoadType, LoadType::Builtin);
    EXPECT_EQ(Item("c.ab")->LoadType, LoadType::Disk);
    EXPECT_EQ(ReadFile(disk() / "c.3333.ab"), "kept");
    // b is still a Builtin item after its failed read, so the default mapping leaves it out.
    EXPECT_EQ(ReadFile(disk() / "mapping.7dea"), "a.1111.ab,3,3,0\nc.3333.ab,3,3,0\n");
}

TEST_F(UnpackTest, AWriteErrorEndsTheRoutine) {
    BuiltIn({{"copersistence/a.1111.raw", "one"}});
    // A plain file with the folder's name makes creating the folder fail, and the copy with it.
    WriteFile(disk() / "copersistence", "a file where the folder must go");
    StartUnpack();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(StreamingAssetssHelper::Inited);
    // Neither flag moves and no default mapping is written, so the failed unpack is not mistaken
    // for a finished one.
    EXPECT_TRUE(StreamingAssetssHelper::NeedReload);
    EXPECT_FALSE(fs::exists(disk() / "mapping.7dea"));
    EXPECT_GE(log().Count(LogType::Error) + log().Count(LogType::Exception), 1u);
}

TEST_F(UnpackTest, NothingToUnpackIsDoneAtOnce) {
    // InitBaseUrl has not run, so no reload is pending and Init finishes without starting a
    // coroutine.
    StreamingAssetssHelper::Init(false);
    EXPECT_TRUE(StreamingAssetssHelper::Inited);
    EXPECT_EQ(CoroutineManager::Pool().Count(), 0);
}

}  // namespace
