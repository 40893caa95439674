// The server list the runner installs: the built-in file's keys with the run's servers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/assets/Resources.h"
#include "run/RunLauncher.h"
#include "testsupport/EngineTest.h"

namespace {

// A file that cannot be opened gives an empty string, which then fails as JSON in the comparison
// below.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(RunLauncherTest, TheServerListKeepsTheBuiltInKeysUnlessTheFileIsNestedTooDeep) {
    struct Case {
        const char* what;
        std::string builtIn;
        nlohmann::json expected;
    };
    // The names are numbered by the position of the address passed in, and each address fills both
    // of its entry's fields.
    const nlohmann::json servers = nlohmann::json::array(
        {{{"name", "server1"}, {"config_http", "http://127.0.0.1:1"}, {"server_http", "http://127.0.0.1:1"}},
         {{"name", "server2"}, {"config_http", "http://127.0.0.1:2"}, {"server_http", "http://127.0.0.1:2"}}});
    // Deep enough that copying or writing the parsed value would exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The first case keeps its refresh time of 5 while the old server entry is replaced. The other
    // two lose everything from the built-in text, and only the run's servers are written.
    const std::vector<Case> cases = {
        {"kept", R"({"serverListRefreshTime": 5, "servers": [{"name": "old"}]})",
         {{"serverListRefreshTime", 5}, {"servers", servers}}},
        {"nested too deep", R"({"serverListRefreshTime": 5, "more": )" + deep + "}", {{"servers", servers}}},
        {"no JSON", "{oops", {{"servers", servers}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir builtin;
        TestSupport::TempDir installed;
        std::ofstream(builtin.path() + "/cdn_server.json", std::ios::binary) << c.builtIn;
        Platform::Resources::SetFolder(installed.path());
        EXPECT_EQ(Run::WriteServerList(builtin.path(), {"http://127.0.0.1:1", "http://127.0.0.1:2"}), "");
        // Parsing without exceptions turns bad output into a discarded value, so it shows up as a
        // failed comparison with its case name.
        const auto written = nlohmann::json::parse(ReadFile(installed.path() + "/cdn_server.json"), nullptr, false);
        EXPECT_EQ(written, c.expected) << written.dump().substr(0, 200);
    }
    // The resource folder is global and still names the last case's temporary directory, which is
    // already gone.
    Platform::Resources::ResetForTests();
}
