/*
 * Checks that stored preferences survive a restart, and what happens when a value, an entry, the
 * file or its folder is unusable. Values are set through the static store, which writes them to a
 * JSON file; ResetForTests then drops the copy in memory, so the next read has to come from that
 * file. Other tests write the file by hand to bring in bad content. Problems are judged by the
 * messages collected in the fixture's log.
 */
#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "platform/Application.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::PlayerPrefs;

class PlayerPrefsTest : public TestSupport::EngineTest {};

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedAndTheStoreKeepsWorking) {
    PlayerPrefs::SetString("name", "old");
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, and a JSON file holds UTF-8 text. Both
    // keys and values are checked, and the refusal is an exception.
    const std::string notUtf8 = "\xff\xfe";
    EXPECT_THROW(PlayerPrefs::SetString("name", notUtf8), Platform::ArgumentException);
    EXPECT_THROW(PlayerPrefs::SetInt(notUtf8, 1), Platform::ArgumentException);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "old") << "the refused value replaced nothing";
    EXPECT_FALSE(PlayerPrefs::HasKey(notUtf8));

    PlayerPrefs::SetInt("after", 5);  // later writes still reach the file
    PlayerPrefs::ResetForTests();     // a restart reads the file again
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "old");
}

TEST_F(PlayerPrefsTest, AnUnwritableStoreIsReportedOnceAndKeepsItsValues) {
    namespace fs = std::filesystem;
    const std::string persistent = root() + "/persistent";
    fs::create_directories(root());
    // The temporary stream creates the file and closes it at the end of the statement.
    std::ofstream(persistent) << "";  // a plain file where the folder should be: every write fails
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "three");
    PlayerPrefs::Save();
    // Three sets and an explicit save have failed by now, but one error stands for the whole run
    // of failures.
    auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The path shows that the store is first written to a file ending in .tmp beside the real one.
    // The end of the message is the system's own text for a path that leads through a plain file.
    EXPECT_NE(errors[0].find("Cannot write stored preferences to " + persistent + "/playerprefs.json.tmp: Not a directory"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2) << "kept in memory";

    fs::remove(persistent);  // the folder comes back: the next write stores everything
    fs::create_directories(persistent);
    // The write that this set causes must carry the whole store, so c, which was set while writing
    // failed, is in the file as well.
    PlayerPrefs::SetInt("d", 4);
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetString("c"), "three");
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);

    fs::remove_all(persistent);  // a new failure after a success is reported again
    std::ofstream(persistent) << "";
    PlayerPrefs::SetInt("e", 5);
    // The log was not cleared in between, so this is the first error plus one new one: the
    // successful write has armed the report again.
    EXPECT_EQ(log().Messages(Platform::LogType::Error).size(), 2u);
}

// What the store holds always reads back as it was: a value the file cannot hold is refused on
// set, and an entry of the file that does not read is left out with a warning, the rest kept.
TEST_F(PlayerPrefsTest, ValuesTheFileCannotHoldAreRefusedAndUnreadableEntriesLeftOut) {
    PlayerPrefs::SetFloat("volume", 0.5f);
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        // Cleared in each round, so the count of one warning belongs to this value alone. Unlike
        // bad text, a non-finite float is refused with a warning and no exception.
        log().Clear();
        PlayerPrefs::SetFloat("volume", bad);
        EXPECT_EQ(log().Messages(Platform::LogType::Warning).size(), 1u) << bad;
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f) << "the refused value replaced nothing";
    }
    PlayerPrefs::SetFloat("largest", std::numeric_limits<float>::max());
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("largest"), std::numeric_limits<float>::max());

    // Written behind the store's back. Two floats exceed the float maximum of about 3.4028e38, one
    // value is null, two integers lie one past either end of int, one type letter is unknown and
    // one entry is not an object. The last three entries are good, two of them exactly at a limit.
    std::ofstream(PlayerPrefs::FilePath(), std::ios::trunc) << R"({
        "huge": {"t": "f", "v": 1e300}, "over": {"t": "f", "v": 3.5e38}, "gone": {"t": "f", "v": null},
        "wide": {"t": "i", "v": 2147483648}, "low": {"t": "i", "v": -2147483649},
        "odd": {"t": "x", "v": 1}, "bare": 7,
        "edge": {"t": "f", "v": 3.4028234663852886e38}, "count": {"t": "i", "v": -2147483648},
        "name": {"t": "s", "v": "kept"}})";
    PlayerPrefs::ResetForTests();
    log().Clear();
    for (const char* key : {"huge", "over", "gone", "wide", "low", "odd", "bare"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        // An entry that was left out behaves like a missing key, so the caller's default comes
        // back.
        EXPECT_EQ(PlayerPrefs::GetFloat(key, -1.0f), -1.0f) << key;
        EXPECT_TRUE(log().Contains(std::string("Stored preference ") + key + " is unreadable")) << key;
    }
    // One warning for each of the seven bad entries, and none for the good ones.
    EXPECT_EQ(log().Messages(Platform::LogType::Warning).size(), 7u);
    EXPECT_EQ(PlayerPrefs::GetFloat("edge"), std::numeric_limits<float>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("count"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "kept");
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".damaged")) << "a readable store is not set aside";

    // After a save, what was read reads the same, and nothing was turned into null.
    PlayerPrefs::Save();
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetFloat("edge"), std::numeric_limits<float>::max());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "kept");
    std::ifstream in(PlayerPrefs::FilePath());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // JSON has no notation for infinity or NaN, and nlohmann writes them as null. The null entry
    // that was put in by hand must also be gone after the save.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
}

TEST_F(PlayerPrefsTest, AStoreNestedTooDeeplyIsSetAside) {
    std::filesystem::create_directories(Platform::Application::persistentDataPath());
    // The text is well formed, but 10000 levels deep. Unlike a single bad entry, this condemns the
    // whole file: even the sound entry k is lost from the store, and the file is kept under
    // another name.
    std::ofstream(PlayerPrefs::FilePath(), std::ios::trunc)
        << "{\"k\":{\"t\":\"s\",\"v\":\"x\"},\"deep\":" << std::string(10000, '[') << std::string(10000, ']') << "}";
    PlayerPrefs::ResetForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath() + ".damaged"));
    EXPECT_TRUE(log().Contains("Stored preferences are damaged"));
}

}  // namespace
