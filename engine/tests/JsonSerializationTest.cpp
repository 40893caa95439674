/*
 * Exercises two ways of keeping a record in a JSON file, using one small struct in a temporary
 * folder. JsonSerialization writes indented text behind a byte order mark and returns false for a
 * missing file, while ExJsonUtility writes one compact line, creates folders and throws for a
 * missing file in Deserialize. Each must read what the other wrote, and both turn malformed or too
 * deeply nested text into FormatException.
 */
#include "engine/JsonSerialization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/JsonInput.h"
#include "testsupport/EngineTest.h"

namespace JsonTestRecords {

struct DropSettings {
    std::string owner = "nobody";
    int level = 3;
    std::vector<int> kept;
    bool operator==(const DropSettings&) const = default;
};
// This must stand in the namespace of the struct, because the JSON library finds the generated
// functions by argument-dependent lookup. A member left out of the list would be neither written
// nor read; a listed member absent from the text keeps its default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DropSettings, owner, level, kept)

}  // namespace JsonTestRecords

namespace {

namespace fs = std::filesystem;
using JsonTestRecords::DropSettings;
using VantorEngine::ExJsonUtility;

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the byte order mark and line ends as they are on disk. A file that cannot
    // be opened comes back as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class JsonSerializationTest : public TestSupport::EngineTest {
protected:
    std::string P(const std::string& rel) const { return dir_.path() + "/" + rel; }
    TestSupport::TempDir dir_;
};

TEST_F(JsonSerializationTest, ToFileWritesPrettyTextBehindAByteOrderMark) {
    const DropSettings record{"hero", 7, {1, 2}};
    // The unnamed stream closes at the end of the statement, so the old content is on disk before
    // ToFile has to replace it.
    std::ofstream(P("drop.json")) << "old";
    EXPECT_TRUE(JsonSerialization::ToFile(P("drop.json"), record));
    const std::string text = ReadFile(P("drop.json"));
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(text.find("\n    \"level\": 7"), std::string::npos) << text;
    // No file may be left under this temporary name after a successful write.
    EXPECT_FALSE(fs::exists(P("drop.json.tmp.0506")));

    std::optional<DropSettings> back;
    EXPECT_TRUE(JsonSerialization::FromFile(P("drop.json"), back));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
}

TEST_F(JsonSerializationTest, ToFileIntoAMissingFolderFails) {
    EXPECT_THROW(JsonSerialization::ToFile(P("no/such/folder/x.json"), DropSettings{}), Platform::IOException);
}

TEST_F(JsonSerializationTest, FromFileOfAMissingFileGivesNothing) {
    // Starts with a value, so the check below proves that a failed read empties the optional.
    std::optional<DropSettings> obj = DropSettings{};
    EXPECT_FALSE(JsonSerialization::FromFile(P("missing.json"), obj));
    EXPECT_FALSE(obj.has_value());
}

TEST_F(JsonSerializationTest, MissingMembersKeepTheirDefaults) {
    const auto r = JsonSerialization::ToObject<DropSettings>(R"({"level": 9})");
    EXPECT_EQ(r.level, 9);
    EXPECT_EQ(r.owner, "nobody");
    // The library keeps object keys sorted, so they come out alphabetically and not in the order
    // of the struct.
    EXPECT_EQ(JsonSerialization::ToString(DropSettings{}, false), R"({"kept":[],"level":3,"owner":"nobody"})");
    EXPECT_THROW(JsonSerialization::ToObject<DropSettings>("{not json"), Platform::FormatException);
    // Well-formed text with a member of the wrong type fails with the same exception as a syntax
    // error.
    EXPECT_THROW(JsonSerialization::ToObject<DropSettings>(R"({"level": "high"})"), Platform::FormatException);
}

TEST_F(JsonSerializationTest, SerializeCreatesTheFolderAndWritesOneLine) {
    const std::string path = P("editor/settings/vantor.json");
    ExJsonUtility::Serialize(DropSettings{"a", 1, {}}, path);
    const std::string text = ReadFile(path);
    EXPECT_EQ(text, R"({"kept":[],"level":1,"owner":"a"})");
    ExJsonUtility::Serialize(DropSettings{"b", 2, {}}, path);
    EXPECT_EQ(ExJsonUtility::Deserialize<DropSettings>(path)->owner, "b");
}

TEST_F(JsonSerializationTest, OpenOrCreate) {
    // A missing file gives a default record, and nothing is written to disk for it.
    EXPECT_EQ(ExJsonUtility::OpenOrCreate<DropSettings>(P("missing.json")), DropSettings{});
    EXPECT_FALSE(fs::exists(P("missing.json")));
    // The text null parses but holds no record, so it also ends in the defaults.
    std::ofstream(P("null.json")) << "null";
    EXPECT_EQ(ExJsonUtility::OpenOrCreate<DropSettings>(P("null.json")), DropSettings{});
    // Files written by either writer read back in the other.
    JsonSerialization::ToFile(P("bom.json"), DropSettings{"bom", 5, {}});
    EXPECT_EQ(ExJsonUtility::OpenOrCreate<DropSettings>(P("bom.json")).owner, "bom");
    EXPECT_THROW(ExJsonUtility::Deserialize<DropSettings>(P("missing.json")), Platform::FileNotFoundException);
}

// A file nested 10,000 deep would exhaust the stack of any recursive walk over its value; it
// is malformed input, refused by every reader of JSON files, while the deepest allowed reads.
TEST_F(JsonSerializationTest, FilesNestedPastTheLimitAreMalformed) {
    // Valid apart from its depth: nested(2) gives "[[]]".
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    };
    std::ofstream(P("deep.json")) << nested(10000);
    std::optional<nlohmann::json> doc;
    try {
        JsonSerialization::FromFile(P("deep.json"), doc);
        ADD_FAILURE() << "read a file nested 10,000 deep";
    } catch (const Platform::FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ExJsonUtility::Deserialize<nlohmann::json>(P("deep.json")), Platform::FormatException);
    // Only a missing file or a null gives defaults here; a malformed file still throws, so damaged
    // settings are not silently taken for new ones.
    EXPECT_THROW(ExJsonUtility::OpenOrCreate<DropSettings>(P("deep.json")), Platform::FormatException);

    // The limit is inclusive: exactly MaxJsonDepth levels must still read.
    std::ofstream(P("deepest.json")) << nested(Platform::MaxJsonDepth);
    EXPECT_TRUE(JsonSerialization::FromFile(P("deepest.json"), doc));
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(doc->is_array());
}

}  // namespace
