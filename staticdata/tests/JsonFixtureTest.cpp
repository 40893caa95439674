/*
 * Checks how JSON text is turned into records, and how mistakes in it are reported. The first case
 * reads single records through SdTest::Json, which casts the result to the requested class, and
 * looks at the values of the different notations. The second feeds in bad text and expects a
 * FormatException whose message leads to the mistake.
 */
#include <gtest/gtest.h>

#include "BinaryTestUtil.h"
#include "platform/Exception.h"
#include "staticdata/DataClasses.h"

using namespace StaticData;
using namespace StaticData::Fixtures;

TEST(StaticDataJsonFixture, ValuesOfEveryNotation) {
    auto effect = SdTest::Json<AutoMoveEffectTemplate>(R"({"type": "AutoMoveEffectTemplate", "fields": {
        "targetType": "Self, Enemy", "characterType": "All", "moveTargetType": 8, "direction": [1, 0, -1]}})");
    ASSERT_NE(effect, nullptr);
    // Names joined by a comma are combined into one value, here 5. "All" becomes -1, and a plain
    // number is taken as it is.
    EXPECT_EQ(static_cast<int>(effect->targetType), 5);
    EXPECT_EQ(static_cast<int>(effect->characterType), -1);
    EXPECT_EQ(static_cast<int>(effect->moveTargetType), 8);
    EXPECT_EQ(effect->direction.z, -1.0f);
    // The JSON doesn't mention this field, so it stays null and does not become an empty string.
    EXPECT_TRUE(effect->conditionExpression.IsNull());

    auto cfg = SdTest::Json<ConfigTest>(R"({"type": "ConfigTest", "fields": {"charTest": "é", "decimalTest": "1.50",
        "configTxt": null, "testStruct": {"type": "SubTestStruct"}}})");
    EXPECT_EQ(cfg->charTest, u'é');
    // The decimal is given as a string and keeps its trailing zero.
    EXPECT_EQ(cfg->decimalTest.ToString(), "1.50");
    EXPECT_TRUE(cfg->configTxt.IsNull());
    EXPECT_NE(As<SubTestStruct>(std::static_pointer_cast<IStaticData>(cfg->testStruct)), nullptr);
}

TEST(StaticDataJsonFixture, MistakesAreErrorsNamingThePlace) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"type": "SceneConfig", "fields": {"Gridlength": 1}})", "Gridlength"},
        {R"({"type": "Nope"})", "Nope"},
        {R"({"type": "SceneConfig", "fields": {"Bpm": 1.5}})", "record.Bpm"},
        {R"({"type": "ConfigTest", "fields": {"byteTest": 256}})", "record.byteTest"},
        {R"({"type": "BuffTemplate", "fields": {"category": "Control, Poison"}})", "Poison"},
        {R"({"type": "ConfigTest", "fields": {"testStruct": {"type": "TestClass"}}})", "is not a TestStruct"},
        {R"({"type": "QTEConfig", "fields": {"roleskillids": [1, "x"]}})", "roleskillids[1]"},
        {R"({"type": "ConfigTest", "fields": {"v3": [1, 2]}})", "record.v3"},
        {R"({"type": "SceneConfig", "field": {}})", "field"},
        {R"(not json)", "JSON"},
    };
    for (const auto& c : cases) {
        try {
            RecordFromJson(c.json);
            // Reached only if the bad text was accepted. It is a non-fatal failure, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Platform::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    // CurveKeyFrame is neither a template nor a config, so it can't stand as a top-level record.
    EXPECT_THROW(BuilderFromJson(R"({"records": [{"type": "CurveKeyFrame"}]})"), Platform::FormatException);
}
