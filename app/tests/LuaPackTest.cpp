/*
 * Checks the Lua pack format from both ends: packs built by the builder are read back by the
 * loader, and packs assembled byte by byte with false fields must be refused. A pack is a 20-byte
 * head, an index of names with positions and lengths, and then the module data. Further tests
 * cover how folders become module names, whether loose files or the pack win in ReadFile, and
 * which source files the path checker accepts. The loader is a singleton with static members, so
 * it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/lua/LuaConst.h"
#include "app/lua/LuaLoader.h"
#include "app/lua/LuaPathChecker.h"
#include "engine/PathSetting.h"
#include "luapack/LuaPackBuilder.h"
#include "platform/Exception.h"
#include "platform/Application.h"
#include "testsupport/EngineTest.h"

namespace fs = std::filesystem;
using Client::LuaLoader;
using VantorEngine::LuaPack::BuildPack;
using VantorEngine::LuaPack::PackEntry;

namespace {

// Writes the low n bytes of v, lowest first: 0x0102 with n = 2 gives 02 01. Callers cast negative
// values to the unsigned type of the field's width, so -1 in four bytes becomes FF FF FF FF.
void PutLE(std::string& s, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

class LuaPackTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PathSetting::Instance().ResetForTests();
        LuaLoader::ResetForTests();
        fs::create_directories(root());
    }
    void TearDown() override {
        LuaLoader::ResetForTests();
        PathSetting::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = root() + "/" + name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed out. Binary mode keeps newline bytes unchanged, and
        // an existing file of that name is replaced.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A head of the given fields followed by raw index and data bytes.
    static std::string Raw(std::int64_t headerLength, std::int32_t fileNum, const std::string& rest) {
        std::string s;
        PutLE(s, 1, 8);
        PutLE(s, static_cast<std::uint64_t>(headerLength), 8);
        PutLE(s, static_cast<std::uint32_t>(fileNum), 4);
        return s + rest;
    }
    static std::string Entry(const std::string& name, std::int64_t start, std::int32_t length) {
        // The name length is written as one byte, which is valid for names of up to 127 bytes. An
        // entry for "A" takes 1 + 1 + 8 + 4 = 14 bytes.
        std::string s(1, static_cast<char>(name.size()));
        s += name;
        PutLE(s, static_cast<std::uint64_t>(start), 8);
        PutLE(s, static_cast<std::uint32_t>(length), 4);
        return s;
    }
};

TEST_F(LuaPackTest, BuilderToLoaderRoundTrip) {
    // The last module contains a zero byte, so it comes back intact only if data is handled by
    // length and not as a C string.
    std::vector<PackEntry> entries = {
        {"LuaMain", "LuaMain = {}"},
        {"Network.NetManagerLua", "return { net = true }"},
        {"UI.Login.UILoginController", std::string("x\0y", 3)},
    };
    std::string bytes = BuildPack(entries, 7);
    LuaLoader& loader = LuaLoader::Instance();
    loader.LoadLuaFile(Write("lua.pck", bytes));
    EXPECT_EQ(loader.version, 7);
    EXPECT_EQ(loader._fileNum, 3);
    EXPECT_EQ(LuaLoader::_startReadPosition, 20 + loader._headerLength);
    for (const auto& e : entries) {
        auto found = loader.FindInPck(e.name);
        ASSERT_TRUE(found) << e.name;
        EXPECT_EQ(*found, e.bytes);
    }
    // The first module's data starts right after the index.
    EXPECT_EQ(loader._luaHeaderDic.at("LuaMain").startPosition, 0);
    EXPECT_EQ(bytes.substr(static_cast<size_t>(20 + loader._headerLength), 12), "LuaMain = {}");
    // Names match exactly: the slash form of a dotted name is another name.
    EXPECT_FALSE(loader.FindInPck("UI/Login/UILoginController"));
    EXPECT_FALSE(loader.FindInPck("luamain"));
    EXPECT_EQ(loader.FindFileError("Nope"), "Find Lua File Error : Nope");
    loader.Dispose();
    EXPECT_FALSE(loader.FindInPck("LuaMain"));
}

TEST_F(LuaPackTest, EmptyPackOpensAndFindsNothing) {
    LuaLoader& loader = LuaLoader::Instance();
    loader.LoadLuaFile(Write("empty.pck", BuildPack({})));
    EXPECT_EQ(loader._headerLength, 0);
    EXPECT_EQ(loader._fileNum, 0);
    EXPECT_FALSE(loader.FindInPck("LuaMain"));
    EXPECT_FALSE(loader.FindInPck(""));
}

TEST_F(LuaPackTest, LongNameHasTwoBytePrefix) {
    std::string name(128, 'm');
    std::string bytes = BuildPack({{name, "return 1"}});
    // Name lengths are stored seven bits at a time, low bits first, with the top bit set when
    // another byte follows. 128 has zero low bits, giving 0x80, and then 1, giving 0x01. Offset 20
    // is the first byte after the head.
    EXPECT_EQ(static_cast<unsigned char>(bytes[20]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(bytes[21]), 0x01);
    LuaLoader& loader = LuaLoader::Instance();
    loader.LoadLuaFile(Write("long.pck", bytes));
    EXPECT_EQ(loader.FindInPck(name).value_or(""), "return 1");
}

TEST_F(LuaPackTest, BadPacksAreRefusedWithALogLine) {
    // A valid 14-byte entry claiming three data bytes at position 0; the cases below combine it
    // with a false head or with too little data.
    std::string good = Entry("A", 0, 3);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each case breaks one rule. An index of 100 bytes is claimed where 17 follow; a count of 2
    // meets an index holding one entry; a range of 0 + 3 exceeds two data bytes. In the last case
    // the prefix 0x10 announces 16 name bytes where two remain. Its literal is split after \x10
    // because the hex escape would otherwise swallow the A and B.
    const Case cases[] = {
        {"truncated head", std::string(10, '\0'), "the head is truncated"},
        {"truncated index", Raw(100, 1, good + "abc"), "the index is truncated"},
        {"fewer entries than counted", Raw(static_cast<std::int64_t>(good.size()), 2, good + "abc"), "index ends inside a name length"},
        {"duplicate name", Raw(static_cast<std::int64_t>(2 * good.size()), 2, good + good + "abc"), "module A is listed twice"},
        {"range past the end", Raw(static_cast<std::int64_t>(good.size()), 1, good + "ab"), "range of A runs past the end of the file"},
        {"negative length", Raw(13 + 1, 1, Entry("A", 0, -1) + "abc"), "negative position or length of A"},
        {"negative start", Raw(13 + 1, 1, Entry("A", -5, 1) + "abc"), "negative position or length of A"},
        {"negative count", Raw(0, -1, ""), "negative index length or entry count"},
        {"huge index length", Raw(std::int64_t{1} << 40, 0, ""), "index length overflows"},
        {"name longer than the index", Raw(3, 1, std::string("\x10" "AB")), "index ends inside a name"},
    };
    for (const auto& c : cases) {
        // Without this, a line logged for an earlier case could satisfy the log check of a later
        // one.
        log().Clear();
        LuaLoader& loader = LuaLoader::Instance();
        std::string path = Write("bad.pck", c.bytes);
        try {
            loader.LoadLuaFile(path);
            // Records the failure without leaving the test, unlike FAIL, so the remaining cases
            // still run.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const Platform::InvalidDataException& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_TRUE(log().Contains("[LuaLoader] bad lua pack " + path + ": " + c.reason)) << c.what;
        // Several of these packs hold a readable entry for A before the broken part, so a refused
        // pack must not leave a half-filled index or an open stream behind.
        EXPECT_FALSE(loader.FindInPck("A")) << c.what;
        EXPECT_EQ(LuaLoader::_luaFileStream, nullptr);
    }
}

TEST_F(LuaPackTest, MissingPackFailsWithTheFileSystemsError) {
    LuaLoader& loader = LuaLoader::Instance();
    EXPECT_THROW(loader.LoadLuaFile(root() + "/none.pck"), Platform::FileNotFoundException);
    EXPECT_TRUE(log().Contains("[LuaLoader] cannot open lua pack " + root() + "/none.pck"));
}

TEST_F(LuaPackTest, BuilderNamesModulesByRelativePath) {
    TestSupport::TempDir a, b;
    fs::create_directories(a.path() + "/Network");
    std::ofstream(a.path() + "/Network/NetManagerLua.lua") << "return 1";
    std::ofstream(a.path() + "/LuaMain.lua") << "return 2";
    std::ofstream(a.path() + "/notes.txt") << "skipped";
    fs::create_directories(b.path() + "/Binding");
    std::ofstream(b.path() + "/Binding/Profiler.lua") << "return 3";
    // The folder root is dropped, slashes become dots, the .lua ending is removed and other files
    // are skipped. The result is sorted by name across both folders, which is why Binding.Profiler
    // from the second one comes first.
    auto entries = VantorEngine::LuaPack::CollectFolders({a.path(), b.path()});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Binding.Profiler");
    EXPECT_EQ(entries[1].name, "LuaMain");
    EXPECT_EQ(entries[2].name, "Network.NetManagerLua");
    std::ofstream(b.path() + "/LuaMain.lua") << "again";
    // The same module name in two folders is an error; neither folder overrides the other.
    // BuildPack refuses duplicates on its own account too.
    EXPECT_THROW(VantorEngine::LuaPack::CollectFolders({a.path(), b.path()}), std::runtime_error);
    EXPECT_THROW(BuildPack({{"X", "1"}, {"X", "2"}}), std::runtime_error);
}

TEST_F(LuaPackTest, ReadOrderOfDeviceAndDevelopmentBuilds) {
    TestSupport::TempDir loose;
    std::ofstream(loose.path() + "/Mod.lua") << "return 'loose'";
    // The third entry uses an absolute path as its module name. No such file exists on disk, so
    // reading it shows that a failed file lookup goes on to the pack under the unchanged name.
    std::string pack = Write("lua.pck", BuildPack({{"Mod", "return 'pack'"}, {"Only", "return 'packonly'"},
                                                   {loose.path() + "/Gone", "return 'absolute in pack'"}}));
    {
        // Device build: search patterns first (absolute names included), then the pack.
        LuaLoader& loader = LuaLoader::Instance();
        EXPECT_TRUE(loader.LoadPck());
        loader.LoadLuaFile(pack);
        EXPECT_EQ(loader.ReadFile("Mod").value_or(""), "return 'pack'");  // no pattern configured
        loader.AddSearchPath(loose.path());
        // The loaded pack has not changed; adding the search path alone makes the loose file win.
        EXPECT_EQ(loader.ReadFile("Mod").value_or(""), "return 'loose'");
        EXPECT_EQ(loader.ReadFile(loose.path() + "/Mod").value_or(""), "return 'loose'");
        EXPECT_EQ(loader.ReadFile(loose.path() + "/Gone").value_or(""), "return 'absolute in pack'");
        EXPECT_EQ(loader.ReadFile("Only").value_or(""), "return 'packonly'");
        EXPECT_FALSE(loader.ReadFile("Missing"));
    }
    // Drops the search path and pack of the first half, so the second half starts from an
    // unconfigured loader and takes its reference anew.
    LuaLoader::ResetForTests();
    fs::create_directories(Platform::Application::dataPath());
    // The file is empty, so just its existence under the data path can matter. Once it is there
    // and PathSetting has been reset, LoadPck answers false instead of true.
    std::ofstream(Platform::Application::dataPath() + "/prgTag") << "";
    PathSetting::Instance().ResetForTests();
    {
        // Development build: loose files only, unless the pack is forced.
        LuaLoader& loader = LuaLoader::Instance();
        EXPECT_FALSE(loader.LoadPck());
        loader.AddSearchPath(loose.path());
        loader.LoadLuaFile(pack);
        EXPECT_EQ(loader.ReadFile("Mod").value_or(""), "return 'loose'");
        // The pack was loaded successfully but is not consulted, so a module that exists only
        // there is not found.
        EXPECT_FALSE(loader.ReadFile("Only"));
        loader.ForceLoadPck = true;
        EXPECT_TRUE(loader.LoadPck());
        // The search path is still configured, yet the packed module is returned: forcing puts the
        // pack ahead of loose files, the opposite of the device order.
        EXPECT_EQ(loader.ReadFile("Mod").value_or(""), "return 'pack'");
    }
}

TEST_F(LuaPackTest, PathCheckerListsSourceFiles) {
    // LuaConst keeps its first answer (an earlier test's root, perhaps); the checker scans
    // whatever exists there now.
    std::string dir = Client::LuaConst::luaDir();
    EXPECT_NE(dir.find("/Code/LuaScripts"), std::string::npos);
    fs::create_directories(dir + "/UI/Login");
    std::ofstream(dir + "/UI/Login/A.lua") << "";
    std::ofstream(dir + "/UI/readme.md") << "";
    auto& checker = Client::LuaPathChecker::Instance();
    checker.ResetForTests();
    // Init has to follow the creation of the files, because CheckValid answers from what the scan
    // found.
    checker.Init();
    EXPECT_TRUE(checker.CheckValid(dir + "/UI/Login/A.lua"));
    std::string backslashed = dir + "/UI\\Login\\A.lua";
    // Backslashes are treated as slashes, so both spellings reach the same listed file.
    EXPECT_TRUE(checker.CheckValid(backslashed));
    EXPECT_FALSE(checker.CheckValid(dir + "/UI/readme.md"));
    checker.ResetForTests();
    // The directory may lie under an earlier test's root, which this test's teardown would not
    // remove.
    fs::remove_all(dir);
}

}  // namespace
