#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>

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

}  // namespace
