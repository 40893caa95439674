/*
 * Runs the content build on the demo bundles with a small generated description, and checks how
 * its server section divides the bundles between the package folder and the server folder. Output
 * files are found by the start of their names, and their sizes are compared with the rows of the
 * mapping text.
 */
#include "bundlepack/ContentBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/Stream.h"
#include "engine/Zip.h"
#include "testsupport/EngineTest.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The one file below `dir` whose name starts with `prefix`, or an empty path.
fs::path FindFile(const fs::path& dir, const std::string& prefix) {
    // Iterating a missing folder would throw, so it counts as nothing found. Directory order is
    // unspecified, so the prefix should fit one file only; the dot in "icons." keeps a name such
    // as icons2 out.
    if (!fs::is_directory(dir)) return {};
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) return e.path();
    return {};
}

// The mapping row of `localPrefix` ("ui/icons."), or "".
std::string Row(const std::string& mapping, const std::string& localPrefix) {
    // A mapping that could not be read arrives here as an empty string and gives "", the same
    // answer as a missing row.
    std::istringstream in(mapping);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(localPrefix, 0) == 0) return line;
    return "";
}

class ContentBuilderTest : public TestSupport::EngineTest {
protected:
    // Builds the demo's bundles with `server` as the description's server section.
    void Build(const std::string& server) {
        // `server` is pasted into the description as it stands, so it must be a complete JSON
        // object. A second call in the same test overwrites the description and reuses the same
        // output and work folders.
        const fs::path desc = fs::path(root()) / "desc";
        WriteFile(desc / "product/config.json", R"({"resource": {"resourceVersion": "1.0.1"}})");
        WriteFile(desc / "c.json", R"({"resourceVersion": "1.0.1",
            "product": {"productVersion": "p1", "channel": "test1", "files": ["product/config.json"]},
            "files": [], "server": )" + server + "}");
        VantorTools::Content::Build({(desc / "c.json").string(), VANTOR_DEMO_BUNDLES, Content().string(), ServerTree().string(),
                                     root() + "/work"});
    }
    fs::path Content() const { return fs::path(root()) / "content"; }
    fs::path ServerTree() const { return fs::path(root()) / "server/resource"; }
};

TEST_F(ContentBuilderTest, AServerOnlyBundleIsLeftOutOfThePackageAndServedZipped) {
    Build(R"({"only": ["ui/icons.ab"], "compressed": ["ui/icons.ab"]})");
    EXPECT_EQ(FindFile(Content() / "resFolder/ui", "icons."), fs::path()) << "not in the package";
    EXPECT_EQ(Row(ReadFile(Content() / "resFolder/mapping"), "ui/icons."), "");
    // Also shows that the mapping was really read: an absent file would give an empty row and let
    // the check above pass.
    EXPECT_NE(Row(ReadFile(Content() / "resFolder/mapping"), "shader."), "") << "the other bundles stay";

    // The version folder is the resourceVersion that Build writes into the description.
    const fs::path out = ServerTree() / "1.0.1/android";
    const std::string row = Row(ReadFile(FindFile(out, "mapping.")), "ui/icons.");
    ASSERT_NE(row, "");
    const fs::path served = FindFile(out / "ui", "icons.");
    ASSERT_NE(served, fs::path());
    const std::string original = ReadFile(fs::path(VANTOR_DEMO_BUNDLES) / "ui/icons.ab");
    const std::string zipped = ReadFile(served);
    EXPECT_NE(zipped, original);
    // The last field of the row is the size of the file as served, after zipping. A row ending in
    // ",812" gives "812", which must equal the byte count of the zipped file.
    EXPECT_EQ(row.substr(row.rfind(',') + 1), std::to_string(zipped.size())) << row;
    VantorEngine::Zip::ZipSettings::Init();
    VantorEngine::MemoryStream in(std::vector<std::uint8_t>(zipped.begin(), zipped.end()));
    VantorEngine::MemoryStream unzipped;
    // Unpacking must give back the demo bundle byte for byte; differing from the original, as
    // checked above, would not prove that the file is a usable archive.
    VantorEngine::Zip::Decompressor().Decompress(in, unzipped);
    const auto bytes = unzipped.ToArray();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), original);
}

TEST_F(ContentBuilderTest, ANameThatMatchesNothingFailsTheBuild) {
    const struct {
        const char* server;
        const char* message;
    } cases[] = {
        {R"({"only": ["ui/none.ab"]})", "server.only names ui/none.ab"},
        {R"({"compressed": ["ui/none.ab"]})", "server.compressed names ui/none.ab"},
    };
    // Both lists are tried with a bundle that the demo lacks. The message must name the list as
    // well as the entry, so that a typing error in a description can be found.
    for (const auto& c : cases) {
        try {
            Build(c.server);
            ADD_FAILURE() << c.server << " built";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
