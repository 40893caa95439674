/*
 * Drives the per-user record of drop cells through login, room entry, add, remove, save and
 * reload, and compares both its memory and the text file it leaves. A login picks the user's file
 * and loads it, a room entry decides which remembered cells survive, and a save writes the current
 * state back. The record is one shared instance, so the fixture resets it before and after a test.
 * A second reset inside a test stands for a restart, after which the file is the one source left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "encounters/DropLocalConfig.h"
#include "engine/FileTool.h"
#include "engine/VantorLogUploader.h"
#include "platform/Application.h"
#include "testsupport/EngineTest.h"

namespace EncounterTests {
namespace {

namespace fs = std::filesystem;
using Client::Drop::DropLocalConfig;

// Binary mode keeps the bytes as they are on disk, so the byte order mark and the damaged texts
// compare exactly. A file that cannot be opened reads as an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DropLocalConfigTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        config().ResetForTests();
        persistent = Platform::Application::persistentDataPath();
        fs::create_directories(persistent);
    }
    void TearDown() override {
        config().ResetForTests();
        // The login also hands the name to the uploader's static state, which resetting the config
        // does not cover here, so it is cleared separately.
        VantorEngine::VantorLogUploader::SetUserName("");
        EngineTest::TearDown();
    }
    static DropLocalConfig& config() { return DropLocalConfig::Instance(); }
    // The user goes into the name unescaped, so this suits plain names only. The temporary stream
    // closes at the end of the statement, which puts the whole text on disk before a login reads
    // it.
    void Write(const std::string& user, const std::string& text) {
        std::ofstream(persistent + "/droplocalconfig__" + user + ".txt", std::ios::binary) << text;
    }
    // Folds "not remembered" into -999, a value no test uses as a cell, so one comparison checks
    // both presence and value.
    int Cell(const std::string& id) {
        int cell = -999;
        return config().Get(id, cell) ? cell : -999;
    }
    std::string persistent;
};

TEST_F(DropLocalConfigTest, TheFileNameCarriesTheUserNameAsOneSafeFileInThePersistentFolder) {
    EXPECT_EQ(config().Path(), persistent + "/droplocalconfig__.txt") << "no login yet";
    struct Case {
        std::string user;
        std::string file;
    };
    // Letters, digits, dot, underscore and minus pass; other bytes become %XX, so the two
    // characters of the Chinese name give six escapes. The limit of 128 counts escaped characters:
    // 127 letters plus "%2F" would make 130, so the whole escape is dropped and 127 remain.
    const std::vector<Case> cases = {
        {"alice", "droplocalconfig__alice.txt"},
        {"A.b_c-9", "droplocalconfig__A.b_c-9.txt"},
        {"../x", "droplocalconfig__..%2Fx.txt"},
        {"a b\\c%", "droplocalconfig__a%20b%5Cc%25.txt"},
        {"玩家", "droplocalconfig__%E7%8E%A9%E5%AE%B6.txt"},
        {std::string(200, 'n'), "droplocalconfig__" + std::string(128, 'n') + ".txt"},
        // The cap never cuts an escape in half.
        {std::string(127, 'n') + "/", "droplocalconfig__" + std::string(127, 'n') + ".txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        config().OnLoginFinish(c.user);
        EXPECT_EQ(config().Path(), persistent + "/" + c.file);
        // A slash that got through would move the file to another folder; the case "../x" is the
        // one that would show it.
        EXPECT_EQ(fs::path(config().Path()).parent_path(), fs::path(persistent));
        EXPECT_EQ(VantorEngine::VantorLogUploader::UserName(), c.user) << "the uploader gets the name as given";
    }
}

TEST_F(DropLocalConfigTest, ACellSurvivesARestartForAPassedReEntryOfTheSameStage) {
    config().OnLoginFinish("alice");
    config().OnEnterRoom(3, 7, false);
    EXPECT_EQ(Cell("d1"), -999);
    config().Add("d1", 2);
    config().Add("d2", -4);
    config().Remove("d2");  // destroyed in the room
    config().Add("d3", 5);  // left lying
    config().OnExitRoom();
    config().Add("late", 9);  // outside a room nothing is recorded
    config().Remove("d3");
    config().Save();
    const std::string text = ReadText(persistent + "/droplocalconfig__alice.txt");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the UTF-8 byte order mark.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_LT(text.find("\"_stagegId\""), text.find("\"_roomIds\""));
    EXPECT_LT(text.find("\"_roomIds\""), text.find("\"_gridDatas\""));
    EXPECT_LT(text.find("\"_ids\""), text.find("\"_gridIndexes\""));

    // Forgets everything in memory; what the next login shows must have come from the saved file.
    config().ResetForTests();  // a restart
    config().OnLoginFinish("alice");
    EXPECT_EQ(config().Data()._stagegId, 3);
    config().OnEnterRoom(3, 7, true);
    EXPECT_EQ(Cell("d1"), 2);
    EXPECT_EQ(Cell("d3"), 5);
    EXPECT_EQ(Cell("d2"), -999);
    EXPECT_EQ(Cell("late"), -999);

    // Same stage, so room 7's cells stay beside the new room 8 until room 7 is entered again as
    // not passed.
    config().OnEnterRoom(3, 8, false);
    config().Add("e1", 1);
    config().OnEnterRoom(3, 7, false);
    EXPECT_EQ(Cell("d1"), -999) << "an unpassed entry forgets the room";
    config().OnEnterRoom(3, 8, true);
    EXPECT_EQ(Cell("e1"), 1) << "other rooms of the stage stay";
    // The stage is compared before the passed flag can help: room 8 is entered as passed, yet its
    // cell from stage 3 is gone.
    config().OnEnterRoom(4, 8, true);
    EXPECT_EQ(Cell("e1"), -999) << "another stage drops every room";
    EXPECT_EQ(config().Data()._stagegId, 4);

    // Another user starts from that user's own file.
    config().OnLoginFinish("bob");
    EXPECT_EQ(config().Data()._stagegId, 0);
    EXPECT_EQ(config().Data().rooms.Count(), 0);
}

TEST_F(DropLocalConfigTest, FilesAreReadTolerantlyPairByPair) {
    // Lists are paired by position and the shorter one decides. Three rooms against two grid
    // entries lose room 9, three ids against two indexes lose "c", and the entry without "_ids"
    // leaves room 8 with no cells. Unknown keys are skipped, and the stage id may come last.
    Write("u", R"({"_gridDatas": [{"_ids": ["a", "b", "c"], "_gridIndexes": [1, 2], "x": 1},
                                 {"_gridIndexes": [3]}],
                  "other": {"deep": [1]}, "_roomIds": [7, 8, 9], "_stagegId": 3})");
    config().OnLoginFinish("u");
    const auto& data = config().Data();
    EXPECT_EQ(data._stagegId, 3);
    ASSERT_EQ(data.rooms.Count(), 2);
    ASSERT_NE(data.rooms.Find(7), nullptr);
    EXPECT_EQ((*data.rooms.Find(7))->cells.Count(), 2);
    EXPECT_EQ((*data.rooms.Find(8))->cells.Count(), 0);
    EXPECT_EQ(data.rooms.Find(9), nullptr);
    config().OnEnterRoom(3, 7, true);
    EXPECT_EQ(Cell("b"), 2);
    EXPECT_EQ(Cell("c"), -999);

    // Missing keys keep their defaults.
    Write("v", "{}");
    config().OnLoginFinish("v");
    EXPECT_EQ(config().Data()._stagegId, 0);
    EXPECT_EQ(config().Data().rooms.Count(), 0);
    // An empty object is a valid file, so it is not renamed as damaged.
    EXPECT_FALSE(fs::exists(persistent + "/droplocalconfig__v.txt.damaged"));
}

TEST_F(DropLocalConfigTest, ADamagedFileIsSetAsideAndTheNextSaveWritesAFreshOne) {
    // Each text breaks one expectation: the outer shape, a value's type, a whole number, the
    // 32-bit range (-2147483649 is one below the minimum) or the nesting depth. The 300 brackets
    // sit under an unknown key, so even skipped values are limited in depth.
    const std::vector<std::string> damaged = {
        "not json at all",
        "[1, 2]",
        R"({"_stagegId": "three"})",
        R"({"_stagegId": 1.5})",
        R"({"_stagegId": 99999999999})",
        R"({"_roomIds": 7, "_gridDatas": []})",
        R"({"_roomIds": [7], "_gridDatas": [{"_ids": [1], "_gridIndexes": [2]}]})",
        R"({"_roomIds": [7], "_gridDatas": [[]]})",
        R"({"_stagegId": -2147483649})",
        R"({"_roomIds": [7], "_gridDatas": [{"_ids": ["a"], "_gridIndexes": [1e300]}]})",
        R"({"_stagegId": 1, "more": )" + std::string(300, '[') + std::string(300, ']') + "}",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        log().Clear();
        Write("d", text);
        config().OnLoginFinish("d");
        const std::string file = persistent + "/droplocalconfig__d.txt";
        EXPECT_FALSE(fs::exists(file));
        // The damaged text is moved, not copied, and replaces the one the previous round left
        // under the same name.
        EXPECT_EQ(ReadText(file + ".damaged"), text);
        EXPECT_TRUE(log().Contains("DropLocalConfig: " + file + " cannot be read (")) << log().Messages().size();
        EXPECT_EQ(config().Data().rooms.Count(), 0);
        EXPECT_EQ(config().Data()._stagegId, 0);
    }
    config().OnEnterRoom(2, 1, false);
    config().Add("x", 1);
    config().Save();
    // Logging in again reloads from disk, so stage 2 proves that the fresh file was written and is
    // readable.
    config().OnLoginFinish("d");
    EXPECT_EQ(config().Data()._stagegId, 2);
}

TEST_F(DropLocalConfigTest, AFailedSaveThrowsAndKeepsTheOldFile) {
    config().OnLoginFinish("k");
    config().OnEnterRoom(1, 1, false);
    config().Add("a", 1);
    config().Save();
    const std::string file = config().Path();
    const std::string before = ReadText(file);
    config().Add("b", 2);
    // The temporary sibling cannot be written where a folder stands.
    fs::create_directories(file + VantorEngine::FileTool::TempSuffix);
    // The save goes through a temporary file first, so a failure there is thrown to the caller
    // before the real file is touched.
    EXPECT_ANY_THROW(config().Save());
    EXPECT_EQ(ReadText(file), before);
}

}  // namespace
}  // namespace EncounterTests
