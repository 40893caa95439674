// What scripts see of the static data: a read cycle, template IDs and localised text.
#include "StaticDataTestBase.h"
#include "platform/lua/LuaState.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/lua/StaticDataLua.h"

using namespace StaticData;
using namespace StaticData::Fixtures;

namespace {

// Gives each test an installed binary of one config and two templates, plus a Lua state with the
// StaticData module registered in it.
class StaticDataLuaTest : public SdTest::StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        Install(BuilderFromJson(R"({"records": [
            {"type": "SceneConfig", "fields": {"GridLength": 2.5, "Bpm": 120}},
            {"type": "I18nTemplate", "fields": {"ID": 7, "text_zh_cn": "你好", "text_en_us": "Hello"}},
            {"type": "I18nTemplate", "fields": {"ID": 9, "text_zh_cn": "再见", "text_en_us": "Bye"}}]})"));
        Platform::Lua::Registrar r(state.L());
        r.BeginModule("StaticData");
        RegisterLua(r);
        r.EndModule();
        r.Finish();
    }
    // The test framework makes a new fixture object for each test, so Lua globals set by one
    // script can't be seen by another.
    Platform::Lua::LuaState state;
};

}  // namespace

TEST_F(StaticDataLuaTest, ScriptReadsARecordThroughTheInterface) {
    // The script has to read in file order: ReadConfig finds the record, then come the present
    // flag and GridLength, its first field. FindTemplateIDs is called after the cycle has ended,
    // and gives nil for an unknown class.
    state.DoString(
        "local S = StaticData.StaticDataInterface\n"
        "S.BeginRead(true)\n"
        "found = S.ReadConfig('SceneConfig')\n"
        "present = S.ReadBoolean()\n"
        "grid = S.ReadSingle()\n"
        "S.EndRead()\n"
        "ids = S.FindTemplateIDs('I18nTemplate')\n"
        "none = S.FindTemplateIDs('NoSuchTemplate')");
    EXPECT_TRUE(state.Get<bool>("found"));
    EXPECT_TRUE(state.Get<bool>("present"));
    EXPECT_EQ(state.Get<float>("grid"), 2.5f);
    EXPECT_EQ(state.Get<std::vector<int>>("ids"), (std::vector<int>{7, 9}));
    EXPECT_TRUE(state.DoString<bool>("return none == nil"));
    EXPECT_FALSE(StaticDataInterface::IsCycleOpen());
}

TEST_F(StaticDataLuaTest, InternationalTextFollowsTheLanguage) {
    int language = 2;
    // The hook captures the local by reference, so changing the variable later switches the
    // language for objects that already exist.
    StaticDataHooks::CurrentLanguage = [&language] { return language; };
    state.DoString("t = StaticData.InternationalText.New(7)");
    // The text is looked up at each conversion, not in New: the same object gives the English text
    // for 2 and the Chinese one for 1.
    EXPECT_EQ(state.DoString<std::string>("return t:ToString()"), "Hello");
    language = 1;
    EXPECT_EQ(state.DoString<std::string>("return tostring(t)"), "你好");
    EXPECT_EQ(state.DoString<int>("return t.ID"), 7);
    // A missing text: the designer error, and its number off the phones.
    EXPECT_EQ(state.DoString<std::string>("return StaticData.InternationalText.New(8):ToString()"), "8");
    EXPECT_TRUE(log().Contains(std::string(Messages::I18nMissing) + "8"));
}
