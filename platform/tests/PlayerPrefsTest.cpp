#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::PlayerPrefs;

class PlayerPrefsTest : public TestSupport::EngineTest {};

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedAndTheStoreKeepsWorking) {
    PlayerPrefs::SetString("name", "old");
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
    std::ofstream(persistent) << "";  // a plain file where the folder should be: every write fails
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "three");
    PlayerPrefs::Save();
    auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot write stored preferences to " + persistent + "/playerprefs.json.tmp: Not a directory"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2) << "kept in memory";

    fs::remove(persistent);  // the folder comes back: the next write stores everything
    fs::create_directories(persistent);
    PlayerPrefs::SetInt("d", 4);
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetString("c"), "three");
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);

    fs::remove_all(persistent);  // a new failure after a success is reported again
    std::ofstream(persistent) << "";
    PlayerPrefs::SetInt("e", 5);
    EXPECT_EQ(log().Messages(Platform::LogType::Error).size(), 2u);
}

}  // namespace
